/*
 * Builds the shared message exchanges on the window's own Forms, so each box has that window as
 * its owner and a scripted Forms can answer it.
 */
#include "runtime/Messages.h"

#include "runtime/Form.h"

namespace rt {

bool ask(Form& window, const QString& question) {
    return window.forms().msgBox(&window, question, Buttons::YesNo, Icon::Question,
                                 kProgramTitle) == Answer::Yes;
}

void tell(Form& window, const QString& text, Icon icon, const QString& title) {
    window.forms().beep();
    window.forms().msgBox(&window, text, Buttons::Ok, icon, title);
}

void refuseShortSelection(Form& window) {
    tell(window, QStringLiteral("En az 6 top seçmiş olmanız gerekiyor!"), Icon::Exclamation,
         QStringLiteral(" ! Eksik top seçimi !"));
}

bool deleteOnConfirm(Form& window, std::string_view name, const QString& question,
                     const QString& failure) {
    FileSystem& files = window.forms().files();
    window.forms().beep();
    // Existence is tested first, so no question appears for a missing file. A missing file, a No
    // and a failed removal all return false alike.
    if (!files.exists(name) || !ask(window, question))
        return false;
    if (!files.remove(name)) {
        const FileError& error = lastFileError();
        // Only a refusal shows its own text; other failures use the caller's words.
        tell(window, error.refused ? QString::fromStdString(error.text) : failure);
        return false;
    }
    return true;
}

} // namespace rt
