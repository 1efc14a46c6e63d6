/*
 * Drives the system window on the 6 of 49 game from its filters to the files it writes. Each test
 * puts a bag and banko into the shared core::Main, presents a window over it, waits for the count,
 * then runs a command and checks the message, the list and its backup. The selection and the files
 * a test starts from are set up before its window is built. Message boxes are answered from a
 * queue, so an answer must be given before the step that raises the box. Commands that reach a
 * write go through a helper that waits for it; refused ones are called directly.
 */
#include "space/ui/SystemWindow.h"

#include "draws/PastDraws.h"
#include "space/ui/SumHistogram.h"

#include "ColumnFiles.h"
#include "SystemWindowWaits.h"

#include "FailingFiles.h"
#include "ScriptedForms.h"
#include "TempDir.h"
#include "Unprivileged.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace testing_support;
using space_ui::SystemWindow;

class SystemWindowTest : public ::testing::Test {
protected:
    ScriptedForms forms;
    core::Main main;

    // Ten balls chosen, two of them banko: 70 columns.
    void smallSelection() {
        // Four of these eight join the two banko in each column, C(8, 4) = 70.
        const std::int16_t bag[] = {4, 8, 15, 16, 23, 30, 41, 47};
        const std::int16_t banko[] = {7, 42};
        main.setBag(bag);
        main.setBanko(banko);
    }
    static void write(SystemWindow& w, const std::function<void()>& command) {
        writeWith(w, command);
    }
    // The past draws of the archive, as the program hands them to the window.
    space::PastDrawsSource archive() {
        // The archive is read when the window calls this, not when the test hands it over, so it
        // sees the files as they are at that moment.
        return [this] { return draws::pastDraws(forms.files(), space::kSayisalLoto); };
    }
    // Reads the file anew on each call, so a result kept from before a command still shows the old
    // list.
    std::vector<core::ColumnRecord> list() {
        return testing_support::readColumns(forms.files(), core::kListFile);
    }
};

TEST_F(SystemWindowTest, CountsWhatTheSelectionAndEachFilterLeave) {
    {
        // With nothing chosen the window counts the whole game, C(49, 6) columns at 10 TL each.
        SystemWindow w(main, forms);
        forms.windows().present(&w);
        EXPECT_EQ(countOf(w), 13'983'816u);
        EXPECT_EQ(w.lblCount->text(), "Kalan kolon: 13.983.816");
        EXPECT_EQ(w.lblCost->text(), "Tutar: 139.838.160,00 TL");
    }
    smallSelection();
    SystemWindow w(main, forms);
    forms.windows().present(&w);
    EXPECT_EQ(countOf(w), 70u);
    EXPECT_EQ(w.lblSelection->text(), "Torba: 4 8 15 16 23 30 41 47    Banko: 7 42");

    struct Step {
        const char* what;
        std::function<void()> set;
        std::optional<space::Rank> count;
    };
    // Each step works on what the earlier ones left. After the two unwanted balls six remain in
    // the bag; six of the 14 columns hold both 15 and 16, so forbidding that pair leaves 8. The
    // wanted pair 15-23 then allows two of 30, 41 and 47, which makes 3.
    const Step steps[] = {
        {"unwanted 4", [&] { w.txtUnwanted->setText("4"); }, 35},        // C(7, 4)
        {"and 8", [&] { w.txtUnwanted->setText("4,8"); }, 15},           // C(6, 4)
        {"wanted 15 or 16", [&] { w.txtWanted->setText("15,16"); }, 14}, // 15 - C(4, 4)
        {"the unwanted pair 15-16", [&] { w.txtUnwantedPair->setText("15-16"); }, 8},
        {"a wanted pair", [&] { w.txtWantedPairs->setText("15-23"); }, 3},
        {"a filter that does not read", [&] { w.txtWantedPairs->setText("abc"); }, std::nullopt},
        {"read again", [&] { w.txtWantedPairs->clear(); }, 8},
        {"a backward sum",
         [&] {
             // A lowest sum above the highest one is reported as a problem and not counted as zero
             // columns.
             w.spnSumMin->setValue(200);
             w.spnSumMax->setValue(100);
         },
         std::nullopt},
        {"the sum restored",
         [&] {
             // 21 is 1 + 2 + 3 + 4 + 5 + 6 and 279 is 44 + 45 + 46 + 47 + 48 + 49, so this range
             // excludes nothing.
             w.spnSumMin->setValue(21);
             w.spnSumMax->setValue(279);
         },
         8},
    };
    for (const Step& s : steps) {
        s.set();
        EXPECT_EQ(countOf(w), s.count) << s.what;
        // A problem text and a count exclude each other, and writing is possible only with a
        // count.
        EXPECT_EQ(w.lblProblem->text().isEmpty(), s.count.has_value()) << s.what;
        EXPECT_EQ(w.cmdWriteAll->isEnabled(), s.count.has_value()) << s.what;
    }
    EXPECT_EQ(w.lblProblem->text(), ""); // the last step read well
    w.txtWanted->setText("xyz");
    // Called just for its wait; the labels are what is checked next.
    countOf(w);
    EXPECT_EQ(w.lblProblem->text(), "İstenen sayılar okunamadı: \"xyz\"");
    EXPECT_EQ(w.lblCount->text(), "Kalan kolon: —");
}

TEST_F(SystemWindowTest, ABagThatCannotGiveSixBallsIsRefused) {
    const std::int16_t bag[] = {1, 2, 3};
    main.setBag(bag);
    SystemWindow w(main, forms);
    // Queued before the window is presented, because the message comes up while it opens.
    forms.answerOk();
    forms.windows().present(&w);
    EXPECT_EQ(forms.lastBox().text, "En az 6 top seçmiş olmanız gerekiyor!");
    EXPECT_EQ(forms.lastBox().title, " ! Eksik top seçimi !");
    EXPECT_EQ(forms.beeps, 1);
    // The window closes itself after the message, as there is nothing it could count.
    EXPECT_TRUE(w.unloaded());
}

TEST_F(SystemWindowTest, PastDrawsAndTheColumnFilesNarrowTheCount) {
    smallSelection();
    {
        // This window opens before the archive exists; a second one is made after the file is
        // written.
        SystemWindow w(main, forms, archive());
        forms.windows().present(&w);
        EXPECT_FALSE(w.chkDraws->isEnabled());
        EXPECT_EQ(w.lblDraws->text(), "Çekiliş arşivi yok (VELOKRAN.CKL)");
    }
    // The archive lists the newest draw first, so a draw count of 1 takes the one with 4 and 8.
    writeBytes(forms.dir() / "VELOKRAN.CKL", [] {
        const std::string csv = "no;tarih;t1;t2;t3;t4;t5;t6\n2;2026-12-12;7;42;4;8;1;2\n"
                                "1;2026-12-05;7;42;15;16;23;30\n";
        return std::vector<unsigned char>(csv.begin(), csv.end());
    }());
    writeColumns(forms.files(), core::kRandomFile, {column({4, 7, 8, 15, 16, 42}, 0)});
    SystemWindow w(main, forms, archive());
    forms.windows().present(&w);
    ASSERT_TRUE(w.chkDraws->isEnabled());
    w.spnDrawCount->setValue(1);
    w.spnShared->setValue(4);
    w.chkDraws->setChecked(true);
    // The newest draw holds 7, 42, 4 and 8: the columns with both 4 and 8 go, C(6, 2) of them.
    EXPECT_EQ(countOf(w), 55u);
    w.chkNotInSaved->setChecked(true);
    // The saved column holds 7, 42, 4 and 8, so the draw filter had taken it off and it must not
    // be subtracted twice.
    EXPECT_EQ(countOf(w), 55u); // that saved column shares four with the draw already
    w.chkDraws->setChecked(false);
    // Without the draw filter the saved column is the only one missing, 70 - 1.
    EXPECT_EQ(countOf(w), 69u);

    // A damaged list is named and not used.
    writeColumns(forms.files(), core::kListFile,
                 {column({1, 2, 3, 4, 5, 6}, 1), column({1, 2, 3, 4, 5, 77}, 2)});
    forms.answerOk();
    // The list is read as soon as the box is ticked, so the message comes up inside this call. The
    // 77 in its second record is no number of this game.
    w.chkNotInList->setChecked(true);
    EXPECT_EQ(forms.lastBox().text,
              "VELOKRAN.LST bozuk: 2. kayıt bir kolon değil. Bu dosya kullanılmayacak.");
    EXPECT_EQ(forms.lastBox().title, "! HATA !");
    // The box unticks itself, so the count goes on without the damaged list instead of stopping.
    EXPECT_FALSE(w.chkNotInList->isChecked());
    EXPECT_EQ(countOf(w), 69u);
}

TEST_F(SystemWindowTest, WritesEveryColumnLeftAsTheListAfterTheReplaceQuestion) {
    smallSelection();
    writeColumns(forms.files(), core::kListFile, numberedColumns(5));
    const auto old = readBytes(forms.dir() / "VELOKRAN.LST");
    SystemWindow w(main, forms);
    forms.windows().present(&w);
    ASSERT_EQ(countOf(w), 70u);

    // Declining must leave the old list byte for byte as it was.
    forms.answerNo();
    w.onWriteAll();
    EXPECT_EQ(forms.lastBox().text,
              "Mevcut kombinasyon listesini yenisi ile değiştirmek istiyormusunuz?");
    EXPECT_EQ(readBytes(forms.dir() / "VELOKRAN.LST"), old);

    testing_support::FailingFiles smallDisk(forms.disk());
    // The backup of five records takes 80 bytes and the new list 70 * 16 = 1,120, so 1,200 are
    // needed and 1,000 are too few.
    smallDisk.reportFreeSpace(1000);
    forms.setFiles(smallDisk);
    forms.answerYes();
    forms.answerOk();
    w.onWriteAll();
    EXPECT_EQ(forms.lastBox().text,
              "Diskte yeterli yer yok: 1,2 KB gerekiyor, 1,0 KB boş. VELOKRAN.LST değiştirilmedi.");
    EXPECT_EQ(readBytes(forms.dir() / "VELOKRAN.LST"), old);

    forms.setFiles(forms.disk());
    forms.answerYes();
    forms.answerOk();
    write(w, [&] { w.onWriteAll(); });
    EXPECT_EQ(forms.lastBox().text, " 70 kolon 'VELOKRAN.LST' dosyasına kayıtlandı.");
    const auto written = list();
    ASSERT_EQ(written.size(), 70u);
    // Mark numbers the records from 1, so the last of the 70 carries 70.
    EXPECT_EQ(written.front(), column({4, 7, 8, 15, 16, 42}, 1));
    EXPECT_EQ(written.back(), column({7, 23, 30, 41, 42, 47}, 70));
    for (std::size_t i = 1; i < written.size(); ++i)
        EXPECT_LT(written[i - 1].Balls, written[i].Balls) << "ascending, each once";
    // The backup holds the list from before the write, not the result of the two attempts that
    // wrote nothing.
    EXPECT_EQ(readBytes(forms.dir() / "VELOKRAN.OLD"), old);
    forms.expectAllAnswered();
}

TEST_F(SystemWindowTest, ALargeResultAsksFirstNamingItsCountAndSize) {
    SystemWindow w(main, forms);
    forms.windows().present(&w);
    ASSERT_EQ(countOf(w), 13'983'816u);
    // A list above 32,767 columns is a question here and not a refusal. At 16 bytes a record the
    // size is 223,741,056 bytes, or 213,4 MB.
    forms.answerNo();
    w.onWriteAll();
    EXPECT_EQ(forms.lastBox().text, "13.983.816 kolon yazılacak (213,4 MB). Liste 32.767 kolondan "
                                    "uzun olacak; devam edilsin mi?");
    EXPECT_FALSE(forms.files().exists(core::kListFile));
}

TEST_F(SystemWindowTest, RandomPicksAreDistinctAndAppendedOnesAreNewToTheList) {
    smallSelection();
    SystemWindow w(main, forms);
    forms.windows().present(&w);
    ASSERT_EQ(countOf(w), 70u);

    // One more than there are columns cannot be picked without a repeat, so it is refused before a
    // write begins.
    w.spnRandomCount->setValue(71);
    forms.answerOk();
    w.onRandom();
    EXPECT_EQ(forms.lastBox().text, "En çok 70 kolon seçebilirsiniz!");

    pickThirtyThenAddForty(w, forms, "VELOKRAN.LST", [&] { return list().size(); });
    const auto all = list();
    ASSERT_EQ(all.size(), 70u);
    // Only the balls are compared, as Mark differs in each record and would make repeats look
    // distinct.
    std::set<std::array<std::int16_t, 7>> distinct;
    for (std::size_t i = 0; i < all.size(); ++i) {
        // The appended records carry on the numbering of the first thirty, without a gap or a
        // fresh start at 1.
        EXPECT_EQ(all[i].Mark, static_cast<std::int32_t>(i + 1));
        distinct.insert(all[i].Balls);
    }
    EXPECT_EQ(distinct.size(), 70u);
    forms.expectAllAnswered();
}

TEST_F(SystemWindowTest, AppendsOnlyTheColumnsNotInTheListAndRemovesRepeats) {
    smallSelection();
    // The first and third records are the same column and the second lies outside the selection,
    // so the append has just one of the 70 to leave out.
    writeColumns(forms.files(), core::kListFile,
                 {column({4, 7, 8, 15, 16, 42}, 1), column({1, 2, 3, 4, 5, 6}, 2),
                  column({4, 7, 8, 15, 16, 42}, 3)});
    SystemWindow w(main, forms);
    forms.windows().present(&w);
    ASSERT_EQ(countOf(w), 70u);

    forms.answerOk();
    write(w, [&] { w.onAppend(); });
    EXPECT_EQ(forms.lastBox().text, " 69 kolon 'VELOKRAN.LST' dosyasına eklendi.");
    // The three old records stay, repeat included: 3 + 69 = 72.
    EXPECT_EQ(list().size(), 72u);

    forms.answerOk();
    w.onAppend();
    EXPECT_EQ(forms.lastBox().text,
              "Eklenecek kolon yok: kalan kolonların hepsi VELOKRAN.LST listesinde.");

    forms.answerOk();
    write(w, [&] { w.onRepeats(); });
    EXPECT_EQ(forms.lastBox().text,
              " 1 tekrar eden kolon silindi; 71 kolon kaldı. Eski liste VELOKRAN.OLD dosyasında.");
    EXPECT_EQ(list().size(), 71u);
    // The third record was the repeat. With it gone the first appended one moves up to its place
    // and still carries its number 4.
    EXPECT_EQ(list()[2].Mark, 4); // the records kept stay as they were

    forms.answerOk();
    w.onRepeats();
    EXPECT_EQ(forms.lastBox().text, "VELOKRAN.LST listesinde tekrar eden kolon yok.");

    // A list that ends in a torn record is named as such and nothing is appended after it.
    auto torn = readBytes(forms.dir() / "VELOKRAN.LST");
    // 71 records are 1,136 bytes; without the last five the length is no longer a multiple of 16.
    torn.resize(torn.size() - 5);
    writeBytes(forms.dir() / "VELOKRAN.LST", torn);
    forms.answerOk();
    w.onAppend();
    EXPECT_EQ(forms.lastBox().text, "'VELOKRAN.LST' dosyası bozuk: uzunluğu tam kayıtlardan "
                                    "oluşmuyor. Liste değiştirilmedi.");
    EXPECT_EQ(readBytes(forms.dir() / "VELOKRAN.LST"), torn);
    forms.expectAllAnswered();
}

TEST_F(SystemWindowTest, AReadOnlyListAndPriceAreReadAndEachWriteSaysItCannotWrite) {
    support::ObeyFilePermissions asUser;
    // Root is not held back by permission bits on POSIX systems, so without this the writes below
    // could succeed.
    ASSERT_TRUE(asUser.active());
    smallSelection();
    writeColumns(forms.files(), core::kListFile,
                 {column({4, 7, 8, 15, 16, 42}, 1), column({4, 7, 8, 15, 16, 42}, 2)});
    writeBytes(forms.dir() / "VELOKRAN.FYT", {'1', '2', '.', '5', '0'});
    namespace fs = std::filesystem;
    for (const char* name : {"VELOKRAN.LST", "VELOKRAN.FYT"})
        fs::permissions(forms.dir() / name, fs::perms::owner_read);
    // A folder without write permission takes no new or renamed file either, so neither a backup
    // nor a replacement can be made.
    fs::permissions(forms.dir(), fs::perms::owner_read | fs::perms::owner_exec);
    const auto before = readBytes(forms.dir() / "VELOKRAN.LST");
    {
        SystemWindow w(main, forms);
        forms.windows().present(&w);
        EXPECT_EQ(w.spnPrice->value(), 12.5);
        // No answer is queued here, since a filter that only reads the list has nothing to
        // complain about.
        w.chkNotInList->setChecked(true); // only reads: no box
        EXPECT_TRUE(w.chkNotInList->isChecked());
        // Both records are the same column, so one is taken off the 70.
        EXPECT_EQ(countOf(w), 69u);

        for (const auto& command :
             std::vector<std::function<void()>>{[&] { w.onAppend(); }, [&] { w.onRepeats(); }}) {
            forms.answerOk();
            write(w, command);
            // The list the user marked read-only is named as such.
            EXPECT_EQ(forms.lastBox().text,
                      "'VELOKRAN.LST' salt okunur bir dosya; program onu değiştirmez.\r"
                      "Hiçbir dosya değiştirilmedi.");
            EXPECT_EQ(forms.lastBox().title, "! HATA !");
        }

        // The price is kept for the window, and its failed save told once with its reason.
        forms.answerOk();
        // The file still says 12.50 after this, while the window goes on with the new price.
        w.spnPrice->setValue(15.0);
        EXPECT_TRUE(forms.lastBox().text.startsWith(
            "Kolon fiyatı 'VELOKRAN.FYT' dosyasına kaydedilemedi:\r'VELOKRAN.FYT' salt okunur"))
            << forms.lastBox().text.toStdString();
        EXPECT_EQ(forms.lastBox().title, "! HATA !");
        // The second failed save raises no box, so no answer is queued for it. The cost follows
        // the field all the same: 69 * 16 = 1,104.
        w.spnPrice->setValue(16.0);
        EXPECT_EQ(w.lblCost->text(), "Tutar: 1.104,00 TL");
    }
    // Write permission comes back once the window is gone, so the files can be checked and the
    // folder cleared away afterwards.
    fs::permissions(forms.dir(), fs::perms::owner_all);
    EXPECT_EQ(readBytes(forms.dir() / "VELOKRAN.LST"), before);
    EXPECT_EQ(readBytes(forms.dir() / "VELOKRAN.FYT"),
              (std::vector<unsigned char>{'1', '2', '.', '5', '0'}));
    // A refused command must not leave a backup behind.
    EXPECT_FALSE(fs::exists(forms.dir() / "VELOKRAN.OLD"));
    fs::permissions(forms.dir() / "VELOKRAN.LST", fs::perms::owner_all);
    fs::permissions(forms.dir() / "VELOKRAN.FYT", fs::perms::owner_all);
    forms.expectAllAnswered();
}

TEST_F(SystemWindowTest, APriceFileThatIsALinkIsNotWrittenThroughAndIsNamed) {
    TempDir outside;
    writeBytes(outside.path() / "victim", {1, 2, 3});
    // The link leads to a file outside the program's folder, which a plain write to the name would
    // overwrite.
    std::filesystem::create_symlink(outside.path() / "victim", forms.dir() / "VELOKRAN.FYT");
    SystemWindow w(main, forms);
    forms.windows().present(&w);
    forms.answerOk();
    w.spnPrice->setValue(7.5);
    EXPECT_EQ(forms.lastBox().text,
              QStringLiteral("Kolon fiyatı 'VELOKRAN.FYT' dosyasına kaydedilemedi:\r") +
                  QString::fromStdString(rt::notPlainFileText("VELOKRAN.FYT")) +
                  QStringLiteral("\rFiyat bu pencerede geçerli; program yeniden açıldığında son "
                                 "kaydedilen fiyat gelir."));
    EXPECT_EQ(readBytes(outside.path() / "victim"), (std::vector<unsigned char>{1, 2, 3}));

    // Once the name is free again the price is saved.
    std::filesystem::remove(forms.dir() / "VELOKRAN.FYT");
    // Removing the name took away the link and not its target, so this save creates an ordinary
    // file.
    w.spnPrice->setValue(8.0);
    EXPECT_EQ(readBytes(forms.dir() / "VELOKRAN.FYT"),
              (std::vector<unsigned char>{'8', '.', '0', '0'}));
    forms.expectAllAnswered();
}

// An append needs room for the backup and for the new list, which holds the old records too.
TEST_F(SystemWindowTest, AnAppendCountsTheBackupAndTheOldRecordsItCopies) {
    smallSelection();
    writeColumns(forms.files(), core::kListFile, numberedColumns(3));
    const auto old = readBytes(forms.dir() / "VELOKRAN.LST");
    SystemWindow w(main, forms);
    forms.windows().present(&w);
    ASSERT_EQ(countOf(w), 70u);
    // 48 bytes backed up, 48 copied and 70 * 16 added: 1,216 bytes, more than the 1,190 free.
    testing_support::FailingFiles smallDisk(forms.disk());
    // Leaving out either 48 would give 1,168 bytes and let the append through, so 1,190 catches a
    // missing backup as well as missing old records. Both figures round to 1,2 KB in the message.
    smallDisk.reportFreeSpace(1190);
    forms.setFiles(smallDisk);
    // One answer is enough, because an append asks no replace question.
    forms.answerOk();
    w.onAppend();
    EXPECT_EQ(forms.lastBox().text,
              "Diskte yeterli yer yok: 1,2 KB gerekiyor, 1,2 KB boş. VELOKRAN.LST değiştirilmedi.");
    EXPECT_EQ(readBytes(forms.dir() / "VELOKRAN.LST"), old);
    forms.setFiles(forms.disk());
    forms.expectAllAnswered();
}

} // namespace
