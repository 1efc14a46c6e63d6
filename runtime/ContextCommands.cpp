/*
 * Offers a widget's commands on a right-click menu and carries out the one picked. The constructor
 * routes the widget's context menu request to popUp(), which builds the menu, waits for a choice
 * and hands it to run(). There the number stored in the action decides between a key press and
 * release sent to the widget and a direct call of the command's function.
 */
#include "runtime/ContextCommands.h"

#include "runtime/WaitCursor.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>

namespace rt {

ContextCommands::ContextCommands(QWidget* target, std::vector<ContextCommand> commands)
    : QObject(target), target_(target), commands_(std::move(commands)) {
    target->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(target, &QWidget::customContextMenuRequested, this, &ContextCommands::popUp);
}

QMenu* ContextCommands::buildMenu(QWidget* parent) const {
    auto* menu = new QMenu(parent);
    for (std::size_t i = 0; i < commands_.size(); ++i) {
        const ContextCommand& command = commands_[i];
        if (command.run) {
            // Negative data marks a command without a key and keeps its place: index 2 is stored
            // as -3, and run() gets it back as -1 - (-3) = 2.
            menu->addAction(command.name)->setData(-1 - static_cast<int>(i));
            continue;
        }
        const QString key = QKeySequence(command.key).toString(QKeySequence::NativeText);
        QAction* action = menu->addAction(command.name + QLatin1Char('\t') + key);
        action->setData(command.key);
    }
    return menu;
}

void ContextCommands::run(const QAction* chosen) const {
    // A menu closed without a choice gives null here.
    if (!chosen || !target_->isEnabled())
        return;
    const int data = chosen->data().toInt();
    if (data >= 0)
        sendKey(target_, data);
    else if (static_cast<std::size_t>(-1 - data) < commands_.size())
        commands_[static_cast<std::size_t>(-1 - data)].run();
}

ContextCommands* ContextCommands::of(const QWidget* target) {
    return target->findChild<ContextCommands*>(QString(), Qt::FindDirectChildrenOnly);
}

void ContextCommands::popUp(const QPoint& at) {
    QMenu* menu = buildMenu(target_);
    QAction* chosen = nullptr;
    {
        const NoWaitCursor choosing;
        chosen = menu->exec(target_->mapToGlobal(at));
    }
    // The key goes after the menu closed, so the command runs as if typed in the window.
    run(chosen);
    // The menu owns the chosen action, so it may go only after run() has read the action's data.
    menu->deleteLater();
}

void sendKey(QWidget* target, int key) {
    const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QString();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

} // namespace rt
