// The mnemonics of a window that clash: the letter after '&' that more than one control claims.
// Buttons (push, radio and check), group boxes, labels with a buddy, tab titles and the titles of
// the menu bar share the window's Alt keys; the items of each menu (a menu bar's menu, a
// button's menu, and their submenus) share that menu's own. Only controls of the window itself
// count, not those of a dialog it opened.
//
//     EXPECT_THAT(testing_support::repeatedMnemonics(&window), ::testing::IsEmpty());
#pragma once

#include <QString>

#include <string>
#include <vector>

class QWidget;

namespace testing_support {

// The letter a text's '&' marks, in small letters; nothing ('\0') when it marks none ("&&" is a
// plain ampersand).
QChar mnemonicOf(const QString& text);

// One line for each letter claimed more than once within one scope, naming every text that
// claims it: `"k" in the window: "&Kaynak:", "Grafiği &Kaydet"`.
std::vector<std::string> repeatedMnemonics(const QWidget* window);

} // namespace testing_support
