/*
 * Exercises windows, controls, message boxes and text output, with real Qt widgets driven by
 * synthetic events. Tests of window behaviour take their services from ScriptedForms, while the
 * message box test runs the real rt::QtForms and answers its modal dialogs from timers. Forms
 * count activations, clicks and keys so that a test can tell a handler that ran twice from one
 * that ran once. A form is built first, then presented through a WindowRegistry, which keeps the
 * active window and decides which changes count as an activation.
 */
#include "runtime/Forms.h"
#include "runtime/Form.h"
#include "runtime/OptionButton.h"
#include "runtime/QtForms.h"
#include "runtime/SurfaceWidget.h"
#include "runtime/TextBox.h"

#include "ScriptedForms.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using testing_support::ScriptedForms;

// A form that records what reaches it. Its edit box and button are children of client(), so Qt
// deletes them together with the form.
class CountingForm : public rt::Form {
public:
    explicit CountingForm(rt::Forms& forms, bool unloadOnLoad = false)
        : rt::Form(forms), unloadOnLoad_(unloadOnLoad) {
        edit = new QLineEdit(client());
        button = new QPushButton(client());
        connect(button, &QPushButton::clicked, this, [this] { ++clicks; });
    }
    void Form_Load() override {
        // Unloading from inside the load handler is the case where a window is gone before it
        // could be shown.
        if (unloadOnLoad_)
            Unload();
    }
    void Form_Activate() override { ++activations; }
    bool Form_KeyDown(QKeyEvent* event) override {
        keys.push_back(event->key());
        // Returning true uses up F1, so the focused control does not get it; any other key is
        // recorded and then passed on.
        return event->key() == Qt::Key_F1;
    }
    int activations = 0;
    std::vector<int> keys;
    QLineEdit* edit = nullptr;
    QPushButton* button = nullptr;
    int clicks = 0;

private:
    bool unloadOnLoad_;
};

// show and find take the form's type as their template argument, so the child needs a type of its
// own, apart from the main window's.
class ChildForm : public CountingForm {
public:
    using CountingForm::CountingForm;
};

TEST(WindowRegistry, ActivationCountsOnlyComingFromAnotherWindowOfTheProgram) {
    ScriptedForms forms;
    CountingForm main(forms);
    ASSERT_TRUE(forms.windows().present(&main));
    EXPECT_EQ(main.activations, 1);

    // Its own message box closing, or the user coming back from another program: the same
    // window becomes active again, which does not count.
    QEvent activate(QEvent::WindowActivate);
    // The event and the direct call both report the window that is already active, so the count
    // must stay at 1.
    QApplication::sendEvent(&main, &activate);
    forms.windows().activated(&main);
    EXPECT_EQ(main.activations, 1);

    auto* child = forms.windows().show<ChildForm>(&main, [&] { return new ChildForm(forms); });
    ASSERT_TRUE(child);
    EXPECT_EQ(child->activations, 1);
    // The second request returns the existing child, not a new one from the factory it was given,
    // and does not count as an activation.
    EXPECT_EQ(forms.windows().show<ChildForm>(&main, [&] { return new ChildForm(forms); }), child);
    EXPECT_EQ(child->activations, 1) << "a second request only brings it to the front";

    // The active window really changes here, from child to main, and so main's count rises to 2.
    forms.windows().activated(&main);
    EXPECT_EQ(main.activations, 2);
    forms.windows().activated(child);
    EXPECT_EQ(child->activations, 2);

    // The pointer clears itself when the form is destroyed, so the test can check for deletion
    // without touching freed memory.
    QPointer<ChildForm> gone(child);
    child->close();
    EXPECT_EQ(main.activations, 3) << "closing a window activates its opener";
    // The registry forgets the window as soon as it closes, although the object itself still waits
    // for its deferred deletion.
    EXPECT_EQ(forms.windows().find<ChildForm>(), nullptr);
    // No event loop is running in the test, so the deferred deletion has to be delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull()) << "a closed window is unloaded";
}

// A window given a registry of its own tells that one, and never the services', when it becomes
// active and when it closes.
TEST(WindowRegistry, AFormTellsTheRegistryItWasGiven) {
    ScriptedForms forms;
    // Declared before the form so that it outlives it; the form still refers to this registry when
    // it closes.
    rt::WindowRegistry own;
    struct Given : rt::Form {
        Given(rt::Forms& forms, rt::WindowRegistry& windows) : rt::Form(forms, windows) {}
        void Form_Activate() override { ++activations; }
        int activations = 0;
    };
    Given w(forms, own);
    EXPECT_EQ(&w.windows(), &own);
    ASSERT_TRUE(own.present(&w));
    EXPECT_EQ(w.activations, 1);
    EXPECT_EQ(own.active(), &w);
    // The shared registry must know nothing of this form, neither now nor after the close below.
    EXPECT_EQ(forms.windows().active(), nullptr);
    w.close();
    EXPECT_TRUE(w.unloaded());
    EXPECT_EQ(forms.windows().active(), nullptr);
}

TEST(WindowRegistry, AWindowThatUnloadsWhileLoadingIsNeverShown) {
    ScriptedForms forms;
    CountingForm main(forms);
    forms.windows().present(&main);
    // The factory passes true, so Form_Load unloads the child. The caller gets null, and main's
    // count stays at 1 because no other window became active in between.
    EXPECT_EQ(forms.windows().show<ChildForm>(&main, [&] { return new ChildForm(forms, true); }),
              nullptr);
    EXPECT_EQ(forms.windows().find<ChildForm>(), nullptr);
    EXPECT_EQ(main.activations, 1);
}

TEST(Form, TheKeyPreviewSeesKeysBeforeTheFocusedControl) {
    ScriptedForms forms;
    CountingForm form(forms);
    forms.windows().present(&form);
    QTest::keyClick(form.edit, Qt::Key_F1);
    QTest::keyClick(form.edit, Qt::Key_A);
    EXPECT_EQ(form.keys, (std::vector<int>{Qt::Key_F1, Qt::Key_A}));
    EXPECT_EQ(form.edit->text(), "a") << "a key the preview does not use reaches the control";
    // Sent to the menu bar, Escape must bypass the preview, so the list still holds the two
    // earlier keys.
    QTest::keyClick(form.menuBar(), Qt::Key_Escape);
    EXPECT_EQ(form.keys.size(), 2u) << "a menu bar in keyboard mode keeps its keys";
    QTest::keyClick(form.button, Qt::Key_Return);
    QTest::keyClick(form.button, Qt::Key_Enter, Qt::KeypadModifier);
    // Return and keypad Enter each press the button, but with Ctrl held nothing happens, so three
    // keys give two clicks.
    QTest::keyClick(form.button, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(form.clicks, 2) << "Enter presses the focused button";
    EXPECT_TRUE(rt::isPlainKey(
        std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier).get()));
    EXPECT_FALSE(rt::isPlainKey(
        std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_F1, Qt::ShiftModifier).get()));
    // The keypad flag tells where a key sits and is not a held modifier, so the key still counts
    // as plain; Shift does not.
    EXPECT_TRUE(rt::isPlainKey(
        std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_F1, Qt::KeypadModifier).get()));
}

TEST(Form, EnterPressesTheDefaultButtonWhenTheFocusedControlHasNoUseForIt) {
    ScriptedForms forms;
    CountingForm form(forms);
    auto* option = new QRadioButton(QStringLiteral("Seçenek"), form.client());
    auto* moving = new QLineEdit(form.client());
    int moved = 0;
    // Gives this box its own use for Enter, which must then keep the key from the default button.
    rt::onEnter(*moving, [&] { ++moved; });
    auto* chosen = new QPushButton(QStringLiteral("Tamam"), form.client());
    int defaults = 0;
    QObject::connect(chosen, &QPushButton::clicked, [&] { ++defaults; });
    form.setDefaultButton(chosen);
    forms.windows().present(&form);

    QTest::keyClick(form.edit, Qt::Key_Return);
    QTest::keyClick(option, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(defaults, 2) << "a text box and an option leave Enter to the window";
    // From here four more Enter keys follow, and none may reach the default button, so its count
    // has to be 2 at the end as well.
    QTest::keyClick(form.button, Qt::Key_Return);
    EXPECT_EQ(form.clicks, 1);
    QTest::keyClick(moving, Qt::Key_Return);
    EXPECT_EQ(moved, 1);
    QTest::keyClick(form.edit, Qt::Key_Return, Qt::ControlModifier);
    chosen->setEnabled(false);
    QTest::keyClick(form.edit, Qt::Key_Return);
    EXPECT_EQ(defaults, 2) << "a focused button, a box that uses Enter, Ctrl+Enter, a disabled "
                              "default: the default button stays unpressed";
}

// Captions laid out for a font much narrower than any: each must still show whole, without
// covering a neighbour.
TEST(Form, CaptionsGrowIntoFreeRoomOrPushTheirNeighboursAside) {
    ScriptedForms forms;
    rt::Form form(forms);
    // The fixed size leaves free room beside the first caption, but the second has a box starting
    // at x = 20, ten pixels past its own right edge.
    form.client()->setFixedSize(200, 100);
    auto* free = new QLabel(QStringLiteral("Serbest alanı olan bir etiket"), form.client());
    free->setGeometry(0, 0, 10, 20);
    auto* blocked = new QRadioButton(QStringLiteral("Yanında kutu olan seçenek"), form.client());
    blocked->setGeometry(0, 40, 10, 20);
    auto* neighbour = new QLineEdit(form.client());
    neighbour->setGeometry(20, 40, 50, 20);
    auto* band = new QFrame(form.client());
    // The band spans the full client width of 200, which makes it a line across the window that
    // has to follow when the window widens.
    band->setGeometry(0, 70, 200, 2);
    forms.windows().present(&form);

    EXPECT_GE(free->width(), free->sizeHint().width());
    EXPECT_GE(blocked->width(), blocked->sizeHint().width());
    EXPECT_FALSE(blocked->geometry().intersects(neighbour->geometry()));
    EXPECT_EQ(neighbour->width(), 50) << "the neighbour moves, keeping its size";
    EXPECT_GE(band->geometry().right(), neighbour->geometry().right()) << "a band across stretches";
    // right() is the last pixel inside a widget, so the client must be at least one wider to hold
    // the neighbour completely.
    EXPECT_GE(form.client()->width(), neighbour->geometry().right() + 1);

    free->setText(QStringLiteral("Sonradan değişen, eskisinden çok daha uzun bir yazı"));
    // The new text is fitted through posted events, which have to be delivered before the width
    // can be checked.
    QCoreApplication::sendPostedEvents();
    EXPECT_GE(free->width(), free->sizeHint().width()) << "a caption changed later fits too";
}

TEST(OptionButton, TheHandlerRunsOnceForEachSelectionWhateverMadeIt) {
    QWidget area;
    auto* first = new QRadioButton(QStringLiteral("Bir"), &area);
    auto* second = new QRadioButton(QStringLiteral("İki"), &area);
    // Selected before the handlers are attached, so this initial choice is not counted.
    first->setChecked(true);
    int firstRuns = 0;
    int secondRuns = 0;
    rt::onSelected(*first, [&] { ++firstRuns; });
    rt::onSelected(*second, [&] { ++secondRuns; });
    area.show();

    second->click();
    EXPECT_EQ(secondRuns, 1) << "once for a click that selects it";
    EXPECT_EQ(firstRuns, 0) << "never on deselection";
    // In Qt a click on an option already selected emits clicked but not toggled, so a handler tied
    // to toggled alone would miss it.
    second->click();
    EXPECT_EQ(secondRuns, 2) << "a click on the selected option runs it too";
    QTest::mouseClick(first, Qt::LeftButton);
    EXPECT_EQ(firstRuns, 1);
    // Selecting from code is the reverse: toggled is emitted without clicked. A click that changes
    // the selection emits both, yet must count once.
    second->setChecked(true);
    EXPECT_EQ(secondRuns, 3) << "the program selecting it";
    first->setChecked(true);
    EXPECT_EQ(firstRuns, 2);
    // Goes through the accessibility interface, as a screen reader would. The handler of the
    // deselected first option must stay silent, so its count remains 2.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(second);
    ASSERT_TRUE(accessible && accessible->actionInterface());
    accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(second->isChecked());
    EXPECT_EQ(secondRuns, 4) << "assistive technology selecting it";
    EXPECT_EQ(firstRuns, 2);
}

TEST(TextBox, TheLimitHoldsForTypingNotForTheProgram) {
    QLineEdit box;
    rt::limitTyping(box, 5);
    QTest::keyClicks(&box, "123456");
    EXPECT_EQ(box.text(), "12345");
    // The program may set six characters despite the limit of 5. QLineEdit's own maximum length
    // would cut this text to "10000".
    box.setText("100000");
    QTest::keyClick(&box, Qt::Key_End);
    QTest::keyClick(&box, Qt::Key_7);
    EXPECT_EQ(box.text(), "100000") << "no longer than it is";
    // Deleting must still work while the text is over the limit, or the user could not shorten it.
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.text(), "10000");
    int entered = 0;
    QObject::connect(&box, &QLineEdit::returnPressed, [&] { ++entered; });
    box.setText("100000");
    // The text is over the limit again, and a filter that refused all keys in that state would
    // swallow Return too.
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(entered, 1) << "Enter still reaches the window";
}

// The real message box: Turkish buttons, the default title, character 13 as a line break.
TEST(QtForms, MessageBoxesSpeakTurkish) {
    rt::QtForms forms(std::filesystem::temp_directory_path());
    QStringList seen;
    QString title, text;
    // msgBox blocks in its own event loop until answered, so the answer is queued beforehand and
    // runs from inside that loop.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        title = box->windowTitle();
        text = box->text();
        QAbstractButton* no = nullptr;
        for (QAbstractButton* button : box->buttons()) {
            seen << button->text();
            if (button->text() == "Hayır")
                no = button;
        }
        ASSERT_TRUE(no);
        no->click();
    });
    // The empty title asks for the default one, and the carriage return in the text must arrive as
    // a line feed.
    EXPECT_EQ(forms.msgBox(nullptr, "bir\rIki", rt::Buttons::YesNo, rt::Icon::Question, QString()),
              rt::Answer::No);
    // The order of buttons depends on the platform's style, so the captions are sorted before they
    // are compared.
    seen.sort();
    EXPECT_EQ(seen, (QStringList{"Evet", "Hayır"}));
    EXPECT_EQ(title, "VELOKRAN 2005");
    EXPECT_EQ(text, "bir\nIki");

    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        ASSERT_EQ(box->buttons().size(), 1);
        EXPECT_EQ(box->buttons().front()->text(), "Tamam");
        box->buttons().front()->click();
    });
    EXPECT_EQ(forms.msgBox(nullptr, "x", rt::Buttons::Ok, rt::Icon::None, " Başlık"),
              rt::Answer::Ok);

    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->cancelButtonText(), "İptal");
        dialog->reject();
    });
    // The box offers "0" as its starting text, and cancelling must not return that.
    EXPECT_EQ(forms.inputBox(nullptr, "Kaç?", "Başlık", "0"), QString())
        << "Cancel gives an empty text";
}

// A surface with fixed metrics, 10 units per character and 100 per line, so positions can be
// worked out by hand without any font.
class Surface final : public rt::TextSurface {
protected:
    double measure(const QString& text) const override { return 10.0 * text.size(); }
    double lineHeight() const override { return 100; }
};

TEST(TextSurface, PrintsRunsAtTheCurrentPositionAndMovesOn) {
    Surface s;
    s.CurrentX = 200;
    s.CurrentY = 200;
    s.setForeColor(12);
    // The text has 12 characters, so the position moves from 200 to 200 + 12 * 10 = 320, and the
    // next run starts there.
    s.Print("Kolon - 7 : ", false);
    EXPECT_DOUBLE_EQ(s.CurrentX, 320);
    s.setForeColor(9);
    // Ending the line sets X to 0, not to the 200 where the line began, and moves Y down by one
    // line height to 300.
    s.Print("[ 021 ]", true);
    EXPECT_DOUBLE_EQ(s.CurrentX, 0);
    EXPECT_DOUBLE_EQ(s.CurrentY, 300);
    ASSERT_EQ(s.runs().size(), 2u);
    EXPECT_EQ(s.runs()[0].color, 12);
    EXPECT_DOUBLE_EQ(s.runs()[1].x, 320);
    EXPECT_EQ(s.runs()[1].color, 9);
    // Clearing drops the runs and also takes the position back to the top.
    s.Cls();
    EXPECT_TRUE(s.runs().empty());
    EXPECT_DOUBLE_EQ(s.CurrentY, 0);
    EXPECT_EQ(rt::paletteColor(12), QColor(255, 0, 0));
    EXPECT_EQ(rt::paletteColor(9), QColor(0, 0, 255));
    EXPECT_EQ(rt::paletteColor(4), QColor(128, 0, 0));
}

TEST(TextSurface, AScriptedPrinterBreaksPagesAsTheyFill) {
    ScriptedForms forms;
    auto job = forms.openPrinter();
    for (int i = 0; i < 130; ++i)
        job->Print(QString::number(i), true);
    // The finished job shows up in forms.printed after the document is ended.
    EXPECT_TRUE(job->endDoc());
    ASSERT_EQ(forms.printed.size(), 1u);
    // The 130 lines fill pages of 60, 60 and 10. Page numbers in the runs start at 0, so run 60 is
    // the first on page 1, back at y = 0.
    EXPECT_EQ(forms.printed[0].pages, 3); // 60 rows of 250 twips to a 15000-twip page
    EXPECT_EQ(forms.printed[0].runs[60].page, 1);
    EXPECT_DOUBLE_EQ(forms.printed[0].runs[60].y, 0);
}

} // namespace

namespace {

TEST(ScriptedForms, FileAndPrintDialogsAnswerFromTheScript) {
    ScriptedForms forms;
    // Answers are queued ahead and used in order: the first dialog gets the name, the second is
    // cancelled.
    forms.choosePath(QStringLiteral("cekilis.csv"));
    forms.choosePath(std::nullopt);
    // The scripted name is relative and comes back as a path inside the scripted folder.
    EXPECT_EQ(forms.openFileName(nullptr, QStringLiteral("Aç"), QStringLiteral("CSV (*.csv)")),
              QDir(QString::fromStdString(forms.dir().string())).filePath("cekilis.csv"));
    EXPECT_TRUE(
        forms.saveFileName(nullptr, QStringLiteral("Kaydet"), QStringLiteral("a.csv"), QString())
            .isEmpty());
    ASSERT_EQ(forms.fileDialogs.size(), 2u);
    EXPECT_TRUE(forms.fileDialogs[1].save);

    forms.choosePrint(true);
    forms.choosePrint(false);
    // The painter starts the first page itself, so a single newPage makes two.
    const auto twoPages = [](QPrinter& printer) {
        QPainter painter(&printer);
        painter.drawText(100, 100, QStringLiteral("1"));
        printer.newPage();
        painter.drawText(100, 100, QStringLiteral("2"));
    };
    EXPECT_TRUE(forms.printWithPreview(nullptr, QStringLiteral("Yazdır"), twoPages));
    EXPECT_FALSE(forms.printWithPreview(nullptr, QStringLiteral("Yazdır"), twoPages));
    // One entry for two calls: the cancelled print adds no page count.
    EXPECT_EQ(forms.previewPages, std::vector<int>{2});
    forms.expectAllAnswered();
}

} // namespace
