// "Kuponlarım" driven through its handlers with the scripted desktop: a ticket recorded from the
// list, checked when the draws window adds its draw, priced and balanced; and the window's answers
// to bad input and an unfit ledger.
#include "ledger/ui/LedgerWindow.h"

#include "draws/ui/DrawsWindow.h"
#include "ledger/ui/RowsModel.h"

#include "../draws/DrawsFixture.h"
#include "ColumnFiles.h"
#include "ScriptedForms.h"

#include <gtest/gtest.h>

namespace {

using namespace testing_support;
using draws_testing::readText;
using draws_testing::writeText;

// Ends at draw 2, so the next draw, by hand or from a file, becomes number 3.
const char* kArchive = "no;tarih;t1;t2;t3;t4;t5;t6\n1;2026-12-04;1;2;3;4;5;6\n"
                       "2;2026-12-11;3;14;22;31;40;45\n";

QString cell(ledger::RowsModel* model, int row, int column) {
    return model->text(row, column);
}

// Records the list as a ticket for draws 3 and 4.
void recordTicket(ScriptedForms& forms) {
    // The files must be in place before Form_Load, as the window takes the archive, the price and
    // the list from them.
    writeText(forms.dir() / "VELOKRAN.CKL", kArchive);
    // The price of a column for one draw: 3 columns × 2 draws × 12.50 gives the 75,00 TL told
    // below.
    writeText(forms.dir() / "VELOKRAN.FYT", "12.50");
    writeColumns(forms.files(), "VELOKRAN.LST",
                 {column({1, 2, 3, 4, 5, 6}), column({10, 11, 12, 13, 14, 15}),
                  column({1, 2, 3, 20, 21, 22})});
    {
        // The block ends the window's life, so the windows opened afterwards start from what the
        // file holds.
        ledger::LedgerWindow w(forms);
        w.Form_Load();
        w.txtName->setText(QStringLiteral("Liste kuponu"));
        w.cboSource->setCurrentIndex(1); // the list
        w.spnDraws->setValue(2);
        // The first draw offered is the one after the archive's last, 2 + 1, without being typed.
        EXPECT_EQ(w.spnFirst->value(), 3);
        // Answers are queued before the action that shows the box.
        forms.answerOk();
        w.onAddTicket();
        EXPECT_EQ(forms.lastBox().text,
                  QStringLiteral("'Liste kuponu' kaydedildi: 3 kolon, 75,00 TL.\rKuponun 2 "
                                 "çekilişi henüz arşivde yok; geldiklerinde kendiliğinden kontrol "
                                 "edilir."));
        ASSERT_EQ(w.ticketsModel()->rowCount(), 1);
        EXPECT_EQ(cell(w.ticketsModel(), 0, 2), QStringLiteral("3-4"));
        EXPECT_EQ(cell(w.ticketsModel(), 0, 5), QStringLiteral("kontrol edilmedi"));
        EXPECT_EQ(cell(w.ticketsModel(), 0, 7), QStringLiteral("VELOKRAN.LST"));
    }
}

// The draws window handing its new draws, and the prizes read with them, to the ledger.
void checkLedgerAfter(ScriptedForms& forms, draws::DrawsWindow& d) {
    // The callback keeps a reference to forms, so forms must outlive the window. The text it
    // returns is what the draws window shows to the user.
    d.setAfterDrawsAdded([&forms](const std::vector<draws::Draw>& added,
                                  const std::vector<draws::DrawPrizes>& prizes) {
        return QString::fromStdString(
            ledger::checkAfterDraws(forms.dir() / "VELOKRAN.DB", added, prizes));
    });
}

// Records the ticket, then adds draw 3 by hand in the draws window.
void recordAndDraw(ScriptedForms& forms) {
    recordTicket(forms);
    draws::DrawsWindow d(forms);
    // Has to be set before onAdd, which is where the callback is run.
    checkLedgerAfter(forms, d);
    d.Form_Load();
    // Shares 1 to 4 with the first column, 1 to 3 with the third and nothing with the second. The
    // later tests count on these classes.
    const int balls[] = {1, 2, 3, 4, 30, 31};
    for (std::size_t i = 0; i < 6; ++i)
        d.spnBall[i]->setValue(balls[i]);
    forms.answerOk();
    forms.answerNo(); // the window then offers to check the list against the draw
    d.onAdd();
    // Guards the index below: the size is unsigned, and size - 2 would wrap round with fewer than
    // two boxes.
    ASSERT_GE(forms.boxes.size(), 2U);
    // The ledger's message is the last box but one, since the question about the list comes after
    // it.
    EXPECT_EQ(forms.boxes[forms.boxes.size() - 2].text,
              QStringLiteral("Kuponlarım: 1 kupon kontrol edildi, 1 kupon kazandı."));
}

TEST(LedgerWindow, ATicketFromTheListIsCheckedWhenItsDrawComesAndPricedAndBalanced) {
    ScriptedForms forms;
    recordAndDraw(forms);

    // A new window, so that what it shows has been read back from the ledger and not kept from the
    // recording.
    ledger::LedgerWindow w(forms);
    w.Form_Load();
    EXPECT_EQ(w.lblLatest->text(), QStringLiteral("Son çekiliş (3): 1 kupon, 1 kazanan."));
    ASSERT_EQ(w.latestModel()->rowCount(), 1);
    // Classes and columns are listed from the best down; the column with no ball shared is left
    // out of both.
    EXPECT_EQ(cell(w.latestModel(), 0, 1), QStringLiteral("4 bilen: 1, 3 bilen: 1"));
    EXPECT_EQ(cell(w.latestModel(), 0, 2), QStringLiteral("1. (4), 3. (3)"));
    EXPECT_EQ(cell(w.latestModel(), 0, 3), QStringLiteral("ikramiye girilmedi"));

    // A prize that is no amount is refused, and nothing of the others is stored.
    w.spnPrizeDraw->setValue(3);
    // The prize boxes run downwards by class: index 2 is four balls, index 3 is three.
    w.txtPrize[2]->setText(QStringLiteral("1.250,75"));
    w.txtPrize[3]->setText(QStringLiteral("kırk beş"));
    forms.answerOk();
    w.onSavePrizes();
    EXPECT_EQ(forms.lastBox().text, QStringLiteral("3 bilen ikramiyesi 'kırk beş' bir para tutarı "
                                                   "değil (örnek: 1.234,50).\rİkramiyeler "
                                                   "kaydedilmedi."));
    // The four-ball prize was a good amount, yet it must not be stored while another box is wrong.
    EXPECT_TRUE(w.ledger()->prizes("6/49", 3).empty());
    w.txtPrize[3]->setText(QStringLiteral("45"));
    forms.answerOk();
    w.onSavePrizes();
    // One column with four balls and one with three: 1.250,75 + 45,00 = 1.295,75. Saving refreshes
    // both lists without loading the window again.
    EXPECT_EQ(cell(w.latestModel(), 0, 3), QStringLiteral("1.295,75 TL"));
    EXPECT_EQ(cell(w.ticketsModel(), 0, 5), QStringLiteral("1.295,75 TL"));

    // Spent on the day recorded (the scripted clock's 18.12.2026), won on draw 3's day.
    w.cboPeriod->setCurrentIndex(2);
    // One year and the total row under it.
    ASSERT_EQ(w.balanceModel()->rowCount(), 2);
    EXPECT_EQ(cell(w.balanceModel(), 0, 0), QStringLiteral("2026"));
    EXPECT_EQ(cell(w.balanceModel(), 0, 1), QStringLiteral("75,00 TL"));
    EXPECT_EQ(cell(w.balanceModel(), 0, 2), QStringLiteral("1.295,75 TL"));
    // The total's difference: 1.295,75 - 75,00.
    EXPECT_EQ(cell(w.balanceModel(), 1, 3), QStringLiteral("1.220,75 TL"));

    // The ticket's column found, and the search in the archive.
    w.txtSearch->setText(QStringLiteral("20 21 22 1 2 3"));
    w.onSearchTickets();
    ASSERT_EQ(w.searchModel()->rowCount(), 1);
    EXPECT_EQ(cell(w.searchModel(), 0, 2), QStringLiteral("3"));
    // Draws 1 and 3 hold both balls, draw 2 has 3 without 4. The newest comes first.
    w.txtSearch->setText(QStringLiteral("3 4"));
    w.onSearchHolding();
    ASSERT_EQ(w.searchModel()->rowCount(), 2);
    EXPECT_EQ(cell(w.searchModel(), 0, 0), QStringLiteral("3"));

    forms.choosePath(QStringLiteral("defter.csv"));
    w.onExport();
    // Draw 3's row: one column with no ball shared, one with three, one with four, then the
    // winners as position:shared and the sum with a decimal point.
    EXPECT_NE(readText(forms.dir() / "defter.csv").find(";3;1,0,0,1,1,0,0;1:4,3:3;1295.75\r\n"),
              std::string::npos);
    forms.choosePath(QStringLiteral("yedek.db"));
    forms.answerOk();
    w.onBackup();
    EXPECT_TRUE(std::filesystem::exists(forms.dir() / "yedek.db"));
    forms.expectAllAnswered();
}

TEST(LedgerWindow, RefusesTypedColumnsThatAreNoColumnsAndACostThatIsNoAmount) {
    ScriptedForms forms;
    ledger::LedgerWindow w(forms);
    w.Form_Load();
    w.txtName->setText(QStringLiteral("Elle"));
    w.cboSource->setCurrentIndex(3);
    w.txtColumns->setPlainText(QStringLiteral("1 2 3 4 5 6\n7 8 9 10 11 50\n"));
    forms.answerOk();
    w.onAddTicket();
    EXPECT_TRUE(forms.lastBox().text.startsWith(
        QStringLiteral("elle yazılan içinde kolon olmayan 1 satır ya da kayıt var (ilki 2:")))
        << forms.lastBox().text.toStdString();
    // The columns are put right first, so that the cost is the one thing left to refuse.
    w.txtColumns->setPlainText(QStringLiteral("1 2 3 4 5 6\n"));
    w.txtCost->setText(QStringLiteral("on lira"));
    forms.answerOk();
    w.onAddTicket();
    EXPECT_EQ(forms.lastBox().text,
              QStringLiteral("Bedel 'on lira' bir para tutarı değil (örnek: 120,00)."));
    // Two refusals, and no ticket from either.
    EXPECT_EQ(w.ticketsModel()->rowCount(), 0);
    forms.expectAllAnswered();
}

TEST(LedgerWindow, ADamagedLedgerIsToldAndNothingChangesIt) {
    ScriptedForms forms;
    writeText(forms.dir() / "VELOKRAN.DB", std::string(3000, 'x'));
    ledger::LedgerWindow w(forms);
    // Queued before Form_Load because the ledger is opened, and its trouble told, while the window
    // loads.
    forms.answerOk();
    w.Form_Load();
    EXPECT_TRUE(forms.lastBox().text.contains(QStringLiteral("bozuk ya da bir veritabanı değil")));
    // The buttons that write are off, so the user cannot start a change that has no ledger to go
    // to.
    EXPECT_FALSE(w.cmdAdd->isEnabled());
    EXPECT_FALSE(w.cmdPrizes->isEnabled());
    // Compared byte for byte: the damaged file may be all the user has to recover from.
    EXPECT_EQ(readText(forms.dir() / "VELOKRAN.DB"), std::string(3000, 'x'));
    forms.expectAllAnswered();
}

TEST(LedgerWindow, ChecksEveryTicketAgainstTheWholeArchiveOnRequest) {
    ScriptedForms forms;
    writeText(forms.dir() / "VELOKRAN.CKL", kArchive);
    {
        // Recorded without the archive: nothing checked yet.
        auto book = std::move(ledger::Ledger::open(forms.dir() / "VELOKRAN.DB").ledger);
        ledger::Ticket t;
        t.name = "Eski kupon";
        t.firstDraw = 1;
        t.drawCount = 2;
        // Shares 3, 14, 22 and 31 with draw 2 but just ball 3 with draw 1, which gives two results
        // and one winner.
        t.columns = {draws_testing::mask({3, 14, 22, 31, 7, 8})};
        book->addTicket(t);
    }
    ledger::LedgerWindow w(forms);
    w.Form_Load();
    // Loading alone checks nothing, even with both draws in the archive; it takes onCheckAll.
    EXPECT_EQ(cell(w.ticketsModel(), 0, 5), QStringLiteral("kontrol edilmedi"));
    forms.answerOk();
    w.onCheckAll();
    EXPECT_EQ(forms.lastBox().text,
              QStringLiteral("2 çekiliş kontrol edildi: 2 kupon sonucu, 1 kazanan."));
    EXPECT_EQ(w.lblLatest->text(), QStringLiteral("Son çekiliş (2): 1 kupon, 1 kazanan."));
    EXPECT_EQ(cell(w.latestModel(), 0, 1), QStringLiteral("4 bilen: 1"));
    forms.expectAllAnswered();
}

TEST(LedgerWindow, TheDrawsWindowHandsOnlyTheImportedNewDrawsToTheCheck) {
    ScriptedForms forms;
    writeText(forms.dir() / "VELOKRAN.CKL", kArchive);
    // The first line repeats the archive's draw 2 and the second is new. The lines carry no
    // number, so the new draw gets the next one, 3.
    writeText(forms.dir() / "yeni.txt", "2026-12-11;3;14;22;31;40;45\n2026-12-18;7;8;9;10;11;12\n");
    std::vector<int> handed;
    draws::DrawsWindow d(forms);
    // Stands in for the ledger: notes the numbers handed over and returns a fixed text to be
    // shown.
    d.setAfterDrawsAdded(
        [&](const std::vector<draws::Draw>& added, const std::vector<draws::DrawPrizes>&) {
            for (const draws::Draw& draw : added)
                handed.push_back(draw.number);
            return QStringLiteral("Kuponlarım: bir kupon kazandı.");
        });
    d.Form_Load();
    forms.choosePath(QStringLiteral("yeni.txt"));
    forms.answerOk(); // the import's summary
    forms.answerOk(); // what the check found
    d.onImport();
    // Draw 2 was in the file too, but it is not new and must not be handed on.
    EXPECT_EQ(handed, std::vector<int>{3});
    EXPECT_EQ(forms.lastBox().text, QStringLiteral("Kuponlarım: bir kupon kazandı."));
    forms.expectAllAnswered();
}

// The draw comes in first without its prizes, then the same file again with them filled in.
TEST(LedgerWindow, PrizesImportedWithTheDrawGiveTheTicketItsWinnings) {
    ScriptedForms forms;
    recordTicket(forms);
    const std::string heading = "no;tarih;t1;t2;t3;t4;t5;t6;6 bilen;5 bilen;4 bilen;3 bilen\n";
    // Each import uses a draws window of its own, so the second one loads the archive as the first
    // left it, with draw 3 already in it.
    const auto import = [&](const std::string& line, const QString& told) {
        writeText(forms.dir() / "yeni.csv", heading + line);
        draws::DrawsWindow d(forms);
        checkLedgerAfter(forms, d);
        d.Form_Load();
        forms.choosePath(QStringLiteral("yeni.csv"));
        forms.answerOk(); // the import's summary
        forms.answerOk(); // what the ledger did
        d.onImport();
        EXPECT_EQ(forms.lastBox().text, told);
    };
    import("3;2026-12-18;1;2;3;4;30;31;;;;\n",
           QStringLiteral("Kuponlarım: 1 kupon kontrol edildi, 1 kupon kazandı."));
    {
        // The empty prize fields of the first import must read as not entered, not as a prize of
        // zero.
        ledger::LedgerWindow w(forms);
        w.Form_Load();
        EXPECT_EQ(cell(w.latestModel(), 0, 3), QStringLiteral("ikramiye girilmedi"));
    }
    import("3;2026-12-18;1;2;3;4;30;31;;12.345,60;1.250,75;45\n",
           QStringLiteral("Kuponlarım: 1 çekilişin ikramiyeleri kaydedildi."));
    // The second import must neither add draw 3 again nor write its prizes into the archive; they
    // live in the ledger.
    EXPECT_EQ(readText(forms.dir() / "VELOKRAN.CKL"),
              std::string(kArchive) + "3;2026-12-18;1;2;3;4;30;31\n");
    ledger::LedgerWindow w(forms);
    w.Form_Load();
    EXPECT_EQ(cell(w.latestModel(), 0, 3), QStringLiteral("1.295,75 TL"));
    EXPECT_EQ(cell(w.ticketsModel(), 0, 5), QStringLiteral("1.295,75 TL"));
    // The six-ball field stayed empty and makes no entry. The five-ball prize is kept though no
    // column won it.
    EXPECT_EQ(w.ledger()->prizes("6/49", 3),
              (ledger::Prizes{{5, 1234560}, {4, 125075}, {3, 4500}}));
    forms.expectAllAnswered();
}

} // namespace
