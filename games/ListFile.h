// The list of columns of a game other than 6 of 49, in <stem>.LST (VELOKRAN.LST keeps its own
// records and stays the list of 6 of 49). The file is a header of 64 bytes and then one record of
// fixed width a column:
//
//     bytes 0..7    "VKOLIST" and 0x1A
//     8..9          version, 1 (little-endian, as every number here)
//     10..11        header size, 64
//     12..13        record size: main picks + second-drum picks
//     14, 15        main drum: balls, picks
//     16, 17        second drum: balls, picks (0, 0 without one)
//     18            length of the game's name in bytes (at most 44)
//     19..62        the game's name, UTF-8, zero-padded
//     63            0
//     then records  the column's main balls in ascending order, one byte each, then its
//                   second-drum balls in ascending order
//
// The list opens only in the game named in its header, with the same drums. As with the program's
// other column files: at most kMaxListColumns columns, a torn tail (a length that is not whole
// records) is told and never appended to, every write goes through core's replace routine with
// the old list kept as <stem>.OLD.
#pragma once

#include "games/Game.h"
#include "runtime/Files.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace games {

inline constexpr int kListHeaderSize = 64;
inline constexpr int kListVersion = 1;

// A game's file names: 6 of 49 keeps the program's own ones.
std::string listFileName(const Game& game);
std::string listBackupName(const Game& game);
std::string listWorkName(const Game& game);
std::string archiveFileName(const Game& game);
std::string priceFileName(const Game& game);
// Where a new archive is built before it takes the old one's place.
std::string archiveWorkName(const Game& game);

int recordSize(const Game& game);
std::vector<std::byte> listHeader(const Game& game);
void encodeColumn(const Game& game, const Column& column, std::span<std::byte> record);

struct ListRead {
    std::vector<Column> columns;
    std::string error;    // Turkish; the columns are then empty
    bool missing = false; // no such file: an empty list
    bool torn = false;    // the last record is not whole: read without it, never appended to
    bool ok() const { return error.empty(); }
};

// Reads the list of the game from a named file (by default its own list file).
ListRead readList(rt::FileSystem& files, const Game& game, const std::string& name);
ListRead readList(rt::FileSystem& files, const Game& game);

enum class ListWrite { Replace, Append };
// The Turkish reason on failure; the list is then as it was. Every column must fit the game.
std::string writeList(rt::FileSystem& files, const Game& game, std::span<const Column> columns,
                      ListWrite how = ListWrite::Replace);

} // namespace games
