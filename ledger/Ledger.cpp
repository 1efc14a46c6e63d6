/*
 * Keeps lottery tickets in an SQLite file, compares their columns with draws and adds up what was
 * spent and won. A ticket is compared with the archive while it is added, and with later draws by
 * checkDraws(); both store how many balls were shared, not money. Prize amounts lie in a table of
 * their own and meet those counts only on reading, so either may arrive first. A method that
 * changes the ledger asks writable() first and then works in one transaction, and a store error
 * reaches the caller as a Failure with Turkish text.
 */
#include "ledger/Ledger.h"

#include "core/PriceFile.h"
#include "draws/Checker.h"
#include "ledger/Schema.h"

#include <algorithm>
#include <charconv>
#include <system_error>

namespace ledger {

namespace {

using sql::Db;
using sql::SqlError;
using sql::Stmt;
using sql::Transaction;

const std::string kName{kLedgerFile};

std::string quoted() {
    return "Kupon defteri (" + kName + ")";
}

// Eight bytes for each column, lowest byte first, whatever the machine's own byte order: the mask
// 0x0102 becomes 02 01 and six zero bytes. columnsOf() reads this form back, so the two must
// change together, and files already written hold it.
std::vector<std::byte> columnBlob(std::span<const space::Mask> columns) {
    std::vector<std::byte> out(columns.size() * 8);
    for (std::size_t i = 0; i < columns.size(); ++i)
        for (std::size_t b = 0; b < 8; ++b)
            out[i * 8 + b] = static_cast<std::byte>((columns[i] >> (8 * b)) & 0xff);
    return out;
}

// The blob's length alone gives the number of columns; bytes after the last full eight are left
// out. Taking out by reference lets a loop over many tickets reuse one buffer, since resize()
// drops what the ticket before left in it.
void columnsOf(std::span<const std::byte> blob, std::vector<space::Mask>& out) {
    out.resize(blob.size() / 8);
    for (std::size_t i = 0; i < out.size(); ++i) {
        space::Mask m = 0;
        for (std::size_t b = 0; b < 8; ++b)
            m |= static_cast<space::Mask>(blob[i * 8 + b]) << (8 * b);
        out[i] = m;
    }
}

// The place in the list is the number of balls shared, from 0 up to picks, so zero counts must be
// written too: with 6 picks there are always seven numbers. Leaving one out would move every later
// class.
std::string classesText(const draws::ClassCounts& counts, int picks) {
    std::string out;
    for (int k = 0; k <= picks; ++k) {
        if (k > 0)
            out += ',';
        out += std::to_string(counts[static_cast<std::size_t>(k)]);
    }
    return out;
}

// Reads the list of classesText() back into a buffer that may be reused, hence the clear(). For
// "3,5" start goes 0, 2, 4 and the loop ends once 4 is past the length 3. Empty text must be kept
// out by its own test, or it would give one class of 0.
void classesInto(std::string_view text, std::vector<std::int64_t>& out) {
    out.clear();
    std::size_t start = 0;
    while (start <= text.size() && !text.empty()) {
        const std::size_t end = std::min(text.find(',', start), text.size());
        std::int64_t v = 0;
        std::from_chars(text.data() + start, text.data() + end, v);
        out.push_back(v);
        start = end + 1;
    }
}

std::vector<std::int64_t> classesOf(std::string_view text) {
    std::vector<std::int64_t> out;
    classesInto(text, out);
    return out;
}

// Writes position:shared for each winner, with positions counted from 1 as on the ticket: the
// column at index 2 with 4 balls shared becomes "3:4". Without winners the text is empty, and
// winningOf() turns that back into an empty list.
std::string winningText(const std::vector<draws::Winner>& winners) {
    std::string out;
    for (const draws::Winner& w : winners) {
        if (!out.empty())
            out += ',';
        out += std::to_string(w.index + 1) + ':' + std::to_string(w.shared);
    }
    return out;
}

std::vector<Result::Winning> winningOf(std::string_view text) {
    std::vector<Result::Winning> out;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find(',', start), text.size());
        const std::string_view item = text.substr(start, end - start);
        const std::size_t colon = item.find(':');
        Result::Winning w;
        std::from_chars(item.data(), item.data() + colon, w.position);
        std::from_chars(item.data() + colon + 1, item.data() + item.size(), w.shared);
        out.push_back(w);
        start = end + 1;
    }
    return out;
}

// Null prizes mean that the amounts are not known, and the answer is then none, which callers keep
// apart from a known win of 0. Otherwise each class adds its count times its amount: two columns
// at 5000 and one at 80000 give 90000. A prize for a class beyond the stored counts adds nothing.
std::optional<std::int64_t> wonWith(const Result& r, const Prizes* prizes) {
    if (prizes == nullptr)
        return std::nullopt;
    std::int64_t won = 0;
    for (const auto& [shared, amount] : *prizes)
        if (shared >= 0 && static_cast<std::size_t>(shared) < r.classes.size())
            won += r.classes[static_cast<std::size_t>(shared)] * amount;
    return won;
}

// A text that does not parse becomes a default Date instead of an error, so one odd date does not
// stop a whole list from being read.
draws::Date dateOf(const std::string& iso) {
    return draws::parseDate(iso).value_or(draws::Date{});
}

// Runs f, turning a failure of the store into the user's message.
template <class F> auto guarded(F&& f) -> decltype(f()) {
    // The handler runs after f has been left, so a transaction opened inside f has already ended
    // when the message is made. A Failure thrown inside f passes through unchanged, which allows
    // guarded methods to call each other.
    try {
        return f();
    } catch (const SqlError& e) {
        throw Failure(failureText(e));
    }
}

// The codes that open() takes as "this place cannot be written". An older ledger that meets one of
// them is still shown read-only, while any other error during its update leaves it unopened.
bool isReadOnlyCode(int primary) {
    return primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM ||
           primary == SQLITE_AUTH;
}

// Reads by position, in the order of kTicketColumns. Field 8 is the blob itself or, without
// columns, only its length in bytes, so 80 bytes mean 10 columns. A null in field 9 means that the
// ticket has no system, and 10 and 11 are then not read.
Ticket ticketOf(const Stmt& s, bool withColumns = true) {
    Ticket t;
    t.id = s.integer(0);
    t.name = s.text(1);
    t.game = s.text(2);
    t.firstDraw = static_cast<int>(s.integer(3));
    t.drawCount = static_cast<int>(s.integer(4));
    t.cost = s.integer(5);
    t.played = dateOf(s.text(6));
    t.source = s.text(7);
    if (withColumns) {
        columnsOf(s.blob(8), t.columns);
        t.columnCount = t.columns.size();
    } else {
        t.columnCount = static_cast<std::size_t>(s.integer(8)) / 8;
    }
    if (!s.isNull(9))
        t.system = System{static_cast<space::Mask>(s.integer(9)), static_cast<int>(s.integer(10)),
                          static_cast<int>(s.integer(11))};
    return t;
}

// The order here is what ticketOf() counts on, and tickets() searches this text for "columns,", so
// a new field belongs at the end and that piece must stay as it is.
constexpr const char* kTicketColumns =
    "SELECT id, name, game, first_draw, draw_count, cost, played, "
    "source, columns, pool, guarantee, if_drawn FROM tickets";

// The days since 1970-01-01 of a civil date.
std::int64_t daysFromCivil(int y, int m, int d) {
    // Counts years from 1 March, so that a leap day is the last day of its year and month lengths
    // follow one formula. For 1970-01-01 y becomes 1969, era 4, yoe 369, doy 306 and doe 135080; 4
    // * 146097 + 135080 is 719468, and the result is 0.
    y -= m <= 2;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return static_cast<std::int64_t>(era) * 146097 + doe - 719468;
}

int isoYearOfDays(std::int64_t days) {
    // The civil year of a day number, by going back from an estimate.
    int y = static_cast<int>(1970 + days / 365);
    // Dividing by 365 ignores leap days, so the estimate can be a year or more too late. Day
    // 18627, which is 2020-12-31, gives 51 and thus 2021, whose first day is 18628, and one step
    // back finds 2020. The second loop mends an estimate that is too early, as may happen far
    // before 1970.
    while (daysFromCivil(y, 1, 1) > days)
        --y;
    while (daysFromCivil(y + 1, 1, 1) <= days)
        ++y;
    return y;
}

const char* const kMonths[] = {"Ocak",   "Şubat",   "Mart",  "Nisan", "Mayıs", "Haziran",
                               "Temmuz", "Ağustos", "Eylül", "Ekim",  "Kasım", "Aralık"};

std::string two(int n) {
    return n < 10 ? "0" + std::to_string(n) : std::to_string(n);
}

// The period a day falls in, as a sortable key and a label.
std::pair<std::string, std::string> periodOf(const draws::Date& d, Period period) {
    // The keys are compared as text, so months and weeks are padded to two digits to put "2024-09"
    // before "2024-10". "~" sorts after the digits, which places the undated row last.
    if (d.empty())
        return {"~", "Tarihsiz"};
    switch (period) {
    case Period::Year:
        return {std::to_string(d.year), std::to_string(d.year)};
    case Period::Month:
        return {std::to_string(d.year) + "-" + two(d.month),
                std::string(kMonths[d.month - 1]) + " " + std::to_string(d.year)};
    case Period::Week: {
        // ISO 8601: weeks start on Monday and belong to the year of their Thursday.
        const std::int64_t days = daysFromCivil(d.year, d.month, d.day);
        // Day 0 was a Thursday, hence the 3, and adding 7 before the second % keeps days before
        // 1970 from giving a negative weekday. For 2021-01-01, a Friday, days is 18628 and weekday
        // 4; its Thursday is 18627 in 2020, whose first day is 18262, so week is 365 / 7 + 1 = 53
        // of 2020.
        const int weekday = static_cast<int>(((days + 3) % 7 + 7) % 7); // Monday 0
        const std::int64_t thursday = days - weekday + 3;
        const int year = isoYearOfDays(thursday);
        const int week = static_cast<int>((thursday - daysFromCivil(year, 1, 1)) / 7 + 1);
        return {std::to_string(year) + "-" + two(week),
                std::to_string(year) + ", " + std::to_string(week) + ". hafta"};
    }
    }
    return {};
}

// Only text holding a separator, a quote or a line break is put in quotes, and a quote inside is
// doubled: a;"b" becomes "a;""b""". Other text goes out unchanged.
std::string csvField(std::string_view text) {
    if (text.find_first_of(";\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string out = "\"";
    for (char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + '"';
}

std::string ballsText(space::Mask m, char between) {
    std::string out;
    for (int b : draws::ballList(m)) {
        if (!out.empty())
            out += between;
        out += std::to_string(b);
    }
    return out;
}

} // namespace

// The count is widened to 64 bits before the first multiplication, so the whole product is 64 bits
// wide. 10 columns at 500 for 2 draws cost 10000, in the unit of the price.
std::int64_t ticketCost(std::size_t columns, std::int64_t priceKurus, int drawCount) {
    return static_cast<std::int64_t>(columns) * priceKurus * drawCount;
}

// Chooses by the primary code, so that the finer codes of one kind share a message. Where the text
// promises an unchanged ledger it leans on the writers working in transactions; new writing code
// must do so as well.
std::string failureText(const SqlError& error) {
    switch (error.primary()) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return quoted() +
               " başka bir program tarafından kullanılıyor (kilitli). O program kapandıktan sonra "
               "yeniden deneyin; defter değişmedi.";
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return quoted() + " salt okunur: değişiklik kaydedilemedi, defter olduğu gibi kaldı.";
    case SQLITE_FULL:
        return "Diskte yer kalmadı: " + quoted() + " değişmedi. Yer açıp yeniden deneyin.";
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return quoted() + " bozuk: " + error.what();
    case SQLITE_CANTOPEN:
        return quoted() + " açılamadı: " + error.what();
    case SQLITE_IOERR:
        return quoted() + " yazılamadı (disk hatası: " + error.what() + "); defter değişmedi.";
    default:
        return quoted() + " hatası: " + error.what();
    }
}

Ledger::Ledger(std::filesystem::path path, Db db, bool readOnly)
    : path_(std::move(path)), db_(std::move(db)), readOnly_(readOnly) {}

// Ends in one of three ways: a writable ledger, a read-only ledger together with the reason in
// problem, or a reason alone. The checks run from the outside in: can it be opened, is it sound,
// is it ours and of a known version, can it be written. Nothing is changed in an existing file
// before the first three are passed.
Opened Ledger::open(const std::filesystem::path& file, Options options) {
    Opened out;
    std::error_code ec;
    const bool existed = std::filesystem::exists(file, ec);
    const auto readOnlyDb = [&]() -> std::optional<Db> {
        for (const bool immutable : {false, true}) {
            try {
                // A read-only folder cannot hold the log's index: then only an immutable
                // read is left.
                std::string uri = "file:";
                // The path becomes part of a URI, where these three characters have a meaning of
                // their own. '#' is 0x23 and is written as %23; left as it is, it would cut the
                // file name short.
                for (const char c : file.string()) {
                    if (c == '%' || c == '?' || c == '#') {
                        constexpr char hex[] = "0123456789ABCDEF";
                        uri += {'%', hex[(c >> 4) & 0xf], hex[c & 0xf]};
                    } else {
                        uri += c;
                    }
                }
                uri += immutable ? "?immutable=1" : "";
                Db db(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
                // SQLite reads a file only when a statement needs it, so opening may succeed where
                // reading fails. This query brings the failure out here, and the loop then tries
                // the immutable way. That comes second because SQLite then takes no locks and does
                // not look for changes by others.
                Stmt(db, "SELECT count(*) FROM sqlite_schema").step();
                sqlite3_busy_timeout(db.handle(), options.busyTimeoutMs);
                return db;
            } catch (const SqlError&) {
            }
        }
        return std::nullopt;
    };
    // The reason is set even when the ledger does open, because the user has to learn why nothing
    // can be saved. If both ways of reading fail, ledger stays null.
    const auto startReadOnly = [&](std::string why) {
        out.problem = std::move(why);
        if (auto db = readOnlyDb())
            out.ledger.reset(new Ledger(file, std::move(*db), true));
    };

    // An optional, so that the writable connection can be closed by reset() before the same file
    // is opened again read-only.
    std::optional<Db> db;
    try {
        // SQLITE_OPEN_CREATE is given only when there was no file, so an existing ledger is never
        // replaced by an empty one if it vanishes in between.
        db.emplace(file, SQLITE_OPEN_READWRITE | (existed ? 0 : SQLITE_OPEN_CREATE));
    } catch (const SqlError& e) {
        if (!existed) {
            out.problem =
                quoted() + " oluşturulamadı: " + e.what() + ". Kuponlar bu klasöre kaydedilemez.";
            return out;
        }
        startReadOnly(quoted() + " yazılamıyor; salt okunur açıldı, değişiklik kaydedilmez.");
        return out;
    }
    sqlite3_busy_timeout(db->handle(), options.busyTimeoutMs);

    std::vector<std::string> damage;
    int version = 0;
    bool foreign = false;
    try {
        Stmt check(*db, "PRAGMA integrity_check(20)");
        while (check.step())
            damage.push_back(check.text(0));
        // A sound database answers with the single row "ok". It is cleared so that from here on an
        // empty damage means that nothing was found; otherwise the rows are the findings, 20 at
        // most.
        if (damage.size() == 1 && damage.front() == "ok")
            damage.clear();
        Stmt v(*db, "PRAGMA user_version");
        v.step();
        version = static_cast<int>(v.integer(0));
        Stmt tables(*db, "SELECT count(*) FROM sqlite_schema");
        tables.step();
        // A new file has version 0 and no tables and goes on to migrate(). Version 0 with tables
        // already there belongs to something else, and must not be given the ledger's tables.
        foreign = version == 0 && tables.integer(0) > 0;
    } catch (const SqlError& e) {
        // A locked file may be fine later, so it is reported and not opened read-only. Damage met
        // while reading joins the findings of the integrity check and is handled below. A file
        // that is no database leaves nothing to show.
        switch (e.primary()) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            out.problem = failureText(e);
            return out;
        case SQLITE_CORRUPT:
            damage.assign(1, e.what());
            break;
        case SQLITE_NOTADB:
            out.problem = quoted() + " bozuk ya da bir veritabanı değil (" + e.what() +
                          "). Dosyaya dokunulmadı; yedeğiniz varsa onu geri koyun.";
            return out;
        default:
            db.reset();
            startReadOnly(quoted() + " yazılamıyor; salt okunur açıldı, değişiklik kaydedilmez.");
            // With no ledger open, the text saying that it was opened read-only would be untrue,
            // so the error itself takes its place.
            if (!out.ledger)
                out.problem = failureText(e);
            return out;
        }
    }
    // Comes before the look at version and foreign, since an error may have cut the reading short
    // and left both at their starting values.
    if (!damage.empty()) {
        std::string text = quoted() +
                           " bütünlük denetiminden geçmedi; salt okunur açıldı, değişiklik "
                           "kaydedilmez. Yedeğiniz varsa onu geri koyun.\nİlk bulgu: " +
                           damage.front();
        db.reset();
        startReadOnly(std::move(text));
        return out;
    }
    // A newer schema may hold rules this program does not know, so writing into it could break
    // them. Reading is still tried.
    if (version > kSchemaVersion || foreign) {
        db.reset();
        startReadOnly(foreign ? quoted() + " bu programın bir kupon defteri değil; salt okunur "
                                           "açıldı, dosyaya dokunulmaz."
                              : quoted() + " programın daha yeni bir sürümüyle yazılmış (sürüm " +
                                    std::to_string(version) +
                                    "); salt okunur açıldı. Değiştirmek için programı "
                                    "güncelleyin.");
        return out;
    }
    try {
        // SQLite may open a write-protected file for reading although writing was asked for,
        // without an error. Throwing here sends that case down the same path as a write that is
        // refused later.
        if (db->readOnly())
            throw SqlError(SQLITE_READONLY, "read-only");
        // Both settings come before the transaction: SQLite cannot switch to WAL inside one and
        // ignores a change of foreign_keys there. Foreign keys must be turned on again for each
        // connection.
        db->exec("PRAGMA journal_mode=WAL");
        db->exec("PRAGMA foreign_keys=ON");
        if (version < kSchemaVersion) {
            // All steps of the update share one transaction, so a failure halfway leaves the
            // tables and the version as they were.
            Transaction t(*db);
            migrate(*db, version);
            t.commit();
        }
    } catch (const SqlError& e) {
        // A lock or a failed update gives no ledger at all, as the tables may not have the form
        // the queries expect. What remains is mostly a place that cannot be written: with version
        // 0 there is nothing in it to show, else the tickets are opened for reading.
        if (e.primary() == SQLITE_BUSY || e.primary() == SQLITE_LOCKED) {
            out.problem = failureText(e);
            return out;
        }
        if (version < kSchemaVersion && !isReadOnlyCode(e.primary())) {
            out.problem = quoted() + " güncellenemedi: " + failureText(e);
            return out;
        }
        db.reset();
        if (version == 0) {
            out.problem = quoted() + " oluşturulamadı: klasör salt okunur.";
            return out;
        }
        startReadOnly(quoted() + " salt okunur; kuponlar gösterilir ama değişiklik kaydedilmez.");
        return out;
    }
    out.ledger.reset(new Ledger(file, std::move(*db), false));
    return out;
}

// Called first by the methods that change the ledger, so that a read-only one refuses with its own
// message before any SQL runs.
void Ledger::writable() const {
    if (readOnly_)
        throw Failure(quoted() + " salt okunur açık: değişiklik kaydedilmez.");
}

// Opens no transaction and does not test game for null: addTicket() has refused unknown games and
// opened the transaction before it calls this. t.id must be set already, because the result rows
// refer to it.
void Ledger::checkTicket(Db& db, const Ticket& t, std::span<const draws::Draw> archive) {
    const Game* game = findGame(t.game);
    Stmt ins(db, "INSERT OR REPLACE INTO results(ticket_id, draw, classes, winning) "
                 "VALUES(?1, ?2, ?3, ?4)");
    Stmt keep(db, "INSERT OR REPLACE INTO draws(game, number, date, balls) VALUES(?1,?2,?3,?4)");
    for (const draws::Draw& d : archive) {
        if (!t.playedFor(d.number))
            continue;
        const draws::ClassCounts counts = draws::countShared(t.columns, d.balls.lo);
        const auto winners = draws::winners(t.columns, d.balls.lo, game->leastClass);
        ins.bind(1, t.id)
            .bind(2, d.number)
            .bind(3, classesText(counts, game->shape.picks))
            .bind(4, winningText(winners))
            .run();
        // The date and the balls are kept in the ledger too. balance() needs the date to place a
        // win, and checkedDraws() answers from these rows without the archive.
        keep.bind(1, t.game).bind(2, d.number).bind(3, draws::isoText(d.date));
        keep.bind(4, static_cast<std::int64_t>(d.balls.lo)).run();
    }
}

std::int64_t Ledger::addTicket(Ticket t, std::span<const draws::Draw> archive) {
    writable();
    const Game* game = findGame(t.game);
    if (game == nullptr)
        throw Failure("Kuponun oyunu (" + t.game + ") bu programın bildiği bir oyun değil.");
    if (t.name.empty())
        throw Failure("Kuponun bir adı olmalı.");
    if (t.columns.empty())
        throw Failure("Kuponda hiç kolon yok.");
    if (t.firstDraw < 1 || t.drawCount < 1)
        throw Failure("Kuponun ilk çekilişi ve çekiliş sayısı 1 ya da daha büyük olmalı.");
    if (t.cost < 0)
        throw Failure("Kuponun bedeli eksi olamaz.");
    // A column passes when it has no bit outside the game's balls and exactly as many bits as the
    // game has picks. Both tests are needed: six bits may include a ball that is too high, and
    // balls in range may be too few.
    const space::Mask all = space::fullMask(game->shape);
    for (std::size_t i = 0; i < t.columns.size(); ++i)
        if ((t.columns[i] & ~all) != 0 || space::ballCount(t.columns[i]) != game->shape.picks)
            throw Failure(std::to_string(i + 1) + ". kolon " + std::string(game->name) +
                          " oyununun bir kolonu değil (" + std::to_string(game->shape.picks) +
                          " farklı sayı, 1-" + std::to_string(game->shape.balls) + ").");
    // Holds 1 <= guarantee <= ifDrawn <= balls in the pool, with the pool inside the game's balls.
    // "3 if 4" over a pool of 10 passes; "4 if 3" does not, nor does "3 if 4" over a pool of 3.
    if (t.system && ((t.system->pool & ~all) != 0 || t.system->guarantee < 1 ||
                     t.system->ifDrawn < t.system->guarantee ||
                     t.system->ifDrawn > space::ballCount(t.system->pool)))
        throw Failure("Kuponun sistemi geçersiz: havuz ve \"t if m\" uyuşmuyor.");
    return guarded([&] {
        Transaction tx(db_);
        Stmt ins(db_, "INSERT INTO tickets(name, game, first_draw, draw_count, cost, played, "
                      "source, columns, pool, guarantee, if_drawn) "
                      "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)");
        ins.bind(1, t.name).bind(2, t.game).bind(3, t.firstDraw).bind(4, t.drawCount);
        ins.bind(5, t.cost).bind(6, draws::isoText(t.played)).bind(7, t.source);
        ins.bindBlob(8, columnBlob(t.columns));
        if (t.system) {
            ins.bind(9, static_cast<std::int64_t>(t.system->pool));
            ins.bind(10, t.system->guarantee).bind(11, t.system->ifDrawn);
        } else {
            // Written out as nulls because ticketOf() tells a ticket without a system by the null
            // pool.
            ins.bindNull(9).bindNull(10).bindNull(11);
        }
        ins.run();
        // The new id has to be known before the check, which stores it in each result. Ticket and
        // results are committed together, so a failed check leaves no ticket behind.
        t.id = db_.lastId();
        checkTicket(db_, t, archive);
        tx.commit();
        return t.id;
    });
}

// An id that is not there deletes nothing and is no error.
void Ledger::removeTicket(std::int64_t id) {
    writable();
    guarded([&] {
        Transaction tx(db_);
        Stmt(db_, "DELETE FROM tickets WHERE id = ?1").bind(1, id).run();
        tx.commit();
    });
}

// Replaces the stored cost only; no result has to be worked out again. An unknown id changes
// nothing, without an error.
void Ledger::setCost(std::int64_t id, std::int64_t cost) {
    writable();
    if (cost < 0)
        throw Failure("Kuponun bedeli eksi olamaz.");
    guarded([&] {
        Transaction tx(db_);
        Stmt(db_, "UPDATE tickets SET cost = ?2 WHERE id = ?1").bind(1, id).bind(2, cost).run();
        tx.commit();
    });
}

namespace {

// Runs before the transaction, so one negative amount refuses the whole set and no prize is
// written.
void checkedPrizes(const Prizes& prizes) {
    for (const auto& [shared, amount] : prizes)
        if (amount < 0)
            throw Failure("İkramiye eksi olamaz.");
}

// Replaces all prizes of the draw, so a class missing from the new set does not keep its old
// amount. An empty set leaves the draw without prizes, and it then counts as unpriced again. The
// caller's transaction keeps the delete and the inserts together.
void writePrizes(Db& db, std::string_view game, int draw, const Prizes& prizes) {
    Stmt(db, "DELETE FROM prizes WHERE game = ?1 AND draw = ?2").bind(1, game).bind(2, draw).run();
    Stmt ins(db, "INSERT INTO prizes(game, draw, shared, amount) VALUES(?1, ?2, ?3, ?4)");
    for (const auto& [shared, amount] : prizes)
        ins.bind(1, game).bind(2, draw).bind(3, shared).bind(4, amount).run();
}

} // namespace

void Ledger::setPrizes(std::string_view game, int draw, const Prizes& prizes) {
    writable();
    checkedPrizes(prizes);
    guarded([&] {
        Transaction tx(db_);
        writePrizes(db_, game, draw, prizes);
        tx.commit();
    });
}

// Prizes and results of all the draws share one transaction, so cancelling or failing takes back
// the prizes as well. After a cancel the summary still holds the counts reached, and cancelled
// tells that none of it was stored.
CheckSummary Ledger::checkDraws(const Game& game, std::span<const draws::Draw> drawsToCheck,
                                std::stop_token stop, const Progress& progress,
                                std::span<const draws::DrawPrizes> prizes) {
    writable();
    for (const draws::DrawPrizes& p : prizes)
        checkedPrizes(p.amounts);
    return guarded([&] {
        CheckSummary summary;
        Transaction tx(db_);
        for (const draws::DrawPrizes& p : prizes)
            writePrizes(db_, game.id, p.draw, p.amounts);
        // The longest ticket bounds how far back a ticket played for a draw can start, so each
        // draw reads a narrow range of the index, not every older ticket.
        Stmt longest(db_, "SELECT coalesce(max(draw_count), 1) FROM tickets WHERE game = ?1");
        longest.bind(1, game.id);
        longest.step();
        const std::int64_t span = longest.integer(0);
        Stmt sel(db_, "SELECT id, columns FROM tickets WHERE game = ?1 AND first_draw BETWEEN ?3 "
                      "AND ?2 AND first_draw + draw_count > ?2");
        Stmt ins(db_, "INSERT OR REPLACE INTO results(ticket_id, draw, classes, winning) "
                      "VALUES(?1, ?2, ?3, ?4)");
        Stmt keep(db_,
                  "INSERT OR REPLACE INTO draws(game, number, date, balls) VALUES(?1,?2,?3,?4)");
        std::vector<space::Mask> columns;
        std::size_t done = 0;
        for (const draws::Draw& d : drawsToCheck) {
            keep.bind(1, game.id).bind(2, d.number).bind(3, draws::isoText(d.date));
            keep.bind(4, static_cast<std::int64_t>(d.balls.lo)).run();
            // With a longest ticket of 4 draws, draw 100 looks at first draws 97 to 100. A ticket
            // from 97 for 4 draws is taken, as 97 + 4 > 100; one from 97 for 2 draws is not.
            sel.bind(1, game.id).bind(2, d.number).bind(3, d.number - span + 1);
            int rows = 0;
            while (sel.step()) {
                columnsOf(sel.blob(1), columns);
                const auto winners = draws::winners(columns, d.balls.lo, game.leastClass);
                ins.bind(1, sel.integer(0))
                    .bind(2, d.number)
                    .bind(3, classesText(draws::countShared(columns, d.balls.lo), game.shape.picks))
                    .bind(4, winningText(winners))
                    .run();
                ++summary.tickets;
                // Counts the ticket once for this draw, however many of its columns won.
                summary.winners += winners.empty() ? 0 : 1;
                // Looks for a stop every 128 tickets, so that a draw with many tickets can be left
                // early without asking at each row. The break leaves only this loop; the test
                // after the draw ends the work.
                if (++rows % 128 == 0 && stop.stop_requested())
                    break;
            }
            // SQLite refuses new values for a statement that is still running, and after the break
            // above this one is.
            sel.reset();
            ++summary.draws;
            ++done;
            if (progress)
                progress(static_cast<double>(done) / static_cast<double>(drawsToCheck.size()));
            // Asked after the last draw too, so a stop that comes before the commit still undoes
            // everything.
            if (stop.stop_requested()) {
                summary.cancelled = true;
                return summary; // rolled back
            }
        }
        tx.commit();
        return summary;
    });
}

std::vector<Ticket> Ledger::tickets(bool withColumns) const {
    return guarded([&] {
        std::vector<Ticket> out;
        std::string sql = std::string(kTicketColumns) + " ORDER BY id";
        // Lets SQLite give the blob's length in the same place, so that a list of large tickets is
        // read without loading their columns. The 8 is the length of "columns,".
        if (!withColumns)
            sql.replace(sql.find("columns,"), 8, "length(columns),");
        Stmt s(db_, sql.c_str());
        while (s.step())
            out.push_back(ticketOf(s, withColumns));
        return out;
    });
}

std::optional<Ticket> Ledger::ticket(std::int64_t id) const {
    return guarded([&]() -> std::optional<Ticket> {
        Stmt s(db_, (std::string(kTicketColumns) + " WHERE id = ?1").c_str());
        s.bind(1, id);
        if (!s.step())
            return std::nullopt;
        return ticketOf(s);
    });
}

// A draw without stored prizes gives an empty map here, where PrizeIndex::find() gives null.
Prizes Ledger::prizes(std::string_view game, int draw) const {
    return guarded([&] {
        Prizes out;
        Stmt s(db_, "SELECT shared, amount FROM prizes WHERE game = ?1 AND draw = ?2");
        s.bind(1, game).bind(2, draw);
        while (s.step())
            out[static_cast<int>(s.integer(0))] = s.integer(1);
        return out;
    });
}

// The few games lie in a plain list that is searched in order, and the name is copied only for a
// game not seen before. A second amount for the same class takes the place of the first.
void Ledger::PrizeIndex::add(std::string_view game, int draw, int shared, std::int64_t amount) {
    auto g =
        std::find_if(games_.begin(), games_.end(), [&](const auto& e) { return e.first == game; });
    if (g == games_.end())
        g = games_.insert(games_.end(), {std::string(game), {}});
    g->second[draw][shared] = amount;
}

// The pointer leads into the index, so the index must outlive its use. Null tells that no prize is
// stored for the draw, which wonWith() passes on as an unknown win.
const Prizes* Ledger::PrizeIndex::find(std::string_view game, int draw) const {
    for (const auto& [id, draws] : games_)
        if (id == game) {
            const auto p = draws.find(draw);
            return p == draws.end() ? nullptr : &p->second;
        }
    return nullptr;
}

// Not guarded itself, so it belongs inside a caller's guarded block, as in the methods below.
// Reading all prizes once spares a query for each result.
Ledger::PrizeIndex Ledger::allPrizes() const {
    PrizeIndex out;
    Stmt s(db_, "SELECT game, draw, shared, amount FROM prizes");
    while (s.step())
        out.add(s.view(0), static_cast<int>(s.integer(1)), static_cast<int>(s.integer(2)),
                s.integer(3));
    return out;
}

namespace {

// Expects the fields ticket, draw, classes, winning and game in this order; both queries that feed
// it must keep to it.
std::vector<Result> resultsOf(Stmt& s, const Ledger::PrizeIndex& prizes) {
    std::vector<Result> out;
    while (s.step()) {
        Result r;
        r.ticket = s.integer(0);
        r.draw = static_cast<int>(s.integer(1));
        r.classes = classesOf(s.text(2));
        r.winning = winningOf(s.text(3));
        r.won = wonWith(r, prizes.find(s.view(4), r.draw));
        out.push_back(std::move(r));
    }
    return out;
}

} // namespace

std::vector<Result> Ledger::resultsOfTicket(std::int64_t id) const {
    return guarded([&] {
        Stmt s(db_, "SELECT r.ticket_id, r.draw, r.classes, r.winning, t.game FROM results r "
                    "JOIN tickets t ON t.id = r.ticket_id WHERE r.ticket_id = ?1 ORDER BY r.draw");
        s.bind(1, id);
        // The temporary index lives until resultsOf() returns, and that is enough, since each
        // result holds its own sum and no pointer to the prizes.
        return resultsOf(s, allPrizes());
    });
}

std::vector<Result> Ledger::resultsOfDraw(std::string_view game, int draw) const {
    return guarded([&] {
        Stmt s(db_, "SELECT r.ticket_id, r.draw, r.classes, r.winning, t.game FROM results r "
                    "JOIN tickets t ON t.id = r.ticket_id WHERE t.game = ?1 AND r.draw = ?2 "
                    "ORDER BY r.ticket_id");
        s.bind(1, game).bind(2, draw);
        PrizeIndex index;
        // Only this draw's prizes are loaded. If there are none, nothing is added, the index finds
        // no entry and each won stays empty instead of 0.
        for (const auto& [shared, amount] : prizes(game, draw))
            index.add(game, draw, shared, amount);
        return resultsOf(s, index);
    });
}

int Ledger::latestCheckedDraw(std::string_view game) const {
    return guarded([&] {
        Stmt s(db_, "SELECT max(r.draw) FROM results r JOIN tickets t ON t.id = r.ticket_id "
                    "WHERE t.game = ?1");
        s.bind(1, game);
        s.step();
        // Over no rows max() gives null, which SQLite reads as the integer 0, so 0 means that
        // nothing has been checked yet.
        return static_cast<int>(s.integer(0));
    });
}

// Lists draws stored during a check, whether or not a ticket won in them. The stored number fills
// the first half of the mask, and the second half is set to 0.
std::vector<draws::Draw> Ledger::checkedDraws(std::string_view game) const {
    return guarded([&] {
        std::vector<draws::Draw> out;
        Stmt s(db_, "SELECT number, date, balls FROM draws WHERE game = ?1 ORDER BY number");
        s.bind(1, game);
        while (s.step())
            out.push_back({static_cast<int>(s.integer(0)), dateOf(s.text(1)),
                           games::Mask{static_cast<space::Mask>(s.integer(2)), 0}});
        return out;
    });
}

// Spending counts on the day a ticket was played and winnings on the day of the draw, so one
// ticket may touch two rows. Both sums find their row through row(), which makes it on first use.
Balance Ledger::balance(Period period, std::string_view game) const {
    return guarded([&] {
        std::map<std::string, BalanceRow> rows;
        std::unordered_map<int, BalanceRow*> byDay; // most days recur: their period is known
        const auto row = [&](const draws::Date& d) -> BalanceRow& {
            BalanceRow*& known = byDay[d.key()];
            if (known != nullptr)
                return *known;
            auto [key, label] = periodOf(d, period);
            // A std::map does not move its entries when others are added, so byDay may keep
            // pointers to them. A row with an empty key is new, as periodOf() gives no empty key
            // for these periods. The key is moved only after it has been used for the lookup.
            BalanceRow& r = rows[key];
            if (r.key.empty()) {
                r.key = std::move(key);
                r.label = std::move(label);
            }
            known = &r;
            return r;
        };
        Balance out;
        // An empty game makes the first condition true for every ticket and so takes in all games;
        // the query for winnings below does the same.
        Stmt spent(db_, "SELECT played, sum(cost) FROM tickets WHERE ?1 = '' OR game = ?1 "
                        "GROUP BY played");
        spent.bind(1, game);
        while (spent.step())
            row(dateOf(spent.text(0))).spent += spent.integer(1);

        const auto prizes = allPrizes();
        // The days of the draws, looked up here rather than joined row by row.
        std::vector<std::pair<std::string, std::unordered_map<int, draws::Date>>> days;
        {
            Stmt d(db_, "SELECT game, number, date FROM draws");
            while (d.step()) {
                const std::string_view g = d.view(0);
                auto at = std::find_if(days.begin(), days.end(),
                                       [&](const auto& e) { return e.first == g; });
                if (at == days.end())
                    at = days.insert(days.end(), {std::string(g), {}});
                at->second[static_cast<int>(d.integer(1))] = dateOf(d.text(2));
            }
        }
        const auto dayOf = [&](std::string_view g, int draw) -> const draws::Date* {
            for (const auto& [id, byNumber] : days)
                if (id == g) {
                    const auto at = byNumber.find(draw);
                    // A draw that is not stored and one stored without a date both give null, and
                    // the caller then falls back on the day played.
                    return at == byNumber.end() || at->second.empty() ? nullptr : &at->second;
                }
            return nullptr;
        };
        Stmt won(db_, "SELECT t.game, r.draw, r.classes, t.played FROM results r "
                      "JOIN tickets t ON t.id = r.ticket_id WHERE ?1 = '' OR t.game = ?1");
        won.bind(1, game);
        Result r;
        while (won.step()) {
            const int draw = static_cast<int>(won.integer(1));
            const Prizes* p = prizes.find(won.view(0), draw);
            if (p == nullptr) {
                // Counts one for each ticket and draw. Such a result adds no money, so the total
                // may still grow once the prizes are entered.
                ++out.unpriced;
                continue;
            }
            classesInto(won.view(2), r.classes);
            const std::int64_t amount = *wonWith(r, p);
            // Skipped before row() is called, or a period with only losing results would get an
            // empty row.
            if (amount == 0)
                continue;
            // Won on the day of the draw; a draw without a date counts on the day played.
            const draws::Date* day = dayOf(won.view(0), draw);
            row(day ? *day : dateOf(won.text(3))).won += amount;
        }
        // The map hands the rows out in the order of their keys, so they leave oldest first with
        // the undated one at the end.
        for (auto& [key, r] : rows) {
            out.total.spent += r.spent;
            out.total.won += r.won;
            out.rows.push_back(std::move(r));
        }
        out.total.label = "Toplam";
        return out;
    });
}

// Compares whole masks, so only a column with exactly these balls is found. A ticket that holds it
// twice gives two hits, with positions counted from 1.
std::vector<ColumnHit> Ledger::findColumn(space::Mask column) const {
    return guarded([&] {
        std::vector<ColumnHit> out;
        Stmt s(db_, "SELECT id, name, columns FROM tickets ORDER BY id");
        std::vector<space::Mask> columns;
        while (s.step()) {
            columnsOf(s.blob(2), columns);
            for (std::size_t i = 0; i < columns.size(); ++i)
                if (columns[i] == column)
                    out.push_back({s.integer(0), s.text(1), static_cast<int>(i + 1)});
        }
        return out;
    });
}

// A ticket that no draw has been checked for has no entry here. checked counts the unpriced
// results as well, while won adds up only those with known prizes.
std::map<std::int64_t, Ledger::Totals> Ledger::totals() const {
    return guarded([&] {
        std::map<std::int64_t, Totals> out;
        const auto prizes = allPrizes();
        Stmt s(db_, "SELECT r.ticket_id, t.game, r.draw, r.classes FROM results r "
                    "JOIN tickets t ON t.id = r.ticket_id");
        Result r;
        while (s.step()) {
            Totals& t = out[s.integer(0)];
            ++t.checked;
            const Prizes* p = prizes.find(s.view(1), static_cast<int>(s.integer(2)));
            if (p == nullptr) {
                ++t.unpriced;
                continue;
            }
            classesInto(s.view(3), r.classes);
            t.won += *wonWith(r, p);
        }
        return out;
    });
}

// Writes one line for each draw of each ticket and repeats the ticket's ten leading fields on it,
// so that every line stands alone when sorted or filtered. Balls are joined by '-' and columns by
// a blank, which keeps them in one field.
std::string Ledger::toCsv() const {
    const std::vector<Ticket> all = tickets();
    std::string out = "kupon;ad;oyun;ilk_cekilis;cekilis_sayisi;bedel;tarih;kaynak;kolonlar;"
                      "sistem;cekilis;isabetler;kazanan_kolonlar;kazanc\r\n";
    for (const Ticket& t : all) {
        std::string head = std::to_string(t.id) + ';' + csvField(t.name) + ';' + csvField(t.game) +
                           ';' + std::to_string(t.firstDraw) + ';' + std::to_string(t.drawCount) +
                           ';' + plainMoney(t.cost) + ';' + draws::isoText(t.played) + ';' +
                           csvField(t.source) + ';';
        std::string cols;
        for (space::Mask c : t.columns) {
            if (!cols.empty())
                cols += ' ';
            cols += ballsText(c, '-');
        }
        head += cols + ';';
        if (t.system)
            head += ballsText(t.system->pool, '-') + ' ' + std::to_string(t.system->guarantee) +
                    " if " + std::to_string(t.system->ifDrawn);
        head += ';';
        std::map<int, Result> byDraw;
        for (Result& r : resultsOfTicket(t.id))
            byDraw[r.draw] = std::move(r);
        // Goes by the ticket's own draws and not by its results, so that a draw not yet checked
        // gets a line too. Its last three fields stay empty, and the two semicolons keep the count
        // at fourteen.
        for (int n = t.firstDraw; n <= t.lastDraw(); ++n) {
            out += head + std::to_string(n) + ';';
            const auto r = byDraw.find(n);
            if (r != byDraw.end()) {
                std::string classes, winning;
                // Built by appending: GCC 12's optimiser misreads "," + std::string (-Wrestrict).
                for (std::size_t k = 0; k < r->second.classes.size(); ++k)
                    classes.append(k ? "," : "").append(std::to_string(r->second.classes[k]));
                for (const Result::Winning& w : r->second.winning)
                    winning.append(winning.empty() ? "" : ",")
                        .append(std::to_string(w.position))
                        .append(":")
                        .append(std::to_string(w.shared));
                // An unknown win leaves the last field empty, while a known win of nothing is
                // written as an amount.
                out += classes + ';' + winning + ';' +
                       (r->second.won ? plainMoney(*r->second.won) : std::string());
            } else {
                out += ";;";
            }
            out += "\r\n";
        }
    }
    return out;
}

// The copy grows under a name of its own and takes the target's name only when complete, so an
// earlier backup stays usable until then.
void Ledger::backupTo(const std::filesystem::path& target) const {
    std::filesystem::path work = target;
    work += ".partial";
    std::error_code ec;
    // Clears away what an interrupted backup may have left, so that the copy starts from an empty
    // file.
    std::filesystem::remove(work, ec);
    const auto fail = [&](const std::string& why) {
        std::filesystem::remove(work, ec);
        throw Failure("Yedek (" + target.string() + ") yazılamadı: " + why +
                      ". Önceki yedek varsa olduğu gibi kaldı.");
    };
    try {
        // Declared inside the try block, so the copy is closed before the rename and before fail()
        // removes it; some systems refuse both for an open file.
        Db copy(work, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        sqlite3_backup* b = sqlite3_backup_init(copy.handle(), "main", db_.handle(), "main");
        if (b == nullptr)
            copy.fail(sqlite3_extended_errcode(copy.handle()));
        // -1 copies all pages in one step. The backup is finished before the result is looked at,
        // so it is released on failure too.
        const int step = sqlite3_backup_step(b, -1);
        sqlite3_backup_finish(b);
        if (step != SQLITE_DONE)
            throw SqlError(step, sqlite3_errstr(step));
        // The copy keeps its pages in itself alone, so the one file is the whole backup.
        copy.exec("PRAGMA journal_mode=DELETE");
    } catch (const SqlError& e) {
        fail(e.what());
    }
    std::filesystem::rename(work, target, ec);
    if (ec)
        fail(ec.message());
}

} // namespace ledger

namespace ledger {

std::int64_t columnPrice(rt::FileSystem& files) {
    return core::readColumnPrice(files);
}

// A file system on disk decides by its own root, and folder counts only for other kinds. An empty
// folder gives an empty path, which checkAfterDraws() takes as having no ledger.
std::filesystem::path ledgerFile(const rt::FileSystem& files, const std::filesystem::path& folder) {
    if (const auto* disk = dynamic_cast<const rt::DiskFileSystem*>(&files))
        return disk->root() / std::string(kLedgerFile);
    return folder.empty() ? folder : folder / std::string(kLedgerFile);
}

std::string checkAfterDraws(const std::filesystem::path& file, std::span<const draws::Draw> added,
                            std::span<const draws::DrawPrizes> prizes) {
    std::error_code ec;
    // The file must exist already, because Ledger::open() would create one, and fetching draws
    // should not leave a ledger in a folder without tickets.
    if ((added.empty() && prizes.empty()) || file.empty() || !std::filesystem::exists(file, ec))
        return {};
    Opened opened = Ledger::open(file);
    if (!opened.ledger || opened.ledger->readOnly())
        return "Kuponlar kontrol edilemedi: " + opened.problem;
    try {
        const CheckSummary s = opened.ledger->checkDraws(sayisalLoto(), added, {}, {}, prizes);
        // No ticket was played for these draws, so there is nothing to tell unless prizes were
        // stored.
        if (s.tickets == 0)
            return prizes.empty() ? std::string()
                                  : "Kuponlarım: " + std::to_string(prizes.size()) +
                                        " çekilişin ikramiyeleri kaydedildi.";
        // Over several draws a ticket counts once for each draw it was played for.
        const std::string what = s.draws == 1 ? " kupon" : " kupon sonucu";
        // One draw with 3 tickets and 1 winner reads "Kuponlarım: 3 kupon kontrol edildi, 1 kupon
        // kazandı."; with more draws their number comes first and the word for results is used.
        const std::string head = s.draws == 1
                                     ? "Kuponlarım: "
                                     : "Kuponlarım: " + std::to_string(s.draws) + " çekilişte ";
        return head + std::to_string(s.tickets) + what + " kontrol edildi, " +
               (s.winners == 0 ? "kazanan yok." : std::to_string(s.winners) + what + " kazandı.");
    } catch (const Failure& f) {
        return std::string("Kuponlar kontrol edilemedi: ") + f.what();
    }
}

} // namespace ledger
