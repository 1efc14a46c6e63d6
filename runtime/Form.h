// The base of every window of the program: a top-level window whose controls sit at twip
// positions on its client area (grown where a caption needs more room), with an activate handler
// the registry calls and a key preview that sees each key before the control that has the focus.
#pragma once

#include <QMainWindow>
#include <QPointer>

class QKeyEvent;
class QPushButton;

namespace rt {

class CaptionFitter;
class Forms;
class WindowRegistry;

class Form : public QMainWindow {
    Q_OBJECT
public:
    // The window registry that shows, activates and unloads the window is its own, given here;
    // the one-argument form takes the registry the services keep.
    Form(Forms& forms, WindowRegistry& windows);
    explicit Form(Forms& forms);
    ~Form() override;

    Forms& forms() const { return forms_; }
    WindowRegistry& windows() const { return windows_; }
    // The area below the menu bar on which the controls and the text stand.
    QWidget* client() const { return client_; }
    void setClient(QWidget* client);
    void setClientSizeTwips(double width, double height);
    // The button that Enter presses when the control with the focus has no use for Enter.
    void setDefaultButton(QPushButton* button);

    // Runs before the window is first shown; it may Unload() the window, which is then never shown.
    virtual void Form_Load() {}
    // The window became active, first shown or coming from another window of the program.
    virtual void Form_Activate() {}
    // Sees every key pressed while this window is active, before the focused control. Returns
    // true when it used the key, which then goes no further.
    virtual bool Form_KeyDown(QKeyEvent* event);

    // Closes and unloads the window.
    void Unload();
    bool unloaded() const { return unloaded_; }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Forms& forms_;
    WindowRegistry& windows_;
    QWidget* client_ = nullptr;
    CaptionFitter* captions_;
    QPointer<QPushButton> defaultButton_;
    bool unloaded_ = false;
};

// Function keys count only without Shift, Ctrl and Alt.
bool isPlainKey(const QKeyEvent* event);

} // namespace rt
