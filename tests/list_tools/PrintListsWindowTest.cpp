/*
 * Runs the print window on small list files and checks the page count, the status line and, where
 * the pdftotext tool is installed, the text of the preview PDF. A test writes a list, builds the
 * window, sets the range, queues the answer to the print dialog or message box, and then calls
 * onPrint. The order matters, since the spin boxes take their limits from the list and the command
 * uses the queued answer.
 */
#include "list_tools/ui/PrintListsWindow.h"

#include "MainWindowFixture.h"

#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

using list_tools::PrintListsWindow;
using testing_support::MainWindowTest;

class PrintListsTest : public MainWindowTest {
protected:
    // The text of the last preview's PDF, as a reader of it would see it.
    QString printedText() {
        const QString pdf = QString::fromStdString(
            (forms.dir() / ("preview-" + std::to_string(forms.previewPages.size() - 1) + ".pdf"))
                .string());
        QProcess text;
        text.start(QStringLiteral("pdftotext"),
                   {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        // Blocks for at most 20 seconds. The output is read only after this wait, so that it is
        // complete.
        text.waitForFinished(20000);
        return QString::fromUtf8(text.readAllStandardOutput());
    }
    // Lets the text checks be skipped on a machine without the tool; the other checks still run
    // there.
    bool canReadPdf() const { return !QStandardPaths::findExecutable("pdftotext").isEmpty(); }
};

TEST_F(PrintListsTest, PrintsARangeOfEitherListInTheOutputDialogsLayout) {
    writeColumns("VELOKRAN.LST", 12);
    writeColumns("VELOKRAN.RND", 4);
    PrintListsWindow w(forms);
    forms.windows().present(&w);
    // The upper limit of the range is the number of records in the list, 12 here.
    EXPECT_EQ(w.spnLast->maximum(), 12);
    w.optRange->setChecked(true);
    // Both ends belong to the range: 3 to 5 prints three columns. Record 3 holds 4..9, which the
    // PDF shows as two-digit numbers, and columns 2 and 6 next to the range must be absent.
    w.spnFirst->setValue(3);
    w.spnLast->setValue(5);
    forms.choosePrint(true);
    w.onPrint();
    ASSERT_EQ(forms.previewPages.size(), 1u);
    EXPECT_EQ(forms.previewPages[0], 1);
    EXPECT_EQ(w.lblStatus->text(), "3 kolon yazdırıldı (3 - 5).");
    if (canReadPdf()) {
        const QString text = printedText();
        EXPECT_TRUE(text.contains("SAYISAL LOTO Kombinasyon Listesi [ 18.12.2026 ]"))
            << text.toStdString();
        EXPECT_TRUE(text.contains("Kolon 3 - 04, 05, 06, 07, 08, 09")) << text.toStdString();
        EXPECT_TRUE(text.contains("Kolon 5 - "));
        EXPECT_FALSE(text.contains("Kolon 2 - "));
        EXPECT_FALSE(text.contains("Kolon 6 - "));
    }

    // Switching to the other list must bring the limit down from 12 to 4, and choosing all must
    // override the old range of 3 to 5.
    w.optRandom->setChecked(true);
    w.optAll->setChecked(true);
    EXPECT_EQ(w.spnLast->maximum(), 4);
    forms.choosePrint(true);
    w.onPrint();
    EXPECT_EQ(w.lblStatus->text(), "4 kolon yazdırıldı (1 - 4).");
    if (canReadPdf()) {
        const QString text = printedText();
        EXPECT_TRUE(text.contains("Rastgele Kolon Listesi [ 18.12.2026 ]")) << text.toStdString();
        EXPECT_TRUE(text.contains("Kolon 4 - "));
    }
    EXPECT_TRUE(forms.boxes.empty());
}

TEST_F(PrintListsTest, ACancelledDialogPrintsNothingAndSaysSo) {
    writeColumns("VELOKRAN.LST", 2);
    const auto list = bytes("VELOKRAN.LST");
    PrintListsWindow w(forms);
    forms.choosePrint(false);
    w.onPrint();
    EXPECT_TRUE(forms.previewPages.empty());
    // A cancel is reported in the status line alone; no message box follows.
    EXPECT_TRUE(w.lblStatus->text().contains("iptal"));
    EXPECT_TRUE(forms.boxes.empty());
    EXPECT_EQ(bytes("VELOKRAN.LST"), list);
}

TEST_F(PrintListsTest, NothingToPrintIsToldBeforeTheDialog) {
    // Each case needs one message box and no print dialog. An empty bytes vector with range unset
    // means that no list file is written at all.
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        bool range;
        const char* told;
    } cases[] = {
        {"missing", {}, false, "bulunamadı ya da boş"},
        {"torn", std::vector<unsigned char>(24, 1), false, "bozuk"},
        {"reversed range", {}, true, "büyük olamaz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the list of the case before, so that the missing and torn cases do not find an
        // old one.
        std::filesystem::remove(path("VELOKRAN.LST"));
        if (c.range)
            writeColumns("VELOKRAN.LST", 9);
        else if (!c.bytes.empty())
            testing_support::writeBytes(path("VELOKRAN.LST"), c.bytes);
        PrintListsWindow w(forms);
        w.optRange->setChecked(c.range);
        // From 7 to 2 is reversed. The values are set in every case, but the range option is
        // checked only in the last one, where the list has 9 columns and both ends fit.
        w.spnFirst->setValue(7);
        w.spnLast->setValue(2);
        forms.answerOk();
        w.onPrint();
        EXPECT_TRUE(forms.lastBox().text.contains(QString::fromUtf8(c.told)))
            << forms.lastBox().text.toStdString();
        EXPECT_EQ(exists("VELOKRAN.LST"), c.range || !c.bytes.empty()); // never created
    }
    EXPECT_TRUE(forms.previewPages.empty());
}

} // namespace
