#include "runtime/CaptionFit.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

#include <algorithm>

namespace rt {

QString captionOf(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    return QString();
}

namespace {

// Controls in a layout are sized by it; only those placed by hand are fitted here.
bool isPlacedCaption(const QWidget* widget) {
    const QWidget* parent = widget->parentWidget();
    return parent && !widget->isWindow() && !parent->layout() && !captionOf(widget).isEmpty();
}

// The size that shows the whole text, with the room the control's own frame takes.
QSize neededSize(const QWidget* widget) {
    const QFontMetrics metrics = widget->fontMetrics();
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        if (label->wordWrap())
            return {label->width(), label->heightForWidth(label->width())};
        return label->sizeHint();
    }
    if (const auto* button = qobject_cast<const QPushButton*>(widget)) {
        // A button's size hint holds a minimum width of the style's; only the text counts.
        QStyleOptionButton option;
        option.initFrom(button);
        const QRect contents =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        QSize text = metrics.size(Qt::TextShowMnemonic, button->text());
        if (!button->icon().isNull())
            text.rwidth() += button->iconSize().width() + 4;
        const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, &option, button);
        return {text.width() + margin + button->width() - contents.width(),
                text.height() + button->height() - contents.height()};
    }
    // Options and check boxes: the indicator and the text beside it.
    return {widget->sizeHint().width(),
            metrics.size(Qt::TextShowMnemonic, captionOf(widget)).height()};
}

Qt::Alignment alignmentOf(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->alignment();
    if (qobject_cast<const QPushButton*>(widget))
        return Qt::AlignCenter;
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// The rectangle grown by the missing room, on the side the text is aligned to.
QRect grownBy(QRect rect, int width, int height, Qt::Alignment alignment) {
    if (width > 0) {
        if (alignment & Qt::AlignRight)
            rect.setLeft(rect.left() - width);
        else if (alignment & Qt::AlignHCenter)
            rect.adjust(-width / 2, 0, width - width / 2, 0);
        else
            rect.setRight(rect.right() + width);
    }
    if (height > 0) {
        if (alignment & Qt::AlignBottom)
            rect.setTop(rect.top() - height);
        else if (alignment & Qt::AlignTop)
            rect.setBottom(rect.bottom() + height);
        else
            rect.adjust(0, -height / 2, 0, height - height / 2);
    }
    return rect;
}

// The client area of a window may grow with its controls.
bool isClientArea(const QWidget* container) {
    const QWidget* window = container->parentWidget();
    return window && window->isWindow() && container->minimumSize() == container->maximumSize();
}

void growClientArea(QWidget* container, QSize size) {
    container->setFixedSize(size.expandedTo(container->size()));
    container->window()->adjustSize();
}

// Opens a strip of amount pixels across container, starting at x (horizontal) or y (vertical),
// beside a control that starts at from: what lies past the strip's start moves on; what lies
// across it stretches when it reaches back over the control (a frame or a band around it), and
// otherwise moves on too, so a picture and the number drawn on it stay together. The container
// grows, opening the same strip in its own container where it is not a window's client area.
void openStrip(QWidget* container, Qt::Orientation orientation, int from, int at, int amount) {
    const bool across = orientation == Qt::Horizontal;
    for (QObject* child : container->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget || widget->isWindow())
            continue;
        QRect rect = widget->geometry();
        const int first = across ? rect.left() : rect.top();
        const int last = across ? rect.right() : rect.bottom();
        if (last < at)
            continue;
        if (first <= from)
            (across ? rect.setRight(last + amount) : rect.setBottom(last + amount));
        else
            rect.translate(across ? amount : 0, across ? 0 : amount);
        widget->setGeometry(rect);
    }
    const QSize grown = container->size() + (across ? QSize(amount, 0) : QSize(0, amount));
    QWidget* outer = container->parentWidget();
    const QRect place = container->geometry();
    if (isClientArea(container))
        growClientArea(container, grown);
    else if (outer && !outer->layout() && !container->isWindow())
        openStrip(outer, orientation, across ? place.left() : place.top(),
                  across ? place.right() : place.bottom(), amount);
}

// Whether widget can take rect as it stands: it covers no sibling it did not cover already and
// stays in its container, or in the client area grown to hold it.
bool takeFreeRoom(QWidget* widget, const QRect& rect) {
    QWidget* container = widget->parentWidget();
    if (rect.left() < 0 || rect.top() < 0)
        return false;
    const QRect before = widget->geometry();
    for (QObject* child : container->children()) {
        auto* sibling = qobject_cast<QWidget*>(child);
        if (!sibling || sibling == widget || sibling->isWindow())
            continue;
        const QRect other = sibling->geometry();
        if (other.intersects(rect) && !other.intersects(before))
            return false;
    }
    const QSize reach(rect.right() + 1, rect.bottom() + 1);
    if (reach.width() <= container->width() && reach.height() <= container->height())
        return true;
    if (!isClientArea(container))
        return false;
    growClientArea(container, reach);
    return true;
}

bool wrapIntoFreeRoom(QLabel* label) {
    const QRect rect = label->geometry();
    label->setWordWrap(true);
    const QRect wrapped(
        rect.topLeft(),
        QSize(rect.width(), std::max(rect.height(), label->heightForWidth(rect.width()))));
    if (takeFreeRoom(label, wrapped)) {
        label->setGeometry(wrapped);
        return true;
    }
    label->setWordWrap(false);
    return false;
}

void fitCaption(QWidget* widget) {
    const QRect rect = widget->geometry();
    const QSize needed = neededSize(widget);
    const int wider = needed.width() - rect.width();
    const int taller = needed.height() - rect.height();
    if (wider <= 0 && taller <= 0)
        return;
    const QRect grown = grownBy(rect, wider, taller, alignmentOf(widget));
    if (takeFreeRoom(widget, grown)) {
        widget->setGeometry(grown);
        return;
    }
    auto* label = qobject_cast<QLabel*>(widget);
    if (label && !label->wordWrap() && wider > 0 && wrapIntoFreeRoom(label))
        return;
    // No room beside it: the controls to its right and below move over to make some.
    QRect opened = rect;
    if (wider > 0) {
        openStrip(widget->parentWidget(), Qt::Horizontal, rect.left(), rect.right() + 1, wider);
        opened.setRight(rect.right() + wider);
    }
    if (taller > 0) {
        openStrip(widget->parentWidget(), Qt::Vertical, rect.top(), rect.bottom() + 1, taller);
        opened.setBottom(rect.bottom() + taller);
    }
    widget->setGeometry(opened);
}

} // namespace

CaptionFitter::CaptionFitter(QWidget* window) : QObject(window), window_(window) {}

void CaptionFitter::fitAll() {
    for (QWidget* widget : window_->findChildren<QWidget*>()) {
        if (!isPlacedCaption(widget))
            continue;
        fitCaption(widget);
        // A changed caption asks its container for a new layout.
        widget->parentWidget()->installEventFilter(this);
    }
}

bool CaptionFitter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::LayoutRequest)
        for (QObject* child : watched->children())
            if (auto* widget = qobject_cast<QWidget*>(child); widget && isPlacedCaption(widget))
                fitCaption(widget);
    return QObject::eventFilter(watched, event);
}

} // namespace rt
