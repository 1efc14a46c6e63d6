// The archive of draws of one game: every draw with its number, its date (when known) and its
// balls, kept as UTF-8 text, one draw a line, the date as 2026-12-18 so the file sorts and reads
// the same everywhere. 6 of 49 keeps VELOKRAN.CKL ("no;tarih;t1;...;t6"); another game keeps
// <stem>.CKL, whose heading names its fields: the main balls t1..tk, then "joker" for a game with
// a Joker or s1..sj for the balls of a second drum ("no;tarih;t1;...;t5;s1" for Şans Topu). A line
// of the file that is no draw of the game (another game's line among them) is kept as it was and
// written back after the draws, so a hand edit gone wrong is reported, never lost.
#pragma once

#include "draws/Date.h"
#include "draws/Numbers.h"
#include "games/Game.h"
#include "runtime/Files.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace draws {

inline constexpr std::string_view kArchiveFile = "VELOKRAN.CKL";
inline constexpr std::string_view kArchiveWorkFile = "VELOKRAN.CKW";

// One draw of a game: its main balls, its Joker (0 when the game has none) and the balls of its
// second drum (bit b - 1 for ball b).
struct Draw {
    int number = 0;
    Date date;
    games::Mask balls;
    int joker = 0;
    std::uint64_t second = 0;
    bool operator==(const Draw&) const = default;
};

// The balls of a draw as the games engine checks them.
inline games::Draw gameDraw(const Draw& d) {
    return {d.balls, d.joker, d.second};
}

struct BadLine {
    int line = 0; // from 1
    std::string text;
    Refusal reason = Refusal::None;
    std::string detail; // the reason in the game's terms, when the refusal alone does not say it
};

// The Turkish reason a line was not taken.
std::string reasonText(const BadLine& bad, const games::Game& game);

class Archive {
public:
    explicit Archive(const games::Game& game = games::defaultGame()) : game_(game) {}

    const games::Game& game() const { return game_; }
    // The file it is kept in, and the work file a save builds first.
    std::string fileName() const;
    std::string workFileName() const;
    // Ascending by number.
    const std::vector<Draw>& draws() const { return draws_; }
    // The first damaged lines (core::kNamedRefusals of them), and the count of them all.
    const std::vector<BadLine>& damaged() const { return damaged_; }
    std::int64_t damagedCount() const { return damagedCount_; }
    bool empty() const { return draws_.empty(); }
    int nextNumber() const { return draws_.empty() ? 1 : draws_.back().number + 1; }
    const Draw* find(int number) const;

    enum class Presence { New, Present, Conflict };
    // Present: the same draw is in the archive; Conflict: its number or its date holds another.
    Presence presence(const Draw& d) const;

    // Puts in a draw under a number no other draw has; false (unchanged) otherwise.
    bool insert(const Draw& d);
    // Replaces the draw numbered `number` by d; false when that would clash with another draw.
    bool replace(int number, const Draw& d);
    bool remove(int number);
    // Adds draws known to be new, in one step.
    void merge(std::vector<Draw> fresh);

    std::string header() const;
    std::string lineOf(const Draw& d) const;
    // The whole file; without the damaged lines for an export.
    std::string toCsv(bool withDamaged = true) const;
    static Archive fromCsv(std::string_view text, const games::Game& game = games::defaultGame());

private:
    games::Game game_;
    std::vector<Draw> draws_;
    std::vector<BadLine> damaged_;
    std::int64_t damagedCount_ = 0;
    std::string damagedText_; // every damaged line as the file held it, each ended by LF
};

// Looks draws up by number, date and balls (every drum's), for telling which draws are already in
// an archive.
class PresenceIndex {
public:
    explicit PresenceIndex(const std::vector<Draw>& draws);
    Archive::Presence presence(const Draw& d) const;
    void add(const Draw& d);

private:
    struct BallsHash {
        std::size_t operator()(const Draw& d) const;
    };
    struct SameBalls {
        bool operator()(const Draw& a, const Draw& b) const;
    };
    std::unordered_map<int, Draw> byNumber_;
    std::unordered_map<int, Draw> byDate_; // date as yyyymmdd
    std::unordered_set<Draw, BallsHash, SameBalls> undated_;
};

// The balls of a mask in ascending order.
std::vector<int> ballList(space::Mask m);
std::vector<int> ballList(games::Mask m);
// The balls of a second drum in ascending order.
inline std::vector<int> secondBalls(std::uint64_t second) {
    return ballList(space::Mask{second});
}

// Which draws statistics are taken over: the whole archive, its newest `last` draws, or the dated
// draws from `from` to `to` (both included).
struct Scope {
    enum Kind { All, Last, Dates } kind = All;
    int last = 0;
    Date from, to;
};
// The balls of the draws in scope, oldest first.
std::vector<games::Draw> drawsInScope(const Archive& archive, const Scope& scope);

struct ArchiveLoad {
    Archive archive;
    std::string error; // Turkish: why the file could not be read at all
};
// The archive of the game, from games::archiveFileName(game).
ArchiveLoad loadArchive(rt::FileSystem& files, const games::Game& game = games::defaultGame());
// The Turkish reason on failure; empty when saved.
std::string saveArchive(rt::FileSystem& files, const Archive& archive);

} // namespace draws
