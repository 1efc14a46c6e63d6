/*
 * Gives each TempDir object a fresh directory and moves whole files in and out as raw bytes.
 */
#include "TempDir.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace testing_support {

TempDir::TempDir() {
    static std::atomic<int> serial{0};
    // The process id keeps parallel test runs apart, and serial keeps apart several directories
    // within one process.
    path_ = std::filesystem::temp_directory_path() /
            ("velokran-test-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

// A file that cannot be opened reads as no bytes.
std::vector<unsigned char> readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::filesystem::path& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

} // namespace testing_support
