// "Yeni Oyun" and "Oyunu Düzenle": a game of the user's own, field by field (its drums, the prize
// classes in a small table, the draw days, the column price and the stem of its file names). On
// "Kaydet" the game is checked among the others and VELOKRAN.OYN is saved with it; a refusal or a
// failed save is told in Turkish, and then nothing is saved.
#pragma once

#include "games/GameBook.h"
#include "runtime/ToolWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace games_ui {

// The stem of a new game's file names: "VK" and the letters and digits of its name, in capitals
// without Turkish marks, at most 8 characters, and no other game's stem.
std::string proposeStem(std::string_view name, const std::vector<games::Game>& others);

// The book with the game added, or in the place of the user's game named edited (whose choice it
// then keeps); a game edited that is gone meanwhile is added again.
games::GameBook withGame(games::GameBook book, const games::Game& game, const std::string& edited);

// Prize classes a game of this shape may start from: all picks hit down to half of them.
std::vector<games::PrizeClass> proposePrizes(const games::Game& game);

class GameDialog : public rt::ToolWindow {
    Q_OBJECT
public:
    // Saves the new or changed game among the others and puts it to use: the Turkish reason
    // when it could not be saved. Without one, saveBesides() saves it into VELOKRAN.OYN.
    using Save = std::function<std::string(const games::Game& game)>;

    // book: the games as saved now; edited: the name of the user's game to change, empty for a
    // new game.
    GameDialog(rt::Forms& forms, games::GameBook book, const std::string& edited, Save save = {});

    // The fields show the game.
    void showGame(const games::Game& game);
    // The game the fields describe; none, with the reason in Turkish, when a field cannot be read.
    std::optional<games::Game> readGame(QString& problem) const;

    void onSave();
    void onAddPrize();
    void onRemovePrize();
    void onProposePrizes();

    QLineEdit* txtName = nullptr;
    QSpinBox* spnBalls = nullptr;
    QSpinBox* spnPicks = nullptr;
    QSpinBox* spnDrawn = nullptr;
    QComboBox* cboExtra = nullptr; // Yok, İkinci torba, Joker: in games::Extra's order
    QSpinBox* spnSecondBalls = nullptr;
    QSpinBox* spnSecondPicks = nullptr;
    QTableWidget* tblPrizes = nullptr; // main hits; extra hits or "-"; name
    QPushButton* cmdAddPrize = nullptr;
    QPushButton* cmdRemovePrize = nullptr;
    QPushButton* cmdProposePrizes = nullptr;
    std::array<QCheckBox*, 7> chkDay{}; // Pazartesi .. Pazar
    QLineEdit* txtPrice = nullptr;
    QLineEdit* txtStem = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    void extraChanged();
    void nameEdited();
    std::vector<games::Game> others() const;

    games::GameBook book_;
    std::string edited_;
    Save save_;
    bool stemTyped_ = false; // the stem follows the name until the user types one
};

} // namespace games_ui
