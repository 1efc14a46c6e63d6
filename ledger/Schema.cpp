/*
 * Creates the tables in an empty database or rebuilds a version 1 ledger in today's form, then
 * stamps the version number. The rebuild moves the old tables aside, creates the new ones, copies
 * the rows with lira turned into kuruş and column text into masks, and drops the old tables.
 * Nothing here begins or commits a transaction: without the caller's, a failure midway would leave
 * half a schema.
 */
#include "ledger/Schema.h"

#include "draws/Numbers.h"
#include "ledger/Game.h"
#include "ledger/Ledger.h"

#include <cmath>
#include <string>
#include <vector>

namespace ledger {

// Unlike kSchemaV2, this text stamps its own version number.
const char* const kSchemaV1 = R"(
CREATE TABLE tickets(id INTEGER PRIMARY KEY, name TEXT NOT NULL, first_draw INTEGER NOT NULL,
  draw_count INTEGER NOT NULL, cost REAL NOT NULL, played TEXT NOT NULL, source TEXT NOT NULL,
  columns TEXT NOT NULL);
CREATE TABLE prizes(draw INTEGER NOT NULL, shared INTEGER NOT NULL, amount REAL NOT NULL,
  PRIMARY KEY(draw, shared));
CREATE TABLE results(ticket_id INTEGER NOT NULL REFERENCES tickets(id), draw INTEGER NOT NULL,
  classes TEXT NOT NULL, winning TEXT NOT NULL, PRIMARY KEY(ticket_id, draw));
PRAGMA user_version = 1;
)";

namespace {

// Columns are 8-byte little-endian ball masks, one after the other; money is in kuruş.
const char* const kSchemaV2 = R"(
CREATE TABLE tickets(id INTEGER PRIMARY KEY, name TEXT NOT NULL, game TEXT NOT NULL,
  first_draw INTEGER NOT NULL CHECK (first_draw >= 1),
  draw_count INTEGER NOT NULL CHECK (draw_count >= 1),
  cost INTEGER NOT NULL CHECK (cost >= 0), played TEXT NOT NULL, source TEXT NOT NULL,
  columns BLOB NOT NULL, pool INTEGER, guarantee INTEGER, if_drawn INTEGER);
CREATE INDEX tickets_by_draw ON tickets(game, first_draw);
CREATE TABLE draws(game TEXT NOT NULL, number INTEGER NOT NULL, date TEXT NOT NULL,
  balls INTEGER NOT NULL, PRIMARY KEY(game, number)) WITHOUT ROWID;
CREATE TABLE prizes(game TEXT NOT NULL, draw INTEGER NOT NULL, shared INTEGER NOT NULL,
  amount INTEGER NOT NULL CHECK (amount >= 0), PRIMARY KEY(game, draw, shared)) WITHOUT ROWID;
CREATE TABLE results(ticket_id INTEGER NOT NULL REFERENCES tickets(id) ON DELETE CASCADE,
  draw INTEGER NOT NULL, classes TEXT NOT NULL, winning TEXT NOT NULL,
  PRIMARY KEY(ticket_id, draw)) WITHOUT ROWID;
CREATE INDEX results_by_draw ON results(draw);
)";

// Rounds because a bare cast would cut: 0.29 lira times 100 is 28.999999999999996 as a double and
// must give 29 kuruş, not 28.
std::int64_t kurusOf(double lira) {
    return static_cast<std::int64_t>(std::llround(lira * 100));
}

// The first ledger wrote its columns as "1 2 3 4 5 6;7 8 9 10 11 12".
std::vector<std::byte> blobOfText(const std::string& text) {
    std::vector<std::byte> out;
    std::size_t start = 0;
    while (start < text.size()) {
        // For the last piece find gives npos, cut here to the text's size; start then passes the
        // end and the loop stops.
        const std::size_t end = std::min(text.find(';', start), text.size());
        const auto parsed = draws::parseNumbers(text.substr(start, end - start));
        // Shifting puts the lowest byte first on any machine: mask 0x0102 becomes 02 01 and six
        // zero bytes.
        if (parsed.ok())
            for (std::size_t b = 0; b < 8; ++b)
                out.push_back(static_cast<std::byte>((parsed.mask >> (8 * b)) & 0xff));
        start = end + 1;
    }
    return out;
}

void fromV1(sql::Db& db) {
    // The new tables take these names, so the old ones must give them up first.
    db.exec("ALTER TABLE tickets RENAME TO tickets_v1; ALTER TABLE prizes RENAME TO prizes_v1; "
            "ALTER TABLE results RENAME TO results_v1;");
    db.exec(kSchemaV2);
    {
        sql::Stmt old(db, "SELECT id, name, first_draw, draw_count, cost, played, source, columns "
                          "FROM tickets_v1");
        // Ids are kept because the results refer to them; pool, guarantee and if_drawn stay NULL.
        // A row that breaks a CHECK, such as a draw count of 0, throws and ends the migration.
        sql::Stmt ins(db, "INSERT INTO tickets(id, name, game, first_draw, draw_count, cost, "
                          "played, source, columns) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
        while (old.step()) {
            ins.bind(1, old.integer(0)).bind(2, old.text(1)).bind(3, kSayisalLotoId);
            ins.bind(4, old.integer(2)).bind(5, old.integer(3));
            ins.bind(6, kurusOf(old.real(4)));
            ins.bind(7, old.text(5)).bind(8, old.text(6)).bindBlob(9, blobOfText(old.text(7)));
            ins.run();
        }
    }
    // The tickets are in by now, as the foreign key of results needs. SELECT * fits because both
    // results tables have the same four columns in the same order. results_v1 is dropped before
    // tickets_v1, which it refers to.
    db.exec("INSERT INTO prizes(game, draw, shared, amount) SELECT '6/49', draw, shared, "
            "CAST(round(amount * 100) AS INTEGER) FROM prizes_v1;"
            "INSERT INTO results SELECT * FROM results_v1;"
            "DROP TABLE results_v1; DROP TABLE prizes_v1; DROP TABLE tickets_v1;");
}

} // namespace

void migrate(sql::Db& db, int version) {
    if (version == 0)
        db.exec(kSchemaV2);
    else if (version == 1)
        fromV1(db);
    db.exec(("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str());
}

} // namespace ledger
