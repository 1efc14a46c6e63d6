/*
 * Drives the ball selection window through its buttons, menus and keys and compares three things:
 * the marks on the window, the bag in the shared state, and VELOKRAN.DAT. Marks are a draft that
 * reaches the bag on apply or save, and each activation replaces them with what the bag holds.
 * Answers to message boxes are queued before the command that asks, because the scripted desktop
 * replies from that queue. The failure tests put a failing file layer under the window and check
 * that file and bag stay as they were.
 */
#include "selection/frmBalls.h"

#include "FailingFiles.h"
#include "SelectionFixture.h"

#include <QApplication>
#include <QTest>

namespace {

using namespace testing_support;
using selection::frmBalls;
using Bag = std::vector<std::int16_t>;

const QString kTitle = QStringLiteral(" VELOKRAN 2005 Kelvorenta");

class BallsTest : public selection_tests::EditorTest {
protected:
    // Collects the balls from 1 to 49 in rising order, whatever order they were clicked in, so the
    // result can be compared directly with a sorted list.
    Bag marked(const frmBalls& w) const {
        Bag balls;
        for (std::int16_t ball = 1; ball <= 49; ++ball)
            if (w.isMarked(ball))
                balls.push_back(ball);
        return balls;
    }
    // Goes through real button clicks, which toggle: naming a ball that is already marked takes
    // its mark away.
    void mark(frmBalls& w, std::initializer_list<int> balls) const {
        for (int ball : balls)
            w.cmdBall[static_cast<std::size_t>(ball)]->click();
    }
};

TEST_F(BallsTest, ButtonsShowTheirBallAndTheMarkedLook) {
    frmBalls w(main, forms);
    EXPECT_EQ(w.windowTitle(), "6/49 Top Seçme Tablosu");
    EXPECT_EQ(w.cmdBall[7]->text(), "07");
    EXPECT_EQ(w.cmdBall[7]->toolTip(), "7");
    EXPECT_EQ(w.cmdBall[49]->text(), "49");
    // Ball n stands in row n div 10, column n mod 10: 10 starts the second row under 1's left.
    EXPECT_EQ(w.cmdBall[10]->x(), w.cmdBall[20]->x());
    EXPECT_LT(w.cmdBall[10]->x(), w.cmdBall[1]->x());
    EXPECT_GT(w.cmdBall[10]->y(), w.cmdBall[9]->y());

    // The unmarked colour is read before the first click, as it comes from the palette and is not
    // a fixed value.
    const QColor face = QApplication::palette(w.cmdBall[7]).color(QPalette::Button);
    QPushButton* b = w.cmdBall[7];
    w.cmdBall_Click(7);
    EXPECT_EQ(b->property("Tag").toString(), "1");
    EXPECT_TRUE(b->font().bold());
    EXPECT_EQ(b->palette().color(QPalette::Button), QColor(Qt::white));
    w.cmdBall_Click(7);
    EXPECT_EQ(b->property("Tag").toString(), "0");
    EXPECT_FALSE(b->font().bold());
    EXPECT_EQ(b->palette().color(QPalette::Button), face);
    EXPECT_EQ(forms.beeps, 0);
}

TEST_F(BallsTest, ApplyPutsTheMarkedBallsWithoutBankoBallsIntoTheBag) {
    setBanko({2});
    frmBalls w(main, forms);
    mark(w, {3, 1, 2});
    // Apply sorts the marks and leaves out banko balls: 3, 1, 2 with banko 2 becomes 1, 3. The
    // mark on 2 disappears too, so the window shows what is really in the bag.
    w.Command1_Click();
    EXPECT_EQ(bag(), (Bag{1, 3}));
    EXPECT_EQ(marked(w), (Bag{1, 3}));
    EXPECT_EQ(forms.beeps, 1);

    w.mnuHicbiri_Click();
    w.Command1_Click();
    // Element 0 of BagBalls holds the number of balls in the bag, so applying no marks empties it.
    EXPECT_EQ(main.BagBalls[0], 0);
    EXPECT_TRUE(marked(w).empty());
}

TEST_F(BallsTest, MarkAllThenApplyFillsTheBagWithEveryOtherBall) {
    setBanko({5});
    frmBalls w(main, forms);
    w.mnuHepsi_Click();
    EXPECT_EQ(marked(w).size(), 49u);
    EXPECT_EQ(main.BagBalls[0], 0); // marking alone changes nothing
    w.Command1_Click();
    // 49 marked balls less the one banko ball.
    EXPECT_EQ(main.BagBalls[0], 48);
    EXPECT_FALSE(w.isMarked(5));
    EXPECT_EQ(marked(w), bag());
}

TEST_F(BallsTest, EveryActivationShowsTheBagAfresh) {
    setBag({4, 8});
    frmBalls w(main, forms);
    forms.windows().present(&w);
    EXPECT_EQ(marked(w), (Bag{4, 8}));
    // Clicks 4 off and 30 on without applying. Coming back to the window discards both changes and
    // shows 4 and 8 again.
    mark(w, {4, 30});
    switchAwayAndBack(w);
    EXPECT_EQ(marked(w), (Bag{4, 8}));
    setBag({});
    switchAwayAndBack(w);
    EXPECT_TRUE(marked(w).empty());
}

TEST_F(BallsTest, SaveWritesTheMarksAndPutsThemInUseWithoutBankoBalls) {
    setBanko({9});
    frmBalls w(main, forms);
    mark(w, {9, 5});
    // The first answer is for the question, the second for the message that the balls were saved.
    forms.answerYes();
    forms.answerOk();
    w.Command4_Click();
    const auto r = records();
    // The bag takes 50 records of two bytes: the count, then room for 49 balls. With 2, 5 and 9
    // written, the other 47 are zero.
    ASSERT_EQ(bytes().size(), 100u);
    EXPECT_EQ((Bag(r.begin(), r.begin() + 3)), (Bag{2, 5, 9}));
    EXPECT_EQ(std::count(r.begin() + 3, r.end(), 0), 47);
    // The file keeps every marked ball, banko ball 9 included, but the bag gets only 5. Unlike
    // apply, saving leaves the mark on 9.
    EXPECT_EQ(bag(), (Bag{5}));
    EXPECT_EQ(marked(w), (Bag{5, 9}));
    EXPECT_EQ(forms.beeps, 2);
    ASSERT_EQ(forms.boxes.size(), 2u);
    EXPECT_EQ(forms.boxes[0].text, "Topları VELOKRAN.DAT dosyasına kayıtlamak istiyormusunuz ?");
    EXPECT_EQ(forms.boxes[0].title, kTitle);
    EXPECT_EQ(forms.boxes[0].icon, rt::Icon::Question);
    EXPECT_EQ(forms.boxes[0].buttons, rt::Buttons::YesNo);
    EXPECT_EQ(forms.boxes[1].text, "Seçilen toplar VELOKRAN.DAT dosyasına kayıtlandı...");
    EXPECT_EQ(forms.boxes[1].title, kTitle);
    EXPECT_EQ(forms.boxes[1].icon, rt::Icon::None);
    // The data file must be the only name in the directory, so a save cleans up whatever it used
    // on the way.
    EXPECT_EQ(fileNames(), (std::vector<std::string>{"VELOKRAN.DAT"}));
}

TEST_F(BallsTest, SaveAnsweredNoChangesNothing) {
    setBag({1, 2, 3});
    frmBalls w(main, forms);
    mark(w, {10});
    forms.answerNo();
    w.Command4_Click();
    EXPECT_FALSE(std::filesystem::exists(datPath()));
    EXPECT_EQ(bag(), (Bag{1, 2, 3}));
    EXPECT_EQ(forms.beeps, 1);
}

struct SaveFailure {
    const char* name;
    FileOp op;
    // Counts calls of the operation from 1, so 3 lets two writes succeed and fails the third.
    int nth; // 0: every one
};

// GoogleTest finds this by its name and uses it to print a failing case readably instead of as raw
// bytes.
void PrintTo(const SaveFailure& c, std::ostream* out) {
    *out << c.name;
}

class BallsSaveFailure : public BallsTest, public ::testing::WithParamInterface<SaveFailure> {};

TEST_P(BallsSaveFailure, IsReportedAndLeavesFileAndBagAsTheyWere) {
    // A file with a saved bag and banko section.
    writeRecords({2, 11, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                  0, 0,  0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 30},
                 104);
    // The 104 bytes are the 100 of the bag followed by two more records, a banko count of 1 and
    // ball 30. Comparing all of them shows that a failed save harms neither section.
    const auto before = bytes();
    setBag({11, 12});
    FailingFiles failing(forms.disk());
    if (GetParam().nth == 0)
        failing.failAll(GetParam().op);
    else
        failing.failNth(GetParam().op, GetParam().nth);
    forms.setFiles(failing);

    frmBalls w(main, forms);
    // These marks differ from the saved 11 and 12, so any part of them reaching the file or the
    // bag would be noticed.
    mark(w, {1, 2, 3, 4, 5, 6});
    forms.answerYes();
    forms.answerOk();
    w.Command4_Click();
    EXPECT_EQ(bytes(), before);
    EXPECT_EQ(bag(), (Bag{11, 12}));
    EXPECT_EQ(forms.lastBox().title, "! HATA !");
    EXPECT_EQ(forms.lastBox().icon, rt::Icon::Exclamation);
    EXPECT_TRUE(forms.lastBox().text.startsWith("'VELOKRAN.DAT' dosyası"));
    EXPECT_EQ(fileNames(), (std::vector<std::string>{"VELOKRAN.DAT"}));
}

// One case for each kind of file operation a save performs. The third write fails with part of the
// data already written, and the failing rename comes when the new contents are ready but not yet
// in place.
INSTANTIATE_TEST_SUITE_P(Cases, BallsSaveFailure,
                         ::testing::Values(SaveFailure{"Open", FileOp::Open, 0},
                                           SaveFailure{"ThirdWrite", FileOp::Write, 3},
                                           SaveFailure{"Close", FileOp::Close, 1},
                                           SaveFailure{"Copy", FileOp::Copy, 1},
                                           SaveFailure{"Rename", FileOp::Rename, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// There was no file before, so the directory must end up empty: neither a half-written data file
// nor a work file may stay.
TEST_F(BallsTest, AFileThatCannotBeCreatedIsReportedAndNotLeftBehind) {
    FailingFiles failing(forms.disk());
    failing.failNth(FileOp::Write, 1);
    forms.setFiles(failing);
    frmBalls w(main, forms);
    mark(w, {1});
    forms.answerYes();
    forms.answerOk();
    w.Command4_Click();
    EXPECT_EQ(forms.lastBox().title, "! HATA !");
    EXPECT_TRUE(fileNames().empty());
    EXPECT_EQ(main.BagBalls[0], 0);
}

struct LoadCase {
    const char* name;
    std::vector<std::int16_t> records;
    // Size of the file in bytes; records past the given values are zero.
    std::size_t length;
    Bag bagAfter; // with banko ball 7 in use; the bag was 40, 41 before
    int beeps;    // the first beep, and one more for a stored count of 1 or more
    bool damaged;
};

void PrintTo(const LoadCase& c, std::ostream* out) {
    *out << c.name;
}

class BallsLoad : public BallsTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(BallsLoad, ShowsWhatTheBagHoldsAfterwards) {
    const LoadCase& c = GetParam();
    writeRecords(c.records, c.length);
    setBanko({7});
    setBag({40, 41});
    frmBalls w(main, forms);
    // Shows the bag's 40 and 41 as marks first, so the damaged case can prove that they are still
    // there afterwards.
    w.Form_Activate();
    forms.answerYes();
    // A damaged file brings a second box, which needs an answer of its own.
    if (c.damaged)
        forms.answerOk();
    w.Command3_Click();
    EXPECT_EQ(bag(), c.bagAfter);
    EXPECT_EQ(marked(w), c.bagAfter);
    EXPECT_EQ(forms.beeps, c.beeps);
    EXPECT_EQ(forms.boxes[0].text, "Topları VELOKRAN.DAT dosyasından yüklemek istiyormusunuz ?");
    EXPECT_EQ(forms.boxes[0].icon, rt::Icon::Question);
    if (c.damaged) {
        EXPECT_EQ(forms.lastBox().text, "'VELOKRAN.DAT' dosyası bozuk !");
        EXPECT_EQ(forms.lastBox().title, "! HATA !");
        EXPECT_EQ(forms.lastBox().icon, rt::Icon::Exclamation);
    }
    forms.expectAllAnswered();
}

// In the first case the count 3 takes in 3, 7 and 9, and banko ball 7 is dropped. In the third the
// count is 5, but the 0 is no ball and ends the list, so 15 and 22 are lost. In the last, 40 bytes
// hold 20 records, too few for the 30 balls counted, so the bag stays as it was.
INSTANTIATE_TEST_SUITE_P(
    Cases, BallsLoad,
    ::testing::Values(LoadCase{"BankoBallLeavesTheBag", {3, 3, 7, 9}, 100, {3, 9}, 2, false},
                      LoadCase{"CountZeroEmptiesTheBag", {0}, 100, {}, 1, false},
                      LoadCase{"BadBallEndsTheList", {5, 4, 8, 0, 15, 22}, 100, {4, 8}, 2, false},
                      LoadCase{"ShortFileIsDamaged", {30}, 40, {40, 41}, 2, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BallsTest, LoadWithoutAFileOrAnsweredNoChangesNothing) {
    setBag({1, 2});
    frmBalls w(main, forms);
    w.Command3_Click(); // no file: no question
    writeRecords({1, 30}, 100);
    forms.answerNo();
    w.Command3_Click();
    EXPECT_EQ(bag(), (Bag{1, 2}));
    // Each of the two calls beeps once, even the one that found no file and asked nothing.
    EXPECT_EQ(forms.beeps, 2);
    EXPECT_EQ(forms.boxes.size(), 1u);
}

TEST_F(BallsTest, AFileThatCannotBeOpenedForLoadingIsReported) {
    writeRecords({2, 30, 31}, 100);
    setBag({1, 2});
    FailingFiles failing(forms.disk());
    failing.failAll(FileOp::Open);
    forms.setFiles(failing);
    frmBalls w(main, forms);
    w.Form_Activate();
    forms.answerYes();
    forms.answerOk();
    w.Command3_Click();
    EXPECT_EQ(forms.lastBox().title, "! HATA !");
    EXPECT_TRUE(forms.lastBox().text.startsWith("'VELOKRAN.DAT' dosyası açılamadı !"));
    EXPECT_EQ(bag(), (Bag{1, 2}));
    EXPECT_EQ(marked(w), (Bag{1, 2}));
}

// The keys are sent to different buttons in turn, since the window must act on them wherever the
// focus is. F4 marks all, F5 marks none, F1 applies, F3 saves and Escape closes.
TEST_F(BallsTest, KeysWorkWhicheverControlHasTheFocus) {
    frmBalls w(main, forms);
    forms.windows().present(&w);
    QTest::keyClick(w.cmdBall[12], Qt::Key_F4);
    EXPECT_EQ(marked(w).size(), 49u);
    QTest::keyClick(w.Command3, Qt::Key_F5);
    EXPECT_TRUE(marked(w).empty());
    w.cmdBall_Click(20);
    w.cmdBall_Click(21);
    QTest::keyClick(w.cmdBall[1], Qt::Key_F1);
    EXPECT_EQ(bag(), (Bag{20, 21}));
    forms.answerNo();
    QTest::keyClick(w.Command1, Qt::Key_F3);
    EXPECT_EQ(forms.lastBox().text, "Topları VELOKRAN.DAT dosyasına kayıtlamak istiyormusunuz ?");
    // With Ctrl held, F4 must not mark everything, so the two marks stay.
    QTest::keyClick(w.cmdBall[5], Qt::Key_F4, Qt::ControlModifier); // not a function key
    EXPECT_EQ(marked(w), (Bag{20, 21}));
    QTest::keyClick(w.cmdBall[5], Qt::Key_Escape);
    EXPECT_TRUE(w.unloaded());
    EXPECT_EQ(bag(), (Bag{20, 21}));
}

TEST_F(BallsTest, MenuItemsRunTheirCommands) {
    frmBalls w(main, forms);
    forms.windows().present(&w);
    EXPECT_EQ(menuItems(w.mnuSecim), (std::vector<QString>{"Seçimi Uygula", "-", "Hepsini Seç",
                                                           "Hiçbirini Seçme", "-", "Kapat"}));
    EXPECT_EQ(menuItems(w.mnuDosya), (std::vector<QString>{"Dosyadan Yükle", "Dosyaya Kayıtla"}));
    EXPECT_EQ(menuItems(w.mnuYardim),
              (std::vector<QString>{"Fonksiyon Tuşları", "Bu Seçim Niçin ve Nasıl Uygulanır"}));
    w.mnuHepsi->trigger();
    w.mnuUygula->trigger();
    // No banko balls are set here, so all 49 go into the bag.
    EXPECT_EQ(main.BagBalls[0], 49);
    w.mnuKapat->trigger();
    EXPECT_TRUE(w.unloaded());
}

TEST_F(BallsTest, HelpBoxesCarryTheirTitlesAndLines) {
    frmBalls w(main, forms);
    // Two help boxes follow, one for each key, and both answers are queued in advance.
    forms.answerOk();
    forms.answerOk();
    QTest::keyClick(w.cmdBall[1], Qt::Key_F10);
    QTest::keyClick(w.cmdBall[1], Qt::Key_F11);
    ASSERT_EQ(forms.boxes.size(), 2u);
    // Lines are separated by a bare carriage return, character 13, with no line feed; in the
    // second box two in a row separate paragraphs.
    const QStringList keys = forms.boxes[0].text.split(QChar(13));
    ASSERT_EQ(keys.size(), 12);
    EXPECT_EQ(keys[0], "Torba Menüsü FONKSİYON TUŞLARI : ");
    EXPECT_EQ(keys[4], "F3=  İşaretli topları 'VELOKRAN.DAT' dosyasına kayıtla");
    EXPECT_TRUE(keys[1].isEmpty() && keys[7].isEmpty() && keys[10].isEmpty());
    EXPECT_EQ(keys[11], "ESC= Kapat");
    EXPECT_EQ(forms.boxes[0].title, "http://www.kelvorenta.example/velokran");
    EXPECT_EQ(forms.boxes[1].title, " VELOKRAN 2005 Kelvorenta [ TORBA'NIN İŞLEVİ ]");
    const QStringList paragraphs = forms.boxes[1].text.split(QStringLiteral("\r\r"));
    ASSERT_EQ(paragraphs.size(), 5);
    // 13983816 is the number of ways to choose 6 balls out of 49.
    EXPECT_TRUE(paragraphs[2].startsWith("Tüm toplar torbaya konursa, 13983816 olasılık"));
    EXPECT_TRUE(paragraphs[4].contains("http://www.kelvorenta.example/velokran"));
    EXPECT_EQ(forms.boxes[1].icon, rt::Icon::None);
    EXPECT_EQ(forms.beeps, 2);
}

} // namespace
