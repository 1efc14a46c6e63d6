#include "runtime/TextBox.h"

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

} // namespace

void limitTyping(QLineEdit& box, int length) {
    box.setValidator(new TypedLength(box, length));
}

} // namespace rt
