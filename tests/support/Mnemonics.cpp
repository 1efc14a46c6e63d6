/*
 * Finds letters that two or more texts claim as their mnemonic within the same window or menu. The
 * window's buttons, group boxes, labels, tabs and menu bar titles share one Scope, while each
 * menu, submenus included, gets its own. Every text goes through mnemonicOf(), and a Scope turns
 * each letter with several claims into one line of the result.
 */
#include "Mnemonics.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>

#include <map>

namespace testing_support {

namespace {

class Scope {
public:
    explicit Scope(QString name) : name_(std::move(name)) {}
    void add(const QString& text) {
        const QChar c = mnemonicOf(text);
        if (!c.isNull())
            claims_[c].push_back(text);
    }
    void report(std::vector<std::string>& out) const {
        for (const auto& [letter, texts] : claims_) {
            if (texts.size() < 2)
                continue;
            // "&Kaydet" and "&Kapat" in one window give: "k" in the window: "&Kaydet" "&Kapat".
            QString line = QStringLiteral("\"%1\" in %2:").arg(letter, name_);
            for (const QString& t : texts)
                line += QStringLiteral(" \"%1\"").arg(t);
            out.push_back(line.toStdString());
        }
    }

private:
    QString name_;
    std::map<QChar, std::vector<QString>> claims_;
};

// A submenu's title competes in its parent's scope, its entries only among themselves. The
// recursion adds its lines first, so inner menus are reported before outer ones.
void menuScopes(const QMenu* menu, const QString& name, std::vector<std::string>& out) {
    Scope scope(name);
    for (const QAction* action : menu->actions()) {
        scope.add(action->text());
        if (action->menu())
            menuScopes(action->menu(), QStringLiteral("the menu \"%1\"").arg(action->text()), out);
    }
    scope.report(out);
}

} // namespace

QChar mnemonicOf(const QString& text) {
    // Stops one short of the end, so a lone & in last place is no mnemonic. In "A&&B &C" the pair
    // is skipped and the result is c.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        // Turkish small letters, so that "I" and "ı" are one key and "İ" and "i" another.
        static const QLocale turkish(QLocale::Turkish);
        return turkish.toLower(QString(text[i + 1])).front();
    }
    return {};
}

std::vector<std::string> repeatedMnemonics(const QWidget* window) {
    std::vector<std::string> out;
    Scope scope(QStringLiteral("the window"));
    // findChildren also reaches into dialogs and other windows parented to this one; their widgets
    // are kept out here. The window passed in must itself be top-level, or nothing would match.
    const auto own = [window](const QWidget* w) { return w->window() == window; };
    for (const QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (own(b)) {
            scope.add(b->text());
            if (const auto* push = qobject_cast<const QPushButton*>(b); push && push->menu())
                menuScopes(push->menu(), QStringLiteral("the menu of \"%1\"").arg(b->text()), out);
        }
    for (const QGroupBox* g : window->findChildren<QGroupBox*>())
        if (own(g))
            scope.add(g->title());
    // A label's key moves the focus to its buddy, so without one its & claims nothing.
    for (const QLabel* l : window->findChildren<QLabel*>())
        if (own(l) && l->buddy())
            scope.add(l->text());
    for (const QTabBar* t : window->findChildren<QTabBar*>())
        if (own(t))
            for (int i = 0; i < t->count(); ++i)
                scope.add(t->tabText(i));
    for (const QMenuBar* bar : window->findChildren<QMenuBar*>())
        if (own(bar))
            for (const QAction* action : bar->actions()) {
                scope.add(action->text());
                if (action->menu())
                    menuScopes(action->menu(),
                               QStringLiteral("the menu \"%1\"").arg(action->text()), out);
            }
    scope.report(out);
    return out;
}

} // namespace testing_support
