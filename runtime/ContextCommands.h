// A viewer's commands by name on a context menu (right click), each beside its key: choosing one
// sends that key through the window's key path, exactly as pressing it does, so a mouse user
// reaches every command without the function keys and the viewer needs no code for it.
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace rt {

struct ContextCommand {
    QString name;
    int key; // a Qt::Key, sent without modifiers
    // Set for a command of the menu alone, which has no key: run in place of sending one.
    std::function<void()> run = {};
};

class ContextCommands : public QObject {
    Q_OBJECT
public:
    // Belongs to target, which then offers the commands on a right click.
    ContextCommands(QWidget* target, std::vector<ContextCommand> commands);

    // The menu as the right click shows it, owned by parent; each action's data is its key (for a
    // command without a key, -1 less its place).
    QMenu* buildMenu(QWidget* parent) const;
    // Sends the key of a chosen action to the target.
    void run(const QAction* chosen) const;
    const std::vector<ContextCommand>& commands() const { return commands_; }

    static ContextCommands* of(const QWidget* target);

private:
    void popUp(const QPoint& at);

    QWidget* target_;
    std::vector<ContextCommand> commands_;
};

// Sends a key press to a widget as if typed there, through the application's key path.
void sendKey(QWidget* target, int key);

} // namespace rt
