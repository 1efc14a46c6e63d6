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
    for (const ContextCommand& command : commands_) {
        const QString key = QKeySequence(command.key).toString(QKeySequence::NativeText);
        QAction* action = menu->addAction(command.name + QLatin1Char('\t') + key);
        action->setData(command.key);
    }
    return menu;
}

void ContextCommands::run(const QAction* chosen) const {
    if (chosen && target_->isEnabled())
        sendKey(target_, chosen->data().toInt());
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
