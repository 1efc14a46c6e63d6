// Any bytes as a file of draws to import and as the archive file itself: no crash, every draw
// taken is six distinct balls of 1..49, nothing is imported twice, every line that holds
// anything is taken, skipped as already there, refused or a first line of column names, and an
// archive written out reads back into the same draws with its damaged lines kept. The same bytes
// as an archive and an import of every other built-in game: every draw taken fits its game.
#include "FuzzSupport.h"
#include "core/TextFile.h"
#include "draws/Archive.h"
#include "draws/Checker.h"
#include "draws/Import.h"

#include <bit>
#include <cstdint>
#include <string_view>

namespace {

using fuzzing::check;

constexpr space::Mask kBalls = (space::Mask{1} << 49) - 1;

void checkArchive(const draws::Archive& a) {
    int last = 0;
    for (const draws::Draw& d : a.draws()) {
        check(d.number > last, "draws out of order or numbered twice");
        last = d.number;
        check(d.balls.hi == 0 && std::popcount(d.balls.lo) == 6 && (d.balls.lo & ~kBalls) == 0,
              "a draw is no draw");
    }
    const auto again = draws::Archive::fromCsv(a.toCsv());
    check(again.draws() == a.draws(), "the archive does not read back");
    check(again.damaged().size() == a.damaged().size() && again.damagedCount() == a.damagedCount(),
          "damaged lines lost");
}

// The lines that hold anything but the given blanks.
std::int64_t contentLines(std::string_view text, std::string_view blanks) {
    std::int64_t n = 0;
    core::forEachLine(text, [&](int, std::string_view line) {
        n += line.find_first_not_of(blanks) != std::string_view::npos;
    });
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    draws::Archive imported;
    const auto first = draws::importDraws(text, imported, {2026, 12, 18});
    checkArchive(imported);
    const auto second = draws::importDraws(text, imported, {2026, 12, 18});
    check(second.imported == 0, "a draw imported twice");
    const std::string_view body = text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text;
    const bool notText = !first.error.empty();
    check(notText || first.imported + first.present + first.refused.count + first.headerSkipped ==
                         contentLines(body, " \t\r;,"),
          "an imported line neither taken nor refused");
    check(first.refused.named.size() <= core::kNamedRefusals, "the report is not bounded");

    const auto archive = draws::Archive::fromCsv(text);
    checkArchive(archive);
    std::string_view firstLine;
    core::forEachLine(body, [&](int n, std::string_view line) {
        if (n == 1)
            firstLine = line;
    });
    const std::int64_t header = core::isHeaderLine(firstLine) ? 1 : 0;
    check(static_cast<std::int64_t>(archive.draws().size()) + archive.damagedCount() + header ==
              contentLines(body, " \t\r"),
          "an archive line neither read nor kept");

    const auto columns = draws::readColumnText(text);
    for (space::Mask m : columns.masks)
        check(std::popcount(m) == 6 && (m & ~kBalls) == 0, "a column is no column");
    for (const games::Game& game : games::builtInGames()) {
        const auto other = draws::Archive::fromCsv(text, game);
        draws::Archive into(game);
        draws::importDraws(text, into, {2026, 12, 18});
        const draws::Archive* const both[] = {&other, &into};
        for (const draws::Archive* a : both) {
            int previous = 0;
            for (const draws::Draw& d : a->draws()) {
                check(d.number > previous, "draws of a game out of order or numbered twice");
                previous = d.number;
                check(games::drawProblem(game, draws::gameDraw(d)).empty(),
                      "a draw that does not fit its game");
            }
            const auto again = draws::Archive::fromCsv(a->toCsv(), game);
            check(again.draws() == a->draws(), "a game's archive does not read back");
            check(again.damagedCount() == a->damagedCount(), "a game's damaged lines lost");
        }
    }
    return 0;
}
