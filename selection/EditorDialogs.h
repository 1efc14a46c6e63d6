// What the bag editor and the banko editor say alike: the title of their boxes, the questions,
// the reports on VELOKRAN.DAT, the help boxes, and the load and save dialogues around the
// selection file's readers and savers.
#pragma once

#include "core/SelectionFile.h"
#include "runtime/Form.h"
#include "runtime/Messages.h"

#include <QMenu>
#include <QPushButton>
#include <QString>

#include <functional>
#include <initializer_list>
#include <optional>

namespace selection {

inline const QString& kEditorTitle = rt::kProgramTitle;
// The title of the function-key boxes: where the program can be downloaded.
inline const QString& kDownloadAddress = rt::kWebAddress;
inline const QString kSavedReport =
    QStringLiteral("Seçilen toplar VELOKRAN.DAT dosyasına kayıtlandı...");
inline const QString kDamagedReport = QStringLiteral("'VELOKRAN.DAT' dosyası bozuk !");
using rt::kErrorTitle;

// Lines one under the other in a message box.
QString boxLines(std::initializer_list<QString> lines);
// Paragraphs with an empty line between each two, ending with the note on the maker's other
// program that closes both explanation boxes.
QString explanation(std::initializer_list<QString> paragraphs);

// Beep, then an OK box without an icon.
void showHelp(rt::Form& owner, const QString& text, const QString& title);

// The editor load: a beep, the question when the file holds the section, the load, and the
// report of a damaged or unreadable file. The load's result when it read the section.
std::optional<core::EditorLoad> askAndLoad(rt::Form& owner, bool canLoad, const QString& question,
                                           const std::function<core::EditorLoad()>& load);

// The editor save up to the writing: a beep, the question, then save run on a work copy of
// VELOKRAN.DAT. True when the file now holds what save wrote; a No leaves everything as it was,
// and a failure is reported and leaves the file as it was.
bool askAndSave(rt::Form& owner, const QString& question,
                const std::function<bool(rt::FileSystem&)>& save);
// The beep and the report after a save.
void reportSaved(rt::Form& owner);

// The keys both editors share: Esc closes, F1 applies, F2 loads, F3 saves, F10 shows the
// function keys and F11 the explanation. True when the key was one of them.
template <class W> bool editorKey(W& window, int key, void (W::*explanation)()) {
    switch (key) {
    case Qt::Key_Escape:
        window.Command2_Click();
        return true;
    case Qt::Key_F1:
        window.Command1_Click();
        return true;
    case Qt::Key_F2:
        window.Command3_Click();
        return true;
    case Qt::Key_F3:
        window.Command4_Click();
        return true;
    case Qt::Key_F10:
        window.mnuFunctionKeys_Click();
        return true;
    case Qt::Key_F11:
        (window.*explanation)();
        return true;
    default:
        return false;
    }
}

// A button of an editor's bottom row, placed in twips.
QPushButton* makeButton(QWidget* parent, const QString& caption, const QString& tip, double x,
                        double y, double width, double height);

template <class W>
QAction* addItem(QMenu* menu, const QString& text, W* window, void (W::*handler)()) {
    QAction* action = menu->addAction(text);
    QObject::connect(action, &QAction::triggered, window, handler);
    return action;
}

} // namespace selection
