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

namespace {

QString captionOf(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    return QString();
}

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

// The client area of a window may grow with its controls; any other container keeps its size.
bool canGrow(const QWidget* container) {
    const QWidget* window = container->parentWidget();
    return window && window->isWindow() && container->minimumSize() == container->maximumSize();
}

// Whether widget may take rect: it covers no sibling it did not cover already, and it stays in
// its container, which grows where it can.
bool takeRoom(QWidget* widget, const QRect& rect) {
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
    const QSize inside = container->size();
    if (rect.right() < inside.width() && rect.bottom() < inside.height())
        return true;
    if (!canGrow(container))
        return false;
    container->setFixedSize(std::max(inside.width(), rect.right() + 1),
                            std::max(inside.height(), rect.bottom() + 1));
    container->window()->adjustSize();
    return true;
}

void fitCaption(QWidget* widget) {
    const QRect rect = widget->geometry();
    const QSize needed = neededSize(widget);
    const int wider = needed.width() - rect.width();
    const int taller = needed.height() - rect.height();
    if (wider <= 0 && taller <= 0)
        return;
    const QRect grown = grownBy(rect, wider, taller, alignmentOf(widget));
    if (takeRoom(widget, grown)) {
        widget->setGeometry(grown);
        return;
    }
    auto* label = qobject_cast<QLabel*>(widget);
    if (!label || label->wordWrap() || wider <= 0)
        return;
    label->setWordWrap(true);
    const int wrappedHeight = label->heightForWidth(rect.width());
    const QRect wrapped =
        grownBy(rect, 0, wrappedHeight - rect.height(), Qt::AlignTop | Qt::AlignLeft);
    if (takeRoom(widget, wrapped))
        widget->setGeometry(wrapped);
    else
        label->setWordWrap(false);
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
