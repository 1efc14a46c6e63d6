/*
 * Tests the dialog that writes a range of the combination list to a text file or prints it. SetUp
 * writes a list of 150 columns before every test, and the dialog takes its end number from that
 * list when it is activated. Answers are queued before the button is pressed, because the question
 * and then the report or error box come up while the click is being handled. What came of it is
 * read back from the file, the boxes seen, the printed runs, the captions and the focus.
 */
#include "combination_list/frmCLPrint.h"

#include "ColumnFiles.h"
#include "FailingFiles.h"
#include "ScriptedForms.h"
#include "TitleRecorder.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace testing_support;
using combination_list::frmCLPrint;

class OutputTest : public ::testing::Test {
protected:
    ScriptedForms forms;
    core::Main main;

    void SetUp() override { writeColumns(forms.files(), core::kListFile, numberedColumns(150)); }

    // Splits the file at CRLF. The last line must end in CRLF as well, so the split leaves no
    // empty piece and lines.back() is the total.
    std::vector<std::string> fileLines() {
        const auto raw = readBytes(forms.dir() / "VELOKRAN.TXT");
        const std::string text(raw.begin(), raw.end());
        EXPECT_TRUE(text.ends_with("\r\n"));
        std::vector<std::string> lines;
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = text.find("\r\n", at);
            lines.push_back(text.substr(at, end - at));
            at = end + 2;
        }
        return lines;
    }

    // Writes the range to the file, answering the question and the report.
    void writeRange(frmCLPrint& w, const QString& start, const QString& end) {
        w.Text1->setText(start);
        w.Text2->setText(end);
        forms.answerYes();
        forms.answerOk();
        w.Command1_Click();
    }
};

TEST_F(OutputTest, TheFileHoldsTheRangeNumberedToTheWidthOfItsEnd) {
    // numbers holds the expected column numbers as text, since their width is what is tested: 5 to
    // 12 is padded to two digits because 12 has two, 95 to 105 to three, and 1 to 1 not at all.
    struct Case {
        const char* start;
        const char* end;
        std::vector<std::string> numbers;
        std::string firstLine;
    };
    const Case cases[] = {
        {"5",
         "12",
         {"05", "06", "07", "08", "09", "10", "11", "12"},
         "Kolon 05 - 06, 07, 08, 09, 10, 11  [051]"},
        {"95",
         "105",
         {"095", "096", "097", "098", "099", "100", "101", "102", "103", "104", "105"},
         "Kolon 095 - 08, 09, 10, 11, 12, 13  [063]"},
        {"1", "1", {"1"}, "Kolon 1 - 02, 03, 04, 05, 06, 07  [027]"},
    };
    for (const Case& c : cases) {
        frmCLPrint w(main, forms);
        forms.windows().present(&w);
        writeRange(w, c.start, c.end);
        const auto lines = fileLines();
        // Five lines surround the columns: two of heading, an empty one, then another empty one
        // and the total. For 5 to 12 that makes 8 + 5 = 13.
        ASSERT_EQ(lines.size(), c.numbers.size() + 5) << c.start;
        EXPECT_EQ(lines[0], "< VELOKRAN 2005 Kelvorenta >");
        EXPECT_EQ(lines[1], "SAYISAL LOTO Kombinasyon Listesi [ 18.12.2026 ]");
        EXPECT_EQ(lines[2], "");
        EXPECT_EQ(lines[3], c.firstLine);
        for (std::size_t i = 0; i < c.numbers.size(); ++i)
            EXPECT_TRUE(lines[3 + i].starts_with("Kolon " + c.numbers[i] + " - ")) << lines[3 + i];
        EXPECT_EQ(lines[lines.size() - 2], "");
        EXPECT_EQ(lines.back(), "< Toplam " + std::to_string(c.numbers.size()) + " kolon. >");
        const auto size = readBytes(forms.dir() / "VELOKRAN.TXT").size();
        EXPECT_EQ(forms.lastBox().text,
                  QStringLiteral(" %1 byte \"VELOKRAN.TXT\" dosyasına yazıldı.").arg(size));
        EXPECT_EQ(forms.lastBox().title, "VELOKRAN 2005 Kelvorenta");
        EXPECT_EQ(w.focusTarget(), w.Text1);
    }
}

TEST_F(OutputTest, TheQuestionAndCaptionsDifferFromTheRandomList) {
    frmCLPrint w(main, forms);
    forms.windows().present(&w);
    EXPECT_EQ(w.windowTitle(), "Kombinasyon Listesi");
    // The recorder starts after the window is shown, so the first caption it holds comes from the
    // output itself.
    TitleRecorder titles(&w);
    writeRange(w, "1", "2");
    const BoxSeen& question = forms.boxes[0];
    EXPECT_EQ(question.text,
              "Kombinasyon Listesi'ni VELOKRAN.TXT dosyasına yazdırmak istiyormusunuz ?");
    EXPECT_EQ(question.title, "VELOKRAN 2005 Kelvorenta");
    EXPECT_EQ(question.icon, rt::Icon::Question);
    ASSERT_GE(titles.titles.size(), 3);
    EXPECT_EQ(titles.titles[0], "Dosyaya yazılıyor...");
    EXPECT_EQ(titles.titles[1], "BYTE= 1");
    const auto size = readBytes(forms.dir() / "VELOKRAN.TXT").size();
    // The last count shown must be the whole size; only then does the window's own caption come
    // back.
    EXPECT_EQ(titles.titles[titles.titles.size() - 2], QStringLiteral("BYTE= %1").arg(size));
    EXPECT_EQ(titles.titles.last(), "Kombinasyon Listesi");
}

TEST_F(OutputTest, BadNumbersAreRefusedWithTheirFocus) {
    struct Case {
        const char* start;
        const char* end;
        const char* message;
        QString shownStart;
        bool focusEnd;
    };
    // The start is checked before the end, so 151 to 151 blames the start. Text that is no number
    // counts as 0, which is also written back to the box. 10 is a valid column but is refused
    // after a start of 20. 4294967297 is 2^32 + 1 and would turn into 1 if cut to 32 bits, making
    // a valid range of 1 to 1; it has to be refused as it stands.
    const Case cases[] = {
        {"20", "10", "Bitiş Numarası GEÇERSİZ !", "20", true},
        {"0", "10", "Başlangıç numarası GEÇERSİZ !", "0", false},
        {"abc", "10", "Başlangıç numarası GEÇERSİZ !", "0", false},
        {"151", "151", "Başlangıç numarası GEÇERSİZ !", "151", false},
        {"1", "151", "Bitiş Numarası GEÇERSİZ !", "1", true},
        {"99999999999", "10", "Başlangıç numarası GEÇERSİZ !", "99999999999", false},
        {"1", "4294967297", "Bitiş Numarası GEÇERSİZ !", "1", true},
    };
    for (const Case& c : cases) {
        frmCLPrint w(main, forms);
        forms.windows().present(&w);
        w.Text1->setText(c.start);
        w.Text2->setText(c.end);
        forms.answerYes();
        forms.answerOk();
        w.Command1_Click();
        EXPECT_EQ(forms.lastBox().text, QString::fromUtf8(c.message)) << c.start;
        EXPECT_EQ(forms.lastBox().title, "! HATA !");
        EXPECT_EQ(w.Text1->text(), c.shownStart);
        EXPECT_EQ(w.focusTarget(), c.focusEnd ? static_cast<QWidget*>(w.Text2) : w.Text1)
            << c.start;
        EXPECT_FALSE(forms.files().exists(core::kTextFile));
    }
}

TEST_F(OutputTest, HalvesRoundToEvenAndShowInTheBox) {
    frmCLPrint w(main, forms);
    forms.windows().present(&w);
    // 2.5 becomes 2, the even neighbour, so columns 2 and 3 are written: 2 + 5 = 7 lines. Rounding
    // up to 3 would give 6.
    writeRange(w, "2.5", "3");
    EXPECT_EQ(w.Text1->text(), "2");
    EXPECT_EQ(fileLines().size(), 7u);
}

TEST_F(OutputTest, EachActivationPutsTheRecordCountInTheEndBox) {
    frmCLPrint w(main, forms);
    forms.windows().present(&w);
    EXPECT_EQ(w.Text1->text(), "1");
    EXPECT_EQ(w.Text2->text(), "150");
    w.Text2->setText("7");
    // The new list has 40 columns, so the count must be read again at activation and replace the 7
    // typed by hand.
    writeColumns(forms.files(), core::kListFile, numberedColumns(40));
    frmCLPrint other(main, forms);
    forms.windows().present(&other);
    forms.windows().activated(&w);
    EXPECT_EQ(w.Text2->text(), "40");
}

TEST_F(OutputTest, AListDeletedMeanwhileFailsTheStartCheck) {
    frmCLPrint w(main, forms);
    forms.windows().present(&w);
    forms.files().remove(core::kListFile);
    w.Text2->setText("1");
    forms.answerYes();
    forms.answerOk();
    w.Command1_Click();
    EXPECT_EQ(forms.lastBox().text, "Başlangıç numarası GEÇERSİZ !");
    EXPECT_FALSE(forms.files().exists(core::kTextFile));
    // Looking for the records must not create an empty list file on the way.
    EXPECT_FALSE(forms.files().exists(core::kListFile));
}

TEST_F(OutputTest, NoWritesNothing) {
    frmCLPrint w(main, forms);
    forms.windows().present(&w);
    forms.answerNo();
    w.Command1_Click();
    EXPECT_FALSE(forms.files().exists(core::kTextFile));
    EXPECT_EQ(w.focusTarget(), w.Text1);
}

TEST_F(OutputTest, TheButtonFollowsTheOutputHoweverItIsChosen) {
    frmCLPrint w(main, forms);
    forms.windows().present(&w);
    // setChecked sends toggled but not clicked, so the caption has to follow the state of the
    // option and not the mouse.
    w.Option2->setChecked(true);
    EXPECT_EQ(w.Command1->text(), "Bas");
    w.Option1->setChecked(true);
    EXPECT_EQ(w.Command1->text(), "Yaz");
}

TEST_F(OutputTest, PrintingPutsTheRangeOnPaper) {
    frmCLPrint w(main, forms);
    forms.windows().present(&w);
    w.Option2->click();
    EXPECT_EQ(w.Command1->text(), "Bas");
    // The end box already holds 150, so two columns are printed: two heading lines, columns 149
    // and 150 and the total make the five runs.
    w.Text1->setText("149");
    forms.answerYes();
    w.Command1_Click();
    EXPECT_EQ(forms.boxes[0].text, "Kombinasyon Listesi'ni printere bastırmak istiyormusunuz ?");
    ASSERT_EQ(forms.printed.size(), 1u);
    const auto& runs = forms.printed[0].runs;
    ASSERT_EQ(runs.size(), 5u); // the empty lines print nothing
    EXPECT_EQ(runs[1].text, "SAYISAL LOTO Kombinasyon Listesi [ 18.12.2026 ] ");
    EXPECT_TRUE(runs[2].text.startsWith("Kolon 149 - "));
    EXPECT_GT(runs[4].y, runs[3].y + 250); // one empty row before the total
    EXPECT_EQ(runs[4].text, "< Toplam 2 kolon. >");
    EXPECT_TRUE(forms.printed[0].ended);

    forms.printerAvailable = false;
    forms.answerYes();
    forms.answerOk();
    w.Command1_Click();
    EXPECT_EQ(forms.lastBox().text, "Printer hazır değil !");
    EXPECT_EQ(forms.lastBox().title, "! HATA !");
}

TEST_F(OutputTest, AFailedFileIsReported) {
    FailingFiles failing(forms.disk());
    forms.setFiles(failing);
    frmCLPrint w(main, forms);
    forms.windows().present(&w);
    failing.failAll(FileOp::Write);
    forms.answerYes();
    forms.answerOk();
    w.Text2->setText("3");
    w.Command1_Click();
    EXPECT_EQ(forms.lastBox().title, "! HATA !");
    EXPECT_EQ(forms.lastBox().text, "VELOKRAN.TXT dosyasına yazılamadı !");
    EXPECT_EQ(w.windowTitle(), "Kombinasyon Listesi");
}

TEST_F(OutputTest, AListingThatCannotFitIsRefusedAndTheOldFileKept) {
    FailingFiles failing(forms.disk());
    forms.setFiles(failing);
    frmCLPrint w(main, forms);
    forms.windows().present(&w);
    writeRange(w, "1", "150");
    const auto size = static_cast<std::int64_t>(readBytes(forms.dir() / "VELOKRAN.TXT").size());
    // The first run gives the true size; then a file of 100 known bytes takes its place, so it
    // shows whether the old content was touched.
    writeBytes(forms.dir() / "VELOKRAN.TXT", std::vector<unsigned char>(100, 'x'));

    failing.reportFreeSpace(size - 101); // one byte short, counting the old file it replaces
    // The number of files created must stay the same: the size is checked before the file is
    // opened for writing, which would empty the old one.
    const int created = failing.count(FileOp::Create);
    writeRange(w, "1", "150");
    EXPECT_EQ(forms.lastBox().title, "! HATA !");
    EXPECT_EQ(forms.lastBox().text.toStdString(),
              "VELOKRAN.TXT dosyası diske sığmıyor !\r" + std::to_string(size) +
                  " byte gerekiyor, diskte " + std::to_string(size - 1) +
                  " byte boş yer var.\rDosya yazılmadı.");
    EXPECT_EQ(readBytes(forms.dir() / "VELOKRAN.TXT").size(), 100u);
    EXPECT_EQ(failing.count(FileOp::Create), created);

    // Now size - 100 + 100 is exactly enough, and the file is written.
    failing.reportFreeSpace(size - 100);
    writeRange(w, "1", "150");
    EXPECT_EQ(readBytes(forms.dir() / "VELOKRAN.TXT").size(), static_cast<std::size_t>(size));
}

TEST_F(OutputTest, EnterMovesOnAndKeysWork) {
    frmCLPrint w(main, forms);
    forms.windows().present(&w);
    QTest::keyClick(w.Text1, Qt::Key_Return);
    EXPECT_EQ(w.focusTarget(), w.Text2);
    QTest::keyClick(w.Text2, Qt::Key_Return);
    EXPECT_EQ(w.focusTarget(), w.Command1);
    // One answer is queued for each box: No for the question that Enter raises, OK for the help
    // and No for the question of F1, which makes three.
    forms.answerNo();
    QTest::keyClick(w.Command1, Qt::Key_Return); // and Enter on "Yaz" starts the output
    EXPECT_EQ(forms.boxes.size(), 1u);
    forms.answerOk();
    QTest::keyClick(&w, Qt::Key_F10);
    EXPECT_EQ(forms.lastBox().text, "F1= Yaz/Bas\r\rESC= Kapat");
    forms.answerNo();
    QTest::keyClick(&w, Qt::Key_F1);
    EXPECT_EQ(forms.boxes.size(), 3u);
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(w.unloaded());
}

} // namespace
