/*
 * Wraps SQLite's C interface so that handles are released by destructors and failed calls become
 * SqlError. A statement is prepared on an open connection, bound, then stepped row by row or run
 * to its end; a transaction rolls back unless it was committed. Statements and transactions work
 * through the connection object they were given, so it must outlive them and not be moved from
 * meanwhile.
 */
#include "ledger/Sqlite.h"

#include <utility>

namespace ledger::sql {

// NOMUTEX drops SQLite's own locking of the connection, so two threads must not use it at once.
Db::Db(const std::filesystem::path& path, int flags) {
    const int rc = sqlite3_open_v2(path.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    // A failed open usually still yields a handle, which holds the message and must be closed
    // here, as no destructor runs after a constructor throws.
    if (rc != SQLITE_OK) {
        const std::string what = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        const int code = db_ ? sqlite3_extended_errcode(db_) : rc;
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw SqlError(code, what);
    }
    sqlite3_extended_result_codes(db_, 1);
}

Db::Db(Db&& other) noexcept : db_(std::exchange(other.db_, nullptr)) {}

// The moved-from object is left with null, which sqlite3_close_v2 ignores.
Db& Db::operator=(Db&& other) noexcept {
    if (this != &other) {
        sqlite3_close_v2(db_);
        db_ = std::exchange(other.db_, nullptr);
    }
    return *this;
}

Db::~Db() {
    sqlite3_close_v2(db_);
}

void Db::fail(int code) const {
    throw SqlError(code, sqlite3_errmsg(db_));
}

// Runs several statements parted by semicolons and stops at the first failure; the earlier ones
// stay done unless a transaction undoes them.
void Db::exec(const char* sql) {
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        fail(sqlite3_extended_errcode(db_));
}

// Only the first statement in the text is compiled.
Stmt::Stmt(const Db& db, const char* sql) : db_(db) {
    const int rc = sqlite3_prepare_v2(db.handle(), sql, -1, &stmt_, nullptr);
    if (rc != SQLITE_OK)
        db.fail(sqlite3_extended_errcode(db.handle()));
}

Stmt::~Stmt() {
    sqlite3_finalize(stmt_);
}

// Parameters count from 1, while the result columns read below count from 0.
Stmt& Stmt::bind(int at, std::int64_t value) {
    if (sqlite3_bind_int64(stmt_, at, value) != SQLITE_OK)
        db_.fail(sqlite3_extended_errcode(db_.handle()));
    return *this;
}

// SQLITE_TRANSIENT makes SQLite copy the text, so a temporary may be passed.
Stmt& Stmt::bind(int at, std::string_view text) {
    // A null data pointer would bind NULL, not the empty text.
    if (sqlite3_bind_text64(stmt_, at, text.data() ? text.data() : "", text.size(),
                            SQLITE_TRANSIENT, SQLITE_UTF8) != SQLITE_OK)
        db_.fail(sqlite3_extended_errcode(db_.handle()));
    return *this;
}

Stmt& Stmt::bindBlob(int at, std::span<const std::byte> bytes) {
    // An empty blob is still a blob, not NULL.
    static const std::byte none{};
    if (sqlite3_bind_blob64(stmt_, at, bytes.empty() ? &none : bytes.data(), bytes.size(),
                            SQLITE_TRANSIENT) != SQLITE_OK)
        db_.fail(sqlite3_extended_errcode(db_.handle()));
    return *this;
}

Stmt& Stmt::bindNull(int at) {
    if (sqlite3_bind_null(stmt_, at) != SQLITE_OK)
        db_.fail(sqlite3_extended_errcode(db_.handle()));
    return *this;
}

bool Stmt::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // The code is taken before the reset, which ends the failed execution so the statement can be
    // used again.
    const int code = sqlite3_extended_errcode(db_.handle());
    sqlite3_reset(stmt_);
    db_.fail(code);
}

void Stmt::run() {
    while (step()) {
    }
    reset();
}

// sqlite3_reset alone keeps the bound values; clearing them makes a parameter left unbound next
// time NULL instead of the last row's value.
void Stmt::reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

// The length is asked after the text, since fetching may convert the value. NULL reads as an empty
// string.
std::string Stmt::text(int column) const {
    const auto* p = sqlite3_column_text(stmt_, column);
    return p ? std::string(reinterpret_cast<const char*>(p),
                           static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
             : std::string();
}

// Points into SQLite's memory: good only until the statement is stepped, reset or destroyed.
std::string_view Stmt::view(int column) const {
    const auto* p = sqlite3_column_text(stmt_, column);
    return p ? std::string_view(reinterpret_cast<const char*>(p),
                                static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
             : std::string_view();
}

// SQLite gives a null pointer for an empty blob too, so it and NULL both come out as an empty
// span.
std::span<const std::byte> Stmt::blob(int column) const {
    const void* p = sqlite3_column_blob(stmt_, column);
    const int n = sqlite3_column_bytes(stmt_, column);
    return p ? std::span(static_cast<const std::byte*>(p), static_cast<std::size_t>(n))
             : std::span<const std::byte>();
}

// IMMEDIATE takes the write lock now, so a busy database fails here and not midway through a
// change.
Transaction::Transaction(Db& db) : db_(db) {
    db_.exec("BEGIN IMMEDIATE");
}

// The result is ignored because a destructor must not throw, and SQLite may have rolled back by
// itself already.
Transaction::~Transaction() {
    if (open_)
        sqlite3_exec(db_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

// When COMMIT throws, open_ is still set and the destructor rolls back.
void Transaction::commit() {
    db_.exec("COMMIT");
    open_ = false;
}

} // namespace ledger::sql
