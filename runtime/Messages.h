// The message boxes the random column list windows share: their titles, a question, and a
// refusal or error, which beeps first as every refusal of the program does.
#pragma once

#include "runtime/Form.h"
#include "runtime/Forms.h"

#include <QString>

namespace random_list {

inline const QString kHelpTitle = QStringLiteral(" FONKSİYON TUŞLARI");
inline const QString kProgramTitle = QStringLiteral(" VELOKRAN 2005 Kelvorenta");
inline const QString kErrorTitle = QStringLiteral("! HATA !");
inline const QString kNoColumnsText = QStringLiteral("VELOKRAN.RND dosyasında kayıt yok !");

// A Yes/No question titled with the program's name; true on Yes.
inline bool ask(rt::Form& window, const QString& question) {
    return window.forms().msgBox(&window, question, rt::Buttons::YesNo, rt::Icon::Question,
                                 kProgramTitle) == rt::Answer::Yes;
}

// Beeps and shows text with only an OK button.
inline void tell(rt::Form& window, const QString& text, rt::Icon icon = rt::Icon::Exclamation,
                 const QString& title = kErrorTitle) {
    window.forms().beep();
    window.forms().msgBox(&window, text, rt::Buttons::Ok, icon, title);
}

} // namespace random_list
