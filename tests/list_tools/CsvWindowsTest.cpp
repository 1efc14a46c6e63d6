/*
 * Drives the CSV export and import windows against real list files in a test folder, then compares
 * the status text, the message boxes and the bytes left on disk. A typical test writes its files,
 * builds the window, queues a file choice and a box answer on forms, and then calls onExport or
 * onImport. The queueing has to come first, because the command takes those answers while it runs.
 * The last test hands an appending import to the fault sweep, with the list, its backup and the
 * work file under guard.
 */
#include "list_tools/ui/CsvWindows.h"

#include "FaultSweep.h"
#include "MainWindowFixture.h"
#include "main_window/frmLoto.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using list_tools::CsvExportWindow;
using list_tools::CsvImportWindow;
using testing_support::MainWindowTest;
using testing_support::readBytes;
using testing_support::writeBytes;

// Stores the text byte for byte, so the \r\n or \n of a test file reaches the importer unchanged.
// The braces pick the vector's iterator-range constructor.
void writeText(const std::filesystem::path& path, const std::string& text) {
    writeBytes(path, {text.begin(), text.end()});
}

// Turns raw file bytes back into a string, so a whole file can be compared with one literal, line
// endings included.
std::string textOf(const std::vector<unsigned char>& bytes) {
    return {bytes.begin(), bytes.end()};
}

// Adds nothing to the base fixture; it gives these tests a suite name of their own while they
// share main, forms and the file helpers.
class CsvListsTest : public MainWindowTest {};

TEST_F(CsvListsTest, TheToolsMenuOpensBothWindowsAfterPrinting) {
    main_window::frmLoto w(main, forms);
    QStringList captions;
    // Separators are kept, so an index into captions is also an index into actions().
    for (QAction* action : w.mnuAraclar->actions())
        captions << action->text();
    const qsizetype print = captions.indexOf(QStringLiteral("&Yazdır..."));
    // indexOf gives -1 for a missing caption, and print + 1 would then point at the first item of
    // the menu, so the test has to stop here.
    ASSERT_GE(print, 0);
    EXPECT_EQ(captions.mid(print + 1, 2),
              (QStringList{QStringLiteral("Dışa &Aktar..."), QStringLiteral("&İçe Aktar...")}));
    w.mnuAraclar->actions()[print + 1]->trigger();
    w.mnuAraclar->actions()[print + 2]->trigger();
    EXPECT_NE(forms.windows().find<CsvExportWindow>(), nullptr);
    EXPECT_NE(forms.windows().find<CsvImportWindow>(), nullptr);
}

TEST_F(CsvListsTest, ExportsTheChosenListToTheChosenFile) {
    // Record n of these files starts at n + 1: two records hold 2..7 and 3..8, which are the two
    // rows expected after the header.
    writeColumns("VELOKRAN.LST", 2);
    writeColumns("VELOKRAN.RND", 1);
    std::filesystem::create_directory(path("out"));
    CsvExportWindow w(forms);
    EXPECT_EQ(w.lblStatus->text(), "'VELOKRAN.LST' dosyasında 2 kolon var.");
    // The file goes into a subfolder, yet the status line names it by its last part alone,
    // 'liste.csv'.
    forms.choosePath(QString::fromStdString(path("out/liste.csv").string()));
    w.onExport();
    EXPECT_EQ(textOf(bytes("out/liste.csv")),
              "t1;t2;t3;t4;t5;t6\r\n2;3;4;5;6;7\r\n3;4;5;6;7;8\r\n");
    EXPECT_EQ(w.lblStatus->text(), "2 kolon 'liste.csv' dosyasına yazıldı.");

    w.optRandom->setChecked(true);
    // No path stands for a cancelled file dialog. The outcome is told in the status line and no
    // message box appears.
    forms.choosePath(std::nullopt);
    w.onExport();
    EXPECT_EQ(w.lblStatus->text(), "Dosya seçilmedi; hiçbir dosya yazılmadı.");
    EXPECT_TRUE(forms.fileDialogs.back().save);
    EXPECT_TRUE(forms.boxes.empty());

    // No list: told before any file is asked for.
    std::filesystem::remove(path("VELOKRAN.RND"));
    forms.answerOk();
    w.onExport();
    EXPECT_EQ(forms.lastBox().text,
              "'VELOKRAN.RND' dosyası bulunamadı ya da boş; dışa aktarılacak kolon yok.");
    // The two dialogs come from the two exports above. The third export stops at the missing list
    // and adds none, although the window was built while that list still existed.
    EXPECT_EQ(forms.fileDialogs.size(), 2u);
    forms.expectAllAnswered();
}

TEST_F(CsvListsTest, NamesADamagedListAndNeverWritesOverTheProgramsFiles) {
    writeColumns("VELOKRAN.RND", 3);
    auto rnd = bytes("VELOKRAN.RND");
    // A record takes 16 bytes, so 16 + 4 is byte 4 of the second one. The value 60 lies outside
    // 1..49, which makes the whole list unfit for export although records 1 and 3 are good.
    rnd[16 + 4] = 60; // record 2's first ball
    writeBytes(path("VELOKRAN.RND"), rnd);
    CsvExportWindow w(forms);
    w.optRandom->setChecked(true);
    forms.answerOk();
    w.onExport();
    EXPECT_TRUE(forms.fileDialogs.empty());
    EXPECT_EQ(forms.lastBox().text,
              "'VELOKRAN.RND' dosyası bozuk (2. kayıt bir kolon değil); dışa aktarılmadı.");
    EXPECT_FALSE(exists("kolonlar.csv"));

    writeColumns("VELOKRAN.LST", 2);
    const auto list = bytes("VELOKRAN.LST");
    w.optCombination->setChecked(true);
    // The target chosen here is the very list being exported. The export must end in the error box
    // and leave each byte of the list as it was.
    forms.choosePath(QStringLiteral("VELOKRAN.LST"));
    forms.answerOk();
    w.onExport();
    EXPECT_EQ(forms.lastBox().title, "! HATA !");
    EXPECT_EQ(bytes("VELOKRAN.LST"), list);

    // A folder by the chosen name is not written into.
    std::filesystem::create_directory(path("dir.csv"));
    forms.choosePath(QStringLiteral("dir.csv"));
    forms.answerOk();
    w.onExport();
    EXPECT_EQ(forms.lastBox().title, "! HATA !");
    EXPECT_TRUE(std::filesystem::is_directory(path("dir.csv")));
    // The working copy under the partial name must not stay behind when the export is refused.
    EXPECT_FALSE(exists(rt::partialName("dir.csv")));
    forms.expectAllAnswered();
}

TEST_F(CsvListsTest, AppendsTheGoodLinesAndReportsEveryRefusedOne) {
    writeColumns("VELOKRAN.LST", 1, 1);
    const auto list = bytes("VELOKRAN.LST");
    writeText(path("in.csv"),
              "t1;t2;t3;t4;t5;t6\r\n5;12;17;23;38;41\r\n1;2;3;4;5\r\n1;2;3;4;5;99\r\n");
    CsvImportWindow w(forms);
    w.optAppend->setChecked(true);
    forms.choosePath(QStringLiteral("in.csv"));
    forms.answerOk();
    w.onImport();
    EXPECT_EQ(forms.lastBox().text,
              "'in.csv' dosyasından 'VELOKRAN.LST' dosyasına 1 kolon eklendi; listede şimdi 2 "
              "kolon var (önceki liste 'VELOKRAN.OLD').\r\rAlınan kolon: 1\rAlınmayan satır: 2\r\r"
              "Alınmayan satırlar:\rSatır 3: 6 sayıdan az sayı var\r"
              "Satır 4: 1..49 dışında bir sayı var (99)");
    // The report field separates its lines with \n, while the message box above uses \r for the
    // same refusals.
    EXPECT_EQ(w.txtReport->toPlainText(),
              "Satır 3: 6 sayıdan az sayı var\nSatır 4: 1..49 dışında bir sayı var (99)\n");
    // The backup holds the list as it stood before the append, byte for byte.
    EXPECT_EQ(bytes("VELOKRAN.OLD"), list);
    const auto after = bytes("VELOKRAN.LST");
    // Two records of 16 bytes. The first 16 must equal the old list, since appending may not
    // rewrite what was there.
    ASSERT_EQ(after.size(), 32u);
    EXPECT_TRUE(std::equal(list.begin(), list.end(), after.begin()));
    EXPECT_EQ(w.lblStatus->text(), "'VELOKRAN.LST' dosyasında 2 kolon var.");
}

// Covers four ways to get no column: binary content, lines that are all refused, an empty file and
// a missing one. In each case both the list and the older backup must survive, so the backup may
// not be renewed before there is something to import.
TEST_F(CsvListsTest, AFileWithNoColumnsChangesNothing) {
    writeColumns("VELOKRAN.LST", 4);
    writeText(path("VELOKRAN.OLD"), "backup");
    const auto list = bytes("VELOKRAN.LST");
    writeBytes(path("bin.csv"), {0x10, 0, 0, 0, 1, 0, 2, 0, 3, 0});
    writeText(path("letters.csv"), "a;b;c;d;e;f\r\n1;2;3;4;5;5\r\n");
    writeText(path("empty.csv"), "");
    struct Case {
        const char* file;
        const char* text;
    };
    const Case cases[] = {
        {"bin.csv", "'bin.csv' okunamadı: Bu dosya bir metin dosyası değil.\rListe değişmedi."},
        {"letters.csv", "'letters.csv' dosyasında alınacak kolon yok; liste değişmedi.\r\r"
                        "Alınan kolon: 0\rAlınmayan satır: 2\r\rAlınmayan satırlar:\r"
                        "Satır 1: sayı olmayan bir alan var\r"
                        "Satır 2: aynı sayı iki kez var (5)"},
        {"empty.csv", "'empty.csv' dosyasında alınacak kolon yok; liste değişmedi.\r\r"
                      "Alınan kolon: 0\rAlınmayan satır: 0"},
        {"missing.csv", "'missing.csv' okunamadı: Dosya bulunamadı.\rListe değişmedi."},
    };
    // One window serves all the cases, so a failed import must also leave it ready for the next
    // one.
    CsvImportWindow w(forms);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        forms.choosePath(QString::fromUtf8(c.file));
        forms.answerOk();
        w.onImport();
        EXPECT_EQ(forms.lastBox().text.toStdString(), c.text);
        EXPECT_EQ(bytes("VELOKRAN.LST"), list);
        EXPECT_EQ(textOf(bytes("VELOKRAN.OLD")), "backup");
    }
    forms.choosePath(std::nullopt);
    w.onImport();
    EXPECT_EQ(w.lblStatus->text(), "Dosya seçilmedi; liste değişmedi.");
    forms.expectAllAnswered();
}

TEST_F(CsvListsTest, RefusesAListLongerThanTheListWindowsTake) {
    writeColumns("VELOKRAN.LST", 32767);
    const auto list = bytes("VELOKRAN.LST");
    // One column on top of 32767 makes 32768, one more than the limit named in the message. The
    // import is refused as a whole.
    writeText(path("in.csv"), "1 2 3 4 5 6\n");
    CsvImportWindow w(forms);
    w.optAppend->setChecked(true);
    forms.choosePath(QStringLiteral("in.csv"));
    forms.answerOk();
    w.onImport();
    EXPECT_EQ(forms.lastBox().text, "Liste 32.767 kolondan uzun olamaz (listede 32.767, dosyada 1 "
                                    "kolon); liste değişmedi.");
    EXPECT_EQ(bytes("VELOKRAN.LST"), list);
}

// Gives the sweep a list of one column, a CSV file of two and an appending import to run. Setup
// and run capture nothing and work on the forms they are handed, so no state passes between runs
// except through those forms.
TEST(CsvImportSweep, TheListIsNeverLeftHalfImported) {
    testing_support::Sweep sweep;
    sweep.setup = [](testing_support::ScriptedForms& forms) {
        auto file = core::ColumnFile::create(forms.disk(), core::kListFile);
        core::ColumnRecord r;
        // Balls is filled from index 1 to 6; index 0 is not a ball of the column.
        for (std::int16_t k = 1; k <= 6; ++k)
            r.Balls[static_cast<std::size_t>(k)] = k;
        file->write(1, r);
        // Closed before the import runs, so that the import is not working on a list still held
        // open here.
        file->close();
        writeText(forms.dir() / "in.csv", "7;8;9;10;11;12\n13;14;15;16;17;18\n");
    };
    sweep.run = [](testing_support::ScriptedForms& forms) {
        CsvImportWindow w(forms);
        w.optAppend->setChecked(true);
        forms.choosePath(QStringLiteral("in.csv"));
        w.onImport();
    };
    sweep.guarded = {"VELOKRAN.LST", "VELOKRAN.OLD", "VELOKRAN.TMP"};
    // An empty result fails the test, so a sweep that came back with nothing cannot pass for a
    // success.
    EXPECT_FALSE(testing_support::runSweep(sweep).empty());
}

} // namespace
