#include "space/ui/NumberGrid.h"

#include <QGridLayout>
#include <QStringList>
#include <QToolButton>

namespace space_ui {

NumberGrid::NumberGrid(int balls, int perRow, QWidget* parent)
    : QWidget(parent), marks_(static_cast<std::size_t>(balls), Mark::None) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(1);
    const int side = fontMetrics().horizontalAdvance(QStringLiteral("888")) + 4;
    for (int n = 1; n <= balls; ++n) {
        auto* b = new QToolButton;
        b->setText(QString::number(n));
        b->setFixedSize(side, fontMetrics().height() + 6);
        b->setAutoRaise(false);
        // The grid is reached by the mouse; Tab goes from field to field past its many buttons.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, [this, n] { clicked(n); });
        grid->addWidget(b, (n - 1) / perRow, (n - 1) % perRow);
        buttons_.push_back(b);
        paint(n);
    }
}

void NumberGrid::clicked(int n) {
    const Mark m = mark(n);
    setMark(n, m == Mark::None ? Mark::Bag : m == Mark::Bag ? Mark::Banko : Mark::None);
}

void NumberGrid::setMark(int n, Mark mark) {
    marks_[static_cast<std::size_t>(n - 1)] = mark;
    paint(n);
    emit changed();
}

void NumberGrid::clear() {
    for (int n = 1; n <= balls(); ++n) {
        marks_[static_cast<std::size_t>(n - 1)] = Mark::None;
        paint(n);
    }
    emit changed();
}

void NumberGrid::paint(int n) {
    QToolButton* b = button(n);
    switch (mark(n)) {
    case Mark::None:
        b->setStyleSheet({});
        b->setAccessibleName(QStringLiteral("%1").arg(n));
        break;
    case Mark::Bag:
        b->setStyleSheet(QStringLiteral("background: #9fc5f0; font-weight: bold"));
        b->setAccessibleName(QStringLiteral("%1, torbada").arg(n));
        break;
    case Mark::Banko:
        b->setStyleSheet(QStringLiteral("background: #f0a040; font-weight: bold"));
        b->setAccessibleName(QStringLiteral("%1, banko").arg(n));
        break;
    }
}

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
