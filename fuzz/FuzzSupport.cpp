/*
 * Gives a fuzz target a temporary directory that holds one input file at a time, and a repeatable
 * float source with a limit on calls. A failed check in either prints one line to stderr and
 * aborts.
 */
#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fuzzing {

namespace {

std::filesystem::path makeScratch() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "velokran-fuzz-XXXXXX").string();
    // mkdtemp writes the name it made over the X's, so pattern is the real path only after this
    // call.
    if (!mkdtemp(pattern.data()))
        fail("cannot create a scratch directory");
    return pattern;
}

} // namespace

ScratchDir::ScratchDir() : path_(makeScratch()), files_(path_) {}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void ScratchDir::put(std::string_view name, const std::uint8_t* data, std::size_t size) {
    for (const auto& entry : std::filesystem::directory_iterator(path_))
        std::filesystem::remove(entry.path());
    std::ofstream out(path_ / std::string(name), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Closing flushes the buffer, so a write error that appears only now is still seen by the
    // check.
    out.close();
    check(static_cast<bool>(out), "cannot write the input file");
}

float BoundedRandom::next() {
    check(++calls_ <= limit_, "the draw asked for too many random numbers: it would not end");
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    // 24 random bits give a float in [0, 1) exactly.
    return static_cast<float>(state_ >> 40) * (1.0f / 16777216.0f);
}

void fail(const char* what) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

} // namespace fuzzing
