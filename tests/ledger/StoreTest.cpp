// The store under the ledger: the migration from the first schema, and every way a file can be
// unfit (damaged, not a database, of a newer program, read-only, locked), each told and none
// written over.
#include "LedgerFixture.h"

#include "ledger/Schema.h"

#include "Unprivileged.h"

namespace {

using namespace ledger_tests;
using ledger::Ledger;
using testing_support::readBytes;
using testing_support::TempDir;
using testing_support::writeBytes;
namespace fs = std::filesystem;

// Works on the file below the ledger's own rules, so tests can make states the ledger itself would
// not write. The connection closes on return, before the ledger opens the file.
void raw(const fs::path& file, const char* sql) {
    ledger::sql::Db db(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    db.exec(sql);
}

// A ledger of a few tickets, closed (its log folded into the file).
void someTickets(const fs::path& file, int count = 3) {
    // Each ticket carries the same column forty times, which fattens the file enough for the
    // damage test. The sixth ball runs from 6 to 45 and so stays a valid ball for larger counts.
    auto book = openLedger(file);
    for (int i = 0; i < count; ++i)
        book->addTicket(ticket("Kupon " + std::to_string(i), 1 + i, 1,
                               std::vector<space::Mask>(40, col({1, 2, 3, 4, 5, 6 + i % 40}))));
}

void expectRefusedWrite(Ledger& book) {
    EXPECT_THROW(book.addTicket(ticket("Yeni", 1, 1, {col({1, 2, 3, 4, 5, 6})})), ledger::Failure);
}

TEST(LedgerStore, MigratesTheFirstSchemaKeepingEveryEntry) {
    TempDir dir;
    const fs::path file = dir.path() / "VELOKRAN.DB";
    raw(file, ledger::kSchemaV1);
    // The first schema has no game and keeps money as lira with decimals. Written as raw rows,
    // since today's ledger can no longer write them.
    raw(file, "INSERT INTO tickets VALUES(4, 'Eski', 120, 2, 24.5, '2024-03-02', 'VELOKRAN.LST',"
              " '1 2 3 4 5 6;7 8 9 10 11 49');"
              "INSERT INTO prizes VALUES(120, 3, 45.1), (120, 4, 312.75);"
              "INSERT INTO results VALUES(4, 120, '1,0,0,1,0,0,0', '1:3');");
    auto book = openLedger(file);
    const auto all = book->tickets();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].id, 4);
    // The old row names no game; the migration gives it this one.
    EXPECT_EQ(all[0].game, "6/49");
    // Lira become whole kuruş: 24.5 is 2450, and the prizes 45.1 and 312.75 become 4510 and 31275.
    EXPECT_EQ(all[0].cost, 2450);
    EXPECT_EQ(all[0].played, (draws::Date{2024, 3, 2}));
    EXPECT_EQ(all[0].columns, (std::vector{col({1, 2, 3, 4, 5, 6}), col({7, 8, 9, 10, 11, 49})}));
    EXPECT_EQ(book->prizes("6/49", 120), (ledger::Prizes{{3, 4510}, {4, 31275}}));
    const auto results = book->resultsOfTicket(4);
    ASSERT_EQ(results.size(), 1u);
    // The old result says column 1 shared three balls, so the winnings come from the converted
    // three-ball prize.
    EXPECT_EQ(results[0].won, 4510);
    // The version must be raised too, or the next opening would take the file for an old one.
    ledger::sql::Stmt v(book->db(), "PRAGMA user_version");
    v.step();
    EXPECT_EQ(v.integer(0), ledger::kSchemaVersion);
}

TEST(LedgerStore, ADamagedFileStartsReadOnlyAndIsNotWrittenOver) {
    TempDir dir;
    const fs::path file = dir.path() / "VELOKRAN.DB";
    someTickets(file, 60);
    auto bytes = readBytes(file);
    // Makes sure there are pages left to damage after the first two, which the loop spares.
    ASSERT_GT(bytes.size(), 4096u * 6);
    // Garbage over the headers of the tickets' pages (the schema on page 1 stays readable).
    for (std::size_t page = 2; page < bytes.size() / 4096; ++page)
        for (std::size_t i = page * 4096; i < page * 4096 + 12; ++i)
            bytes[i] = static_cast<unsigned char>(i * 37);
    writeBytes(file, bytes);

    const ledger::Opened opened = Ledger::open(file);
    EXPECT_NE(opened.problem.find("bütünlük denetiminden geçmedi"), std::string::npos)
        << opened.problem;
    // Both outcomes are allowed, no ledger or a read-only one; how far SQLite gets depends on the
    // damage. In either case the problem is told and the file stays as it was.
    if (opened.ledger) {
        EXPECT_TRUE(opened.ledger->readOnly());
        expectRefusedWrite(*opened.ledger);
    }
    // Compared after the refused write, so this covers the opening and the attempt alike.
    EXPECT_EQ(readBytes(file), bytes);
}

TEST(LedgerStore, AFileThatIsNoLedgerIsToldAndLeftAlone) {
    TempDir dir;
    const fs::path file = dir.path() / "VELOKRAN.DB";
    const std::vector<unsigned char> text(5000, 'x');
    writeBytes(file, text);
    const ledger::Opened notADb = Ledger::open(file);
    EXPECT_FALSE(notADb.ledger);
    EXPECT_NE(notADb.problem.find("bozuk ya da bir veritabanı değil"), std::string::npos);
    EXPECT_EQ(readBytes(file), text);

    // Another program's database.
    fs::remove(file);
    raw(file, "CREATE TABLE notes(t TEXT)");
    const ledger::Opened foreign = Ledger::open(file);
    // Unlike plain text this is a sound database, so it does open, but with writing barred so that
    // no tables are added to it.
    ASSERT_TRUE(foreign.ledger);
    EXPECT_TRUE(foreign.ledger->readOnly());
    EXPECT_NE(foreign.problem.find("bu programın bir kupon defteri değil"), std::string::npos);
}

TEST(LedgerStore, ANewerSchemaOpensReadOnly) {
    TempDir dir;
    const fs::path file = dir.path() / "VELOKRAN.DB";
    someTickets(file);
    // Raises just the number; the tables stay as they are, which is why the three tickets can
    // still be read.
    raw(file, "PRAGMA user_version = 9");
    const ledger::Opened opened = Ledger::open(file);
    ASSERT_TRUE(opened.ledger);
    EXPECT_TRUE(opened.ledger->readOnly());
    EXPECT_NE(opened.problem.find("daha yeni bir sürümüyle yazılmış (sürüm 9)"), std::string::npos);
    EXPECT_EQ(opened.ledger->tickets().size(), 3u);
    expectRefusedWrite(*opened.ledger);
}

TEST(LedgerStore, AReadOnlyFileOrFolderShowsTheTicketsAndRefusesChanges) {
    // Root passes over permission bits, so without this the writes below would succeed and the
    // test would prove nothing. It has to stay alive to the end of the test.
    support::ObeyFilePermissions asUser;
    ASSERT_TRUE(asUser.active());
    // First the file alone is locked, then the folder around it. In the second case the file
    // itself may be written, but SQLite cannot make its side files beside it.
    for (const bool folder : {false, true}) {
        TempDir dir;
        const fs::path file = dir.path() / "VELOKRAN.DB";
        someTickets(file);
        const fs::path locked = folder ? dir.path() : file;
        // Kept to be put back, since a locked folder could not be emptied when dir goes.
        const auto before = fs::status(locked).permissions();
        fs::permissions(locked, folder ? fs::perms::owner_read | fs::perms::owner_exec
                                       : fs::perms::owner_read);
        {
            const ledger::Opened opened = Ledger::open(file);
            ASSERT_TRUE(opened.ledger) << opened.problem;
            EXPECT_TRUE(opened.ledger->readOnly()) << folder;
            EXPECT_NE(opened.problem.find("salt okunur"), std::string::npos) << opened.problem;
            EXPECT_EQ(opened.ledger->tickets().size(), 3u);
            expectRefusedWrite(*opened.ledger);
        }
        fs::permissions(locked, before);
    }
    // No ledger yet and a folder it cannot be made in.
    TempDir dir;
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    // With no file to show there is nothing to open read-only, so here the ledger is null and just
    // the problem is told.
    const ledger::Opened none = Ledger::open(dir.path() / "VELOKRAN.DB");
    EXPECT_FALSE(none.ledger);
    EXPECT_NE(none.problem.find("oluşturulamadı"), std::string::npos) << none.problem;
    fs::permissions(dir.path(), fs::perms::owner_all);
}

TEST(LedgerStore, ALockByAnotherProgramIsToldAndLosesNothing) {
    TempDir dir;
    const fs::path file = dir.path() / "VELOKRAN.DB";
    someTickets(file);
    // A short wait for locks, so the refused write below does not hold up the test.
    ledger::Opened opened = Ledger::open(file, {.busyTimeoutMs = 50});
    ASSERT_TRUE(opened.ledger);
    Ledger& book = *opened.ledger;
    {
        ledger::sql::Db other(file, SQLITE_OPEN_READWRITE);
        // BEGIN IMMEDIATE takes the write lock at once, and the DELETE leaves a change that is not
        // committed, as another program in mid-work would.
        other.exec("BEGIN IMMEDIATE; DELETE FROM results;");
        try {
            book.addTicket(ticket("Beklemede", 9, 1, {col({1, 2, 3, 4, 5, 6})}));
            ADD_FAILURE() << "written under another program's lock";
        } catch (const ledger::Failure& f) {
            EXPECT_NE(std::string(f.what()).find("kilitli"), std::string::npos) << f.what();
        }
        EXPECT_EQ(book.tickets().size(), 3u) << "the ledger reads while another writes";
        // Frees the lock; the same open ledger must then be able to write without being opened
        // again.
        other.exec("ROLLBACK");
    }
    book.addTicket(ticket("Sonra", 9, 1, {col({1, 2, 3, 4, 5, 6})}));
    // Four, not five: the ticket refused under the lock was not kept for later.
    EXPECT_EQ(book.tickets().size(), 4u);
}

TEST(LedgerStore, ABackupIsAWholeLedgerOfItsOwn) {
    TempDir dir;
    const fs::path file = dir.path() / "VELOKRAN.DB";
    someTickets(file);
    auto book = openLedger(file);
    const fs::path copy = dir.path() / "yedek.db";
    // The target already exists with other content, which the backup must replace.
    writeBytes(copy, {'e', 's', 'k', 'i'});
    book->backupTo(copy);
    // Added after the copy was made; the backup must still hold three tickets, which shows it
    // shares nothing with the live file.
    book->addTicket(ticket("Yedekten sonra", 9, 1, {col({1, 2, 3, 4, 5, 6})}));
    // The working name and the log must both be gone, so that the one file is the whole backup and
    // can be moved alone.
    EXPECT_FALSE(fs::exists(dir.path() / "yedek.db.partial"));
    EXPECT_FALSE(fs::exists(dir.path() / "yedek.db-wal"));
    auto restored = openLedger(copy);
    EXPECT_EQ(restored->tickets().size(), 3u);

    // A folder that does not exist: told, and nothing made.
    EXPECT_THROW(book->backupTo(dir.path() / "yok" / "yedek.db"), ledger::Failure);
}

} // namespace

namespace {

TEST(LedgerStore, TellsEachFailureOfTheDiskInItsOwnWords) {
    // Some codes are extended ones: the low byte is the main code and the rest tells the kind.
    // SQLITE_LOCKED_SHAREDCACHE is 262 = 256 + 6, where 6 is SQLITE_LOCKED, so a lookup by main
    // codes alone has to cut the code down first.
    const std::pair<int, const char*> cases[] = {
        {SQLITE_BUSY, "kilitli"},
        {SQLITE_LOCKED_SHAREDCACHE, "kilitli"},
        {SQLITE_READONLY_DBMOVED, "salt okunur"},
        {SQLITE_FULL, "Diskte yer kalmadı"},
        {SQLITE_IOERR_FSYNC, "yazılamadı (disk hatası"},
        {SQLITE_CORRUPT, "bozuk"},
    };
    for (const auto& [code, words] : cases)
        EXPECT_NE(ledger::failureText(ledger::sql::SqlError(code, "x")).find(words),
                  std::string::npos)
            << code;
}

} // namespace
