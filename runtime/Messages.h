// The program's own words in its message boxes: its name, the titles of its errors and warnings,
// its web address, and the exchanges several windows have alike. A refusal or an error beeps
// before its box, as every refusal of the program does.
#pragma once

#include "runtime/Forms.h"

#include <QString>

#include <string_view>

namespace rt {

class Form;

inline const QString kProgramName = QStringLiteral("VELOKRAN 2005 Kelvorenta");
// The title of the program's questions and reports, and the main window's caption.
inline const QString kProgramTitle = QStringLiteral(" VELOKRAN 2005 Kelvorenta");
inline const QString kErrorTitle = QStringLiteral("! HATA !");
inline const QString kWarningTitle = QStringLiteral("! DİKKAT !");
inline const QString kHelpTitle = QStringLiteral(" FONKSİYON TUŞLARI");
inline const QString kWebAddress = QStringLiteral("http://www.kelvorenta.example/velokran");

// The text of a failed file command: a file refused for being a link or not a plain file is
// named as such, every other failure keeps the command's own text. Result is any result that
// knows refused() and carries the refusal as reason.
template <class Result> QString failureText(const Result& result, const QString& text) {
    return result.refused() ? QString::fromStdString(result.reason) : text;
}

// A Yes/No question titled with the program's name; true on Yes.
bool ask(Form& window, const QString& question);

// Beeps and shows text with only an OK button.
void tell(Form& window, const QString& text, Icon icon = Icon::Exclamation,
          const QString& title = kErrorTitle);

// The refusal of a draw from a bag of fewer than six balls.
void refuseShortSelection(Form& window);

// The deletion of a whole file on the user's word: a beep, nothing more when the file is not
// there, the question, and the failure told when it could not be removed. True when it was.
bool deleteOnConfirm(Form& window, std::string_view name, const QString& question,
                     const QString& failure);

} // namespace rt
