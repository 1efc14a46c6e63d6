// Windows whose libraries no other window needs (the statistics draw with Qt Charts) live in
// modules of their own, loaded when one of their windows first opens, so that the program starts
// as quickly as a bare window. A module sits beside the program in a build tree, and in the
// program's folder under the library folder when installed.
#pragma once

#include <QString>
#include <QStringList>

namespace rt {
class Form;
class Forms;
} // namespace rt
namespace games {
struct Game;
} // namespace games

namespace main_window {

// A module's window on the game chosen (a window of no game ignores it).
using MakeWindow = rt::Form* (*)(rt::Forms&, const games::Game&);

struct WindowModule {
    const char* file;   // the module's file name
    const char* symbol; // its one entry, a MakeWindow
};

inline constexpr WindowModule kStatisticsModule{"velokran_stats.so", "velokranStatisticsWindow"};

// The folders a module is looked for in, in order: beside the program, then where it is installed.
QStringList moduleFolders();

// The module's entry from the first folder that holds the module; null, with the reason in
// Turkish, when none holds it or it cannot be loaded.
MakeWindow loadWindowModule(const WindowModule& module, const QStringList& folders,
                            QString& problem);

} // namespace main_window
