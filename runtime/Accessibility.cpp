/*
 * Makes chosen buttons report themselves as check boxes and chosen widgets report themselves as
 * invisible. The two setters store the choice as dynamic properties on the widget and drop a stock
 * interface Qt already holds; the factory reads those properties and builds the matching
 * interface. Because the mark lives in the property, an interface built later still reports the
 * current state.
 */
#include "runtime/Accessibility.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>

namespace rt {

namespace {

const char* const kMarkedProperty = "rtAccessibleMarked";
const char* const kHiddenProperty = "rtAccessibleHidden";

class MarkedButtonAccessible final : public QAccessibleWidget {
public:
    explicit MarkedButtonAccessible(QAbstractButton* button)
        : QAccessibleWidget(button, QAccessible::CheckBox) {
        addControllingSignal(QStringLiteral("clicked(bool)"));
    }
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return button()->text();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = button()->property(kMarkedProperty).toBool();
        return s;
    }
    QStringList actionNames() const override {
        return QStringList{toggleAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override {
        // Both actions go through click(), so the button's usual handler runs; the reported mark
        // changes only when setAccessibleChecked is called.
        if (name == toggleAction() || name == pressAction())
            button()->click();
        else
            QAccessibleWidget::doAction(name);
    }
};

class HiddenAccessible final : public QAccessibleWidget {
public:
    explicit HiddenAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::NoRole) {}
    QString text(QAccessible::Text) const override { return QString(); }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.invisible = true;
        return s;
    }
};

// Qt may have made the stock interface for the widget already, while it was being built; that
// one goes, so that the next question is answered by ours.
template <class Ours> void takeOver(QWidget* widget) {
    // This query creates an interface through the installed factories if none exists, so callers
    // must set their property first.
    QAccessibleInterface* cached = QAccessible::queryAccessibleInterface(widget);
    if (cached && !dynamic_cast<Ours*>(cached))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(cached));
}

} // namespace

void setAccessibleChecked(QAbstractButton* button, bool marked) {
    const QVariant before = button->property(kMarkedProperty);
    button->setProperty(kMarkedProperty, marked);
    // The first call only establishes the mark and sends no event. Calls with true, true, false
    // therefore announce one change, at the third.
    if (!before.isValid())
        takeOver<MarkedButtonAccessible>(button);
    if (before.isValid() && before.toBool() != marked) {
        QAccessible::State changed;
        // In this event the flag names the state that changed, not its new value, so it is true
        // for unmarking as well.
        changed.checked = true;
        QAccessibleStateChangeEvent event(button, changed);
        QAccessible::updateAccessibility(&event);
    }
}

void hideFromAssistiveTechnology(QWidget* widget) {
    widget->setProperty(kHiddenProperty, true);
    takeOver<HiddenAccessible>(widget);
}

QAccessibleInterface* markedWidgetAccessibleFactory(const QString&, QObject* object) {
    if (!object || !object->isWidgetType())
        return nullptr;
    // Validity is tested, not the value: a button marked false must remain an unchecked check box.
    if (auto* button = qobject_cast<QAbstractButton*>(object);
        button && button->property(kMarkedProperty).isValid())
        return new MarkedButtonAccessible(button);
    if (object->property(kHiddenProperty).toBool())
        return new HiddenAccessible(static_cast<QWidget*>(object));
    // Null leaves the object to Qt's other factories.
    return nullptr;
}

} // namespace rt
