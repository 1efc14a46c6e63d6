/*
 * Ties a window's Qt events to the registry and the caption fitter: showing it fits the captions,
 * activation and an accepted close are reported to the registry, and an unused Enter clicks the
 * default button.
 */
#include "runtime/Form.h"

#include "runtime/CaptionFit.h"
#include "runtime/Forms.h"
#include "runtime/Twips.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPushButton>

namespace rt {

Form::Form(Forms& forms, WindowRegistry& windows)
    : forms_(forms), windows_(windows), captions_(new CaptionFitter(this)) {
    setClient(new QWidget(this));
}

Form::Form(Forms& forms) : Form(forms, forms.windows()) {}

Form::~Form() = default;

void Form::setClient(QWidget* client) {
    client_ = client;
    // The main window owns its central widget and deletes the one replaced, so pointers to the old
    // client's controls end here.
    setCentralWidget(client);
}

void Form::setClientSizeTwips(double width, double height) {
    client_->setFixedSize(twipsToPixels(width), twipsToPixels(height));
    adjustSize();
}

void Form::setDefaultButton(QPushButton* button) {
    defaultButton_ = button;
    button->setDefault(true);
}

bool Form::Form_KeyDown(QKeyEvent*) {
    return false;
}

void Form::Unload() {
    // Set before close(), so code that runs during the closing already sees unloaded() as true.
    unloaded_ = true;
    close();
}

bool Form::event(QEvent* event) {
    if (event->type() == QEvent::Show)
        captions_->fitAll();
    if (event->type() == QEvent::WindowActivate) {
        // Qt finishes its own activation first; the registry's handlers then find the window in
        // its new state.
        const bool handled = QMainWindow::event(event);
        windows_.activated(this);
        return handled;
    }
    return QMainWindow::event(event);
}

void Form::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    if (event->isAccepted()) {
        unloaded_ = true;
        windows_.closed(this);
    }
}

// A key reaches the window when no control used it: Enter then presses the default button, as in
// a dialog.
void Form::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && isPlainKey(event) && defaultButton_ && defaultButton_->isEnabled() &&
        defaultButton_->isVisible()) {
        defaultButton_->click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

bool isPlainKey(const QKeyEvent* event) {
    // The keypad flag is left out of the mask, so Enter on the numeric keypad still counts as
    // plain.
    const auto mods =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    return mods == Qt::NoModifier;
}

} // namespace rt
