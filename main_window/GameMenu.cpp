/*
 * Keeps the menu, the book of games and the chosen game in step with each other and with the file
 * on disk. The file is read once, on the first opening of the menu or the first request that needs
 * the game; until then the default game stands. Changes to the book are written from a copy and
 * taken over only when the write succeeds, whereas a mere choice takes effect even if it cannot be
 * stored. Tool windows reported through opened are unloaded before another game replaces the one
 * they work on.
 */
#include "main_window/GameMenu.h"

#include "games/ui/GameDialog.h"
#include "runtime/Messages.h"

#include <algorithm>
#include <utility>

namespace main_window {

namespace {

// Qt takes a single & in an item's text as the mark of a shortcut key; doubled, it shows as
// itself, so a game named A&B appears as written.
QString itemText(const std::string& name) {
    return QString::fromStdString(name).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

GameMenu::GameMenu(rt::Form& owner, QMenu& menu)
    : QObject(&owner), owner_(owner), menu_(menu), current_(games::defaultGame()) {
    group_ = new QActionGroup(this);
    separator_ = menu_.addSeparator();
    mnuNewGame = menu_.addAction(QStringLiteral("&Yeni Oyun..."));
    mnuEditGame = menu_.addAction(QStringLiteral("Oyunu &Düzenle..."));
    mnuDeleteGame = menu_.addAction(QStringLiteral("Oyunu &Sil..."));
    connect(mnuNewGame, &QAction::triggered, this, &GameMenu::newGame);
    connect(mnuEditGame, &QAction::triggered, this, &GameMenu::editGame);
    connect(mnuDeleteGame, &QAction::triggered, this, &GameMenu::deleteGame);
    // The file is read when the game is first needed, so that a start reads no more than before.
    connect(&menu_, &QMenu::aboutToShow, this, [this] { load(); });
    // Has to follow the creation of the separator and the three actions: fill inserts before the
    // one and showChoice enables or disables the others.
    fill();
}

void GameMenu::load() {
    if (loaded_)
        return;
    // Set before the read, so that a failed one is not tried again; problem_ then stays for the
    // rest of the session and blocks writing.
    loaded_ = true;
    games::GameBookRead read = games::loadGames(owner_.forms().files());
    if (!read.ok()) {
        problem_ = QString::fromStdString(read.error);
        // An error that already names the file is shown as it is; another gets the name put in
        // front.
        if (!problem_.contains(QString::fromLatin1(games::kGamesFile)))
            problem_ = QStringLiteral("'%1' okunamadı: %2\rYalnız hazır oyunlar kullanılıyor.")
                           .arg(QString::fromLatin1(games::kGamesFile), problem_);
    }
    book_ = std::move(read.book);
    current_ = book_.current();
    fill();
}

void GameMenu::tellProblemOnce() {
    load();
    if (problem_.isEmpty() || told_)
        return;
    // Set before the message is shown, so that a call coming in while it is open does not show it
    // twice.
    told_ = true;
    rt::tell(owner_, problem_, rt::Icon::Exclamation, rt::kWarningTitle);
}

// The reference is to a member that choose, save and deleteGame overwrite; copy the game if it
// must outlast such a change.
const games::Game& GameMenu::game() {
    tellProblemOnce();
    return current_;
}

// With nullptr it just drops the entries of windows that are gone, which is how mayCloseWindows
// uses it.
void GameMenu::opened(rt::Form* window) {
    std::erase_if(windows_, [window](const QPointer<rt::Form>& w) {
        return w.isNull() || w == window; // a window brought to the front is listed once
    });
    if (window)
        windows_.emplace_back(window);
}

bool GameMenu::chosenIsOwn() const {
    return std::any_of(book_.own.begin(), book_.own.end(),
                       [&](const games::Game& g) { return g.name == current_.name; });
}

void GameMenu::fill() {
    // The member is emptied first and so holds no deleted action. Deleting an action also takes it
    // out of the menu and the group.
    for (QAction* item : std::exchange(gameItems_, {}))
        delete item;
    for (const games::Game& g : book_.all()) {
        auto* item = new QAction(itemText(g.name), group_);
        item->setCheckable(true);
        menu_.insertAction(separator_, item);
        gameItems_.push_back(item);
        // The handler outlives the loop and the temporary list of games, so it needs its own copy
        // of the name. It calls choose, which ends in showChoice and not in fill: fill would
        // delete the very action whose signal is still being handled.
        const std::string name = g.name;
        connect(item, &QAction::triggered, this, [this, name] {
            if (!choose(name))
                showChoice(); // the former game stays checked
        });
    }
    showChoice();
}

void GameMenu::showChoice() {
    const std::vector<games::Game> all = book_.all();
    // Item i stands for game i, as fill created them in the order of book_.all(); replacing the
    // book therefore calls for a new fill.
    for (std::size_t i = 0; i < gameItems_.size() && i < all.size(); ++i)
        gameItems_[i]->setChecked(all[i].name == current_.name);
    // Only the user's own games can be changed; the built-in ones are the program's.
    mnuEditGame->setEnabled(chosenIsOwn());
    mnuDeleteGame->setEnabled(chosenIsOwn());
}

// Asks only if a listed window is still open and work is running; otherwise the answer is yes
// without a question.
bool GameMenu::mayCloseWindows() {
    opened(nullptr);
    return windows_.empty() || !owner_.forms().workRunning() ||
           rt::ask(owner_, QStringLiteral("Bir aracın uzun işi (arama ya da liste yazımı) henüz "
                                          "bitmedi.\rİşi durdurup oyunu değiştirmek istiyor "
                                          "musunuz?"));
}

void GameMenu::closeWindows() {
    // The list is moved out before the loop, so a change to windows_ during an Unload cannot
    // disturb it. The null test covers a window that went away with an earlier one.
    for (const QPointer<rt::Form>& window : std::exchange(windows_, {}))
        if (window)
            window->Unload();
}

bool GameMenu::choose(const std::string& name) {
    tellProblemOnce();
    // Choosing the current game again closes no window and writes nothing.
    if (name == current_.name)
        return true;
    if (!mayCloseWindows())
        return false;
    closeWindows();
    book_.chosen = name;
    current_ = book_.current();
    showChoice();
    // A file that could not be read is left as it is: the choice then lasts until the end.
    if (problem_.isEmpty())
        if (const std::string failed = games::saveGames(owner_.forms().files(), book_);
            !failed.empty())
            rt::tell(owner_, QString::fromStdString(failed) +
                                 QStringLiteral("\rSeçilen oyun yalnız bu oturumda geçerli."));
    // True even when the write failed: the windows are closed and the new game is already in use.
    return true;
}

void GameMenu::newGame() {
    tellProblemOnce();
    // Writing now would replace a file whose contents were not understood, so the dialog does not
    // even open.
    if (!problem_.isEmpty()) {
        rt::tell(owner_, QStringLiteral("'%1' okunamadığı için yeni oyun kaydedilemez; dosya "
                                        "olduğu gibi bırakıldı.")
                             .arg(QString::fromLatin1(games::kGamesFile)));
        return;
    }
    rt::Forms& forms = owner_.forms();
    owner_.windows().show<games_ui::GameDialog>(&owner_, [&] {
        return new games_ui::GameDialog(forms, book_, {},
                                        [this](const games::Game& game) { return save(game, {}); });
    });
}

void GameMenu::editGame() {
    tellProblemOnce();
    // The action is disabled for built-in games, but this method is public and checks for itself.
    if (!chosenIsOwn())
        return;
    rt::Forms& forms = owner_.forms();
    owner_.windows().show<games_ui::GameDialog>(&owner_, [&] {
        return new games_ui::GameDialog(
            forms, book_, current_.name,
            [this, edited = current_.name](const games::Game& game) { return save(game, edited); });
    });
}

// Returns an empty string on success, else the reason. An empty edited means a new game. On
// failure the members and the open windows are as before, since the work is done on a copy and the
// write comes first.
std::string GameMenu::save(const games::Game& game, const std::string& edited) {
    // Into the games as they are now: the user may have chosen or deleted one while the dialog
    // was open. A new game is defined to be played: it is chosen in the same write, unless the
    // user keeps the windows of the former one open. The chosen game changed, its windows open
    // again on what it is now.
    games::GameBook book = games_ui::withGame(book_, game, edited);
    const bool isNew = edited.empty();
    // The order of the conditions matters: changing a game that is not the chosen one closes
    // nothing and so asks nothing.
    const bool closes = (isNew || edited == current_.name) && mayCloseWindows();
    if (isNew && closes)
        book.chosen = game.name;
    if (std::string failed = games::saveGames(owner_.forms().files(), book); !failed.empty())
        return failed;
    if (closes)
        closeWindows();
    book_ = std::move(book);
    current_ = book_.current();
    fill();
    return {};
}

void GameMenu::deleteGame() {
    tellProblemOnce();
    if (!chosenIsOwn())
        return;
    const games::Game gone = current_;
    if (!rt::ask(owner_,
                 QStringLiteral("'%1' oyunu silinsin mi?\rDosyaları (%2.*) klasörde kalır.")
                     .arg(QString::fromStdString(gone.name), QString::fromStdString(gone.stem))) ||
        !mayCloseWindows())
        return;
    games::GameBook next = book_;
    std::erase_if(next.own, [&](const games::Game& g) { return g.name == gone.name; });
    // With no name chosen, current() decides which game follows the deleted one.
    next.chosen.clear();
    if (const std::string failed = games::saveGames(owner_.forms().files(), next);
        !failed.empty()) {
        rt::tell(owner_, QString::fromStdString(failed));
        return;
    }
    // After the write, so that a failed deletion leaves the windows open on a game that still
    // exists.
    closeWindows();
    book_ = std::move(next);
    current_ = book_.current();
    fill();
}

} // namespace main_window
