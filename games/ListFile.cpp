/*
 * Turns the columns of a game into fixed-width byte records behind a header that identifies the
 * game, and back again. The header built for a game serves both ways: it is written at the start
 * of a new list and compared with the one found when a list is read. Writing checks the columns
 * first, reads the old list when appending, builds all new bytes in memory and only then hands
 * them to core's replace routine. Failures come back as Turkish text, an empty text meaning
 * success.
 */
#include "games/ListFile.h"

#include "core/ColumnFile.h"
#include "core/FileReplace.h"
#include "core/TextFile.h"

#include <algorithm>
#include <cstring>

namespace games {
namespace {

constexpr char kMagic[8] = {'V', 'K', 'O', 'L', 'I', 'S', 'T', 0x1A};

std::string quoted(const std::string& s) {
    return "'" + s + "'";
}

int secondPicks(const Game& g) {
    return g.hasSecondDrum() ? g.second.picks : 0;
}

} // namespace

std::string listFileName(const Game& g) {
    return isSixOfFortyNine(g) ? std::string(core::kListFile) : g.stem + ".LST";
}
std::string listBackupName(const Game& g) {
    return isSixOfFortyNine(g) ? std::string(core::kBackupFile) : g.stem + ".OLD";
}
std::string listWorkName(const Game& g) {
    return isSixOfFortyNine(g) ? std::string(core::kFilterWorkFile) : g.stem + ".TMP";
}
// The archive and price names come from the stem for 6 of 49 too; only the list, its backup and
// its work file have names of their own there.
std::string archiveFileName(const Game& g) {
    return g.stem + ".CKL";
}
std::string priceFileName(const Game& g) {
    return g.stem + ".FYT";
}
std::string archiveWorkName(const Game& g) {
    return g.stem + ".CKW";
}

// With 6 main picks and 2 from a second drum a record is 8 bytes; without a second drum it is 6.
int recordSize(const Game& g) {
    return g.main.picks + secondPicks(g);
}

// The vector starts zeroed, so the bytes after the name stay 0. A name over kMaxNameBytes is cut
// here, and readList, which compares whole names, would then refuse the list.
std::vector<std::byte> listHeader(const Game& g) {
    std::vector<std::byte> h(kListHeaderSize);
    std::memcpy(h.data(), kMagic, sizeof kMagic);
    rt::putI16(std::span(h).subspan(8), kListVersion);
    rt::putI16(std::span(h).subspan(10), kListHeaderSize);
    rt::putI16(std::span(h).subspan(12), static_cast<std::int16_t>(recordSize(g)));
    h[14] = static_cast<std::byte>(g.main.balls);
    h[15] = static_cast<std::byte>(g.main.picks);
    h[16] = static_cast<std::byte>(g.hasSecondDrum() ? g.second.balls : 0);
    h[17] = static_cast<std::byte>(secondPicks(g));
    const std::size_t n = std::min(g.name.size(), kMaxNameBytes);
    h[18] = static_cast<std::byte>(n);
    std::memcpy(h.data() + 19, g.name.data(), n);
    return h;
}

// The record must have room for recordSize bytes and the column must hold exactly the game's
// picks; nothing is checked here, so writeList tests every column beforehand.
void encodeColumn(const Game& g, const Column& c, std::span<std::byte> record) {
    std::size_t i = 0;
    for (int b : ballsOf(c.main))
        record[i++] = static_cast<std::byte>(b);
    if (g.hasSecondDrum())
        for (std::uint64_t w = c.second; w != 0; w &= w - 1)
            record[i++] = static_cast<std::byte>(std::countr_zero(w) + 1);
}

ListRead readList(rt::FileSystem& files, const Game& g) {
    return readList(files, g, listFileName(g));
}

ListRead readList(rt::FileSystem& files, const Game& g, const std::string& name) {
    ListRead r;
    // A failure returns a fresh result, so columns already decoded are dropped with it.
    const auto fail = [&](const std::string& why) {
        ListRead bad;
        bad.error = quoted(name) + " okunamadı: " + why;
        return bad;
    };
    // A missing file is no error: ok() stays true, and an append learns from the flag that it must
    // write a header.
    if (!files.exists(name)) {
        r.missing = true;
        return r;
    }
    const std::unique_ptr<rt::File> file = files.openRead(name);
    if (!file)
        return fail(rt::lastFileError().text);
    const std::int64_t size = file->size();
    std::vector<std::byte> head(kListHeaderSize);
    if (size < kListHeaderSize || !file->read(0, head) ||
        std::memcmp(head.data(), kMagic, sizeof kMagic) != 0)
        return fail("bir oyun listesi değil.");
    const std::span<const std::byte> h(head);
    const int version = rt::getI16(h.subspan(8));
    // Judged before the other fields, since a newer version may have laid them out differently.
    if (version > kListVersion)
        return fail("liste programın daha yeni bir sürümüyle yazılmış.");
    const int headerSize = rt::getI16(h.subspan(10));
    const int rs = rt::getI16(h.subspan(12));
    const auto nameBytes = static_cast<std::size_t>(head[18]);
    // These bounds protect what follows: the record size divides, the header size is subtracted
    // from the file size, and the name length is used to read from the header.
    if (version < 1 || headerSize < kListHeaderSize || headerSize > size || rs < 1 ||
        nameBytes > kMaxNameBytes)
        return fail("başlığı bozuk.");
    const std::string listGame(reinterpret_cast<const char*>(head.data() + 19), nameBytes);
    const std::vector<std::byte> mine = listHeader(g);
    // Bytes 12 to 17 hold the record size and both drums. Once they match, rs equals
    // recordSize(g), which the decoding loop relies on.
    if (listGame != g.name || !std::equal(head.begin() + 12, head.begin() + 18, mine.begin() + 12))
        return fail(quoted(listGame) + " oyununun listesi; " + quoted(g.name) +
                    " oyununda açılamaz.");
    const std::int64_t body = size - headerSize;
    const std::int64_t count = body / rs;
    // Checked before the buffer is allocated, so a huge file does not claim memory.
    if (count > core::kMaxListColumns)
        return fail("en çok " + std::to_string(core::kMaxListColumns) +
                    " kolon tutabilir, dosyada " + std::to_string(count) + " var.");
    // A body of 20 bytes with records of 6 gives 3 columns and a torn tail of 2 bytes, which is
    // not read.
    r.torn = body % rs != 0;
    std::vector<std::byte> bytes(static_cast<std::size_t>(count * rs));
    if (!bytes.empty() && !file->read(headerSize, bytes))
        return fail(rt::lastFileError().text);
    r.columns.resize(static_cast<std::size_t>(count));
    const int mp = g.main.picks;
    for (std::int64_t n = 0; n < count; ++n) {
        const std::byte* rec = bytes.data() + n * rs;
        Column& c = r.columns[static_cast<std::size_t>(n)];
        int last = 0;
        bool good = true;
        for (int i = 0; i < rs && good; ++i) {
            const int b = static_cast<int>(rec[i]);
            // The second drum numbers its balls from 1 again, so the ascending check starts over:
            // 3 9 17 20 31 44 may be followed by 2 7.
            if (i == mp)
                last = 0;
            const int top = i < mp ? g.main.balls : g.second.balls;
            good = b > last && b <= top;
            last = b;
            if (i < mp)
                c.main |= Mask::ball(b);
            else if (good)
                c.second |= std::uint64_t{1} << (b - 1);
        }
        if (!good)
            return fail(std::to_string(n + 1) + ". kolon bozuk: toplar 1 ile oyunun top sayısı "
                                                "arasında ve artan sırada olmalı.");
    }
    return r;
}

std::string writeList(rt::FileSystem& files, const Game& g, std::span<const Column> columns,
                      ListWrite how) {
    const std::string target = listFileName(g);
    if (isSixOfFortyNine(g))
        return quoted(target) + " yalnız 6/49 kolonlarını kendi kayıtlarıyla tutar.";
    // One unfit column refuses the whole write before any file is touched.
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (std::string p = columnProblem(g, columns[i]); !p.empty())
            return std::to_string(i + 1) + ". kolon yazılamaz: " + p;
    std::int64_t already = 0;
    bool header = true;
    // Appending reads the whole old list, so a list of another game or a damaged one is refused.
    // After a torn tail, new records would start off the record boundary. Replacing skips this
    // reading.
    if (how == ListWrite::Append) {
        const ListRead old = readList(files, g);
        if (!old.ok())
            return old.error;
        if (old.torn)
            return quoted(target) + " dosyası bozuk: uzunluğu tam kayıtlardan oluşmuyor.";
        already = static_cast<std::int64_t>(old.columns.size());
        header = old.missing;
    }
    if (already + static_cast<std::int64_t>(columns.size()) > core::kMaxListColumns)
        return "Liste en çok " + std::to_string(core::kMaxListColumns) + " kolon tutabilir.";
    const int rs = recordSize(g);
    std::vector<std::byte> bytes;
    if (header)
        bytes = listHeader(g);
    // The records start after the header when there is one, else at 0.
    const std::size_t start = bytes.size();
    bytes.resize(start + columns.size() * static_cast<std::size_t>(rs));
    for (std::size_t i = 0; i < columns.size(); ++i)
        encodeColumn(g, columns[i], std::span(bytes).subspan(start + i * rs, rs));
    const std::string work = listWorkName(g);
    const std::string backup = listBackupName(g);
    const core::Replacement r{.target = target,
                              .work = work,
                              .backup = backup,
                              .start = how == ListWrite::Append ? core::WorkStart::Target
                                                                : core::WorkStart::Empty,
                              .adds = static_cast<std::int64_t>(bytes.size())};
    // A new header goes to offset 0 with its records; without one, the records go to the end of
    // the file.
    const core::ReplaceResult done = core::replaceFile(
        files, r, [&](rt::File& file) { return file.write(header ? 0 : file.size(), bytes); });
    return done ? std::string()
                : quoted(target) + " yazılamadı: " + core::systemReasonText(done.reason);
}

} // namespace games
