#include "draws/Import.h"

#include "core/TextFile.h"

#include <algorithm>

namespace draws {

DrawLine parseDrawLine(std::string_view line, const space::GameShape& game) {
    DrawLine out;
    auto fields = splitFields(line);
    auto dateField = std::find_if(fields.begin(), fields.end(), looksLikeDate);
    if (dateField != fields.end()) {
        const auto date = parseDate(*dateField);
        if (!date) {
            out.refusal = Refusal::BadDate;
            return out;
        }
        out.draw.date = *date;
        fields.erase(dateField);
        if (std::any_of(fields.begin(), fields.end(), looksLikeDate)) {
            out.refusal = Refusal::BadDate;
            return out;
        }
        if (fields.size() == static_cast<std::size_t>(game.picks) + 1 &&
            wholeNumber(fields.front()) >= 1) {
            out.draw.number = wholeNumber(fields.front());
            fields.erase(fields.begin());
        }
    }
    const ParsedNumbers numbers = parseNumberFields(fields, game);
    out.refusal = numbers.refusal;
    out.offending = numbers.offending;
    out.draw.balls = numbers.mask;
    return out;
}

ImportReport importDraws(std::string_view text, Archive& archive, const Date& today) {
    ImportReport report;
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    report.error = core::textProblem(text);
    if (!report.error.empty())
        return report;

    PresenceIndex index(archive.draws());
    std::vector<Draw> numbered, unnumbered;
    std::vector<int> unnumberedLines;
    bool seenContent = false;
    core::forEachLine(text, [&](int n, std::string_view line) {
        if (line.find_first_not_of(" \t\r;,") == std::string_view::npos)
            return;
        const bool first = !seenContent;
        seenContent = true;
        DrawLine parsed = parseDrawLine(line, archive.game());
        if (parsed.refusal != Refusal::None && first && core::isHeaderLine(line)) {
            report.headerSkipped = true;
            return;
        }
        if (parsed.refusal != Refusal::None) {
            report.refused.add({n, std::string(line), parsed.refusal});
            return;
        }
        switch (index.presence(parsed.draw)) {
        case Archive::Presence::Present:
            ++report.present;
            return;
        case Archive::Presence::Conflict:
            report.refused.add({n, std::string(line), Refusal::Conflict});
            return;
        case Archive::Presence::New:
            break;
        }
        const Date& d = parsed.draw.date;
        if (!d.empty() && d > today)
            report.futureLines.add(n);
        if (!d.empty() && d.year < 1990)
            report.earlyLines.add(n);
        index.add(parsed.draw);
        if (parsed.draw.number != 0) {
            numbered.push_back(parsed.draw);
        } else {
            unnumbered.push_back(parsed.draw);
            unnumberedLines.push_back(n);
        }
    });

    int next = archive.nextNumber();
    for (const Draw& d : numbered)
        next = std::max(next, d.number + 1);
    // Undated draws keep the order of the file; dated ones follow their dates.
    std::stable_sort(unnumbered.begin(), unnumbered.end(), [](const Draw& a, const Draw& b) {
        return !a.date.empty() && !b.date.empty() && a.date < b.date;
    });
    for (Draw& d : unnumbered)
        d.number = next++;
    report.imported = static_cast<int>(numbered.size() + unnumbered.size());
    numbered.insert(numbered.end(), unnumbered.begin(), unnumbered.end());
    archive.merge(std::move(numbered));
    return report;
}

namespace {

std::string lineList(const LineReport<int, 20>& lines) {
    std::string out;
    for (std::size_t i = 0; i < lines.named.size(); ++i)
        out += (i ? ", " : "") + std::to_string(lines.named[i]);
    if (lines.count > static_cast<std::int64_t>(lines.named.size()))
        out += ", ... (toplam " + std::to_string(lines.count) + ")";
    return out;
}

} // namespace

std::string importSummary(const ImportReport& report, std::size_t maxLines) {
    if (!report.error.empty())
        return report.error + " Hiçbir çekiliş alınmadı.";
    std::string s = "Alınan çekiliş: " + std::to_string(report.imported) +
                    "\nArşivde zaten olan (atlanan): " + std::to_string(report.present) +
                    "\nAlınmayan satır: " + std::to_string(report.refused.count);
    if (!report.futureLines.empty())
        s += "\n\nTarihi bugünden sonra olan çekilişler alındı (satır " +
             lineList(report.futureLines) + ").";
    if (!report.earlyLines.empty())
        s += "\n\nTarihi 1990'dan önce olan çekilişler alındı (satır " +
             lineList(report.earlyLines) + ").";
    if (!report.refused.empty()) {
        s += "\n\nAlınmayan satırlar:";
        const std::size_t named = std::min(maxLines, report.refused.named.size());
        for (std::size_t i = 0; i < named; ++i)
            s += "\nSatır " + std::to_string(report.refused.named[i].line) + ": " +
                 refusalText(report.refused.named[i].reason);
        if (report.refused.count > static_cast<std::int64_t>(named))
            s += "\n... ve " +
                 std::to_string(report.refused.count - static_cast<std::int64_t>(named)) +
                 " satır daha";
    }
    return s;
}

} // namespace draws
