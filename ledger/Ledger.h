// "Kuponlarım": the tickets a player recorded, the prizes paid per draw and each ticket's result on
// each of its draws, kept in SQLite in VELOKRAN.DB beside the program's other files. The draw
// archive stays the text file VELOKRAN.CKL; the ledger names draws by game and number and keeps a
// copy of each draw it checked tickets against (its date and balls), so a balance needs no archive.
//
// Every change runs in one transaction (write-ahead log, foreign keys on): a kill or a failed write
// leaves the ledger as before the change or after it. A ledger that fails its integrity check, was
// written by a newer program or sits on a read-only disk opens read-only with the reason told.
// Every failure throws Failure, whose text is Turkish and meant for the user as it is.
#pragma once

#include "core/Money.h"
#include "draws/Archive.h"
#include "draws/Import.h"
#include "ledger/Game.h"
#include "ledger/Sqlite.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ledger {

inline constexpr std::string_view kLedgerFile = "VELOKRAN.DB";
inline constexpr int kSchemaVersion = 2;

class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A system ticket: its pool, and "guarantee if ifDrawn": ifDrawn of the pool drawn guarantee a
// column with `guarantee` of them.
struct System {
    space::Mask pool = 0;
    int guarantee = 0;
    int ifDrawn = 0;
    bool operator==(const System&) const = default;
};

struct Ticket {
    std::int64_t id = 0;
    std::string name;
    std::string game{kSayisalLotoId};
    int firstDraw = 1;
    int drawCount = 1;
    std::int64_t cost = 0; // kuruş
    draws::Date played;    // the day the money was spent
    std::string source;    // where the columns came from, as the user would name it
    std::vector<space::Mask> columns;
    std::size_t columnCount = 0; // as stored, also when the columns were not read
    std::optional<System> system;
    int lastDraw() const { return firstDraw + drawCount - 1; }
    bool playedFor(int draw) const { return draw >= firstDraw && draw <= lastDraw(); }
};

// What a ticket costs: columns × the price of a column × draws, in kuruş.
std::int64_t ticketCost(std::size_t columns, std::int64_t priceKurus, int drawCount);

// Prize per column of each class, in kuruş, by the number of balls shared.
using Prizes = std::map<int, std::int64_t>;

struct Result {
    std::int64_t ticket = 0;
    int draw = 0;
    // classes[k]: the ticket's columns sharing exactly k balls with the draw (k = 0..picks).
    std::vector<std::int64_t> classes;
    struct Winning {
        int position = 0; // the column's place in the ticket, from 1
        int shared = 0;
        bool operator==(const Winning&) const = default;
    };
    // The columns of a prize class, most shared first.
    std::vector<Winning> winning;
    // What the ticket won on this draw; none while the draw's prizes are not entered.
    std::optional<std::int64_t> won;
};

struct CheckSummary {
    int draws = 0;   // draws checked
    int tickets = 0; // ticket results stored
    int winners = 0; // of them, with a column in a prize class
    bool cancelled = false;
};

using Progress = std::function<void(double)>;

enum class Period { Week, Month, Year };

struct BalanceRow {
    std::string key;   // sorts in time: "2026", "2026-12", "2026-51"
    std::string label; // Turkish: "2026", "Aralık 2026", "2026, 51. hafta"
    std::int64_t spent = 0;
    std::int64_t won = 0;
    std::int64_t difference() const { return won - spent; }
};

struct Balance {
    std::vector<BalanceRow> rows; // oldest first
    BalanceRow total;
    // Results whose draw has no prizes entered yet: their winnings are not counted.
    int unpriced = 0;
};

struct ColumnHit {
    std::int64_t ticket = 0;
    std::string name;
    int position = 0; // from 1
};

class Ledger;

struct Opened {
    std::unique_ptr<Ledger> ledger; // none when the file could not be opened at all
    std::string problem;            // Turkish: why it could not, or why it is read-only
};

class Ledger {
public:
    struct Options {
        int busyTimeoutMs = 2000; // how long a change waits for another program's lock
    };
    static Opened open(const std::filesystem::path& file, Options options);
    static Opened open(const std::filesystem::path& file) { return open(file, Options{}); }

    bool readOnly() const { return readOnly_; }
    const std::filesystem::path& path() const { return path_; }

    // Records the ticket (after checking its shape against its game) and checks it against the
    // archive's draws it was played for; the id it got.
    std::int64_t addTicket(Ticket ticket, std::span<const draws::Draw> archive = {});
    void removeTicket(std::int64_t id);
    void setCost(std::int64_t id, std::int64_t cost);
    void setPrizes(std::string_view game, int draw, const Prizes& prizes);

    // Checks every ticket of the game played for each draw and stores the results, and the
    // prizes given with the draws, all in one transaction: cancelled, nothing is stored.
    CheckSummary checkDraws(const Game& game, std::span<const draws::Draw> drawsToCheck,
                            std::stop_token stop = {}, const Progress& progress = {},
                            std::span<const draws::DrawPrizes> prizes = {});

    // Without their columns (only their count) for a list of the tickets.
    std::vector<Ticket> tickets(bool withColumns = true) const;
    std::optional<Ticket> ticket(std::int64_t id) const;
    std::vector<Result> resultsOfTicket(std::int64_t id) const;
    std::vector<Result> resultsOfDraw(std::string_view game, int draw) const;
    // The newest draw of the game that tickets were checked against; 0 when none.
    int latestCheckedDraw(std::string_view game) const;
    Prizes prizes(std::string_view game, int draw) const;
    // The draws the ledger keeps, ascending by number.
    std::vector<draws::Draw> checkedDraws(std::string_view game) const;
    // Per game (or every game when game is empty).
    Balance balance(Period period, std::string_view game = {}) const;
    std::vector<ColumnHit> findColumn(space::Mask column) const;
    struct Totals {
        int checked = 0;      // draws the ticket was checked on
        std::int64_t won = 0; // over the draws whose prizes are entered
        int unpriced = 0;     // draws checked whose prizes are not entered
    };
    // Every ticket's totals, by id.
    std::map<std::int64_t, Totals> totals() const;
    // The whole ledger as CSV: one line per ticket and draw it was played for.
    std::string toCsv() const;
    // A copy of the ledger while it is open, through SQLite's backup, to a new file: built under a
    // work name beside it and renamed over the target, so the target is whole or as it was.
    void backupTo(const std::filesystem::path& target) const;

    sql::Db& db() { return db_; } // for the tests that damage or lock it

private:
    Ledger(std::filesystem::path path, sql::Db db, bool readOnly);
    void writable() const;
    void checkTicket(sql::Db& db, const Ticket& t, std::span<const draws::Draw> archive);

public:
    // Every draw's prizes, looked up by game and draw.
    class PrizeIndex {
    public:
        void add(std::string_view game, int draw, int shared, std::int64_t amount);
        const Prizes* find(std::string_view game, int draw) const;

    private:
        std::vector<std::pair<std::string, std::unordered_map<int, Prizes>>> games_;
    };

private:
    PrizeIndex allPrizes() const;

    std::filesystem::path path_;
    sql::Db db_;
    bool readOnly_ = false;
};

// The Turkish message of a failure of the store.
std::string failureText(const sql::SqlError& error);

using core::parseMoney;
using core::plainMoney;

// The price of a column in kuruş, as the column space's window keeps it in VELOKRAN.FYT.
std::int64_t columnPrice(rt::FileSystem& files);

// Where the ledger of the program's folder is: beside the files of `files` when it is the disk's,
// else in `folder` (the folder the user sees); empty when neither names a folder.
std::filesystem::path ledgerFile(const rt::FileSystem& files, const std::filesystem::path& folder);

// After draws came into the archive: checks the tickets of the ledger `file` played for them,
// storing in the same step the prizes an import read (also of draws the archive held already),
// and tells in Turkish how many won, or for how many draws prizes were stored when no ticket was
// checked; empty when there is no ledger or nothing to tell.
std::string checkAfterDraws(const std::filesystem::path& file, std::span<const draws::Draw> added,
                            std::span<const draws::DrawPrizes> prizes = {});

} // namespace ledger
