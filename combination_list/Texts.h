// Titles and reports the combination list windows share.
#pragma once

#include <QString>

namespace combination_list {

inline const QString kProgramTitle = QStringLiteral(" VELOKRAN 2005 Kelvorenta");
inline const QString kErrorTitle = QStringLiteral("! HATA !");
inline const QString kHelpTitle = QStringLiteral(" FONKSİYON TUŞLARI");

} // namespace combination_list
