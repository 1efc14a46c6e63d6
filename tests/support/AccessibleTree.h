// What a screen reader finds in a window: every accessible object below it, with a fault for each
// that is invalid and for each control a user works that has no name.
#pragma once

#include <QAccessible>
#include <QString>
#include <QWidget>

#include <string>
#include <vector>

namespace testing_support {

inline bool isWorkedControl(QAccessible::Role role) {
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::SpinBox:
    case QAccessible::EditableText:
    case QAccessible::ProgressBar:
    case QAccessible::Table:
    case QAccessible::List:
    case QAccessible::Chart:
    case QAccessible::Slider:
    case QAccessible::MenuItem:
    case QAccessible::PageTab:
        return true;
    default:
        return false;
    }
}

inline void collectAccessibleFaults(QAccessibleInterface* node, std::vector<std::string>& faults,
                                    const std::string& path, int depth) {
    if (node == nullptr) {
        faults.push_back(path + ": a null child");
        return;
    }
    if (!node->isValid()) {
        faults.push_back(path + ": an invalid object");
        return;
    }
    const QObject* object = node->object();
    const std::string here = path + "/" + (object ? object->metaObject()->className() : "?") + "(" +
                             std::to_string(static_cast<int>(node->role())) + ")";
    if (isWorkedControl(node->role()) && !node->state().invisible &&
        node->text(QAccessible::Name).trimmed().isEmpty())
        faults.push_back(here + ": no name");
    if (depth > 30)
        return;
    // A table's cells are many and alike: their model is what names them.
    if (node->role() == QAccessible::Table || node->role() == QAccessible::List)
        return;
    for (int i = 0; i < node->childCount(); ++i)
        collectAccessibleFaults(node->child(i), faults, here, depth + 1);
}

inline std::vector<std::string> accessibleFaults(QWidget* window) {
    std::vector<std::string> faults;
    collectAccessibleFaults(QAccessible::queryAccessibleInterface(window), faults, "", 0);
    return faults;
}

} // namespace testing_support
