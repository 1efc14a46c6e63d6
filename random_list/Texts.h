// What the windows on the saved columns say alike.
#pragma once

#include <QString>

namespace random_list {

inline const QString kNoColumnsText = QStringLiteral("VELOKRAN.RND dosyasında kayıt yok !");

} // namespace random_list
