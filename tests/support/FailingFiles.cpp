/*
 * Wraps a real file system so that chosen operations report failure while the rest go through to
 * it. An operation that can be made to fail first asks fails(), which counts the call and decides.
 * The files handed out are wrapped too and ask the same owner, so the reads and writes of all open
 * files share one count per kind. They keep a reference to the FailingFiles, which must outlive
 * them.
 */
#include "FailingFiles.h"

#include <cerrno>
#include <cstring>

namespace testing_support {

namespace {

// A failed write or sync sticks: later writes, syncs and the close report false even when the real
// file carries them out. A failed read does not stick.
class FailingFile final : public rt::File {
public:
    FailingFile(std::unique_ptr<rt::File> real, FailingFiles& owner)
        : real_(std::move(real)), owner_(owner) {}
    std::int64_t size() const override { return real_->size(); }
    bool read(std::int64_t offset, std::span<std::byte> out) override {
        if (owner_.fails(FileOp::Read)) {
            // Zeroed so that a caller ignoring the result finds no bytes of an earlier read.
            std::fill(out.begin(), out.end(), std::byte{0});
            return false;
        }
        return real_->read(offset, out);
    }
    bool write(std::int64_t offset, std::span<const std::byte> data) override {
        // A failed write leaves the bytes unwritten, as a full disk would.
        if (owner_.fails(FileOp::Write)) {
            failed_ = true;
            return false;
        }
        return real_->write(offset, data) && !failed_;
    }
    bool close() override {
        // The real close runs before the failure is decided, so it happens even when this one is
        // made to fail.
        const bool closed = real_->close();
        if (owner_.fails(FileOp::Close))
            return false;
        return closed && !failed_;
    }
    bool sync() override {
        if (owner_.fails(FileOp::Sync)) {
            failed_ = true;
            return false;
        }
        return real_->sync() && !failed_;
    }

private:
    std::unique_ptr<rt::File> real_;
    FailingFiles& owner_;
    bool failed_ = false;
};

} // namespace

bool FailingFiles::fails(FileOp op) {
    // After three writes, failNth(Write, 2) stores 5: the fifth fails and the sixth passes here,
    // while failFromNth fails the sixth too. A stored -1 matches every count.
    const int n = ++counts_[op];
    auto it = failAt_.find(op);
    auto from = failFrom_.find(op);
    const bool failing = (it != failAt_.end() && (it->second == -1 || it->second == n)) ||
                         (from != failFrom_.end() && n >= from->second);
    if (failing)
        rt::setFileError("failed on purpose");
    return failing;
}

bool FailingFiles::refusedWrite() {
    if (readOnly_)
        rt::setFileError(std::strerror(EACCES));
    return readOnly_;
}

bool FailingFiles::remove(std::string_view name) {
    // fails() comes first so that the operation is counted even in a read-only folder.
    return !fails(FileOp::Remove) && !refusedWrite() && real_.remove(name);
}

bool FailingFiles::rename(std::string_view from, std::string_view to) {
    return !fails(FileOp::Rename) && !refusedWrite() && real_.rename(from, to);
}

bool FailingFiles::copy(std::string_view from, std::string_view to) {
    return !fails(FileOp::Copy) && !refusedWrite() && real_.copy(from, to);
}

rt::FileSystem::Exchange FailingFiles::exchange(std::string_view a, std::string_view b) {
    if (fails(FileOp::Rename) || refusedWrite())
        return Exchange::Failed;
    // Asked after the failure check, so an unsupported exchange still uses up one Rename count.
    if (exchangeUnsupported_) {
        rt::setFileError(std::strerror(EINVAL));
        return Exchange::Unsupported;
    }
    return real_.exchange(a, b);
}

std::unique_ptr<rt::File> FailingFiles::open(std::string_view name) {
    if (fails(FileOp::Open) || refusedWrite())
        return nullptr;
    auto file = real_.open(name);
    return file ? std::make_unique<FailingFile>(std::move(file), *this) : nullptr;
}

std::unique_ptr<rt::File> FailingFiles::openRead(std::string_view name) {
    if (fails(FileOp::Open))
        return nullptr;
    auto file = real_.openRead(name);
    return file ? std::make_unique<FailingFile>(std::move(file), *this) : nullptr;
}

std::unique_ptr<rt::File> FailingFiles::create(std::string_view name) {
    if (fails(FileOp::Create) || refusedWrite())
        return nullptr;
    auto file = real_.create(name);
    return file ? std::make_unique<FailingFile>(std::move(file), *this) : nullptr;
}

std::unique_ptr<rt::File> FailingFiles::createNew(std::string_view name) {
    if (fails(FileOp::Create) || refusedWrite())
        return nullptr;
    auto file = real_.createNew(name);
    return file ? std::make_unique<FailingFile>(std::move(file), *this) : nullptr;
}

} // namespace testing_support
