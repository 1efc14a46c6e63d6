/*
 * Tests the list viewer by keys and clicks, and checks what it draws, what it asks and what it
 * leaves on disk. ViewerTest writes the list files and reads the labels back from the drawn
 * surface; FilterWindowTest adds a list made for the filters on F5 to F8. Typed text and answers
 * are queued before the key press, because the prompts and boxes come up while the key is being
 * handled. Commands that are refused, cancelled or fail are checked by comparing the list's bytes
 * before and after.
 */
#include "combination_list/frmComLst.h"
#include "combination_list/frmCLPrint.h"

#include "ColumnFiles.h"
#include "FailingFiles.h"
#include "ScriptedForms.h"
#include "TitleRecorder.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace testing_support;
using combination_list::frmComLst;

const QString kEmpty = "Kombinasyon listesi dosyası 'VELOKRAN.LST' boş!";

class ViewerTest : public ::testing::Test {
protected:
    ScriptedForms forms;
    core::Main main;

    void writeList(int count) {
        writeColumns(forms.files(), core::kListFile, numberedColumns(count));
    }
    std::vector<unsigned char> bytes(const char* name) { return readBytes(forms.dir() / name); }

    // The labels of the lines drawn, "Kolon - 7 : " and so on.
    static QStringList labels(const frmComLst& w) {
        // The label, and the sum in brackets, are text runs of their own, so a whole run can be
        // compared with label(n), its closing space included.
        QStringList out;
        for (const rt::TextRun& run : w.surface->runs())
            if (run.text.startsWith("Kolon - "))
                out << run.text;
        return out;
    }
    static QString label(int n) { return QStringLiteral("Kolon - %1 : ").arg(n); }
};

TEST_F(ViewerTest, AMissingListIsReportedAndTheViewerCloses) {
    frmComLst w(main, forms);
    forms.answerOk();
    forms.windows().present(&w);
    EXPECT_EQ(forms.lastBox().text, "Kombinasyon listesi dosyası 'VELOKRAN.LST' bulunamadı!");
    EXPECT_EQ(forms.lastBox().icon, rt::Icon::Exclamation);
    EXPECT_EQ(forms.beeps, 1);
    EXPECT_TRUE(w.unloaded());
}

TEST_F(ViewerTest, ThePageShowsItsColumnsAndCaption) {
    writeColumns(forms.files(), core::kListFile,
                 {column({1, 2, 3, 4, 5, 6}, 1), column({44, 45, 46, 47, 48, 49}, 2)});
    frmComLst w(main, forms);
    forms.windows().present(&w);
    EXPECT_EQ(w.windowTitle(), " Kombinasyon Listesi - Sayfa 1  [ F10= Yardım ]");
    EXPECT_EQ(labels(w), (QStringList{label(1), label(2)}));
    QStringList sums;
    for (const rt::TextRun& run : w.surface->runs())
        if (run.text.startsWith("["))
            sums << run.text;
    EXPECT_EQ(sums, (QStringList{"[ 021 ]", "[ 279 ]"}));
}

TEST_F(ViewerTest, PagingKeysMoveThePage) {
    // top is an offset counted from 0, first and last are the labels counted from 1, so offset 25
    // shows column 26 first.
    struct Case {
        int count;
        std::int64_t top;
        Qt::Key key;
        int first, last, page;
    };
    // A page has 25 lines. PageDown may end on a short page, as 26 of 26, but a move past the end
    // falls back to the last full one: 30 - 25 = 5 shows 6 to 30. A list of 25 has nowhere to go.
    // An offset between two page starts counts as the later page: offset 5 is page 2. The last
    // case goes beyond 32767, so offsets must not be held in 16 bits.
    const Case cases[] = {
        {25, 0, Qt::Key_PageDown, 1, 25, 1},
        {25, 0, Qt::Key_End, 1, 25, 1},
        {26, 0, Qt::Key_PageDown, 26, 26, 2},
        {26, 1, Qt::Key_End, 2, 26, 2},
        {26, 0, Qt::Key_Space, 26, 26, 2},
        {26, 25, Qt::Key_Home, 1, 25, 1},
        {30, 29, Qt::Key_Down, 6, 30, 2},
        {30, 5, Qt::Key_Up, 5, 29, 2},
        {30, 10, Qt::Key_PageUp, 1, 25, 1},
        {30, 0, Qt::Key_Return, 26, 30, 2},
        {40000, 0, Qt::Key_End, 39976, 40000, 1600},
    };
    for (const Case& c : cases) {
        writeList(c.count);
        frmComLst w(main, forms);
        forms.windows().present(&w);
        w.setTopOffset(c.top);
        QTest::keyClick(&w, c.key);
        const QStringList shown = labels(w);
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_EQ(shown.first(), label(c.first)) << c.count << " " << c.key;
        EXPECT_EQ(shown.last(), label(c.last)) << c.count << " " << c.key;
        EXPECT_EQ(w.view().page, c.page);
    }
}

// Both viewers share one key table: paging and Esc whatever modifier is held, the function keys
// only plain.
TEST_F(ViewerTest, ModifiersPageAndCloseButRunNoCommand) {
    writeList(30);
    frmComLst w(main, forms);
    forms.windows().present(&w);
    QTest::keyClick(&w, Qt::Key_PageDown, Qt::ShiftModifier);
    EXPECT_EQ(w.topOffset(), 25);
    EXPECT_EQ(w.view().page, 2);
    // Pressed plain, F10 opens the help and F12 beeps; with Ctrl held neither may happen.
    for (const Qt::Key key : {Qt::Key_F1, Qt::Key_F4, Qt::Key_F5, Qt::Key_F10, Qt::Key_F12})
        QTest::keyClick(&w, key, Qt::ControlModifier);
    EXPECT_EQ(forms.beeps, 0);
    EXPECT_TRUE(forms.boxes.empty());
    EXPECT_EQ(w.topOffset(), 25);
    QTest::keyClick(&w, Qt::Key_Escape, Qt::AltModifier);
    EXPECT_TRUE(w.unloaded());
}

TEST_F(ViewerTest, AClickOnTheLastPageShowsTheLastColumns) {
    writeList(30);
    frmComLst w(main, forms);
    forms.windows().present(&w);
    // The first click goes on to the short page of 26 to 30. The second finds nothing further and
    // shows the last 25 columns, 6 to 30.
    w.Form_Click();
    w.Form_Click();
    EXPECT_EQ(labels(w).first(), label(6));
    EXPECT_EQ(labels(w).last(), label(30));
}

TEST_F(ViewerTest, AnEmptyListIsReportedAtEveryRedraw) {
    writeBytes(forms.dir() / "VELOKRAN.LST", {});
    frmComLst w(main, forms);
    forms.answerOk();
    forms.windows().present(&w);
    EXPECT_EQ(forms.lastBox().text, kEmpty);
    forms.answerOk();
    // Unlike a missing list, an empty one leaves the window open, so a key can redraw it and bring
    // the box up again.
    QTest::keyClick(&w, Qt::Key_Down);
    EXPECT_EQ(forms.boxes.size(), 2u);
    EXPECT_EQ(w.windowTitle(), combination_list::kListCaption);
}

TEST_F(ViewerTest, F3DeletesTheColumnTypedAfterABackup) {
    writeList(30);
    const auto old = bytes("VELOKRAN.LST");
    frmComLst w(main, forms);
    forms.windows().present(&w);
    forms.type("12");
    QTest::keyClick(&w, Qt::Key_F3);
    ASSERT_EQ(forms.inputsSeen.size(), 1u);
    EXPECT_EQ(forms.inputsSeen[0].title, "Kolon SİLME");
    EXPECT_EQ(forms.inputsSeen[0].defaultText, "0");
    EXPECT_EQ(bytes("VELOKRAN.OLD"), old);
    const auto records = readColumns(forms.files(), core::kListFile);
    ASSERT_EQ(records.size(), 29u);
    // Column 13 has moved up into the gap at index 11 and keeps its own Mark, while the viewer
    // starts at the deleted place and numbers it 12 by position.
    EXPECT_EQ(records[11].Mark, 13);
    EXPECT_EQ(labels(w).first(), label(12));
    EXPECT_FALSE(forms.files().exists(core::kListDeleteWorkFile));
}

TEST_F(ViewerTest, F3OutsideTheListDeletesNothing) {
    writeList(30);
    const auto old = bytes("VELOKRAN.LST");
    // The typed value is brought into the list's limits for the view: 0, Cancel, an empty text and
    // -5 go to the start, 500 and 1e300 to the last full page, 6 to 30. 1e300 fits no integer
    // type, so it has to be limited before it is converted.
    for (const auto& [typed, first] : {std::pair<std::optional<QString>, int>{"0", 1},
                                       {std::nullopt, 1},
                                       {"", 1},
                                       {"-5", 1},
                                       {"500", 6},
                                       {"1e300", 6}}) {
        frmComLst w(main, forms);
        forms.windows().present(&w);
        w.setTopOffset(10);
        forms.type(typed);
        QTest::keyClick(&w, Qt::Key_F3);
        EXPECT_EQ(bytes("VELOKRAN.LST"), old);
        EXPECT_EQ(labels(w).first(), label(first)) << typed.value_or("Cancel").toStdString();
    }
    EXPECT_FALSE(forms.files().exists(core::kBackupFile));
}

TEST_F(ViewerTest, F3OnTheOnlyColumnDeletesTheList) {
    writeList(1);
    const auto old = bytes("VELOKRAN.LST");
    frmComLst w(main, forms);
    forms.windows().present(&w);
    forms.type("1");
    QTest::keyClick(&w, Qt::Key_F3);
    EXPECT_FALSE(forms.files().exists(core::kListFile));
    EXPECT_EQ(bytes("VELOKRAN.OLD"), old);
}

TEST_F(ViewerTest, AFailedF3LeavesTheListWhole) {
    writeList(30);
    const auto old = bytes("VELOKRAN.LST");
    // One kind of file operation fails per round, at its first use after the window is up.
    // Whichever step breaks, the list must keep its bytes.
    for (const FileOp op : {FileOp::Copy, FileOp::Create, FileOp::Rename}) {
        FailingFiles failing(forms.disk());
        forms.setFiles(failing);
        frmComLst w(main, forms);
        forms.windows().present(&w);
        failing.failNth(op, 1);
        forms.type("12");
        forms.answerOk();
        QTest::keyClick(&w, Qt::Key_F3);
        EXPECT_EQ(forms.lastBox().title, "! HATA !");
        EXPECT_EQ(bytes("VELOKRAN.LST"), old);
        // forms refers to the local failing, so the real disk has to be put back before that
        // object's life ends with the round.
        forms.setFiles(forms.disk());
    }
}

TEST_F(ViewerTest, F2CopiesTheListOverTheRandomColumnFile) {
    writeList(30);
    frmComLst w(main, forms);
    forms.windows().present(&w);
    forms.answerOk();
    QTest::keyClick(&w, Qt::Key_F2);
    EXPECT_EQ(forms.lastBox().text, "Kombinasyon Listesi Yasak Kombinasyonlar Listesi'ne eklendi.");
    EXPECT_EQ(bytes("VELOKRAN.RND"), bytes("VELOKRAN.LST"));

    // With a random column file there is a question; No changes nothing and does not redraw.
    writeColumns(forms.files(), core::kRandomFile, numberedColumns(3));
    const auto rnd = bytes("VELOKRAN.RND");
    w.surface->Cls();
    forms.answerNo();
    QTest::keyClick(&w, Qt::Key_F2);
    EXPECT_EQ(forms.lastBox().text, "'VELOKRAN.LST' dosyasını 'VELOKRAN.RND' dosyası olarak "
                                    "kopyelemek istiyormusunuz?\r\r(Mevcut 'VELOKRAN.RND' "
                                    "dosyası silinecek!)");
    EXPECT_EQ(bytes("VELOKRAN.RND"), rnd);
    EXPECT_TRUE(w.surface->runs().empty());
}

TEST_F(ViewerTest, F4DeletesTheListAndTheNextActivationCloses) {
    writeList(3);
    frmComLst w(main, forms);
    forms.windows().present(&w);
    forms.answerYes();
    forms.answerOk();
    QTest::keyClick(&w, Qt::Key_F4);
    EXPECT_EQ(forms.lastBox().text, "'VELOKRAN.LST' silindi...");
    EXPECT_FALSE(forms.files().exists(core::kListFile));
    EXPECT_EQ(labels(w).size(), 3); // the last page stays on the window
    EXPECT_FALSE(forms.files().exists(core::kBackupFile));

    // The list is looked for again at activation: w stays open after F4 and closes only once it
    // becomes the active window again, with one more box to answer.
    frmComLst other(main, forms);
    forms.answerOk();
    forms.windows().present(&other); // closes at once: no list
    forms.answerOk();
    forms.windows().activated(&w);
    EXPECT_TRUE(w.unloaded());
}

TEST_F(ViewerTest, HelpAndSpareKeys) {
    writeList(3);
    frmComLst w(main, forms);
    forms.windows().present(&w);
    forms.answerOk();
    QTest::keyClick(&w, Qt::Key_F10);
    EXPECT_EQ(forms.lastBox().title, " Kombinasyon Listesi FONKSİYON TUŞLARI");
    EXPECT_TRUE(forms.lastBox().text.startsWith("F1= Kombinasyon listesini bas (Text yap)\r"));
    EXPECT_TRUE(forms.lastBox().text.endsWith("\r\rESC= Kapat"));
    EXPECT_TRUE(forms.lastBox().text.contains(
        "F10= Fonksiyon Tuşları (Yardım)\r\rHOME= İlk Sayfa\rEND= Son Sayfa\r"
        "PAGEDOWN= Sonraki Sayfa\rPAGEUP= Önceki Sayfa\r\rESC= Kapat"));
    const int beeps = forms.beeps;
    QTest::keyClick(&w, Qt::Key_F11);
    QTest::keyClick(&w, Qt::Key_F12);
    EXPECT_EQ(forms.beeps, beeps + 2);
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(w.unloaded());
}

TEST_F(ViewerTest, F1OpensTheOutputDialog) {
    writeList(3);
    frmComLst w(main, forms);
    forms.windows().present(&w);
    QTest::keyClick(&w, Qt::Key_F1);
    // F1 returns with the dialog still open, so the test finds it among the windows and unloads it
    // at the end.
    auto* dialog = forms.windows().find<combination_list::frmCLPrint>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Text2->text(), "3");
    dialog->Unload();
}

class FilterWindowTest : public ViewerTest {
protected:
    // 40 columns; 30 of them hold none of 5, 12, 30.
    void writeFixture() {
        std::vector<core::ColumnRecord> records;
        for (int n = 1; n <= 40; ++n)
            records.push_back(n <= 10 ? column({1, 2, 5, 40, 41, 42}, n)
                                      : column({1, 2, 3, 40, 41, 42}, n));
        writeColumns(forms.files(), core::kListFile, records);
    }
};

TEST_F(FilterWindowTest, AConfirmedFilterRebuildsTheListAndShowsItsSecondColumnFirst) {
    writeFixture();
    frmComLst w(main, forms);
    forms.windows().present(&w);
    TitleRecorder titles(&w);
    forms.type("30,5,12");
    forms.answerYes();
    QTest::keyClick(&w, Qt::Key_F5);
    ASSERT_EQ(forms.inputsSeen.size(), 1u);
    EXPECT_EQ(forms.inputsSeen[0].prompt,
              "İstemediğiniz sayıları (aralarına virgül koyarak) girin.");
    EXPECT_EQ(forms.inputsSeen[0].defaultText, "");
    EXPECT_EQ(forms.lastBox().text,
              "'5,12,30' numaralı topların yer aldığı kolonları silmek istiyormusunuz?");
    EXPECT_EQ(forms.lastBox().title, " VELOKRAN 2005 Kelvorenta");
    EXPECT_EQ(core::recordCountOf(forms.files(), core::kListFile), 30);
    // The caption counts the columns still kept, with the record just read in brackets: the first
    // holds a 5, so 40 - 1 = 39, and after all 40 it is 30. The second phase then goes through the
    // 30 that are left.
    EXPECT_TRUE(titles.titles.contains(" FAZ 1 - Kolon : 39 [ 1 ]"));
    EXPECT_TRUE(titles.titles.contains(" FAZ 1 - Kolon : 30 [ 40 ]"));
    EXPECT_TRUE(titles.titles.contains(" Faz 2 - Kolon : 30 [ 30 ]"));
    EXPECT_TRUE(titles.titles.contains(combination_list::kListCaption));
    // The view starts at offset 1 after a filter, so column 2 comes first, and as with offset 1 of
    // 26 columns in the paging test that counts as page 2.
    EXPECT_EQ(labels(w).first(), label(2));
    EXPECT_EQ(w.windowTitle(), " Kombinasyon Listesi - Sayfa 2  [ F10= Yardım ]");
    EXPECT_FALSE(forms.files().exists(core::kFilterWorkFile));
}

TEST_F(FilterWindowTest, TheWantedNumbersFilterCapitalisesItsSecondPhase) {
    writeFixture();
    frmComLst w(main, forms);
    forms.windows().present(&w);
    TitleRecorder titles(&w);
    forms.type("5");
    forms.answerYes();
    QTest::keyClick(&w, Qt::Key_F6);
    // F6 keeps the ten columns with a 5, where F5 would drop them. Its caption writes FAZ 2, and
    // F5 writes Faz 2; the search in the list is case-sensitive.
    EXPECT_TRUE(titles.titles.contains(" FAZ 2 - Kolon : 10 [ 10 ]"));
    EXPECT_EQ(core::recordCountOf(forms.files(), core::kListFile), 10);
}

TEST_F(FilterWindowTest, KeepingOneColumnShowsIt) {
    writeColumns(forms.files(), core::kListFile,
                 {column({1, 2, 3, 4, 5, 6}, 1), column({7, 8, 9, 10, 11, 12}, 2)});
    frmComLst w(main, forms);
    forms.windows().present(&w);
    forms.type("7-8");
    forms.answerYes();
    QTest::keyClick(&w, Qt::Key_F7);
    // 7 and 8 are both in just one of the two columns, so one column is left, whichever way the
    // pair is applied. There is no second column to start from, so the view falls back to the
    // first.
    EXPECT_EQ(labels(w), QStringList{label(1)});
}

TEST_F(FilterWindowTest, KeepingNothingDeletesTheListAndResetsTheCaption) {
    writeFixture();
    const auto old = bytes("VELOKRAN.LST");
    frmComLst w(main, forms);
    forms.windows().present(&w);
    forms.type("48-49");
    forms.answerYes();
    // No column has the pair 48-49, so nothing is kept: the list goes, its old bytes stay in the
    // backup, and the page number leaves the caption.
    QTest::keyClick(&w, Qt::Key_F8);
    EXPECT_FALSE(forms.files().exists(core::kListFile));
    EXPECT_EQ(bytes("VELOKRAN.OLD"), old);
    EXPECT_EQ(w.windowTitle(), combination_list::kListCaption);
}

TEST_F(FilterWindowTest, CancelNothingValidOrNoWritesNothing) {
    writeFixture();
    const auto old = bytes("VELOKRAN.LST");
    frmComLst w(main, forms);
    forms.windows().present(&w);
    // Only the last entry gets as far as the question. Cancel stops the first; 60 is no ball, and
    // it spoils the whole entry although 5 is valid; a lone 5 is no pair. That is why one box is
    // expected.
    forms.type(std::nullopt);
    QTest::keyClick(&w, Qt::Key_F5);
    forms.type("60,5");
    QTest::keyClick(&w, Qt::Key_F6);
    forms.type("5");
    QTest::keyClick(&w, Qt::Key_F7);
    forms.type("1-2");
    forms.answerNo();
    QTest::keyClick(&w, Qt::Key_F8);
    EXPECT_EQ(forms.boxes.size(), 1u);
    EXPECT_EQ(bytes("VELOKRAN.LST"), old);
    EXPECT_FALSE(forms.files().exists(core::kBackupFile));
}

TEST_F(FilterWindowTest, ADamagedListIsRefusedWithAMessage) {
    auto records = numberedColumns(5);
    // 77 is beyond the highest ball, 49. The damage comes to light after the Yes, when the records
    // are read, and before a backup or a change is made.
    records[2].Balls[3] = 77;
    writeColumns(forms.files(), core::kListFile, records);
    const auto old = bytes("VELOKRAN.LST");
    frmComLst w(main, forms);
    forms.windows().present(&w);
    forms.type("5");
    forms.answerYes();
    forms.answerOk();
    QTest::keyClick(&w, Qt::Key_F5);
    EXPECT_EQ(forms.lastBox().title, "! HATA !");
    EXPECT_TRUE(forms.lastBox().text.startsWith("'VELOKRAN.LST' dosyası bozuk !"));
    EXPECT_EQ(bytes("VELOKRAN.LST"), old);
    EXPECT_FALSE(forms.files().exists(core::kBackupFile));
}

} // namespace
