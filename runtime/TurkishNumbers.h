// Figures as the tools' windows show them: Turkish decimal comma and thousands point
// ("13.983.816", "24,5", "10,00 TL"). Files keep their own plain formats; these are for the eye.
#pragma once

#include <QLocale>
#include <QString>

#include <cstdint>

namespace rt {

inline const QLocale& turkish() {
    static const QLocale locale(QLocale::Turkish, QLocale::Turkey);
    return locale;
}

inline QString integerText(std::int64_t n) {
    return turkish().toString(static_cast<qlonglong>(n));
}

inline QString integerText(std::uint64_t n) {
    return turkish().toString(static_cast<qulonglong>(n));
}

inline QString integerText(int n) {
    return turkish().toString(n);
}

inline QString decimalText(double value, int decimals) {
    return turkish().toString(value, 'f', decimals);
}

// An amount of money in lira with kuruş: "1.234,50 TL".
inline QString moneyText(double lira) {
    return decimalText(lira, 2) + QStringLiteral(" TL");
}

// A duration in seconds with one decimal: "3,8 sn".
inline QString secondsText(double seconds) {
    return decimalText(seconds, 1) + QStringLiteral(" sn");
}

} // namespace rt
