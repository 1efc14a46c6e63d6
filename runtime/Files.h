// Files by bare name under one root directory: the program keeps every list, backup and work
// file side by side there. Everything goes through the FileSystem interface so that a test can
// make any single operation fail and see what the command does about it.
//
// The program never writes through a symbolic link and never writes into anything but a plain
// file: every operation that changes a name refuses one that is a link, a directory, a FIFO or
// another special file, and tells so in lastFileError(). Reading may follow a link.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace rt {

// An open file addressed by byte offset from 0. Writes may be buffered: a failure can show at a
// later write or at close, so a command that changes a file must check close().
class File {
public:
    virtual ~File() = default;
    virtual std::int64_t size() const = 0;
    // Reads out.size() bytes at offset. Bytes past the end read as 0 and the call returns false.
    virtual bool read(std::int64_t offset, std::span<std::byte> out) = 0;
    // Writes at offset; writing past the end extends the file (a gap reads as zeros).
    virtual bool write(std::int64_t offset, std::span<const std::byte> data) = 0;
    // Flushes and closes. False when any write since opening failed.
    virtual bool close() = 0;
    // Puts what was written on the disk itself, so that it outlives a power cut (fdatasync).
    // A file that keeps nothing of its own has nothing to flush.
    virtual bool sync() { return true; }
};

// Why the last failed file operation of this thread failed, as errno tells it for the system's
// calls: the system's error text, or the program's Turkish refusal of a file that is not plain.
struct FileError {
    std::string text;
    bool refused = false; // a link, a directory or another special file was not written
};
const FileError& lastFileError();
void setFileError(std::string text, bool refused = false);
// The Turkish refusal of a name that is not a plain file, shown to the user as it is.
std::string notPlainFileText(std::string_view name);
// The Turkish refusal of a plain file the user may not write: the program leaves it as it is.
std::string readOnlyFileText(std::string_view name);

class FileSystem {
public:
    virtual ~FileSystem() = default;
    virtual bool exists(std::string_view name) const = 0;
    // Length in bytes; empty when the file is missing or cannot be looked at.
    virtual std::optional<std::int64_t> length(std::string_view name) const = 0;
    virtual bool remove(std::string_view name) = 0;
    // Renames, replacing the target in one step when it exists.
    virtual bool rename(std::string_view from, std::string_view to) = 0;
    // Copies byte for byte, replacing the target; the target is either wholly the old file or
    // wholly the copy, never part of one.
    virtual bool copy(std::string_view from, std::string_view to) = 0;
    // True when the name is free or a plain file (not a link) the user lets the program write.
    // When false, lastFileError() may tell why: a refusal, or the system's reason.
    virtual bool writable(std::string_view name) const = 0;
    // Opens an existing file for reading only; null when it is missing or not a plain file.
    virtual std::unique_ptr<File> openRead(std::string_view name) = 0;
    // Opens for reading and writing; a missing file is created, an existing one is never shortened.
    virtual std::unique_ptr<File> open(std::string_view name) = 0;
    // Opens a new empty file, replacing any file of that name.
    virtual std::unique_ptr<File> create(std::string_view name) = 0;
    // Bytes the program may still write in its directory; empty when that cannot be told.
    virtual std::optional<std::int64_t> freeSpace() const { return std::nullopt; }

    enum class Exchange { Done, Unsupported, Failed };
    // Swaps the names of two plain files in one step: a crash leaves both names as they were or
    // both swapped. Unsupported (nothing changed) where the file system cannot do it in one step.
    virtual Exchange exchange(std::string_view a, std::string_view b);
    // Puts the directory's names on the disk itself, so that a rename outlives a power cut.
    virtual bool syncFolder() { return true; }
    // Opens a new empty file that must not exist yet (O_EXCL): nobody else is writing into it.
    // A file system that cannot tell that in one step looks first.
    virtual std::unique_ptr<File> createNew(std::string_view name);
};

// The real directory. Names must be bare file names: a name that would reach outside the root
// (a separator, "." or "..") is refused like a missing file.
class DiskFileSystem final : public FileSystem {
public:
    explicit DiskFileSystem(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }

    bool exists(std::string_view name) const override;
    std::optional<std::int64_t> length(std::string_view name) const override;
    bool remove(std::string_view name) override;
    bool rename(std::string_view from, std::string_view to) override;
    bool copy(std::string_view from, std::string_view to) override;
    bool writable(std::string_view name) const override;
    std::unique_ptr<File> openRead(std::string_view name) override;
    std::unique_ptr<File> open(std::string_view name) override;
    std::unique_ptr<File> create(std::string_view name) override;
    std::optional<std::int64_t> freeSpace() const override;
    Exchange exchange(std::string_view a, std::string_view b) override;
    bool syncFolder() override;
    std::unique_ptr<File> createNew(std::string_view name) override;

private:
    std::optional<std::filesystem::path> pathOf(std::string_view name) const;
    // The path of a name the program may write, or none (with the error set).
    std::optional<std::filesystem::path> writablePath(std::string_view name) const;
    std::filesystem::path root_;
};

// The work name beside a target under which copy() builds its copy before renaming it over.
std::string partialName(std::string_view target);

// Little-endian packed fields, as every record file of the program stores them.
void putI16(std::span<std::byte> at, std::int16_t v);
void putI32(std::span<std::byte> at, std::int32_t v);
void putF32(std::span<std::byte> at, float v);
std::int16_t getI16(std::span<const std::byte> at);
std::int32_t getI32(std::span<const std::byte> at);
float getF32(std::span<const std::byte> at);

} // namespace rt
