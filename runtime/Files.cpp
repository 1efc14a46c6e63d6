#include "runtime/Files.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace rt {

namespace {

constexpr std::int64_t kWindow = 64 * 1024;

// A file with one buffered window: record-sized reads and writes near each other cost a memory
// copy, not a system call. Dirty bytes go to disk when the window moves and at close.
class DiskFile final : public File {
public:
    explicit DiskFile(int fd) : fd_(fd), buffer_(new std::byte[kWindow]) {
        struct stat st {};
        if (::fstat(fd_, &st) == 0)
            diskSize_ = st.st_size;
    }
    ~DiskFile() override { close(); }

    std::int64_t size() const override {
        // A window moved past the end by a read holds nothing and says nothing of the size.
        return std::max(diskSize_, windowLength_ > 0 ? windowStart_ + windowLength_ : 0);
    }

    bool read(std::int64_t offset, std::span<std::byte> out) override {
        if (fd_ < 0 || offset < 0) {
            std::fill(out.begin(), out.end(), std::byte{0});
            return false;
        }
        while (!out.empty()) {
            if (!moveWindow(offset)) {
                std::fill(out.begin(), out.end(), std::byte{0});
                return false;
            }
            const std::int64_t inWindow = offset - windowStart_;
            const std::int64_t available = windowLength_ - inWindow;
            if (available <= 0) {
                std::fill(out.begin(), out.end(), std::byte{0});
                return false;
            }
            const auto n = static_cast<std::size_t>(
                std::min<std::int64_t>(available, static_cast<std::int64_t>(out.size())));
            std::memcpy(out.data(), buffer_.get() + inWindow, n);
            out = out.subspan(n);
            offset += static_cast<std::int64_t>(n);
        }
        return !failed_;
    }

    bool write(std::int64_t offset, std::span<const std::byte> data) override {
        if (fd_ < 0 || offset < 0)
            return false;
        while (!data.empty()) {
            if (!moveWindow(offset))
                return false;
            const std::int64_t inWindow = offset - windowStart_;
            if (inWindow > windowLength_) // a gap past the end of the file reads as zeros
                std::fill(buffer_.get() + windowLength_, buffer_.get() + inWindow,
                          std::byte{0});
            const auto n = static_cast<std::size_t>(
                std::min<std::int64_t>(kWindow - inWindow, static_cast<std::int64_t>(data.size())));
            std::memcpy(buffer_.get() + inWindow, data.data(), n);
            const std::int64_t end = inWindow + static_cast<std::int64_t>(n);
            const std::int64_t dirtyFrom = std::min(inWindow, windowLength_);
            dirtyLow_ = dirty_ ? std::min(dirtyLow_, dirtyFrom) : dirtyFrom;
            dirtyHigh_ = dirty_ ? std::max(dirtyHigh_, end) : end;
            dirty_ = true;
            windowLength_ = std::max(windowLength_, end);
            data = data.subspan(n);
            offset += static_cast<std::int64_t>(n);
        }
        return !failed_;
    }

    bool close() override {
        if (fd_ < 0)
            return !failed_;
        flush();
        if (::close(fd_) != 0)
            failed_ = true;
        fd_ = -1;
        return !failed_;
    }

private:
    bool moveWindow(std::int64_t offset) {
        if (windowStart_ >= 0 && offset >= windowStart_ && offset < windowStart_ + kWindow)
            return true;
        if (!flush())
            return false;
        windowStart_ = offset - offset % kWindow;
        windowLength_ = 0;
        while (windowLength_ < kWindow) {
            const ssize_t got =
                ::pread(fd_, buffer_.get() + windowLength_,
                        static_cast<std::size_t>(kWindow - windowLength_), windowStart_ + windowLength_);
            if (got < 0) {
                if (errno == EINTR)
                    continue;
                failed_ = true;
                return false;
            }
            if (got == 0)
                break;
            windowLength_ += got;
        }
        return true;
    }

    bool flush() {
        if (!dirty_)
            return !failed_;
        dirty_ = false;
        std::int64_t at = dirtyLow_;
        while (at < dirtyHigh_) {
            const ssize_t put = ::pwrite(fd_, buffer_.get() + at,
                                         static_cast<std::size_t>(dirtyHigh_ - at), windowStart_ + at);
            if (put < 0) {
                if (errno == EINTR)
                    continue;
                failed_ = true;
                return false;
            }
            at += put;
        }
        diskSize_ = std::max(diskSize_, windowStart_ + dirtyHigh_);
        return !failed_;
    }

    int fd_;
    // Left uninitialised: only the bytes read from the file or written are ever used.
    std::unique_ptr<std::byte[]> buffer_;
    std::int64_t diskSize_ = 0;
    std::int64_t windowStart_ = -1;
    std::int64_t windowLength_ = 0;
    bool dirty_ = false;
    std::int64_t dirtyLow_ = 0;
    std::int64_t dirtyHigh_ = 0;
    bool failed_ = false;
};

bool isBareName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

} // namespace

DiskFileSystem::DiskFileSystem(std::filesystem::path root) : root_(std::move(root)) {}

std::optional<std::filesystem::path> DiskFileSystem::pathOf(std::string_view name) const {
    if (!isBareName(name))
        return std::nullopt;
    return root_ / std::filesystem::path(std::string(name));
}

bool DiskFileSystem::exists(std::string_view name) const {
    const auto path = pathOf(name);
    struct stat st {};
    return path && ::stat(path->c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::int64_t> DiskFileSystem::length(std::string_view name) const {
    const auto path = pathOf(name);
    struct stat st {};
    if (!path || ::stat(path->c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return static_cast<std::int64_t>(st.st_size);
}

bool DiskFileSystem::remove(std::string_view name) {
    const auto path = pathOf(name);
    return path && ::unlink(path->c_str()) == 0;
}

bool DiskFileSystem::rename(std::string_view from, std::string_view to) {
    const auto source = pathOf(from);
    const auto target = pathOf(to);
    return source && target && exists(from) && ::rename(source->c_str(), target->c_str()) == 0;
}

bool DiskFileSystem::copy(std::string_view from, std::string_view to) {
    const auto source = pathOf(from);
    const auto target = pathOf(to);
    const auto work = pathOf(partialName(to));
    if (!source || !target || !work || !exists(from))
        return false;
    const int in = ::open(source->c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    const int out = ::open(work->c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0) {
        ::close(in);
        return false;
    }
    bool ok = true;
    std::vector<char> chunk(256 * 1024);
    while (ok) {
        const ssize_t got = ::read(in, chunk.data(), chunk.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        for (ssize_t at = 0; at < got;) {
            const ssize_t put = ::write(out, chunk.data() + at, static_cast<std::size_t>(got - at));
            if (put < 0 && errno == EINTR)
                continue;
            if (put <= 0) {
                ok = false;
                break;
            }
            at += put;
        }
    }
    ::close(in);
    if (::close(out) != 0)
        ok = false;
    if (ok && ::rename(work->c_str(), target->c_str()) == 0)
        return true;
    ::unlink(work->c_str());
    return false;
}

std::unique_ptr<File> DiskFileSystem::open(std::string_view name) {
    const auto path = pathOf(name);
    if (!path)
        return nullptr;
    const int fd = ::open(path->c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return nullptr;
    return std::make_unique<DiskFile>(fd);
}

std::unique_ptr<File> DiskFileSystem::create(std::string_view name) {
    const auto path = pathOf(name);
    if (!path)
        return nullptr;
    const int fd = ::open(path->c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return nullptr;
    return std::make_unique<DiskFile>(fd);
}

std::optional<std::int64_t> DiskFileSystem::freeSpace() const {
    struct statvfs st {};
    if (::statvfs(root_.c_str(), &st) != 0)
        return std::nullopt;
    return static_cast<std::int64_t>(st.f_bavail) * static_cast<std::int64_t>(st.f_frsize);
}

std::string partialName(std::string_view target) {
    std::string name = ".";
    name += target;
    name += ".part";
    return name;
}

void putI16(std::span<std::byte> at, std::int16_t v) {
    const auto u = static_cast<std::uint16_t>(v);
    at[0] = static_cast<std::byte>(u & 0xFF);
    at[1] = static_cast<std::byte>(u >> 8);
}

void putI32(std::span<std::byte> at, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<std::byte>((u >> (8 * i)) & 0xFF);
}

void putF32(std::span<std::byte> at, float v) { putI32(at, std::bit_cast<std::int32_t>(v)); }

std::int16_t getI16(std::span<const std::byte> at) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(at[0]) |
                                     static_cast<std::uint16_t>(static_cast<std::uint16_t>(at[1]) << 8));
}

std::int32_t getI32(std::span<const std::byte> at) {
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= static_cast<std::uint32_t>(at[i]) << (8 * i);
    return static_cast<std::int32_t>(u);
}

float getF32(std::span<const std::byte> at) { return std::bit_cast<float>(getI32(at)); }

} // namespace rt
