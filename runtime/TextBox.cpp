#include "runtime/TextBox.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>

namespace rt {

namespace {

// A text set by the program leaves the box unmodified, and is taken as it is. While the box
// checks an edit of the user's, its text is already the edited one, so the length before the
// edit is kept here, from every change the box reports.
class TypedLength final : public QValidator {
public:
    TypedLength(QLineEdit& box, int length)
        : QValidator(&box), box_(box), length_(length), before_(box.text().size()) {
        connect(&box, &QLineEdit::textChanged, this,
                [this](const QString& text) { before_ = text.size(); });
    }

    State validate(QString& input, int&) const override {
        const bool grewPastLimit = input.size() > length_ && input.size() > before_;
        return box_.isModified() && grewPastLimit ? Invalid : Acceptable;
    }

private:
    const QLineEdit& box_;
    qsizetype length_;
    qsizetype before_;
};

class EnterHandler final : public QObject {
public:
    EnterHandler(QLineEdit& box, std::function<void()> handler)
        : QObject(&box), handler_(std::move(handler)) {
        box.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (!enter || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        handler_();
        return true;
    }

private:
    std::function<void()> handler_;
};

} // namespace

void onEnter(QLineEdit& box, std::function<void()> handler) {
    new EnterHandler(box, std::move(handler));
}

void limitTyping(QLineEdit& box, int length) {
    box.setValidator(new TypedLength(box, length));
}

} // namespace rt
