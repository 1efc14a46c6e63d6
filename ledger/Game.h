// The game of a ticket, as the ledger sees it: its id (kept with every ticket, prize and result),
// its name, its shape and its least prize class, all taken from the program's one value of the
// game (games::Game). The ledger checks the games whose draws the archive keeps: Sayısal Loto
// 6 of 49 for now; a ticket keeps its game's id, so tickets of other games fit beside it later.
#pragma once

#include "games/Game.h"
#include "space/ColumnMask.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace ledger {

inline constexpr std::string_view kSayisalLotoId = "6/49";

struct Game {
    std::string id;
    std::string name; // Turkish, for the eye
    space::GameShape shape;
    int leastClass; // the fewest balls shared that win a prize
};

inline const Game& sayisalLoto() {
    static const Game game = [] {
        const games::Game& g = games::defaultGame();
        int least = g.main.picks;
        for (const games::PrizeClass& c : g.prizes)
            least = std::min(least, c.main);
        return Game{std::string(kSayisalLotoId), g.name, {g.main.balls, g.main.picks}, least};
    }();
    return game;
}

// The game of an id; null when the ledger knows none of that id.
inline const Game* findGame(std::string_view id) {
    return id == kSayisalLotoId ? &sayisalLoto() : nullptr;
}

} // namespace ledger
