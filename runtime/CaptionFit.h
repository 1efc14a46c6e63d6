// The windows place their controls at fixed twip sizes, made for a narrower font than the
// desktop may give. Before a window is shown, and whenever a caption changes, every label,
// button and option whose text would be cut grows into the free room beside it (on the side its
// text is aligned to); a label with no room beside it wraps into free room below; failing both,
// the controls to its right or below move over by what it lacks. The window grows with them.
#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace rt {

// The text a label or a button shows; empty for any other control.
QString captionOf(const QWidget* widget);

// Keeps the captions under a window fitted: fits them now and again whenever a control's text
// or font changes.
class CaptionFitter final : public QObject {
public:
    explicit CaptionFitter(QWidget* window);
    // Fits every caption and starts watching the containers that hold them.
    void fitAll();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
};

} // namespace rt
