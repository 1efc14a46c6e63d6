// The main window's commands on the program's folder and the list beside the original menus:
// opening the data folder in the file manager and undoing the last replacement of the list.
#pragma once

namespace rt {
class Form;
}

namespace main_window {

void openDataFolder(rt::Form& owner);
// Swaps VELOKRAN.LST and VELOKRAN.OLD after a question naming both counts; an open
// combination list viewer then shows the list that came back.
void undoList(rt::Form& owner);

} // namespace main_window
