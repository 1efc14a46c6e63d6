#include "runtime/OptionButton.h"

#include <QAbstractButton>

namespace rt {

namespace {

// A click emits pressed, then toggled when it selects the option, then released and clicked: a
// selection between pressed and released belongs to the click, whose handler runs on clicked.
class SelectionHandler final : public QObject {
public:
    SelectionHandler(QAbstractButton& option, std::function<void()> handler)
        : QObject(&option), handler_(std::move(handler)) {
        connect(&option, &QAbstractButton::pressed, this, [this] { pressing_ = true; });
        connect(&option, &QAbstractButton::released, this, [this] { pressing_ = false; });
        connect(&option, &QAbstractButton::toggled, this, [this](bool on) {
            if (on && !pressing_)
                handler_();
        });
        connect(&option, &QAbstractButton::clicked, this, [this] { handler_(); });
    }

private:
    std::function<void()> handler_;
    bool pressing_ = false;
};

} // namespace

void onSelected(QAbstractButton& option, std::function<void()> handler) {
    new SelectionHandler(option, std::move(handler));
}

} // namespace rt
