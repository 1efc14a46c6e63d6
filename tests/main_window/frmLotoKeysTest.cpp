/*
 * Drives frmLoto from outside through keys, mouse clicks and menu handlers, and checks which
 * command answers. Keys are sent to a child control, not to the window, so the tests show that the
 * window handles them wherever the focus is. Effects are read from the recorded message boxes, the
 * beep count, the size of the random file and the window registry. Questions need their answer
 * queued before the key is sent, because the box is shown while the key is being handled.
 */
#include "main_window/frmList.h"
#include "main_window/frmLoto.h"

#include "MainWindowFixture.h"
#include "combination_list/frmComLst.h"
#include "combination_list/frmRnd.h"
#include "core/SelectionFile.h"
#include "random_list/frmRndLst.h"
#include "runtime/Twips.h"
#include "selection/frmBalls.h"
#include "selection/frmBanko.h"

#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

using main_window::frmLoto;
using testing_support::MainWindowTest;

class KeysTest : public MainWindowTest {
protected:
    // A column drawn and one saved, a list and a selection file: every key has something to do.
    void furnish() {
        setColumn({40, 2, 33, 17, 5, 48});
        // One record of 16 bytes, so a later size of 16 or 32 tells whether F1 saved the drawn
        // column.
        writeColumns("VELOKRAN.RND", 1);
        writeColumns("VELOKRAN.LST", 2);
        const std::int16_t banko[] = {7, 21};
        // Saved from a separate core::Main, so the window's own selection stays without banko
        // balls and just the file has them.
        core::Main saved;
        saved.setBanko(banko);
        core::saveBanko(forms.files(), saved);
    }
};

// Wraps the typed registry lookup in one common function type, so a table row can name a window
// class although find needs it at compile time.
template <class W> std::function<bool(rt::WindowRegistry&)> opens() {
    return [](rt::WindowRegistry& windows) { return windows.find<W>() != nullptr; };
}

struct KeyCase {
    Qt::Key key;
    const char* box;                                 // the box it shows, "" for none
    std::function<bool(rt::WindowRegistry&)> window; // the window it opens, or none
};

TEST_F(KeysTest, PlainFunctionKeysRunTheirMenuCommandsWhateverHasTheFocus) {
    const KeyCase cases[] = {
        {Qt::Key_F1, "", nullptr},
        {Qt::Key_F2, "", opens<random_list::frmRndLst>()},
        {Qt::Key_F3,
         "VELOKRAN.RND dosyasının adını VELOKRAN.LST olarak değiştirmek istiyormusunuz?", nullptr},
        {Qt::Key_F4, "'VELOKRAN.RND' dosyasını silmek istiyormusunuz ?", nullptr},
        {Qt::Key_F5, "", opens<selection::frmBalls>()},
        {Qt::Key_F6, "Topları VELOKRAN.DAT dosyasından yüklemek istiyormusunuz?", nullptr},
        {Qt::Key_F7, "", opens<selection::frmBanko>()},
        {Qt::Key_F8, "Banko seçimini VELOKRAN.DAT dosyasından yüklemek istiyormusunuz ?", nullptr},
        {Qt::Key_F9, "", opens<main_window::frmList>()},
        {Qt::Key_F10, "FONKSİYON TUŞLARI : ", nullptr},
        {Qt::Key_F11, "", opens<combination_list::frmRnd>()},
        {Qt::Key_F12, "", opens<combination_list::frmComLst>()},
    };
    furnish();
    frmLoto w(main, forms);
    for (const KeyCase& c : cases) {
        // The function key codes are consecutive, so F3 gives 2 + 1 = 3 in the trace.
        SCOPED_TRACE("F" + std::to_string(c.key - Qt::Key_F1 + 1));
        const std::size_t boxesBefore = forms.boxes.size();
        // F10 shows plain information and takes OK. The questions get No, so F3 and F4 leave
        // VELOKRAN.RND in place for the later keys and for the size check at the end.
        if (*c.box)
            forms.answer(c.key == Qt::Key_F10 ? rt::Answer::Ok : rt::Answer::No);
        QTest::keyClick(w.Check1, c.key);
        if (*c.box) {
            // Stops the test if no new box came, since lastBox would then hand back the box of an
            // earlier key.
            ASSERT_EQ(forms.boxes.size(), boxesBefore + 1);
            // The table gives just the opening words of the help text for F10, so the start is
            // compared and not the whole text.
            EXPECT_TRUE(forms.lastBox().text.startsWith(QString::fromUtf8(c.box)));
        }
        // A nullptr in the table makes an empty function, which tests as false and skips the
        // lookup.
        if (c.window) {
            EXPECT_TRUE(c.window(forms.windows()));
        }
    }
    EXPECT_EQ(bytes("VELOKRAN.RND").size(), 32u); // F1 saved the column
    forms.expectAllAnswered();
}

TEST_F(KeysTest, FunctionKeysWithShiftCtrlOrAltDoNothing) {
    furnish();
    frmLoto w(main, forms);
    // Sends 3 * 12 = 36 key presses. No answers are queued, as none of them may lead to a box.
    for (const auto modifier : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier})
        for (int key = Qt::Key_F1; key <= Qt::Key_F12; ++key)
            QTest::keyClick(w.Check1, static_cast<Qt::Key>(key), modifier);
    EXPECT_TRUE(forms.boxes.empty());
    EXPECT_EQ(forms.beeps, 0);
    // Still the one record from furnish, so F1 with a modifier did not append.
    EXPECT_EQ(bytes("VELOKRAN.RND").size(), 16u);
    EXPECT_EQ(forms.windows().find<selection::frmBalls>(), nullptr);
    EXPECT_EQ(forms.windows().find<main_window::frmList>(), nullptr);
}

TEST_F(KeysTest, EscADoubleClickOnTheBackgroundOrClosingTheWindowEndAtOnceWithoutSaving) {
    {
        frmLoto w(main, forms);
        QTest::keyClick(w.Command1, Qt::Key_Escape);
        EXPECT_TRUE(forms.ended);
    }
    // The flag stays set once the program has ended, so it is cleared before the next way out is
    // tried.
    forms.ended = false;
    {
        frmLoto w(main, forms);
        forms.windows().present(&w);
        // A second window is open here, so closing is tried with more than the main window to take
        // down.
        forms.windows().show<selection::frmBalls>(
            &w, [&] { return new selection::frmBalls(main, forms); });
        w.close(); // the title bar's button: the other windows go with it
        EXPECT_TRUE(forms.ended);
    }
    forms.ended = false;
    frmLoto w(main, forms);
    forms.windows().present(&w);
    // A double click on a number label must not count as one on the background.
    QTest::mouseDClick(w.Label1[0], Qt::LeftButton);
    EXPECT_FALSE(forms.ended);
    // The point is given in twips, 60 from the left and 900 down, and converted to the pixels that
    // QTest expects.
    QTest::mouseDClick(w.client(), Qt::LeftButton, {}, rt::twipsRect(60, 900, 1, 1).topLeft());
    EXPECT_TRUE(forms.ended);
    // None of the three ways out writes the position file, unlike Command2_Click.
    EXPECT_FALSE(exists("VK2005.CFG"));
}

TEST_F(KeysTest, TheMenusCarryTheirCaptions) {
    frmLoto w(main, forms);
    QStringList menus;
    for (QAction* menu : w.menuBar()->actions())
        menus << menu->text();
    // QAction returns its text with the mnemonic mark, hence the ampersand in the fifth caption.
    EXPECT_EQ(menus, (QStringList{"Dosya", "Torba", "Banko", "Liste", "&Araçlar", "Yardım"}));
    EXPECT_EQ(w.mnuSaveRndColumn->text(), "Kolunu VELOKRAN.RND dosyasına kayıtla (F1)");
    EXPECT_EQ(w.mnuShowClist->text(), "Kombinasyon listesini göster (F12)");
    // An empty shortcut means that Qt itself does not trigger this entry from a key.
    EXPECT_TRUE(w.mnuFKeys->shortcut().isEmpty());
    EXPECT_EQ(w.mnuHelp->actions().size(), 2);
}

TEST_F(KeysTest, TheHelpAndAboutBoxes) {
    frmLoto w(main, forms);
    forms.answerOk();
    w.mnuFKeys_Click();
    EXPECT_EQ(forms.lastBox().title, " VELOKRAN 2005 Kelvorenta  [26.9.2005]");
    // The lines are parted by single carriage returns, so 16 parts mean 15 of them. The blank
    // lines at 1 and 14 enclose twelve lines, 2 to 13, with F10 at 11.
    const QStringList lines = forms.lastBox().text.split('\r');
    ASSERT_EQ(lines.size(), 16);
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[11], "F10 = Fonksiyon tuşları & Bilgi ");
    EXPECT_EQ(lines[14], "");
    EXPECT_EQ(lines[15], "ESC= Çıkış/Kapat");
    EXPECT_EQ(forms.beeps, 0);

    forms.answerOk();
    w.mnuAbout_Click();
    EXPECT_EQ(forms.beeps, 1);
    EXPECT_EQ(forms.lastBox().title, "http://www.kelvorenta.example/velokran");
    // QString::count also counts overlapping matches, so three returns in a row would count as
    // two. One of the three matches is the end of the text, checked next.
    EXPECT_EQ(forms.lastBox().text.count("\r\r"), 3);
    EXPECT_TRUE(forms.lastBox().text.endsWith("\r\r"));
}

TEST_F(KeysTest, TheSavedListOpensOnlyWithAWholeRecord) {
    // Ten bytes are less than one 16-byte record, so the file exists but holds no whole column.
    testing_support::writeBytes(path("VELOKRAN.RND"), std::vector<unsigned char>(10, 1));
    frmLoto w(main, forms);
    forms.answerOk();
    w.mnuShowRndList_Click();
    EXPECT_EQ(forms.lastBox().text, "Listelenecek (kayıtlı) Rastgele Kolon yok !");
    EXPECT_EQ(forms.lastBox().title, " VELOKRAN 2005 Kelvorenta");
    EXPECT_EQ(forms.lastBox().icon, rt::Icon::Exclamation);
    EXPECT_EQ(forms.beeps, 1);
    EXPECT_EQ(forms.windows().find<random_list::frmRndLst>(), nullptr);
}

TEST_F(KeysTest, ASecondRequestBringsTheOpenWindowToTheFront) {
    frmLoto w(main, forms);
    w.mnuShowBag_Click();
    auto* first = forms.windows().find<selection::frmBalls>();
    w.mnuShowBag_Click();
    EXPECT_EQ(forms.windows().find<selection::frmBalls>(), first);
    int bagEditors = 0;
    // The same pointer from the registry would not reveal a second editor that the registry does
    // not return, so the visible top-level windows are counted as well. The cast gives null for
    // windows of other classes, which adds 0.
    for (QWidget* window : QApplication::topLevelWidgets())
        bagEditors += qobject_cast<selection::frmBalls*>(window) && window->isVisible();
    EXPECT_EQ(bagEditors, 1);
}

} // namespace
