#include "draws/PastDraws.h"

#include "draws/Archive.h"

#include <string>

namespace draws {

space::PastDraws pastDraws(rt::FileSystem& files, const space::GameShape& game) {
    space::PastDraws out;
    const ArchiveLoad load = loadArchive(files, game);
    if (!load.error.empty()) {
        std::string why = load.error;
        if (why.ends_with('.'))
            why.pop_back();
        out.unavailable = "Çekiliş arşivi okunamadı (VELOKRAN.CKL: " + why + ")";
        return out;
    }
    if (!files.exists(kArchiveFile)) {
        out.unavailable = "Çekiliş arşivi yok (VELOKRAN.CKL)";
        return out;
    }
    if (!load.archive.damaged().empty()) {
        out.unavailable = "Çekiliş arşivi bozuk (VELOKRAN.CKL, satır " +
                          std::to_string(load.archive.damaged().front().line) + ")";
        return out;
    }
    const auto& all = load.archive.draws();
    out.newestFirst.reserve(all.size());
    for (auto d = all.rbegin(); d != all.rend(); ++d)
        out.newestFirst.push_back(d->balls);
    if (out.newestFirst.empty())
        out.unavailable = "Çekiliş arşivi boş (VELOKRAN.CKL)";
    return out;
}

} // namespace draws
