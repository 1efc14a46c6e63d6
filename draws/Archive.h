// The archive of draws: every draw with its number, its date (when known) and its balls, kept in
// VELOKRAN.CKL as UTF-8 text, one draw a line ("no;tarih;t1;...;t6", the date as 2026-12-18 so
// the file sorts and reads the same everywhere). A line of the file that is no draw is kept as
// it was and written back after the draws, so a hand edit gone wrong is reported, never lost.
#pragma once

#include "draws/Date.h"
#include "draws/Numbers.h"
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

struct Draw {
    int number = 0;
    Date date;
    space::Mask balls = 0;
    bool operator==(const Draw&) const = default;
};

struct BadLine {
    int line = 0; // from 1
    std::string text;
    Refusal reason = Refusal::None;
};

class Archive {
public:
    explicit Archive(space::GameShape game = space::kSayisalLoto) : game_(game) {}

    const space::GameShape& game() const { return game_; }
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
    static Archive fromCsv(std::string_view text, space::GameShape game = space::kSayisalLoto);

private:
    space::GameShape game_;
    std::vector<Draw> draws_;
    std::vector<BadLine> damaged_;
    std::int64_t damagedCount_ = 0;
    std::string damagedText_; // every damaged line as the file held it, each ended by LF
};

// Looks draws up by number, date and balls, for telling which draws are already in an archive.
class PresenceIndex {
public:
    explicit PresenceIndex(const std::vector<Draw>& draws);
    Archive::Presence presence(const Draw& d) const;
    void add(const Draw& d);

private:
    std::unordered_map<int, Draw> byNumber_;
    std::unordered_map<int, space::Mask> byDate_; // date as yyyymmdd
    std::unordered_set<space::Mask> undated_;
};

// The balls of a mask in ascending order.
std::vector<int> ballList(space::Mask m);

// Which draws statistics are taken over: the whole archive, its newest `last` draws, or the dated
// draws from `from` to `to` (both included).
struct Scope {
    enum Kind { All, Last, Dates } kind = All;
    int last = 0;
    Date from, to;
};
// The balls of the draws in scope, oldest first.
std::vector<space::Mask> drawsInScope(const Archive& archive, const Scope& scope);

struct ArchiveLoad {
    Archive archive;
    std::string error; // Turkish: why the file could not be read at all
};
ArchiveLoad loadArchive(rt::FileSystem& files, space::GameShape game = space::kSayisalLoto);
// The Turkish reason on failure; empty when saved.
std::string saveArchive(rt::FileSystem& files, const Archive& archive);

} // namespace draws
