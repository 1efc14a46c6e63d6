/*
 * Offers the column sources in a box, asks for a path when the chosen one needs it, and reads any
 * of them into the same SourcedColumns. askColumnFile has to come first, because readColumnSource
 * takes the path it filled. A failed read of a text file comes back in set.error, with the name
 * still filled for the message.
 */
#include "draws/ui/ColumnSource.h"

#include "core/ColumnFile.h"
#include "core/TextFile.h"
#include "draws/ui/UiCommon.h"
#include "runtime/Forms.h"

#include <QComboBox>
#include <QFileInfo>

namespace draws {

void addColumnSources(QComboBox* box) {
    box->addItem(
        QStringLiteral("Kayıtlı rastgele kolonlar (%1)").arg(q(std::string(core::kRandomFile))));
    box->addItem(QStringLiteral("Kombinasyon listesi (%1)").arg(q(std::string(core::kListFile))));
    box->addItem(QStringLiteral("Metin ya da CSV dosyası..."));
}

bool askColumnFile(rt::Forms& forms, QWidget* owner, ColumnSource source, const QString& caption,
                   QString& path) {
    // Cleared first, so a path from an earlier choice cannot stay behind a source that needs none.
    path.clear();
    if (source != ColumnSource::TextFile)
        return true;
    path = forms.openFileName(
        owner, caption, QStringLiteral("Metin ve CSV dosyaları (*.csv *.txt);;Tüm dosyalar (*)"));
    return !path.isEmpty();
}

SourcedColumns readColumnSource(rt::FileSystem& files, ColumnSource source, const QString& path,
                                const space::GameShape& game, std::stop_token stop,
                                const Progress& progress) {
    SourcedColumns out;
    // Only this branch uses the path; stop and progress do not reach it, so a text file is read in
    // one go.
    if (source == ColumnSource::TextFile) {
        out.name = QFileInfo(path).fileName();
        const core::TextRead read = core::readTextAt(localPath(path));
        if (!read.ok())
            out.set.error = read.error;
        else
            out.set = readColumnText(read.text, game);
        return out;
    }
    const std::string_view name =
        source == ColumnSource::RandomColumns ? core::kRandomFile : core::kListFile;
    out.name = q(std::string(name));
    out.set = readColumnFile(files, name, game, stop, progress);
    return out;
}

} // namespace draws
