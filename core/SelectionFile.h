// The selection file VELOKRAN.DAT keeps one saved bag and one saved banko selection side by side
// in 2-byte records: record 1 the bag count, records 2..50 the bag balls with zeros after them,
// record 51 the banko count and records 52.. the banko balls. Each editor saves its own half
// without touching the other; the main window and the editors read them back with slightly
// different checks.
//
// A damaged file (a bag ball twice, two equal banko balls, a banko ball outside 1..49) is
// repaired as it is read: a repeated ball is taken once and a banko value outside 1..49 is
// dropped, so the selection in memory always lets a draw finish.
#pragma once

#include "core/Main.h"
#include "runtime/Files.h"

#include <cstdint>
#include <span>

namespace core {

// Writes the bag section (records 1..50) with the given balls; the banko section is kept.
bool saveBag(rt::FileSystem& files, std::span<const std::int16_t> balls);
// Writes the banko section from main.BankoBalls; a new file gets an empty bag section first.
bool saveBanko(rt::FileSystem& files, const Main& main);

struct EditorLoad {
    enum class Status {
        Damaged, // the file is shorter than its count promises: nothing changed
        Loaded,  // the selection was read (it may have come out empty)
        Failed,  // the file could not be opened: nothing changed
    };
    Status status = Status::Failed;
    std::int16_t storedCount = 0;
};

// The bag editor's load. Ask the user only when bagEditorCanLoad() holds.
bool bagEditorCanLoad(const rt::FileSystem& files);
EditorLoad bagEditorLoad(rt::FileSystem& files, Main& main);

// The banko editor's load. Ask the user only when bankoEditorCanLoad() holds.
bool bankoEditorCanLoad(const rt::FileSystem& files);
EditorLoad bankoEditorLoad(rt::FileSystem& files, Main& main);

// The main window's loads, silent whatever the file holds. LoadBagFromFile returns true when
// the stored count was at least 1 and the file long enough for it (the window beeps once more).
bool LoadBagFromFile(rt::FileSystem& files, Main& main);
void LoadBankoFromFile(rt::FileSystem& files, Main& main);

} // namespace core
