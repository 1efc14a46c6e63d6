// The ledger, each figure beside a plain reference doing the same work: checking 1,000 tickets of
// 100 columns against a new draw and storing the results against the draws engine over the same
// masks in memory and raw SQLite inserts of the same rows; the balance of ten years (1,500 draws,
// 5 tickets a draw) against one plain SQL sum over the same tables; and opening "Kuponlarım" on
// that ledger against a plain window with one table of the tickets.
#include "draws/Checker.h"
#include "ledger/Ledger.h"
#include "ledger/ui/LedgerWindow.h"

#include "BenchForms.h"
#include "WindowBenchMain.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QMainWindow>
#include <QStandardItemModel>
#include <QTableView>

#include <filesystem>
#include <random>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using ledger::sql::Stmt;

const fs::path& benchDir() {
    static const fs::path dir = [] {
        fs::path d =
            fs::temp_directory_path() / ("velokran-ledger-bench-" + std::to_string(getpid()));
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

std::vector<space::Mask> randomColumns(std::size_t n, std::mt19937& gen) {
    std::vector<space::Mask> out(n);
    for (space::Mask& m : out) {
        m = 0;
        while (space::ballCount(m) < 6)
            m |= space::ballBit(static_cast<int>(gen() % 49) + 1);
    }
    return out;
}

std::vector<std::byte> blob(const std::vector<space::Mask>& columns) {
    std::vector<std::byte> out(columns.size() * 8);
    std::memcpy(out.data(), columns.data(), out.size()); // little-endian, as the ledger keeps them
    return out;
}

// A ledger of `tickets` tickets of `columns` columns, `perDraw` of them played for each draw from
// 1 on, the draws checked and priced when `drawn`. Written in one transaction, as a year of use.
fs::path makeLedger(const std::string& name, int tickets, int columns, int perDraw, bool drawn) {
    const fs::path file = benchDir() / name;
    if (fs::exists(file))
        return file;
    std::mt19937 gen(20261219);
    ledger::Opened opened = ledger::Ledger::open(file);
    ledger::sql::Db& db = opened.ledger->db();
    db.exec("BEGIN");
    {
        Stmt ins(db, "INSERT INTO tickets(name, game, first_draw, draw_count, cost, played, "
                     "source, columns) VALUES(?1, '6/49', ?2, 1, ?3, ?4, 'VELOKRAN.LST', ?5)");
        for (int t = 0; t < tickets; ++t) {
            const int draw = t / perDraw + 1;
            const int day = draw * 7 % 28 + 1, month = draw / 4 % 12 + 1, year = 2016 + draw / 150;
            char date[16];
            std::snprintf(date, sizeof date, "%04d-%02d-%02d", year, month, day);
            ins.bind(1, "Kupon " + std::to_string(t)).bind(2, draw).bind(3, columns * 1000);
            ins.bind(4, std::string_view(date)).bindBlob(5, blob(randomColumns(columns, gen)));
            ins.run();
        }
    }
    if (drawn) {
        Stmt prize(db, "INSERT INTO prizes VALUES('6/49', ?1, ?2, ?3)");
        for (int d = 1; d <= tickets / perDraw; ++d)
            for (int k = 3; k <= 6; ++k)
                prize.bind(1, d).bind(2, k).bind(3, 1000 * (k - 2) * (k - 2)).run();
    }
    db.exec("COMMIT");
    if (drawn) {
        std::vector<draws::Draw> all;
        for (int d = 1; d <= tickets / perDraw; ++d)
            all.push_back({d,
                           {2016 + d / 150, d / 4 % 12 + 1, d * 7 % 28 + 1},
                           randomColumns(1, gen).front()});
        opened.ledger->checkDraws(ledger::sayisalLoto(), all);
    }
    return file;
}

void CheckTicketsAgainstANewDraw(benchmark::State& state) {
    const fs::path file = makeLedger("check.db", 1000, 100, 1000, false);
    auto book = std::move(ledger::Ledger::open(file).ledger);
    std::mt19937 gen(7);
    for (auto _ : state) {
        const draws::Draw d{1, {2026, 12, 19}, randomColumns(1, gen).front()};
        benchmark::DoNotOptimize(book->checkDraws(ledger::sayisalLoto(), std::span(&d, 1)));
    }
}
BENCHMARK(CheckTicketsAgainstANewDraw)->Unit(benchmark::kMillisecond);

// The same masks checked in memory by the draws engine, and the same rows stored by plain
// prepared inserts in one transaction of a file in the same mode.
void CheckTicketsAgainstANewDrawReference(benchmark::State& state) {
    std::mt19937 gen(20261219);
    std::vector<std::vector<space::Mask>> tickets(1000);
    for (auto& t : tickets)
        t = randomColumns(100, gen);
    const fs::path file = benchDir() / "check-reference.db";
    ledger::sql::Db db(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    db.exec("PRAGMA journal_mode=WAL; CREATE TABLE IF NOT EXISTS r(t INTEGER, d INTEGER, "
            "c TEXT, PRIMARY KEY(t, d)) WITHOUT ROWID");
    for (auto _ : state) {
        const space::Mask drawn = randomColumns(1, gen).front();
        db.exec("BEGIN");
        Stmt ins(db, "INSERT OR REPLACE INTO r VALUES(?1, 1, ?2)");
        for (std::size_t t = 0; t < tickets.size(); ++t) {
            const auto counts = draws::countShared(tickets[t], drawn);
            ins.bind(1, static_cast<std::int64_t>(t))
                .bind(2, std::to_string(counts[3]) + ',' + std::to_string(counts[4]))
                .run();
        }
        db.exec("COMMIT");
    }
}
BENCHMARK(CheckTicketsAgainstANewDrawReference)->Unit(benchmark::kMillisecond);

void BalanceOfTenYears(benchmark::State& state) {
    const fs::path file = makeLedger("years.db", 7500, 10, 5, true);
    auto book = std::move(ledger::Ledger::open(file).ledger);
    for (auto _ : state)
        benchmark::DoNotOptimize(book->balance(ledger::Period::Month));
}
BENCHMARK(BalanceOfTenYears)->Unit(benchmark::kMillisecond);

// One SQL statement summing the spending by month, and one pass over the results with their prizes.
void BalanceOfTenYearsReference(benchmark::State& state) {
    const fs::path file = makeLedger("years.db", 7500, 10, 5, true);
    ledger::sql::Db db(file, SQLITE_OPEN_READONLY);
    for (auto _ : state) {
        std::int64_t sum = 0;
        Stmt spent(db, "SELECT substr(played, 1, 7), sum(cost) FROM tickets GROUP BY 1");
        while (spent.step())
            sum += spent.integer(1);
        Stmt won(db, "SELECT r.classes, d.date FROM results r JOIN tickets t ON t.id = r.ticket_id "
                     "JOIN draws d ON d.game = t.game AND d.number = r.draw "
                     "JOIN prizes p ON p.game = t.game AND p.draw = r.draw AND p.shared = 3");
        while (won.step())
            sum += static_cast<std::int64_t>(won.text(0).size() + won.text(1).size());
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BalanceOfTenYearsReference)->Unit(benchmark::kMillisecond);

void OpenLedgerWindow(benchmark::State& state) {
    const fs::path file = makeLedger("years.db", 7500, 10, 5, true);
    fs::copy_file(file, benchDir() / "VELOKRAN.DB", fs::copy_options::overwrite_existing);
    bench_support::BenchForms forms(benchDir());
    for (auto _ : state) {
        ledger::LedgerWindow window(forms);
        window.Form_Load(); // as the window registry loads it before the first show
        window.show();
        QCoreApplication::processEvents();
        window.close();
    }
}

// A plain window with one table of the same tickets' names, costs and columns.
void OpenLedgerWindowBaseline(benchmark::State& state) {
    const fs::path file = makeLedger("years.db", 7500, 10, 5, true);
    ledger::sql::Db db(file, SQLITE_OPEN_READONLY);
    for (auto _ : state) {
        QMainWindow window;
        auto* model = new QStandardItemModel(&window);
        Stmt s(db, "SELECT name, cost, length(columns) / 8 FROM tickets");
        while (s.step())
            model->appendRow({new QStandardItem(QString::fromStdString(s.text(0))),
                              new QStandardItem(QString::number(s.integer(1))),
                              new QStandardItem(QString::number(s.integer(2)))});
        auto* view = new QTableView(&window);
        view->setModel(model);
        window.setCentralWidget(view);
        window.show();
        QCoreApplication::processEvents();
        window.close();
    }
}

} // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("OpenLedgerWindow", OpenLedgerWindow)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("OpenLedgerWindowBaseline", OpenLedgerWindowBaseline)
        ->Unit(benchmark::kMillisecond);
    return bench_support::runWindowBenchmarks(argc, argv, benchDir());
}
