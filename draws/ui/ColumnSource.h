// Where the check and the statistics take their columns from: the saved random columns, the
// combination list, or a text or CSV file the user chooses.
#pragma once

#include "draws/Checker.h"

#include <QString>

class QComboBox;
class QWidget;

namespace rt {
class Forms;
}

namespace draws {

enum class ColumnSource { RandomColumns, CombinationList, TextFile };

// The three sources as items of a box, in the order of ColumnSource.
void addColumnSources(QComboBox* box);
// Asks for the file when the source is a text file; false when the user cancelled.
bool askColumnFile(rt::Forms& forms, QWidget* owner, ColumnSource source, const QString& caption,
                   QString& path);

struct SourcedColumns {
    QString name; // the file's name, for the user
    ColumnSet set;
};
// Runs on the worker thread.
SourcedColumns readColumnSource(rt::FileSystem& files, ColumnSource source, const QString& path,
                                const space::GameShape& game, std::stop_token stop,
                                const Progress& progress);

} // namespace draws
