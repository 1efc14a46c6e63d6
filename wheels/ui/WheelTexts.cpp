/*
 * Turns the results and refusals of the wheel code into Turkish text for the windows. Enum values
 * are mapped to whole sentences by switches, while counts and chances are formatted by small
 * helpers. The 64-bit and 128-bit chance functions both deal with zero themselves and then share
 * shareText().
 */
#include "wheels/ui/WheelTexts.h"

#include "core/ColumnFile.h"
#include "wheels/PoolText.h"

#include "runtime/TurkishNumbers.h"

#include <algorithm>
#include <cmath>

namespace wheels {

// Each arg() fills every copy of its marker, so t = 3 and m = 4 give "3 / 4" and again 4 drawn, 3
// hits in the sentence.
QString guaranteeText(Guarantee g) {
    return QStringLiteral("%1 / %2: havuzdan %2 sayı çıkarsa en az %1 isabet").arg(g.t).arg(g.m);
}

// The switch has no default label, so a compiler that warns about unhandled enumerators can point
// out a new one; a value outside the list gives an empty string.
QString refusalText(Refusal why, const Problem& problem) {
    switch (why) {
    case Refusal::PoolTooSmall:
        return QStringLiteral("Havuzda kolonları dolduracak kadar sayı yok: banko toplarla "
                              "birlikte en az %1 sayı gerekir!")
            .arg(problem.game.picks);
    case Refusal::PoolOutsideGame:
        return QStringLiteral("Sayılar 1 ile %1 arasında olmalı!").arg(problem.game.balls);
    case Refusal::NoRoom:
        return QStringLiteral("Banko toplar kolonda havuzun sayılarına yer bırakmıyor!");
    case Refusal::BadGuarantee:
        return QStringLiteral("Garanti geçersiz: isabet sayısı çıkan sayıdan büyük olamaz!");
    case Refusal::TooManyHits:
        return QStringLiteral("%1 banko topla bir kolonda havuzdan yalnız %2 sayı var: %3 isabet "
                              "garanti edilemez!")
            .arg(problem.bankoCount())
            .arg(problem.freePicks())
            .arg(problem.guarantee.t);
    case Refusal::PoolBelowDrawn:
        return QStringLiteral("Havuzda %1 sayıdan az sayı var: havuzdan %1 sayı hiç çıkamaz!")
            .arg(problem.guarantee.m);
    case Refusal::TooLarge:
        return QStringLiteral("Havuz bu garanti için çok büyük: daha az sayı seçin!");
    }
    return {};
}

// An empty result means there is nothing to report. room matters for TooMany alone.
QString writeFailureText(WriteOutcome outcome, std::int64_t room) {
    switch (outcome) {
    case WriteOutcome::Written:
        return {};
    case WriteOutcome::TooMany:
        return QStringLiteral("Listede yer yok: en çok %1 kolon ekleyebilirsiniz!").arg(room);
    case WriteOutcome::BackupFailed:
        return QStringLiteral("Yedek dosya 'VELOKRAN.OLD' yazılamadı !\rListe değiştirilmedi.");
    case WriteOutcome::Failed:
        return QStringLiteral("Dosyaya yazılamadı (disk dolu ya da yazmaya kapalı olabilir) "
                              "!\rDosya olduğu gibi bırakıldı.");
    case WriteOutcome::Damaged:
        return QString::fromStdString(core::tornFileText(core::kListFile)) +
               QStringLiteral("\rListe değiştirilmedi.");
    }
    return {};
}

QString ballsQText(Mask balls) {
    return QString::fromStdString(ballsText(balls));
}

QString countText(std::uint64_t n) {
    return rt::integerText(n);
}

QString badBallText(const std::string& piece, const GameShape& game) {
    return QStringLiteral("'%1' bir sayı değil ya da 1 ile %2 arasında değil!")
        .arg(QString::fromStdString(piece))
        .arg(game.balls);
}

namespace {

// The share must be above 0, because both log10() and 1 / share need it; the callers answer zero
// first.
QString shareText(double share) {
    const QLocale& turkish = rt::turkish();
    // Three significant digits however small the share: %0,0715, %0,00000715, %43,6.
    const double percent = share * 100.0;
    // For 0.0715 percent the logarithm is about -1.15, its floor -2, and 2 + 2 = 4 decimals show
    // 715. For 43.6 the floor is 1, leaving one decimal. The cap of 12 means that figures below
    // 1e-10 percent show fewer than three digits.
    const int decimals = std::clamp(2 - static_cast<int>(std::floor(std::log10(percent))), 0, 12);
    const double oneIn = 1.0 / share;
    // Short odds keep a decimal: a share of 0.436 gives 2.3, while 0.000715 gives 1398.6, rounded
    // to 1399.
    const QString odds = oneIn < 100.0
                             ? turkish.toString(oneIn, 'f', 1)
                             : turkish.toString(static_cast<qulonglong>(std::llround(oneIn)));
    // Concatenated, not through arg(): a "%" in a figure would be taken for a placeholder.
    return QStringLiteral("%") + turkish.toString(percent, 'f', decimals) +
           QStringLiteral(" (1 / ") + odds + QLatin1Char(')');
}

} // namespace

QString chanceText(std::uint64_t n, std::uint64_t total) {
    if (n == 0 || total == 0)
        return QStringLiteral("%0");
    // Converted before dividing, since an integer division would give 0 whenever n is below total.
    return shareText(static_cast<double>(n) / static_cast<double>(total));
}

QString wideChanceText(unsigned __int128 n, unsigned __int128 total) {
    if (n == 0 || total == 0)
        return QStringLiteral("%0");
    return shareText(static_cast<double>(n) / static_cast<double>(total));
}

QString wideCountText(unsigned __int128 n) {
    // Values up to 64 bits take the usual path; larger ones are written digit by digit, lowest
    // first, each put in front.
    if (n <= ~std::uint64_t{0})
        return countText(static_cast<std::uint64_t>(n));
    QString digits;
    for (; n != 0; n /= 10)
        digits.prepend(QChar(u'0' + static_cast<char16_t>(n % 10)));
    // Dots go in from the right, so an insertion does not shift the places still to come. The 20
    // digits of 2^64 get them at 17, 14, 11, 8, 5 and 2; at > 0 prevents a leading dot.
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char('.'));
    return digits;
}

} // namespace wheels
