/*
 * Shows a game's numbers as a grid of buttons and keeps a mark for each: none, bag or banko. Mouse
 * clicks and the space key both go through clicked() to setMark(), which stores the mark, repaints
 * the button and emits changed(). moveTo() shifts the keyboard position without touching marks.
 * The masks and texts are worked out from the marks on each call, so they have no state of their
 * own to keep in step.
 */
#include "space/ui/NumberGrid.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QStringList>
#include <QToolButton>

namespace space_ui {

NumberGrid::NumberGrid(int balls, int perRow, QWidget* parent)
    : QWidget(parent), marks_(static_cast<std::size_t>(balls), Mark::None), perRow_(perRow) {
    setFocusPolicy(Qt::StrongFocus);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(1);
    const int side = fontMetrics().horizontalAdvance(QStringLiteral("888")) + 4;
    for (int n = 1; n <= balls; ++n) {
        auto* b = new QToolButton;
        b->setText(QString::number(n));
        b->setFixedSize(side, fontMetrics().height() + 6);
        b->setAutoRaise(false);
        // Tab stops at the grid, not at each of its many buttons.
        b->setFocusPolicy(Qt::NoFocus);
        // A click also moves the keyboard position, so the arrow keys go on from the number last
        // clicked.
        connect(b, &QToolButton::clicked, this, [this, n] {
            moveTo(n);
            clicked(n);
        });
        // Numbers start at 1 and cells at 0: with 10 per row, 23 lands in row 2, column 2. The
        // layout also makes the grid the button's parent, which then owns it.
        grid->addWidget(b, (n - 1) / perRow, (n - 1) % perRow);
        buttons_.push_back(b);
        paint(n);
    }
}

// Repeated clicks go round from none to bag to banko and back to none.
void NumberGrid::clicked(int n) {
    const Mark m = mark(n);
    setMark(n, m == Mark::None ? Mark::Bag : m == Mark::Bag ? Mark::Banko : Mark::None);
}

// n must be 1..balls(), as it indexes marks_ unchecked. The mark is stored before changed() goes
// out, so a listener reads the new state; the signal comes even if the mark is the same.
void NumberGrid::setMark(int n, Mark mark) {
    marks_[static_cast<std::size_t>(n - 1)] = mark;
    paint(n);
    emit changed();
}

// Writes the marks directly instead of through setMark(), so listeners get one changed() rather
// than one for each number.
void NumberGrid::clear() {
    for (int n = 1; n <= balls(); ++n) {
        marks_[static_cast<std::size_t>(n - 1)] = Mark::None;
        paint(n);
    }
    emit changed();
}

// The style is built anew each time, so an empty one wipes an earlier colour or border.
void NumberGrid::paint(int n) {
    QToolButton* b = button(n);
    QString style;
    QString name = QString::number(n);
    switch (mark(n)) {
    case Mark::None:
        break;
    case Mark::Bag:
        style = QStringLiteral("background: #9fc5f0; font-weight: bold;");
        name += QStringLiteral(", torbada");
        break;
    case Mark::Banko:
        style = QStringLiteral("background: #f0a040; font-weight: bold;");
        name += QStringLiteral(", banko");
        break;
    }
    if (n == current_ && hasFocus())
        style += QStringLiteral("border: 2px solid palette(highlight);");
    b->setStyleSheet(style);
    b->setAccessibleName(name);
    // The buttons never take the focus, so the grid itself describes the current number to screen
    // readers.
    if (n == current_)
        setAccessibleDescription(name);
}

// current_ changes before either repaint; otherwise the old button would keep its border.
void NumberGrid::moveTo(int n) {
    const int was = current_;
    current_ = n;
    paint(was);
    paint(n);
}

void NumberGrid::keyPressEvent(QKeyEvent* event) {
    int to = current_;
    switch (event->key()) {
    case Qt::Key_Left:
        to = current_ - 1;
        break;
    case Qt::Key_Right:
        to = current_ + 1;
        break;
    case Qt::Key_Up:
        to = current_ - perRow_;
        break;
    case Qt::Key_Down:
        to = current_ + perRow_;
        break;
    case Qt::Key_Home:
        to = 1;
        break;
    case Qt::Key_End:
        to = balls();
        break;
    case Qt::Key_Space:
        clicked(current_);
        return;
    // The base class ignores keys it has no use for, which lets them reach the parent widget.
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // A move off the grid is dropped, not clamped: with 49 balls and 10 per row, Down from 45
    // would be 55, so the position stays.
    if (to >= 1 && to <= balls())
        moveTo(to);
}

// The border depends on hasFocus(), so the current button is repainted when focus comes or goes.
void NumberGrid::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    paint(current_);
}

void NumberGrid::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    paint(current_);
}

// Only bag marks narrow the choice. Bag 3 and 7 with banko 12 allows 3, 7 and 12; banko 12 alone
// leaves the game's balls all allowed.
games::Mask NumberGrid::allowed() const {
    games::Mask bag;
    for (int n = 1; n <= balls(); ++n)
        if (mark(n) == Mark::Bag)
            bag |= games::Mask::ball(n);
    return bag.empty() ? games::Mask::first(balls()) : bag | banko();
}

games::Mask NumberGrid::banko() const {
    games::Mask m;
    for (int n = 1; n <= balls(); ++n)
        if (mark(n) == Mark::Banko)
            m |= games::Mask::ball(n);
    return m;
}

// Lists just the marked bag numbers, so it is empty when allowed() falls back to the full set.
QString NumberGrid::bagText() const {
    QStringList out;
    for (int n = 1; n <= balls(); ++n)
        if (mark(n) == Mark::Bag)
            out << QString::number(n);
    return out.join(QLatin1Char(' '));
}

QString NumberGrid::bankoText() const {
    QStringList out;
    for (int n = 1; n <= balls(); ++n)
        if (mark(n) == Mark::Banko)
            out << QString::number(n);
    return out.join(QLatin1Char(' '));
}

} // namespace space_ui
