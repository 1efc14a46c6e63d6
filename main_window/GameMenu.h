// The "Oyun" submenu of the "Araçlar" menu: the game every tool window works on, chosen among the
// built-in games and the user's own (VELOKRAN.OYN), and the user's games defined, changed and
// deleted. A game chosen closes the open windows of the former one, so that the next one opens
// on the new game; the choice is kept in VELOKRAN.OYN for the next start.
#pragma once

#include "games/GameBook.h"
#include "runtime/Form.h"

#include <QActionGroup>
#include <QMenu>
#include <QObject>
#include <QPointer>

#include <string>
#include <vector>

namespace main_window {

class GameMenu : public QObject {
    Q_OBJECT
public:
    // Reads VELOKRAN.OYN and fills menu; owner is the window its questions and reports belong to.
    GameMenu(rt::Form& owner, QMenu& menu);

    // The game chosen. The first call tells a VELOKRAN.OYN that could not be read.
    const games::Game& game();
    // A window that works on the game: closed when another game is chosen.
    void opened(rt::Form* window);

    // Chooses the game of that name; false when the user kept the former one.
    bool choose(const std::string& name);
    void newGame();
    void editGame();
    void deleteGame();

    QAction* mnuNewGame = nullptr;
    QAction* mnuEditGame = nullptr;
    QAction* mnuDeleteGame = nullptr;

private:
    void load();
    void tellProblemOnce();
    void fill();
    void showChoice();
    std::string save(const games::Game& game, const std::string& edited);
    bool mayCloseWindows();
    void closeWindows();
    bool chosenIsOwn() const;

    rt::Form& owner_;
    QMenu& menu_;
    QActionGroup* group_ = nullptr;
    QAction* separator_ = nullptr;
    std::vector<QAction*> gameItems_;
    games::GameBook book_;
    games::Game current_;
    QString problem_; // why VELOKRAN.OYN could not be read; it is then never written
    bool loaded_ = false;
    bool told_ = false;
    std::vector<QPointer<rt::Form>> windows_;
};

} // namespace main_window
