// The user's own games and the game chosen, kept in VELOKRAN.OYN beside the program's other
// files. UTF-8 text, one field a line, so that a user may read it:
//
//     VELOKRAN OYUNLAR 1
//     secili=Loto 6/45
//
//     [oyun]
//     ad=Loto 6/45
//     kok=VKL645
//     ana=45 6 6                  balls, picks, drawn
//     ek=ikinci 12 2 2            or "ek=joker"; no line: neither
//     ikramiye=6;-;6 Bilen        main hits; second-drum or Joker hits ("-": any); name
//     gunler=3 6                  1 Pazartesi .. 7 Pazar
//     fiyat=1000                  kuruş
//
// The built-in games are never written into it. A file that cannot be read whole is left as it
// is, and only the built-in games are offered; a save keeps the file it replaces as VELOKRAN.OYY.
#pragma once

#include "games/Game.h"
#include "runtime/Files.h"

#include <string>
#include <string_view>
#include <vector>

namespace games {

inline constexpr std::string_view kGamesFile = "VELOKRAN.OYN";
inline constexpr std::string_view kGamesWorkFile = "VELOKRAN.OYW";
inline constexpr std::string_view kGamesBackupFile = "VELOKRAN.OYY";
inline constexpr int kGamesVersion = 1;

struct GameBook {
    std::vector<Game> own; // the user's games, after the built-in ones
    std::string chosen;    // the name of the chosen game; empty: the default

    // The built-in games, then the user's.
    std::vector<Game> all() const;
    // The chosen game, the default when it is not among them.
    Game current() const;
};

struct GameBookRead {
    GameBook book;
    std::string error; // Turkish; the book then holds no game of the user's
    bool ok() const { return error.empty(); }
};

// The text of the file, and back. parse() names the line of the first fault.
std::string format(const GameBook& book);
GameBookRead parse(std::string_view text);

// A missing file is an empty book.
GameBookRead loadGames(rt::FileSystem& files);
// The Turkish reason on failure (the file then is as it was); the book's games must be valid and
// their names and stems their own.
std::string saveGames(rt::FileSystem& files, const GameBook& book);

// Empty when a game may join the others (its own name and stem, and playable); else why not.
std::string validateAmong(const Game& game, const std::vector<Game>& others);

} // namespace games
