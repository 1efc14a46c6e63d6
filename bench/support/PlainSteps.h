// The steps of the list commands written plainly, for the baselines: POSIX calls and stdio
// streams with 64 KiB buffers, no window, no progress, no layers. Each baseline strings together
// exactly the steps its command takes on the same files, so a ratio compares like with like.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plain {

inline constexpr std::size_t kChunk = 64 * 1024;
inline constexpr int kRecord = 16;

inline void check(bool ok, const char* what) {
    if (!ok) {
        std::perror(what);
        std::abort();
    }
}

inline int ball(const unsigned char* record, int k) { // k = 1..6
    return static_cast<std::int16_t>(record[2 + 2 * k] | record[3 + 2 * k] << 8);
}

inline void putMark(unsigned char* record, std::int32_t mark) {
    const auto u = static_cast<std::uint32_t>(mark);
    for (int i = 0; i < 4; ++i)
        record[i] = static_cast<unsigned char>(u >> (8 * i));
}

inline std::int64_t sizeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_size : -1;
}

// The whole file read once, every record's balls checked to lie in 1..49.
inline bool allBallsValid(const std::string& path) {
    std::FILE* in = std::fopen(path.c_str(), "rb");
    check(in != nullptr, "open");
    std::vector<unsigned char> chunk(kChunk);
    bool valid = true;
    std::size_t got = 0;
    while (valid && (got = std::fread(chunk.data(), 1, chunk.size(), in)) > 0)
        for (std::size_t at = 0; at + kRecord <= got && valid; at += kRecord)
            for (int k = 1; k <= 6; ++k) {
                const int b = ball(chunk.data() + at, k);
                valid = valid && b >= 1 && b <= 49;
            }
    std::fclose(in);
    return valid;
}

// A written stream closed with its data on the disk itself (fdatasync), as the program flushes
// every work file before it renames it over the file it replaces.
inline void closeFlushed(std::FILE* out) {
    check(std::fflush(out) == 0 && ::fdatasync(::fileno(out)) == 0, "flush");
    check(std::fclose(out) == 0, "close");
}

// The rename of a flushed work file over its target, and the folder's names flushed after it.
inline void renameFlushed(const std::string& work, const std::string& to) {
    check(std::rename(work.c_str(), to.c_str()) == 0, "rename");
    const auto folder = std::filesystem::path(to).parent_path();
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    check(dir >= 0 && ::fsync(dir) == 0, "folder");
    ::close(dir);
}

// A copy through a work file renamed over the target, its data and the rename flushed. The
// kernel copies the bytes (copy_file_range, as cp does); where it cannot, they are read and
// written a chunk at a time.
inline void copyReplacing(const std::string& from, const std::string& to) {
    const std::string work = to + ".part";
    const int in = ::open(from.c_str(), O_RDONLY);
    const int out = ::open(work.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    check(in >= 0 && out >= 0, "open");
    ssize_t got = 0;
    while ((got = ::copy_file_range(in, nullptr, out, nullptr, 1 << 30, 0)) > 0) {
    }
    if (got < 0) {
        check(::lseek(in, 0, SEEK_SET) == 0 && ::ftruncate(out, 0) == 0 &&
                  ::lseek(out, 0, SEEK_SET) == 0,
              "rewind");
        std::vector<char> chunk(256 * 1024);
        while ((got = ::read(in, chunk.data(), chunk.size())) > 0)
            check(::write(out, chunk.data(), static_cast<std::size_t>(got)) == got, "write");
    }
    ::close(in);
    check(::fdatasync(out) == 0, "flush");
    check(::close(out) == 0, "close");
    renameFlushed(work, to);
}

// Writes n zero-padded digits of v at out and returns the end.
inline char* digits(char* out, std::int64_t v, int n) {
    for (int i = n - 1; i >= 0; --i, v /= 10)
        out[i] = static_cast<char>('0' + v % 10);
    return out + n;
}

inline int digitCount(std::int64_t v) {
    int n = 1;
    while (v >= 10) {
        v /= 10;
        ++n;
    }
    return n;
}

// "Kolon 007 - 03, 12, 17, 25, 33, 48  [138]" CR LF for a record whose balls lie in 1..49.
inline char* columnLine(char* out, std::int64_t number, int width, const unsigned char* record) {
    static constexpr char kKolon[] = "Kolon ";
    for (const char* c = kKolon; *c != '\0'; ++c)
        *out++ = *c;
    out = digits(out, number, width);
    *out++ = ' ';
    *out++ = '-';
    *out++ = ' ';
    int sum = 0;
    for (int k = 1; k <= 6; ++k) {
        const int b = ball(record, k);
        sum += b;
        if (k > 1) {
            *out++ = ',';
            *out++ = ' ';
        }
        out = digits(out, b, 2);
    }
    *out++ = ' ';
    *out++ = ' ';
    *out++ = '[';
    out = digits(out, sum, 3);
    *out++ = ']';
    *out++ = '\r';
    *out++ = '\n';
    return out;
}

// The text listing of records first..last of a column file, written anew; returns its size.
inline std::int64_t writeListing(const std::string& source, const std::string& text,
                                 const std::string& secondLine, std::int64_t first,
                                 std::int64_t last) {
    ::unlink(text.c_str());
    std::FILE* in = std::fopen(source.c_str(), "rb");
    std::FILE* out = std::fopen(text.c_str(), "wb");
    check(in != nullptr && out != nullptr, "open");
    std::setvbuf(out, nullptr, _IOFBF, kChunk);
    std::fputs("< VELOKRAN 2005 Kelvorenta >\r\n", out);
    std::fputs(secondLine.c_str(), out);
    std::fputs("\r\n\r\n", out);
    const int width = digitCount(last);
    std::vector<unsigned char> records(kChunk);
    std::vector<char> lines(kChunk / kRecord * 64);
    std::fseek(in, static_cast<long>((first - 1) * kRecord), SEEK_SET);
    for (std::int64_t r = first; r <= last;) {
        const auto want = static_cast<std::size_t>(
            std::min<std::int64_t>(last - r + 1, static_cast<std::int64_t>(kChunk / kRecord)));
        check(std::fread(records.data(), kRecord, want, in) == want, "read");
        char* at = lines.data();
        for (std::size_t i = 0; i < want; ++i, ++r)
            at = columnLine(at, r, width, records.data() + i * kRecord);
        std::fwrite(lines.data(), 1, static_cast<std::size_t>(at - lines.data()), out);
    }
    std::fprintf(out, "\r\n< Toplam %lld kolon. >\r\n", static_cast<long long>(last - first + 1));
    std::fclose(in);
    check(std::fclose(out) == 0, "close");
    return sizeOf(text);
}

// The 25 records of the first page read and summed, as the viewer shows them after a command.
inline int firstPage(const std::string& path) {
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (in == nullptr)
        return 0;
    unsigned char record[kRecord];
    int sums = 0;
    for (int i = 0; i < 25 && std::fread(record, 1, kRecord, in) == kRecord; ++i)
        for (int k = 1; k <= 6; ++k)
            sums += ball(record, k);
    std::fclose(in);
    return sums;
}

} // namespace plain
