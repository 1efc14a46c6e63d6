/*
 * Tests frmRLPrint, which writes the random column list to VELOKRAN.TXT or prints it. A test
 * writes the column file, queues the box answers in ScriptedForms, starts the command and then
 * looks at the text file, the captions, the boxes or the recorded print job. Expected file content
 * is built here by separate code, so an error in the program's formatting is not repeated in the
 * check. Failures come from FailingFiles or from the scripted printer. The last test leaves the
 * forms out and sends the listing through the Qt print job into a PDF.
 */
#include "random_list/frmRLPrint.h"

#include "ColumnFiles.h"
#include "FailingFiles.h"
#include "ScriptedForms.h"
#include "TempDir.h"
#include "lists/ListingOutput.h"
#include "runtime/QtForms.h"

#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using namespace testing_support;

// The listing as a reader of the file expects it, formatted here independently of the program.
std::string expectedListing(const std::vector<core::ColumnRecord>& records) {
    // The column numbers are padded to the digits of the record count: with 100 records the first
    // is 001, with 10 it is 01.
    const int width = static_cast<int>(std::to_string(records.size()).size());
    std::string text =
        "< VELOKRAN 2005 Kelvorenta >\r\nRastgele Kolon Listesi [ 18.12.2026 ] \r\n\r\n";
    char line[128];
    for (std::size_t i = 0; i < records.size(); ++i) {
        const auto& b = records[i].Balls;
        // The star in the format takes the width as an int before the number itself. The last
        // field is the sum of the balls in at least three digits, so 1 to 6 give [021].
        std::snprintf(line, sizeof line,
                      "Kolon %0*zu - %02d, %02d, %02d, %02d, %02d, %02d  [%03d]\r\n", width, i + 1,
                      b[1], b[2], b[3], b[4], b[5], b[6], b[1] + b[2] + b[3] + b[4] + b[5] + b[6]);
        text += line;
    }
    return text + "\r\n< Toplam " + std::to_string(records.size()) + " kolon. >\r\n";
}

// Runs of blanks as one, since the text taken back out of a PDF keeps no exact spacing.
std::string squeezed(const std::string& text) {
    std::string out;
    // A blank is dropped just when the last character kept is a blank. Line breaks and form feeds
    // pass through, which the search for the page break relies on.
    for (char c : text)
        if (c != ' ' || out.empty() || out.back() != ' ')
            out += c;
    return out;
}

class RLPrintTest : public ::testing::Test {
protected:
    ScriptedForms forms;
    core::Main main;

    std::string listingFile() {
        const auto b = readBytes(forms.dir() / "VELOKRAN.TXT");
        return std::string(b.begin(), b.end());
    }
    // Queues Yes for the question and OK for the box that reports the result. It fits successful
    // and failed writes alike, as both end in one box.
    void write(random_list::frmRLPrint& w) {
        forms.answerYes();
        forms.answerOk();
        w.Command1_Click();
    }
};

TEST_F(RLPrintTest, TheTextFileHoldsTheListByteForByte) {
    // Three counts for column numbers of one, two and three digits.
    for (std::int64_t count : {1, 10, 100}) {
        SCOPED_TRACE(count);
        // The first two columns have known sums, 127 and 21, so the literal check after the loop
        // can cover the padding of both balls and sum.
        writeColumns(forms.files(), core::kRandomFile, count, [](std::int64_t n) {
            return n == 1   ? column({4, 9, 16, 22, 35, 41})
                   : n == 2 ? column({1, 2, 3, 4, 5, 6})
                            : numbered(n);
        });
        // An old file longer than the new listing, which has 4397 bytes for 100 columns. If it
        // were overwritten without being cut, the rest of the x characters would remain.
        writeBytes(forms.dir() / "VELOKRAN.TXT", std::vector<unsigned char>(20000, 'x'));
        random_list::frmRLPrint w(main, forms);
        write(w);
        const std::string expected = expectedListing(readColumns(forms.files(), core::kRandomFile));
        EXPECT_EQ(listingFile(), expected);
        EXPECT_EQ(forms.boxes[0].text,
                  "Rastgele Kolon Listesi'ni VELOKRAN.TXT dosyasına yazdırmak istiyormusunuz ?");
        EXPECT_EQ(forms.boxes[0].title, " VELOKRAN 2005 Kelvorenta");
        EXPECT_EQ(
            forms.lastBox().text,
            QStringLiteral(" %1 byte \"VELOKRAN.TXT\" dosyasına yazıldı.").arg(expected.size()));
        EXPECT_EQ(forms.lastBox().title, "VELOKRAN 2005 Kelvorenta");
        EXPECT_EQ(forms.lastBox().icon, rt::Icon::None);
        EXPECT_EQ(w.windowTitle(), " Rastgele Kolonlar");
        // The next pass reads its question from boxes[0] again.
        forms.boxes.clear();
    }
    // Written out by hand for the last pass, with 100 columns, so this check does not depend on
    // expectedListing.
    EXPECT_NE(listingFile().find("Kolon 001 - 04, 09, 16, 22, 35, 41  [127]\r\nKolon 002 - 01, 02, "
                                 "03, 04, 05, 06  [021]"),
              std::string::npos);
}

TEST_F(RLPrintTest, TheCaptionCountsTheBytesWritten) {
    writeColumns(forms.files(), core::kRandomFile, 3);
    random_list::frmRLPrint w(main, forms);
    std::vector<QString> captions;
    // Connected before the command runs, so the first progress caption is caught too.
    QObject::connect(&w, &QWidget::windowTitleChanged,
                     [&](const QString& t) { captions.push_back(t); });
    write(w);
    const std::string file = listingFile();
    const std::size_t header = file.find("\r\n\r\n") + 4;
    const std::size_t line = file.find("\r\n", header) + 2 - header;
    // One caption at the start, one for each byte of the heading, one for each of the three column
    // lines, one for each of the 23 bytes of the closing part, and the restored title: 100 in all.
    ASSERT_EQ(captions.size(), 1 + header + 3 + 23 + 1);
    EXPECT_EQ(captions[0], " Dosyaya yazılıyor...");
    EXPECT_EQ(captions[1], " BYTE= 1");
    EXPECT_EQ(captions[header], QStringLiteral(" BYTE= %1").arg(header));
    // A column line is counted in one step, so the number jumps from 72 to 113.
    EXPECT_EQ(captions[header + 1], QStringLiteral(" BYTE= %1").arg(header + line));
    // The closing part goes byte by byte again, and its captions have no leading blank. Its first
    // byte gives 72 + 3 * 41 + 1 = 196.
    EXPECT_EQ(captions[header + 4], QStringLiteral("BYTE= %1").arg(header + 3 * line + 1));
    EXPECT_EQ(captions[captions.size() - 2], QStringLiteral("BYTE= %1").arg(file.size()));
    EXPECT_EQ(captions.back(), " Rastgele Kolonlar");
}

// The program's own pace: a caption a person can read, ending on the exact count.
class PacedForms final : public ScriptedForms {
public:
    std::chrono::milliseconds progressInterval() const override {
        return std::chrono::milliseconds(40);
    }
};

TEST(RLPrintPace, ALongListShowsFewCaptionsAndEndsOnTheExactCount) {
    PacedForms forms;
    core::Main main;
    // More records than a signed 16-bit number can count, so the listing has to get past 32767.
    // The search for column 32768 below checks that.
    writeColumns(forms.files(), core::kRandomFile, 33000);
    random_list::frmRLPrint w(main, forms);
    std::vector<QString> captions;
    QObject::connect(&w, &QWidget::windowTitleChanged,
                     [&](const QString& t) { captions.push_back(t); });
    forms.answerYes();
    forms.answerOk();
    w.Command1_Click();
    const auto size = forms.files().length(core::kTextFile);
    ASSERT_TRUE(size);
    // At 40 ms apart, 200 captions would stand for 8 seconds of writing. One caption for each line
    // would be more than 33000.
    EXPECT_LT(captions.size(), 200u);
    ASSERT_GE(captions.size(), 3u);
    // The caption before the restored title must show the full size, even if the interval has not
    // passed since the one before it.
    EXPECT_EQ(captions[captions.size() - 2], QStringLiteral("BYTE= %1").arg(*size));
    EXPECT_EQ(forms.lastBox().text,
              QStringLiteral(" %1 byte \"VELOKRAN.TXT\" dosyasına yazıldı.").arg(*size));
    const auto bytes = readBytes(forms.dir() / "VELOKRAN.TXT");
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_NE(text.find("\r\nKolon 32768 - "), std::string::npos);
    EXPECT_NE(text.find("\r\nKolon 00001 - "), std::string::npos);
    EXPECT_NE(text.find("< Toplam 33000 kolon. >\r\n"), std::string::npos);
}

TEST_F(RLPrintTest, NoColumnsOrAFailedWriteAreToldAndChangeNothingElse) {
    random_list::frmRLPrint w(main, forms);
    // There is no column file yet but an old listing, which must survive both the error and the
    // answer No.
    writeBytes(forms.dir() / "VELOKRAN.TXT", {'o', 'l', 'd'});
    forms.answerYes();
    forms.answerOk();
    w.Command1_Click();
    EXPECT_EQ(forms.lastBox().text, "VELOKRAN.RND dosyasında kayıt yok !");
    EXPECT_EQ(forms.lastBox().title, "! HATA !");
    EXPECT_EQ(forms.lastBox().icon, rt::Icon::Exclamation);
    // Looking for the columns must not create an empty column file.
    EXPECT_FALSE(forms.files().exists(core::kRandomFile));
    EXPECT_EQ(listingFile(), "old");

    forms.answerNo();
    w.Command1_Click();
    // The first try showed a question and an error, the second just the question.
    EXPECT_EQ(forms.boxes.size(), 3u);

    writeColumns(forms.files(), core::kRandomFile, 50);
    // One operation fails in each pass. The old listing is still there in the first pass, so its
    // removal can be made to fail.
    for (FileOp op : {FileOp::Remove, FileOp::Create, FileOp::Write, FileOp::Close}) {
        SCOPED_TRACE(int(op));
        FailingFiles failing(forms.disk());
        forms.setFiles(failing);
        failing.failNth(op, 1);
        write(w);
        EXPECT_EQ(forms.lastBox().text, "VELOKRAN.TXT dosyasına yazılamadı !");
        EXPECT_EQ(forms.lastBox().title, "! HATA !");
        EXPECT_EQ(w.windowTitle(), " Rastgele Kolonlar");
        // When the removal fails, the old listing stays on the disk, so its absence can be asked
        // for just in the other passes.
        if (op != FileOp::Remove) {
            EXPECT_FALSE(forms.disk().exists(core::kTextFile)); // no partial listing is left
        }
        // The wrapper ends with this pass, so the forms are put back on the plain disk.
        forms.setFiles(forms.disk());
    }
}

TEST_F(RLPrintTest, AListingThatCannotFitIsRefused) {
    writeColumns(forms.files(), core::kRandomFile, 50);
    FailingFiles failing(forms.disk());
    forms.setFiles(failing);
    // The listing needs more than the 1000 bytes reported: its 50 column lines alone take 50 * 42
    // = 2100.
    failing.reportFreeSpace(1000);
    random_list::frmRLPrint w(main, forms);
    write(w);
    EXPECT_TRUE(forms.lastBox().text.startsWith("VELOKRAN.TXT dosyası diske sığmıyor !\r"));
    EXPECT_EQ(forms.lastBox().title, "! HATA !");
    // The refusal has to come without leaving a listing behind.
    EXPECT_FALSE(forms.disk().exists(core::kTextFile));
    EXPECT_EQ(w.windowTitle(), " Rastgele Kolonlar");
}

TEST_F(RLPrintTest, PrintingLaysTheLinesOutAndPagesOn) {
    writeColumns(forms.files(), core::kRandomFile, 100);
    random_list::frmRLPrint w(main, forms);
    QTest::mouseClick(w.Option2, Qt::LeftButton);
    EXPECT_EQ(w.Command1->text(), "Bas");
    // One answer is enough, since a successful print shows no box after the question.
    forms.answerYes();
    // F1 must do the same as the button, which now prints because Option2 is chosen.
    QTest::keyClick(&w, Qt::Key_F1);
    EXPECT_EQ(forms.boxes[0].text, "Rastgele Kolon Listesi'ni printere bastırmak istiyormusunuz ?");
    ASSERT_EQ(forms.printed.size(), 1u);
    const PrintedJob& job = forms.printed[0];
    EXPECT_TRUE(job.ended);
    EXPECT_EQ(job.fontSize, 11);
    EXPECT_EQ(job.pages, 2);
    // Two heading lines, 100 columns and the closing line make 103.
    ASSERT_EQ(job.runs.size(), 103u); // the two empty lines print nothing
    EXPECT_EQ(job.runs[0].text, "< VELOKRAN 2005 Kelvorenta >");
    EXPECT_EQ(job.runs[0].y, 500);
    EXPECT_EQ(job.runs[1].text, "Rastgele Kolon Listesi [ 18.12.2026 ] ");
    EXPECT_EQ(job.runs[2].text.toStdString(), core::columnLine(1, 3, numbered(1)));
    // The empty line after the heading prints nothing but still takes its height, so the first
    // column stands on the fourth line: 500 + 3 * 250 = 1250.
    EXPECT_EQ(job.runs[2].y, 500 + 3 * 250);
    EXPECT_EQ(job.runs.back().text, "< Toplam 100 kolon. >");
    // Pages are counted from 0 in a run, so this is the second page.
    EXPECT_EQ(job.runs.back().page, 1);
    for (const auto& run : job.runs)
        EXPECT_EQ(run.x, 1000);
    QTest::mouseClick(w.Option1, Qt::LeftButton);
    EXPECT_EQ(w.Command1->text(), "Yaz");
}

TEST_F(RLPrintTest, AFailedPrintIsToldAndTheJobCancelled) {
    writeColumns(forms.files(), core::kRandomFile, 20);
    random_list::frmRLPrint w(main, forms);
    w.Option2->setChecked(true);
    // The printer cannot be opened at all, so no job is recorded for this try.
    forms.printerAvailable = false;
    forms.answerYes();
    forms.answerOk();
    w.Command1_Click();
    EXPECT_EQ(forms.lastBox().text, "Printer hazır değil !");
    EXPECT_EQ(forms.lastBox().title, "! HATA !");
    EXPECT_EQ(forms.lastBox().icon, rt::Icon::None);

    forms.printerAvailable = true;
    // Now the job starts and breaks off after five lines. It must be aborted, not ended as if it
    // were complete.
    forms.printerFailsAfterLines = 5;
    forms.answerYes();
    forms.answerOk();
    w.Command1_Click();
    // Just the second try got as far as a job.
    ASSERT_EQ(forms.printed.size(), 1u);
    EXPECT_TRUE(forms.printed[0].aborted);
    EXPECT_FALSE(forms.printed[0].ended);
    EXPECT_EQ(forms.lastBox().text, "Printer hazır değil !");
    // The window stays open after the failure, so the user can try again.
    EXPECT_FALSE(w.unloaded());
    EXPECT_EQ(forms.beeps, 4);
}

TEST_F(RLPrintTest, KeysAndHelp) {
    random_list::frmRLPrint w(main, forms);
    EXPECT_EQ(w.windowTitle(), " Rastgele Kolonlar");
    EXPECT_TRUE(w.Option1->isChecked());
    forms.answerOk();
    QTest::keyClick(&w, Qt::Key_F10);
    EXPECT_EQ(forms.lastBox().text, "F1= Yaz/Bas\r\rESC= Kapat");
    EXPECT_EQ(forms.lastBox().title, " FONKSİYON TUŞLARI");
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(w.unloaded());
}

TEST(RLPrintPdf, TheRealPrintingCodePutsALongListOnTwoPages) {
    // The shell finds out whether the tool is there. Without it the test is skipped and does not
    // count as failed.
    if (std::system("command -v pdftotext >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdftotext is not installed";
    TempDir dir;
    rt::DiskFileSystem files(dir.path());
    writeColumns(files, core::kRandomFile, 100);
    auto source = core::ColumnFile::open(files, core::kRandomFile);
    // The listing is composed from the open column file with a given count and date, so the text
    // does not depend on the day of the run.
    const auto lines = core::paperLines(*source, random_list::randomListing(100, "18.12.2026"));
    const auto pdf = dir.path() / "list.pdf";
    auto job = rt::openQtPrintJob(QString::fromStdString(pdf.string()));
    ASSERT_TRUE(job);
    ASSERT_TRUE(lists::printListing(*job, lines));
    const auto text = dir.path() / "list.txt";
    // The quotes keep a path with blanks in one piece, and -layout keeps the words of a printed
    // line together.
    ASSERT_EQ(
        std::system(("pdftotext -layout '" + pdf.string() + "' '" + text.string() + "'").c_str()),
        0);
    std::ifstream in(text, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    const std::string pages = squeezed(content.str());
    // pdftotext ends a page with a form feed, so the first one parts page one from the rest.
    const std::size_t pageBreak = pages.find('\f');
    ASSERT_NE(pageBreak, std::string::npos);
    const std::string first = pages.substr(0, pageBreak);
    const std::string second = pages.substr(pageBreak);
    EXPECT_NE(first.find("< VELOKRAN 2005 Kelvorenta >"), std::string::npos);
    EXPECT_NE(first.find("Rastgele Kolon Listesi [ 18.12.2026 ]"), std::string::npos);
    // The expected line is squeezed in the same way, since it has two blanks before the sum.
    EXPECT_NE(first.find(squeezed(core::columnLine(1, 3, numbered(1)))), std::string::npos);
    EXPECT_NE(second.find(squeezed(core::columnLine(100, 3, numbered(100)))), std::string::npos);
    EXPECT_NE(second.find("< Toplam 100 kolon. >"), std::string::npos);
    // Together with the check on the second page this proves that column 100 was moved on and not
    // printed on both pages.
    EXPECT_EQ(first.find(squeezed(core::columnLine(100, 3, numbered(100)))), std::string::npos);
}

} // namespace
