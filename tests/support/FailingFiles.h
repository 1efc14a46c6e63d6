// A file system that fails on command: it passes every operation to a real one and makes the
// chosen one (the nth open, read, write, close, copy, remove or rename) fail, so a test can reach
// every error path of a command.
#pragma once

#include "runtime/Files.h"

#include <map>
#include <string>

namespace testing_support {

enum class FileOp { Open, Create, Read, Write, Close, Copy, Remove, Rename, Sync, SyncFolder };

class FailingFiles final : public rt::FileSystem {
public:
    explicit FailingFiles(rt::FileSystem& real) : real_(real) {}

    // Makes the nth operation of this kind from now on fail (1 = the next one).
    void failNth(FileOp op, int n) { failAt_[op] = counts_[op] + n; }
    // Makes every operation of this kind fail.
    void failAll(FileOp op) { failAt_[op] = -1; }
    void clear() {
        failAt_.clear();
        failFrom_.clear();
    }
    // Behaves like a folder the user may read but not write: every open for writing, create,
    // copy, rename and removal fails, and reading works.
    void makeReadOnly() { readOnly_ = true; }
    int count(FileOp op) const {
        auto it = counts_.find(op);
        return it == counts_.end() ? 0 : it->second;
    }
    // True when the operation fails; counts it either way.
    bool fails(FileOp op);

    bool exists(std::string_view name) const override { return real_.exists(name); }
    std::optional<std::int64_t> length(std::string_view name) const override {
        return real_.length(name);
    }
    bool remove(std::string_view name) override;
    bool rename(std::string_view from, std::string_view to) override;
    bool copy(std::string_view from, std::string_view to) override;
    bool writable(std::string_view name) const override { return real_.writable(name); }
    // Opening for reading counts as an open.
    std::unique_ptr<rt::File> openRead(std::string_view name) override;
    std::unique_ptr<rt::File> open(std::string_view name) override;
    std::unique_ptr<rt::File> create(std::string_view name) override;
    // Counts as a create.
    std::unique_ptr<rt::File> createNew(std::string_view name) override;
    bool syncFolder() override { return !fails(FileOp::SyncFolder) && real_.syncFolder(); }
    // The real free space, or what reportFreeSpace() set, as a small disk would report it.
    std::optional<std::int64_t> freeSpace() const override {
        return freeSpace_ ? freeSpace_ : real_.freeSpace();
    }
    void reportFreeSpace(std::int64_t bytes) { freeSpace_ = bytes; }
    // Counts as a rename and fails as one; unsupported() makes it answer as a file system that
    // cannot swap two names in one step.
    Exchange exchange(std::string_view a, std::string_view b) override;
    void unsupported() { exchangeUnsupported_ = true; }
    // Makes the nth operation of this kind from now on and every later one fail.
    void failFromNth(FileOp op, int n) { failFrom_[op] = counts_[op] + n; }

private:
    std::optional<std::int64_t> freeSpace_;
    rt::FileSystem& real_;
    std::map<FileOp, int> counts_;
    std::map<FileOp, int> failAt_;
    bool readOnly_ = false;
    bool refusedWrite();
    bool exchangeUnsupported_ = false;
    std::map<FileOp, int> failFrom_;
};

} // namespace testing_support
