#include "runtime/Files.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <unistd.h>

#ifndef RENAME_EXCHANGE // glibc's stdio.h names it from 2.28 on
#define RENAME_EXCHANGE (1 << 1)
#endif

namespace rt {

namespace {

constexpr std::int64_t kWindow = 64 * 1024;

thread_local FileError lastError;

bool systemFailed() {
    setFileError(std::strerror(errno));
    return false;
}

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
        if (static_cast<std::int64_t>(out.size()) >= kWindow)
            return readDirect(offset, out);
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
        if (static_cast<std::int64_t>(data.size()) >= kWindow)
            return writeDirect(offset, data);
        while (!data.empty()) {
            if (!moveWindow(offset))
                return false;
            const std::int64_t inWindow = offset - windowStart_;
            if (inWindow > windowLength_) // a gap past the end of the file reads as zeros
                std::fill(buffer_.get() + windowLength_, buffer_.get() + inWindow, std::byte{0});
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
            failed_ = !systemFailed();
        fd_ = -1;
        return !failed_;
    }

    bool sync() override {
        if (fd_ < 0 || !flush())
            return false;
        if (::fdatasync(fd_) != 0) {
            failed_ = true;
            return systemFailed();
        }
        return !failed_;
    }

private:
    // A window's worth or more goes straight between the caller's bytes and the disk: copying
    // it through the window as well would cost as much as the system call. What the window holds
    // is on the disk first, so either way of reading sees every write.
    bool readDirect(std::int64_t offset, std::span<std::byte> out) {
        std::size_t done = 0;
        while (done < out.size() && flush()) {
            const ssize_t got = ::pread(fd_, out.data() + done, out.size() - done,
                                        offset + static_cast<std::int64_t>(done));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                failed_ = true;
                systemFailed();
            }
            if (got <= 0)
                break;
            done += static_cast<std::size_t>(got);
        }
        std::fill(out.begin() + static_cast<std::ptrdiff_t>(done), out.end(), std::byte{0});
        return done == out.size() && !failed_;
    }

    bool writeDirect(std::int64_t offset, std::span<const std::byte> data) {
        if (!flush())
            return false;
        const auto end = offset + static_cast<std::int64_t>(data.size());
        if (windowStart_ >= 0 && offset < windowStart_ + kWindow && end > windowStart_) {
            windowStart_ = -1; // it would hold the old bytes
            windowLength_ = 0;
        }
        std::size_t done = 0;
        while (done < data.size()) {
            const ssize_t put = ::pwrite(fd_, data.data() + done, data.size() - done,
                                         offset + static_cast<std::int64_t>(done));
            if (put < 0) {
                if (errno == EINTR)
                    continue;
                failed_ = true;
                return systemFailed();
            }
            done += static_cast<std::size_t>(put);
        }
        diskSize_ = std::max(diskSize_, end);
        return !failed_;
    }

    bool moveWindow(std::int64_t offset) {
        if (windowStart_ >= 0 && offset >= windowStart_ && offset < windowStart_ + kWindow)
            return true;
        if (!flush())
            return false;
        windowStart_ = offset - offset % kWindow;
        windowLength_ = 0;
        while (windowLength_ < kWindow) {
            const ssize_t got = ::pread(fd_, buffer_.get() + windowLength_,
                                        static_cast<std::size_t>(kWindow - windowLength_),
                                        windowStart_ + windowLength_);
            if (got < 0) {
                if (errno == EINTR)
                    continue;
                failed_ = true;
                return systemFailed();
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
            const ssize_t put =
                ::pwrite(fd_, buffer_.get() + at, static_cast<std::size_t>(dirtyHigh_ - at),
                         windowStart_ + at);
            if (put < 0) {
                if (errno == EINTR)
                    continue;
                failed_ = true;
                return systemFailed();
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

// What a name is without following a link: missing, plain, or anything else.
enum class Kind { Missing, Plain, Other, Unknown };

Kind kindOf(const std::filesystem::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return errno == ENOENT ? Kind::Missing : Kind::Unknown;
    return S_ISREG(st.st_mode) ? Kind::Plain : Kind::Other;
}

bool refuse(const std::filesystem::path& path) {
    setFileError(notPlainFileText(path.filename().string()), true);
    return false;
}

// A plain file whose mode keeps this process from writing it: the user marked it read-only, and
// a rename over it or its removal would pass that by, as both need only the folder's permission.
// A read-only medium is not this: its writes fail with the system's own reason.
bool markedReadOnly(const std::filesystem::path& path) {
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 &&
           (errno == EACCES || errno == EPERM);
}

// Data and names put on the disk itself; a directory that cannot be flushed (some file systems
// do not offer it) holds its names as well as the system can.
bool syncDirectory(const std::filesystem::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return systemFailed();
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS || systemFailed();
    ::close(fd);
    return ok;
}

// An open descriptor of a plain file, or -1 with the error set. O_NONBLOCK keeps an open of a
// FIFO from waiting for a writer; it changes nothing for a plain file.
int openPlain(const std::filesystem::path& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (errno == ELOOP || errno == EISDIR || errno == ENXIO) {
            refuse(path);
            return -1;
        }
        systemFailed();
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        refuse(path);
        return -1;
    }
    return fd;
}

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t put = ::write(fd, data, size);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return systemFailed();
        data += put;
        size -= static_cast<std::size_t>(put);
    }
    return true;
}

// The kernel copies without the data passing through the program where the file system lets
// it (and shares the blocks where it can); elsewhere the bytes go through a buffer.
bool copyContents(int in, int out) {
    for (;;) {
        const ssize_t moved = ::copy_file_range(in, nullptr, out, nullptr, 1 << 30, 0);
        if (moved == 0)
            return true;
        if (moved > 0)
            continue;
        if (errno == EINTR)
            continue;
        if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP)
            return systemFailed();
        break;
    }
    std::vector<char> chunk(256 * 1024);
    for (;;) {
        const ssize_t got = ::read(in, chunk.data(), chunk.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return systemFailed();
        if (got == 0)
            return true;
        if (!writeAll(out, chunk.data(), static_cast<std::size_t>(got)))
            return false;
    }
}

} // namespace

const FileError& lastFileError() {
    return lastError;
}

void setFileError(std::string text, bool refused) {
    lastError.text = std::move(text);
    lastError.refused = refused;
}

std::string readOnlyFileText(std::string_view name) {
    std::string text(1, '\'');
    text += name;
    text += "' salt okunur bir dosya; program onu değiştirmez.\rHiçbir dosya değiştirilmedi.";
    return text;
}

std::unique_ptr<File> FileSystem::createNew(std::string_view name) {
    if (exists(name)) {
        setFileError(std::strerror(EEXIST));
        return nullptr;
    }
    return create(name);
}

std::string notPlainFileText(std::string_view name) {
    std::string text(1, '\'');
    text += name;
    text += "' sıradan bir dosya değil (bir bağlantı, bir klasör ya da özel bir dosya).\r"
            "Program bu dosyaya yazmaz; hiçbir dosya değiştirilmedi.";
    return text;
}

DiskFileSystem::DiskFileSystem(std::filesystem::path root) : root_(std::move(root)) {}

std::optional<std::filesystem::path> DiskFileSystem::pathOf(std::string_view name) const {
    if (!isBareName(name)) {
        setFileError("not a bare file name");
        return std::nullopt;
    }
    return root_ / std::filesystem::path(std::string(name));
}

std::optional<std::filesystem::path> DiskFileSystem::writablePath(std::string_view name) const {
    auto path = pathOf(name);
    if (!path)
        return std::nullopt;
    switch (kindOf(*path)) {
    case Kind::Missing:
        return path;
    case Kind::Plain:
        if (markedReadOnly(*path)) {
            setFileError(readOnlyFileText(path->filename().string()), true);
            return std::nullopt;
        }
        return path;
    case Kind::Other:
        refuse(*path);
        return std::nullopt;
    case Kind::Unknown:
        systemFailed();
        return std::nullopt;
    }
    return std::nullopt;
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

bool DiskFileSystem::writable(std::string_view name) const {
    return writablePath(name).has_value();
}

bool DiskFileSystem::remove(std::string_view name) {
    const auto path = writablePath(name);
    if (!path)
        return false;
    return ::unlink(path->c_str()) == 0 || systemFailed();
}

bool DiskFileSystem::rename(std::string_view from, std::string_view to) {
    const auto source = writablePath(from);
    const auto target = writablePath(to);
    if (!source || !target)
        return false;
    if (kindOf(*source) != Kind::Plain) {
        setFileError(std::strerror(ENOENT));
        return false;
    }
    return ::rename(source->c_str(), target->c_str()) == 0 || systemFailed();
}

bool DiskFileSystem::copy(std::string_view from, std::string_view to) {
    const auto source = pathOf(from);
    const auto target = writablePath(to);
    const auto work = writablePath(partialName(to));
    if (!source || !target || !work)
        return false;
    const int in = openPlain(*source, O_RDONLY);
    if (in < 0)
        return false;
    ::unlink(work->c_str()); // a work copy left by an interrupted copy
    const int out = openPlain(*work, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW);
    if (out < 0) {
        ::close(in);
        return false;
    }
    bool ok = copyContents(in, out) && (::fdatasync(out) == 0 || systemFailed());
    ::close(in);
    if (::close(out) != 0)
        ok = systemFailed();
    // The target is looked at again: it may have become a link while the copy ran.
    if (ok && writablePath(to) && ::rename(work->c_str(), target->c_str()) == 0) {
        // The copy is in place whatever the flush of the names says.
        syncDirectory(root_);
        return true;
    }
    if (ok)
        systemFailed();
    ::unlink(work->c_str());
    return false;
}

std::unique_ptr<File> DiskFileSystem::openRead(std::string_view name) {
    const auto path = pathOf(name);
    if (!path)
        return nullptr;
    const int fd = openPlain(*path, O_RDONLY);
    return fd < 0 ? nullptr : std::make_unique<DiskFile>(fd);
}

std::unique_ptr<File> DiskFileSystem::open(std::string_view name) {
    const auto path = writablePath(name);
    if (!path)
        return nullptr;
    const int fd = openPlain(*path, O_RDWR | O_CREAT | O_NOFOLLOW);
    return fd < 0 ? nullptr : std::make_unique<DiskFile>(fd);
}

std::unique_ptr<File> DiskFileSystem::create(std::string_view name) {
    const auto path = writablePath(name);
    if (!path)
        return nullptr;
    // Shortened only once it is known to be a plain file: O_TRUNC would act before the check.
    // An empty file is left alone: shortening it anyway makes some file systems write the whole
    // new file out at close, which costs a large listing a good part of its time.
    const int fd = openPlain(*path, O_RDWR | O_CREAT | O_NOFOLLOW);
    if (fd < 0)
        return nullptr;
    struct stat st {};
    const bool empty = ::fstat(fd, &st) == 0 && st.st_size == 0;
    if (!empty && ::ftruncate(fd, 0) != 0) {
        systemFailed();
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<DiskFile>(fd);
}

std::unique_ptr<File> DiskFileSystem::createNew(std::string_view name) {
    const auto path = writablePath(name);
    if (!path)
        return nullptr;
    const int fd = openPlain(*path, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW);
    return fd < 0 ? nullptr : std::make_unique<DiskFile>(fd);
}

bool DiskFileSystem::syncFolder() {
    return syncDirectory(root_);
}

std::optional<std::int64_t> DiskFileSystem::freeSpace() const {
    struct statvfs st {};
    if (::statvfs(root_.c_str(), &st) != 0)
        return std::nullopt;
    return static_cast<std::int64_t>(st.f_bavail) * static_cast<std::int64_t>(st.f_frsize);
}

FileSystem::Exchange FileSystem::exchange(std::string_view, std::string_view) {
    setFileError(std::strerror(EOPNOTSUPP));
    return Exchange::Unsupported;
}

FileSystem::Exchange DiskFileSystem::exchange(std::string_view a, std::string_view b) {
    const auto first = writablePath(a);
    const auto second = writablePath(b);
    if (!first || !second)
        return Exchange::Failed;
    if (kindOf(*first) != Kind::Plain || kindOf(*second) != Kind::Plain) {
        setFileError(std::strerror(ENOENT));
        return Exchange::Failed;
    }
    if (::syscall(SYS_renameat2, AT_FDCWD, first->c_str(), AT_FDCWD, second->c_str(),
                  RENAME_EXCHANGE) == 0)
        return Exchange::Done;
    const int error = errno;
    systemFailed();
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP ? Exchange::Unsupported
                                                                     : Exchange::Failed;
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

void putF32(std::span<std::byte> at, float v) {
    putI32(at, std::bit_cast<std::int32_t>(v));
}

std::int16_t getI16(std::span<const std::byte> at) {
    return static_cast<std::int16_t>(
        static_cast<std::uint16_t>(at[0]) |
        static_cast<std::uint16_t>(static_cast<std::uint16_t>(at[1]) << 8));
}

std::int32_t getI32(std::span<const std::byte> at) {
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= static_cast<std::uint32_t>(at[i]) << (8 * i);
    return static_cast<std::int32_t>(u);
}

float getF32(std::span<const std::byte> at) {
    return std::bit_cast<float>(getI32(at));
}

} // namespace rt
