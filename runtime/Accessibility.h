// What a window tells assistive technology beyond what Qt's widgets tell by themselves: a button
// that stands for a mark reports itself checked or not, and a control that only decorates
// another (a number's shadow) is left out. A window sets these in one call each; the interfaces
// come from a factory the application installs.
#pragma once

class QAbstractButton;
class QAccessibleInterface;
class QObject;
class QString;
class QWidget;

namespace rt {

// The button reports itself as checkable, checked when marked, and says so when that changes.
void setAccessibleChecked(QAbstractButton* button, bool marked);
// Assistive technology passes over the widget.
void hideFromAssistiveTechnology(QWidget* widget);

QAccessibleInterface* markedWidgetAccessibleFactory(const QString& className, QObject* object);

} // namespace rt
