// What the file-reading fuzz targets share: a scratch directory the readers work in, and a
// random source that cannot make a draw run on for ever unnoticed.
#pragma once

#include "runtime/Clock.h"
#include "runtime/Files.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace fuzzing {

// A directory of its own under the system's temporary directory, removed at exit.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    rt::DiskFileSystem& files() { return files_; }
    // Empties the directory and leaves one file of exactly these bytes in it.
    void put(std::string_view name, const std::uint8_t* data, std::size_t size);

private:
    std::filesystem::path path_;
    rt::DiskFileSystem files_;
};

// A fixed xorshift sequence; aborts the run when more numbers are asked for than any finite
// draw of six balls needs, which is how a draw that would never end shows up as a crash.
class BoundedRandom final : public rt::Random {
public:
    BoundedRandom(std::uint64_t seed, std::uint64_t limit) : state_(seed | 1), limit_(limit) {}
    void reseed(double) override {}
    float next() override;
    std::uint64_t calls() const { return calls_; }

private:
    std::uint64_t state_;
    std::uint64_t limit_;
    std::uint64_t calls_ = 0;
};

// Stops the run with a message that libFuzzer reports as a crash with the input that caused it.
[[noreturn]] void fail(const char* what);
inline void check(bool condition, const char* what) {
    if (!condition)
        fail(what);
}

} // namespace fuzzing
