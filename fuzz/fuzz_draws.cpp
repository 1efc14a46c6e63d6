// Any bytes as a file of draws to import and as the archive file itself: no crash, every draw
// taken is six distinct balls of 1..49, nothing is imported twice, and an archive written out
// reads back into the same draws with its damaged lines kept.
#include "FuzzSupport.h"
#include "draws/Archive.h"
#include "draws/Checker.h"
#include "draws/Import.h"

#include <bit>
#include <string_view>

namespace {

using fuzzing::check;

constexpr space::Mask kBalls = (space::Mask{1} << 49) - 1;

void checkArchive(const draws::Archive& a) {
    int last = 0;
    for (const draws::Draw& d : a.draws()) {
        check(d.number > last, "draws out of order or numbered twice");
        last = d.number;
        check(std::popcount(d.balls) == 6 && (d.balls & ~kBalls) == 0, "a draw is no draw");
    }
    const auto again = draws::Archive::fromCsv(a.toCsv());
    check(again.draws() == a.draws(), "the archive does not read back");
    check(again.damaged().size() == a.damaged().size(), "damaged lines lost");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    draws::Archive imported;
    const auto first = draws::importDraws(text, imported, {2026, 12, 18});
    checkArchive(imported);
    const auto second = draws::importDraws(text, imported, {2026, 12, 18});
    check(second.imported == 0, "a draw imported twice");
    check(first.imported + first.present + static_cast<int>(first.refused.size()) >= 0, "counts");

    checkArchive(draws::Archive::fromCsv(text));

    const auto columns = draws::readColumnText(text);
    for (space::Mask m : columns.masks)
        check(std::popcount(m) == 6 && (m & ~kBalls) == 0, "a column is no column");
    return 0;
}
