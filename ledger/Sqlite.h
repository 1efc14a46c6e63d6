// A thin RAII layer over SQLite's C interface: a connection, a prepared statement with its values
// bound by position, and a transaction that rolls back unless committed. Every failure throws
// SqlError carrying SQLite's code, which the ledger turns into a Turkish message.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace ledger::sql {

class SqlError : public std::runtime_error {
public:
    SqlError(int code, const std::string& what) : std::runtime_error(what), code_(code) {}
    int code() const { return code_; }
    // The primary code, without the extended bits.
    int primary() const { return code_ & 0xff; }

private:
    int code_;
};

class Db {
public:
    // flags as sqlite3_open_v2 takes them; throws when the file cannot be opened.
    Db(const std::filesystem::path& path, int flags);
    Db(Db&& other) noexcept;
    Db& operator=(Db&& other) noexcept;
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;
    ~Db();

    sqlite3* handle() const { return db_; }
    // Runs statements without values (schema, pragmas).
    void exec(const char* sql);
    bool readOnly() const { return sqlite3_db_readonly(db_, "main") == 1; }
    std::int64_t lastId() const { return sqlite3_last_insert_rowid(db_); }
    [[noreturn]] void fail(int code) const;

private:
    sqlite3* db_ = nullptr;
};

class Stmt {
public:
    Stmt(const Db& db, const char* sql);
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    ~Stmt();

    // Values bound from position 1 on.
    Stmt& bind(int at, std::int64_t value);
    Stmt& bind(int at, int value) { return bind(at, static_cast<std::int64_t>(value)); }
    Stmt& bind(int at, std::string_view text);
    Stmt& bindBlob(int at, std::span<const std::byte> bytes);
    Stmt& bindNull(int at);

    // True while a row is there to read.
    bool step();
    // Runs a statement that returns no rows.
    void run();
    // Ready to run again with new values.
    void reset();

    std::int64_t integer(int column) const { return sqlite3_column_int64(stmt_, column); }
    double real(int column) const { return sqlite3_column_double(stmt_, column); }
    bool isNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }
    std::string text(int column) const;
    // Valid until the next step or reset.
    std::string_view view(int column) const;
    std::span<const std::byte> blob(int column) const;

private:
    const Db& db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// BEGIN IMMEDIATE, so a second writer waits (busy timeout) at the start, never halfway through.
class Transaction {
public:
    explicit Transaction(Db& db);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();
    void commit();

private:
    Db& db_;
    bool open_ = true;
};

} // namespace ledger::sql
