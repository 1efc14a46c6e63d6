/*
 * Saves books of games to a temporary folder, loads them back and compares, and feeds the parser
 * damaged texts. Two sample games with different names and stems serve throughout, so a clash can
 * be caused by changing a single field. Apart from the empty text, the damaged ones are the
 * writer's own output with one place altered, which ties the reader's line numbers to the writer's
 * layout.
 */
#include "games/GameBook.h"

#include "TempDir.h"

#include <gtest/gtest.h>

namespace games {
namespace {

using testing_support::TempDir;

// Two balls come from the second drum, so a prize needs both counts: {4, 2} is four main numbers
// and two from the second drum. The optional parts are filled in too, so one lost in the file
// shows in the comparison.
Game ownGame() {
    Game g;
    g.name = "Loto 5/50 + 2/12";
    g.stem = "VKL550";
    g.main = {50, 5, 5};
    g.extra = Extra::SecondDrum;
    g.second = {12, 2, 2};
    g.prizes = {{5, 2, "5+2"}, {5, 1, "5+1"}, {4, 2, "4+2"}, {2, 1, "2+1"}};
    g.drawDays = {2, 5};
    g.priceKurus = 250;
    return g;
}

Game jokerGame() {
    Game g;
    g.name = "Loto 6/45 Joker";
    g.stem = "VKL645";
    g.main = {45, 6, 6};
    g.extra = Extra::Joker;
    g.prizes = {{6, kAnyExtra, "6"}, {5, 1, "5+J"}, {3, kAnyExtra, "3"}};
    return g;
}

TEST(GameBook, KeepsTheUsersGamesAndTheChoiceThroughTheFile) {
    TempDir dir;
    rt::DiskFileSystem files(dir.path());
    // With no file yet, loading is not an error and gives the default game.
    EXPECT_TRUE(loadGames(files).ok());
    EXPECT_EQ(loadGames(files).book.current(), defaultGame());

    const GameBook book{{ownGame(), jokerGame()}, "Loto 6/45 Joker"};
    ASSERT_EQ(saveGames(files, book), "");
    const GameBookRead read = loadGames(files);
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.book.own, book.own);
    EXPECT_EQ(read.book.current(), jokerGame());
    EXPECT_EQ(read.book.all().size(), builtInGames().size() + 2);

    // A game that is gone leaves the default chosen.
    EXPECT_EQ((GameBook{{}, "Yok Böyle Oyun"}).current(), defaultGame());
}

TEST(GameBook, RefusesGamesThatClashOrCannotBePlayed) {
    TempDir dir;
    rt::DiskFileSystem files(dir.path());
    Game clash = ownGame();
    clash.stem = "VKSUPER";
    EXPECT_NE(saveGames(files, {{clash}, ""}).find("'VKSUPER' dosya adı kökünü 'Süper Loto 6/60'"),
              std::string::npos);
    // Another stem, so the clash that is left is the name.
    Game twin = jokerGame();
    twin.stem = "VKOTHER";
    EXPECT_NE(saveGames(files, {{jokerGame(), twin}, ""}).find("adında bir oyun zaten var"),
              std::string::npos);
    // Both books are refused before anything is written, so no file appears.
    EXPECT_FALSE(files.exists(kGamesFile));
}

TEST(GameBook, ADamagedFileIsNamedByItsLineAndLeftAsItIs) {
    const std::string good = format({{ownGame()}, ""});
    // Alters the first occurrence. from must occur in the good text: otherwise find gives npos and
    // replace throws.
    const auto replaced = [&](std::string_view from, std::string_view to) {
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "(satır 1): ilk satır"},
        {replaced("OYUNLAR 1", "OYUNLAR 2"), "daha yeni bir sürümüyle"},
        {replaced("ana=50 5 5", "ana=50 5"), "(satır 6): 'ana' üç sayı"},
        {replaced("ana=50 5 5", "ana=50 51 5"), "(satır 3): 'Loto 5/50 + 2/12' oyunu: Ana"},
        {replaced("ek=ikinci 12 2 2", "ek=ikinci 12 x 2"), "(satır 7): 'ek'"},
        {replaced("ikramiye=4;2;4+2", "ikramiye=4;9;4+2"), "'4+2' ikramiyesi bu oyunda olamaz"},
        {replaced("ikramiye=4;2;4+2", "ikramiye=4+2"), "(satır 10): 'ikramiye'"},
        {replaced("fiyat=250", "renk=mavi"), "'renk' bilinmeyen"},
        {replaced("[oyun]\n", ""), "bir [oyun] bölümünün dışında"},
        {replaced("ad=Loto 5/50 + 2/12", "ad=Sayısal Loto 6/49"), "adında bir oyun zaten var"},
    };
    for (const auto& [text, fragment] : cases) {
        const GameBookRead r = parse(text);
        EXPECT_NE(r.error.find(fragment), std::string::npos) << r.error << " / " << fragment;
        // A damaged text yields no game at all, not a half-read one.
        EXPECT_TRUE(r.book.own.empty());
    }

    TempDir dir;
    rt::DiskFileSystem files(dir.path());
    const std::string damaged = replaced("ana=50 5 5", "ana=50 5");
    testing_support::writeBytes(dir.path() / "VELOKRAN.OYN", {damaged.begin(), damaged.end()});
    EXPECT_NE(loadGames(files).error.find("Dosya olduğu gibi bırakıldı"), std::string::npos);
    // The next save keeps the damaged file as the backup.
    ASSERT_EQ(saveGames(files, {{jokerGame()}, ""}), "");
    const auto kept = testing_support::readBytes(dir.path() / "VELOKRAN.OYY");
    EXPECT_EQ(std::string(kept.begin(), kept.end()), damaged);
}

} // namespace
} // namespace games
