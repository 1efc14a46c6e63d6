/*
 * Finds a column in a list file by comparing sets of balls as bit masks, so the order in which a
 * record stores them does not matter. findColumn turns the typed text into a mask, findColumnIn
 * scans the file in chunks for it, and the place found sets the viewer's page. Places count from
 * 0, while record numbers and the messages count from 1.
 */
#include "lists/FindColumn.h"

#include "core/ColumnFile.h"
#include "core/ColumnText.h"
#include "runtime/Messages.h"

#include <algorithm>
#include <span>
#include <vector>

namespace lists {

namespace {

const QString kTitle = QStringLiteral("Kolon Bul");

// Ball b sets bit b - 1, so 3 and 14 set bits 2 and 13. A repeated ball sets the same bit twice,
// so such a record never equals a mask of six different numbers.
std::uint64_t maskOf(const core::ColumnRecord& record) {
    std::uint64_t mask = 0;
    for (std::size_t p = 1; p <= 6; ++p) {
        const int ball = record.Balls[p];
        // The range check also keeps the shift below valid: a ball of 0 would shift by -1, which
        // is undefined.
        if (ball < 1 || ball > 49)
            return 0; // a damaged record is no column
        mask |= std::uint64_t{1} << (ball - 1);
    }
    return mask;
}

} // namespace

std::optional<std::int64_t> findColumnIn(rt::FileSystem& files, std::string_view file,
                                         std::uint64_t column) {
    auto list = core::ColumnFile::open(files, file);
    if (!list)
        return std::nullopt;
    const std::int64_t count = list->wholeRecords();
    std::vector<core::ColumnRecord> chunk(4096);
    std::optional<std::int64_t> found;
    for (std::int64_t first = 0; first < count && !found;) {
        // The last chunk may be short: of 5000 records, the second read asks for 904.
        const auto n = static_cast<std::size_t>(
            std::min<std::int64_t>(count - first, static_cast<std::int64_t>(chunk.size())));
        if (!list->readRecords(first + 1, std::span(chunk.data(), n)))
            break;
        for (std::size_t i = 0; i < n; ++i)
            if (maskOf(chunk[i]) == column) {
                // The break leaves only the inner loop; found being set ends the outer one, so the
                // earliest of several equal columns wins.
                found = first + static_cast<std::int64_t>(i);
                break;
            }
        first += static_cast<std::int64_t>(n);
    }
    list->close();
    return found;
}

void findColumn(ListViewer& viewer, std::string_view file) {
    const QString typed = viewer.forms().inputBox(
        &viewer, QStringLiteral("Aranacak kolonun altı sayısı (örnek: 3 14 22 31 40 45):"), kTitle,
        QString());
    if (typed.trimmed().isEmpty())
        return;
    const core::ColumnShape shape;
    const core::ParsedNumbers numbers = core::parseNumbers(typed.toStdString(), shape);
    if (!numbers.ok()) {
        rt::tell(viewer,
                 QStringLiteral("'%1' bir kolon değil: %2.")
                     .arg(typed.trimmed(),
                          QString::fromStdString(core::refusalText(numbers.refusal, shape))),
                 rt::Icon::Exclamation, kTitle);
        return;
    }
    const auto found = findColumnIn(viewer.forms().files(), file, numbers.mask);
    if (!found) {
        rt::tell(viewer, QStringLiteral("Liste bu kolonu içermiyor."), rt::Icon::None, kTitle);
        return;
    }
    // Integer division rounds down to the page's first record: at 25 lines a page, place 60 gives
    // offset 50.
    viewer.setTopOffset(*found / core::kPageLines * core::kPageLines);
    // view() describes the last redraw, so the page must be shown before the message reads its
    // number.
    viewer.ShowPage();
    rt::tell(viewer,
             QStringLiteral("Kolon listede %1. sırada (Sayfa %2).")
                 .arg(*found + 1)
                 .arg(viewer.view().page),
             rt::Icon::None, kTitle);
}

} // namespace lists
