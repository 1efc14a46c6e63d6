/*
 * These tests drive the banko editor form through its widgets and handlers, then check the form,
 * the shared main object, the data file and the message boxes. A test builds the form over the
 * fixture's main and forms, chooses a count through an option button, puts texts in the boxes and
 * then applies, saves, loads or clears. Option index and number of visible boxes are the same
 * number, from 0 to 5, which the checks lean on. Handlers are either called directly or reached by
 * key presses, and box answers are queued before the action that asks for them.
 */
#include "selection/frmBanko.h"

#include "FailingFiles.h"
#include "RowNames.h"
#include "SelectionFixture.h"

#include <QApplication>
#include <QTest>

namespace {

using namespace testing_support;
using selection::frmBanko;
using Balls = std::vector<std::int16_t>;

// Static helpers read and set the widgets; main, forms and the bag and file helpers are inherited
// from EditorTest.
class BankoTest : public selection_tests::EditorTest {
protected:
    static std::vector<QString> texts(const frmBanko& w) {
        std::vector<QString> out;
        for (QLineEdit* box : w.Text1)
            out.push_back(box->text());
        return out;
    }
    // isHidden tells whether the box itself was hidden, so the count also holds for a form that
    // was never shown. isVisible would report false for every box there.
    static int visibleBoxes(const frmBanko& w) {
        return static_cast<int>(std::count_if(w.Text1.begin(), w.Text1.end(),
                                              [](QLineEdit* box) { return !box->isHidden(); }));
    }
    // Returns the option's zero-based index, which is also the count it stands for: Option3 gives
    // 2. The result is -1 when no option is checked.
    static int chosen(const frmBanko& w) {
        const QRadioButton* options[] = {w.Option1, w.Option2, w.Option3,
                                         w.Option4, w.Option5, w.Option6};
        for (int k = 0; k < 6; ++k)
            if (options[k]->isChecked())
                return k;
        return -1;
    }
    // Clicks the option for the count, then writes the texts from the first box on. It does not
    // hold the texts to the count, so callers must not pass more texts than there are boxes.
    static void fill(frmBanko& w, int count, std::initializer_list<const char*> boxes) {
        const QRadioButton* options[] = {w.Option1, w.Option2, w.Option3,
                                         w.Option4, w.Option5, w.Option6};
        // The array holds pointers to const, as in chosen, while click() changes the button; hence
        // the cast.
        const_cast<QRadioButton*>(options[count])->click();
        int i = 0;
        for (const char* text : boxes)
            w.Text1[static_cast<std::size_t>(i++)]->setText(QString::fromUtf8(text));
    }
};

// A text as entered and the text the box must hold right afterwards; an empty kept means the entry
// was refused.
struct BoxCase {
    const char* typed;
    const char* kept;
};

void PrintTo(const BoxCase& c, std::ostream* out) {
    *out << '"' << c.typed << '"';
}

class BankoBox : public BankoTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(BankoBox, HoldsABallNumberOrNothing) {
    frmBanko w(main, forms);
    // Option6 stands for five boxes, so the third box is in use when the text arrives.
    w.Option6->click();
    w.Text1[2]->setText(QString::fromUtf8(GetParam().typed));
    EXPECT_EQ(w.Text1[2]->text(), QString::fromUtf8(GetParam().kept));
}

// Halves round to the even number, so 4.5 becomes 4 while 5.5 becomes 6. Leading digits count and
// the rest is dropped, as in 12abc. 49 is the highest number kept; 0, 50, negatives and a number
// too large for 32 bits empty the box.
INSTANTIATE_TEST_SUITE_P(Pasted, BankoBox,
                         ::testing::Values(BoxCase{"4.5", "4"}, BoxCase{"5.5", "6"},
                                           BoxCase{"12abc", "12"}, BoxCase{"07", "7"},
                                           BoxCase{"-5", ""}, BoxCase{"49", "49"},
                                           BoxCase{"50", ""}, BoxCase{"0", ""}, BoxCase{"abc", ""},
                                           BoxCase{" 8", "8"}, BoxCase{"99999999999", ""}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in a row's
                             // name, so texts such as "4.5" or "-5" cannot serve as they stand.
                             return testing_support::rowName(info.param.typed, info.index);
                         });

TEST_F(BankoTest, AnOptionSelectedWithoutAClickShowsItsBoxes) {
    frmBanko w(main, forms);
    forms.windows().present(&w);
    // setChecked emits toggled but not clicked, so the boxes and the label have to follow the
    // change of state rather than the click.
    w.Option3->setChecked(true);
    EXPECT_EQ(visibleBoxes(w), 2);
    EXPECT_EQ(w.Label2->text(), "Banko Toplar:");
    w.Option1->setChecked(true);
    EXPECT_EQ(visibleBoxes(w), 0);
    EXPECT_EQ(w.Label2->text(), "");
}

TEST_F(BankoTest, TypingIsKeptToABallNumber) {
    frmBanko w(main, forms);
    forms.windows().present(&w);
    w.Option2->click();
    QLineEdit* box = w.Text1[0];
    // Keys arrive one at a time and the box is corrected after each, so the text left by one step
    // is the start of the next.
    QTest::keyClicks(box, "5");
    EXPECT_EQ(box->text(), "5");
    QTest::keyClicks(box, "0"); // 50 is no ball
    EXPECT_EQ(box->text(), "");
    QTest::keyClicks(box, "4x");
    EXPECT_EQ(box->text(), "4");
    box->setCursorPosition(0);
    // The minus goes in front of the 4 still in the box, making -4, which empties it.
    QTest::keyClicks(box, "-");
    EXPECT_EQ(box->text(), "");
}

// One apply run: all five boxes are open while the texts go in, then option is chosen. optionAfter
// equals the number of balls in banko, because apply shrinks the count to what it took.
struct ApplyCase {
    const char* name;
    int option;
    std::vector<const char*> boxes;
    Balls banko;
    int optionAfter;
};

void PrintTo(const ApplyCase& c, std::ostream* out) {
    *out << c.name;
}

class BankoApply : public BankoTest, public ::testing::WithParamInterface<ApplyCase> {};

TEST_P(BankoApply, TakesTheDistinctFilledBoxesOfTheChosenCount) {
    const ApplyCase& c = GetParam();
    frmBanko w(main, forms);
    // The boxes are filled while all five are open and the smaller count is chosen afterwards, so
    // hidden boxes can hold numbers that must not be taken. The choice below knows counts 0 to 3
    // only; a larger one would fall to Option4.
    w.Option6->click();
    for (std::size_t i = 0; i < c.boxes.size(); ++i)
        w.Text1[i]->setText(QString::fromUtf8(c.boxes[i]));
    (c.option == 0   ? w.Option1
     : c.option == 1 ? w.Option2
     : c.option == 2 ? w.Option3
                     : w.Option4)
        ->click();
    w.Command1_Click();
    EXPECT_EQ(banko(), c.banko);
    EXPECT_EQ(chosen(w), c.optionAfter);
    EXPECT_EQ(visibleBoxes(w), c.optionAfter);
    // Untouched entries are null strings, which QString compares as equal to empty ones, so they
    // match emptied boxes.
    std::vector<QString> expected(5);
    for (std::size_t i = 0; i < c.banko.size(); ++i)
        expected[i] = QString::number(c.banko[i]);
    EXPECT_EQ(texts(w), expected); // the boxes beyond the selection were emptied
    EXPECT_EQ(forms.beeps, 1);
}

// In the second row count 3 covers 12, 12 and an empty box; the repeat and the gap drop out, one
// ball remains and the option moves to 1. In the last row count 2 takes 3 and 4 although 5, 6 and
// 9 were typed too.
INSTANTIATE_TEST_SUITE_P(
    Cases, BankoApply,
    ::testing::Values(ApplyCase{"Two", 2, {"7", "21"}, {7, 21}, 2},
                      ApplyCase{"RepeatAndEmptyDropped", 3, {"12", "12", ""}, {12}, 1},
                      ApplyCase{"EmptyFirstBox", 3, {"", "5", "8"}, {5, 8}, 2},
                      ApplyCase{"ZeroIgnoresHiddenBoxes", 0, {"3", "4", "5", "6", "9"}, {}, 0},
                      ApplyCase{
                          "OnlyTheChosenBoxesCount", 2, {"3", "4", "5", "6", "9"}, {3, 4}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BankoTest, ApplyTakesTheBankoBallsOutOfTheBag) {
    setBag({3, 7, 9});
    frmBanko w(main, forms);
    fill(w, 2, {"7", "21"});
    w.Command1_Click();
    // Ball 7 leaves the bag; 21 was not in it, which is no error.
    EXPECT_EQ(bag(), (Balls{3, 9}));
    EXPECT_EQ(w.Label2->text(), "Banko Toplar:");
    w.Option2->click();
    EXPECT_EQ(w.Label2->text(), "Banko Top:");
    w.Option1->click();
    EXPECT_EQ(w.Label2->text(), "");
    EXPECT_EQ(banko(), (Balls{7, 21})); // choosing a count alone changes nothing
}

TEST_F(BankoTest, ClearLeavesTheBagWithoutItsFormerBankoBalls) {
    // The banko ball has to be set and removed before FillColumn runs, so that the refilled bag
    // holds the other 48 balls.
    setBanko({7});
    main.RemoveBankoFromBag();
    ASSERT_TRUE(main.FillColumn(forms.random())); // refills the bag without 7
    frmBanko w(main, forms);
    // The form is not presented here, so activation is called by hand to bring ball 7 into the
    // first box.
    w.Form_Activate();
    EXPECT_EQ(texts(w)[0], "7");
    w.mnuSil_Click();
    EXPECT_EQ(main.BankoBalls[0], 0);
    EXPECT_EQ(chosen(w), 0);
    EXPECT_EQ(visibleBoxes(w), 0);
    // Slot 0 holds the count. It stays at 49 - 1 = 48 after the clearing, since ball 7 is no
    // longer banko but is not put back either.
    EXPECT_EQ(main.BagBalls[0], 48);
    EXPECT_FALSE(main.isBanko(7));
    EXPECT_EQ(std::count(main.bag().begin(), main.bag().end(), 7), 0);
}

TEST_F(BankoTest, EveryActivationShowsTheBankoBallsAfresh) {
    setBanko({30, 4});
    frmBanko w(main, forms);
    forms.windows().present(&w);
    EXPECT_EQ(chosen(w), 2);
    // The boxes follow the stored order, 30 before 4, not the size of the numbers.
    EXPECT_EQ(texts(w)[0], "30");
    EXPECT_EQ(texts(w)[1], "4");
    w.Option4->click();
    w.Text1[0]->setText("11");
    w.Text1[2]->setText("12");
    // Coming back resets the count to 2 and rewrites the first two boxes from the banko balls, so
    // the unapplied 11 gives way to 30.
    switchAwayAndBack(w);
    EXPECT_EQ(chosen(w), 2);
    EXPECT_EQ(texts(w)[0], "30");
    EXPECT_EQ(texts(w)[2], "12"); // boxes beyond the selection keep their text, hidden
    EXPECT_EQ(visibleBoxes(w), 2);
}

TEST_F(BankoTest, FunctionKeysChooseTheCountWhicheverControlHasTheFocus) {
    setBanko({5});
    frmBanko w(main, forms);
    forms.windows().present(&w);
    w.Option6->click();
    w.Text1[3]->setText("44");
    // F4 to F9 choose counts 0 to 5, so F8 gives 4. The keys go to boxes and to a button in turn,
    // because the form has to catch them before the focused control uses them up.
    QTest::keyClick(w.Text1[0], Qt::Key_F8);
    EXPECT_EQ(chosen(w), 4);
    EXPECT_EQ(visibleBoxes(w), 4);
    EXPECT_EQ(texts(w)[3], "44");
    // Until F1 applies the choice, the stored selection is still the single ball 5.
    EXPECT_EQ(banko(), (Balls{5}));
    QTest::keyClick(w.Command3, Qt::Key_F4);
    EXPECT_EQ(chosen(w), 0);
    QTest::keyClick(w.Command3, Qt::Key_F9);
    EXPECT_EQ(chosen(w), 5);
    QTest::keyClick(w.Text1[1], Qt::Key_F1);
    // Activation put 5 in the first box and 44 was typed in the fourth. Both texts survived the
    // change to count 0 and back to 5, so applying takes them and skips the empty boxes.
    EXPECT_EQ(banko(), (Balls{5, 44}));
    QTest::keyClick(w.Text1[0], Qt::Key_Escape);
    EXPECT_TRUE(w.unloaded());
}

TEST_F(BankoTest, EnterMovesToTheNextVisibleBoxThenToApply) {
    frmBanko w(main, forms);
    forms.windows().present(&w);
    QApplication::setActiveWindow(&w);
    w.Option3->click();
    // Choosing a count above zero puts the focus in the first box, ready for typing.
    EXPECT_EQ(w.focusWidget(), w.Text1[0]);
    QTest::keyClick(w.Text1[0], Qt::Key_Return);
    EXPECT_EQ(w.focusWidget(), w.Text1[1]);
    QTest::keyClick(w.Text1[1], Qt::Key_Return);
    EXPECT_EQ(w.focusWidget(), w.Command1);
    w.Option6->click();
    // Index 4 is the last box and 13 the carriage return code; with no next box the focus goes to
    // Command1.
    w.Text1_KeyPress(4, 13);
    EXPECT_EQ(w.focusWidget(), w.Command1);
    w.Option1->click();
    EXPECT_EQ(w.focusWidget(), w.Command1);
    EXPECT_EQ(main.BankoBalls[0], 0); // Enter only moves
    w.Option3->click();
    w.Text1[0]->setText("12");
    QTest::keyClick(w.Text1[0], Qt::Key_Return);
    QTest::keyClick(w.Text1[1], Qt::Key_Return);
    // The second box was passed while empty, so only 12 is taken.
    QTest::keyClick(w.Command1, Qt::Key_Return); // and on "Uygula" applies
    EXPECT_EQ(banko(), (Balls{12}));
}

TEST_F(BankoTest, SaveWritesTheAppliedSelection) {
    setBag({7, 8});
    frmBanko w(main, forms);
    fill(w, 3, {"7", "", "21"});
    // The answers are queued in the order the boxes appear: the question first, then the report.
    forms.answerYes();
    forms.answerOk();
    w.Command4_Click();
    const auto r = records();
    // Records are 16 bits wide: 50 records ahead of the banko section, one count and two balls
    // make 53 records, or 106 bytes.
    ASSERT_EQ(bytes().size(), 106u);
    EXPECT_EQ(std::count(r.begin(), r.begin() + 50, 0), 50);
    EXPECT_EQ((Balls(r.begin() + 50, r.end())), (Balls{2, 7, 21}));
    EXPECT_EQ(banko(), (Balls{7, 21}));
    EXPECT_EQ(bag(), (Balls{8}));
    // Saving applies the selection too, so the empty middle box drops out and the count falls from
    // 3 to 2.
    EXPECT_EQ(chosen(w), 2);
    EXPECT_EQ(forms.beeps, 3); // the question's, apply's and the report's
    EXPECT_EQ(forms.boxes[0].text,
              "Banko topları (topu) VELOKRAN.DAT dosyasına kayıtlamak istiyormusunuz ?");
    EXPECT_EQ(forms.boxes[0].icon, rt::Icon::Question);
    EXPECT_EQ(forms.boxes[1].text, "Seçilen toplar VELOKRAN.DAT dosyasına kayıtlandı...");
    EXPECT_EQ(forms.boxes[1].title, " VELOKRAN 2005 Kelvorenta");

    // Option "0": record 51 becomes 0 and the old balls stay behind, unread.
    w.Option1->click();
    forms.answerYes();
    forms.answerOk();
    w.Command4_Click();
    const auto after = records();
    // Saving a smaller selection does not shorten the file: it still has 50 + 1 + 2 records.
    ASSERT_EQ(after.size(), 53u);
    EXPECT_EQ((Balls(after.begin() + 50, after.end())), (Balls{0, 7, 21}));
    EXPECT_EQ(main.BankoBalls[0], 0);
}

TEST_F(BankoTest, SaveAnsweredNoChangesNothing) {
    frmBanko w(main, forms);
    fill(w, 1, {"9"});
    forms.answerNo();
    // Applying waits for the answer, so after a No ball 9 is in its box but not in the banko
    // balls.
    w.Command4_Click();
    EXPECT_FALSE(std::filesystem::exists(datPath()));
    EXPECT_EQ(main.BankoBalls[0], 0);
    EXPECT_EQ(texts(w)[0], "9");
}

class BankoSaveFailure : public BankoTest, public ::testing::WithParamInterface<FileOp> {};

TEST_P(BankoSaveFailure, IsReportedAndChangesNeitherFileNorSelection) {
    // The second argument is the file's length in bytes; 100 bytes are 50 records, which end just
    // before the banko section.
    writeRecords({2, 11, 12}, 100);
    const auto before = bytes();
    setBag({11, 12, 13});
    setBanko({40});
    FailingFiles failing(forms.disk());
    // The first call of the operation under test is the one that fails.
    failing.failNth(GetParam(), 1);
    forms.setFiles(failing);
    frmBanko w(main, forms);
    fill(w, 2, {"12", "13"});
    forms.answerYes();
    forms.answerOk();
    w.Command4_Click();
    // The old contents must survive byte for byte. Banko balls and bag stay as they were as well,
    // so the selection may take effect only once the file is written.
    EXPECT_EQ(bytes(), before);
    EXPECT_EQ(banko(), (Balls{40}));
    EXPECT_EQ(bag(), (Balls{11, 12, 13}));
    EXPECT_EQ(texts(w)[0], "12"); // what the user typed is still there to save again
    EXPECT_EQ(texts(w)[1], "13");
    EXPECT_EQ(forms.lastBox().title, "! HATA !");
    EXPECT_EQ(forms.lastBox().icon, rt::Icon::Exclamation);
    // The data file must be the only one in the folder, so a leftover temporary or backup copy
    // would fail here.
    EXPECT_EQ(fileNames(), (std::vector<std::string>{"VELOKRAN.DAT"}));
}

std::string opName(const ::testing::TestParamInfo<FileOp>& info) {
    // The table is indexed by the enumerator's value, so its order must match that of FileOp. An
    // operation added to the enum needs an entry here before it is used as a parameter.
    const char* names[] = {"Open", "Create", "Read", "Write", "Close", "Copy", "Remove", "Rename"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Cases, BankoSaveFailure,
                         ::testing::Values(FileOp::Open, FileOp::Write, FileOp::Close, FileOp::Copy,
                                           FileOp::Rename),
                         opName);

TEST_F(BankoTest, LoadShowsTheSavedSelectionAndTakesItOutOfTheBag) {
    std::vector<std::int16_t> file(50, 0);
    file.insert(file.end(), {2, 9, 3, 44, 45}); // stale balls after the count are not read
    writeRecords(file, 110);
    setBag({1, 2, 3});
    frmBanko w(main, forms);
    fill(w, 4, {"20", "21", "22", "23"});
    // Only the question needs an answer: a successful load shows no report, which the single beep
    // at the end confirms.
    forms.answerYes();
    w.Command3_Click();
    EXPECT_EQ(banko(), (Balls{9, 3}));
    // Ball 3 is now banko and leaves the bag; 9 was not in it.
    EXPECT_EQ(bag(), (Balls{1, 2}));
    EXPECT_EQ(chosen(w), 2);
    EXPECT_EQ(texts(w), (std::vector<QString>{"9", "3", "", "", ""}));
    EXPECT_EQ(forms.boxes[0].text,
              "Banko topları VELOKRAN.DAT dosyasından yüklemek istiyormusunuz ?");
    EXPECT_EQ(forms.beeps, 1);
}

TEST_F(BankoTest, LoadOfADamagedFileIsReportedAndChangesNothing) {
    std::vector<std::int16_t> file(50, 0);
    file.push_back(2);
    // 104 bytes hold 52 records: the count says 2 but only one ball can follow it.
    writeRecords(file, 104);
    setBanko({6});
    frmBanko w(main, forms);
    w.Form_Activate();
    w.Text1[2]->setText("17");
    forms.answerYes();
    forms.answerOk();
    w.Command3_Click();
    EXPECT_EQ(forms.lastBox().text, "'VELOKRAN.DAT' dosyası bozuk !");
    EXPECT_EQ(forms.lastBox().title, "! HATA !");
    EXPECT_EQ(forms.lastBox().icon, rt::Icon::Exclamation);
    EXPECT_EQ(banko(), (Balls{6}));
    EXPECT_EQ(texts(w)[2], "17");
    // One beep for the question and one for the error box; nothing was applied.
    EXPECT_EQ(forms.beeps, 2);

    writeRecords({1, 5}, 100); // no banko section: no question at all
    w.Command3_Click();
    // The two boxes are those of the first load, so the second one opened none.
    EXPECT_EQ(forms.boxes.size(), 2u);
}

TEST_F(BankoTest, HelpBoxesCarryTheirTitlesAndLines) {
    frmBanko w(main, forms);
    forms.answerOk();
    forms.answerOk();
    QTest::keyClick(w.Command1, Qt::Key_F10);
    QTest::keyClick(w.Command1, Qt::Key_F11);
    ASSERT_EQ(forms.boxes.size(), 2u);
    // Lines are parted by a carriage return alone, without a line feed; two in a row part the
    // paragraphs of the second box.
    const QStringList keys = forms.boxes[0].text.split(QChar(13));
    ASSERT_EQ(keys.size(), 12);
    EXPECT_EQ(keys[0], "Banko Menüsü FONKSİYON TUŞLARI : ");
    EXPECT_EQ(keys[6], "F4-F9= Banko top sayısı seçimi");
    EXPECT_TRUE(keys[1].isEmpty() && keys[5].isEmpty() && keys[7].isEmpty() && keys[10].isEmpty());
    EXPECT_EQ(forms.boxes[0].title, "http://www.kelvorenta.example/velokran");
    EXPECT_EQ(forms.boxes[1].title, " VELOKRAN 2005 Kelvorenta  [ BANKO'NUN İŞLEVİ ]");
    const QStringList paragraphs = forms.boxes[1].text.split(QStringLiteral("\r\r"));
    ASSERT_EQ(paragraphs.size(), 5);
    EXPECT_TRUE(
        paragraphs[2].startsWith("Bir banko top seçilirse ve diğer 48 top torbaya konursa"));
    EXPECT_TRUE(paragraphs[4].contains("http://www.kelvorenta.example/velokran"));
    EXPECT_EQ(forms.beeps, 2);
    EXPECT_EQ(menuItems(w.mnuSecim),
              (std::vector<QString>{"Seçimi Uygula", "Seçimi Sil", "-", "Kapat"}));
}

} // namespace
