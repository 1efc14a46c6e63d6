// The numbers of one drum of a game as a grid of buttons, for a game the main window's bag and
// banko editors do not serve: a click puts a number in the bag, a second makes it banko, a third
// takes it out again. As in the main window, an empty bag means every number of the drum. From
// the keyboard the grid is one stop of Tab: the arrows move among the numbers and Space marks.
#pragma once

#include "games/Mask.h"

#include <QWidget>

#include <vector>

class QToolButton;

namespace space_ui {

class NumberGrid : public QWidget {
    Q_OBJECT
public:
    enum class Mark { None, Bag, Banko };

    NumberGrid(int balls, int perRow, QWidget* parent = nullptr);

    int balls() const { return static_cast<int>(marks_.size()); }
    Mark mark(int n) const { return marks_[static_cast<std::size_t>(n - 1)]; }
    void setMark(int n, Mark mark);
    void clear();
    // The numbers in the bag and the banko ones; every number while the bag is empty.
    games::Mask allowed() const;
    games::Mask banko() const;
    // "4 8 15" of the marked ones, or empty.
    QString bagText() const;
    QString bankoText() const;
    QToolButton* button(int n) const { return buttons_[static_cast<std::size_t>(n - 1)]; }
    // The number the arrows are on.
    int current() const { return current_; }

signals:
    void changed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void clicked(int n);
    void paint(int n);
    void moveTo(int n);

    std::vector<Mark> marks_;
    std::vector<QToolButton*> buttons_;
    int perRow_;
    int current_ = 1;
};

} // namespace space_ui
