#include "draws/CheckReport.h"

namespace draws {

CheckResult checkDraw(ColumnSet columns, std::string source, const Draw& draw) {
    CheckResult r;
    r.source = std::move(source);
    r.draw = draw;
    r.columns = std::move(columns);
    DrawCheck checked = draws::checkDraw(r.columns.masks, draw.balls.lo, kLowestPrize);
    r.counts = checked.counts;
    r.winners = std::move(checked.winners);
    return r;
}

std::vector<std::string> checkReportLines(const CheckResult& r, int picks) {
    std::vector<std::string> lines;
    if (r.all) {
        for (std::size_t i = r.rows.size(); i-- > 0;) {
            // Built by appending throughout: GCC 12's optimiser misreads "[" + text (-Wrestrict).
            std::string line = std::to_string(r.draws[i].number);
            line.append(". çekiliş ").append(turkishText(r.draws[i].date)).append(":");
            for (int k = picks; k >= kLowestPrize; --k)
                line.append("  ")
                    .append(std::to_string(k))
                    .append(" bilen ")
                    .append(groupedText(r.rows[i][static_cast<std::size_t>(k)]));
            lines.push_back(std::move(line));
        }
        return lines;
    }
    for (int k = picks; k >= 0; --k)
        lines.push_back(std::to_string(k)
                            .append(" bilen: ")
                            .append(groupedText(r.counts[static_cast<std::size_t>(k)])));
    lines.emplace_back();
    lines.emplace_back("Kazanan kolonlar:");
    for (const Winner& w : r.winners) {
        std::string balls;
        for (int b : ballList(r.columns.masks[w.index])) {
            if (!balls.empty())
                balls += ' ';
            const bool drawn = r.draw.balls.has(b);
            if (drawn)
                balls += '[';
            balls += std::to_string(b);
            if (drawn)
                balls += ']';
        }
        std::string line = "Kayıt ";
        line.append(std::to_string(r.columns.recordOf(w.index)))
            .append(": ")
            .append(balls)
            .append("  (")
            .append(std::to_string(w.shared))
            .append(" bilen)");
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string checkReportCsv(const CheckResult& r, int picks) {
    std::string out;
    if (r.all) {
        out = "no;tarih";
        for (int k = picks; k >= 0; --k)
            out.append(";").append(std::to_string(k)).append(" bilen");
        out += "\n";
        for (std::size_t i = 0; i < r.rows.size(); ++i) {
            out.append(std::to_string(r.draws[i].number))
                .append(";")
                .append(isoText(r.draws[i].date));
            for (int k = picks; k >= 0; --k)
                out.append(";").append(std::to_string(r.rows[i][static_cast<std::size_t>(k)]));
            out += "\n";
        }
        return out;
    }
    out = "bilen;kolon\n";
    for (int k = picks; k >= 0; --k)
        out.append(std::to_string(k))
            .append(";")
            .append(std::to_string(r.counts[static_cast<std::size_t>(k)]))
            .append("\n");
    out += "\nkayit";
    for (int i = 1; i <= picks; ++i)
        out.append(";t").append(std::to_string(i));
    out += ";bilen\n";
    for (const Winner& w : r.winners) {
        out += std::to_string(r.columns.recordOf(w.index));
        for (int b : ballList(r.columns.masks[w.index]))
            out.append(";").append(std::to_string(b));
        out.append(";").append(std::to_string(w.shared)).append("\n");
    }
    return out;
}

} // namespace draws
