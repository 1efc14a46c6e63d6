// Şans Topu's own files as the fault tests start from them, and its draw added by hand: the game
// with a second drum, whose files are named after its stem (VKSANS).
#pragma once

#include "core/PriceFile.h"
#include "draws/Archive.h"
#include "draws/ui/DrawsWindow.h"
#include "games/ListFile.h"

#include <QDate>
#include <QDateEdit>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace testing_support {

inline const games::Game& sansTopu() {
    const games::Game& sans = games::builtInGames()[3];
    EXPECT_EQ(sans.stem, "VKSANS");
    return sans;
}

inline games::Column sansColumn(std::initializer_list<int> main, int second) {
    games::Column c;
    for (int b : main)
        c.main |= games::Mask::ball(b);
    c.second = std::uint64_t{1} << (second - 1);
    return c;
}

// Two draws in VKSANS.CKL, two columns in VKSANS.LST and a price of 10 TL in VKSANS.FYT.
inline void writeSansTopuFiles(rt::FileSystem& files) {
    draws::Archive archive(sansTopu());
    ASSERT_TRUE(archive.insert(
        {1, {2026, 12, 13}, sansColumn({1, 9, 20, 33, 34}, 1).main, 0, std::uint64_t{1} << 13}));
    ASSERT_TRUE(archive.insert(
        {2, {2026, 12, 16}, sansColumn({2, 7, 12, 19, 30}, 1).main, 0, std::uint64_t{1} << 4}));
    ASSERT_EQ(draws::saveArchive(files, archive), "");
    const std::vector<games::Column> list = {sansColumn({1, 2, 3, 4, 5}, 1),
                                             sansColumn({6, 7, 8, 9, 10}, 2)};
    ASSERT_EQ(games::writeList(files, sansTopu(), list), "");
    ASSERT_TRUE(core::writeColumnPrice(files, games::priceFileName(sansTopu()), 1000));
}

// The draw 3 9 15 21 27 + 5 of 19.12.2026 typed into "Çekiliş Sonuçları" and added.
inline void addSansTopuDraw(rt::Forms& forms) {
    draws::DrawsWindow w(forms, sansTopu());
    w.Form_Load();
    w.dteDate->setDate(QDate(2026, 12, 19));
    for (std::size_t i = 0; i < w.spnBall.size(); ++i)
        w.spnBall[i]->setValue(static_cast<int>(i) * 6 + 3);
    w.spnSecond[0]->setValue(5);
    w.onAdd();
}

} // namespace testing_support
