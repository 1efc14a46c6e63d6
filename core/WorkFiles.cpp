#include "core/WorkFiles.h"

#include "core/ColumnFile.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace core {

namespace {

// The files the program keeps: a copy over any of them is built beside it first.
constexpr std::array<std::string_view, 8> kKeptFiles = {
    kRandomFile,    kListFile, kBackupFile, kSelectionFile, kPositionFile, kTextFile,
    "VELOKRAN.CKL", // the draws' archive
    "VELOKRAN.FYT", // the column price
};

// The commands' own work files, each replaced whole and renamed over its target.
constexpr std::array<std::string_view, 4> kWorkFiles = {
    kFilterWorkFile, kListDeleteWorkFile, kRandomDeleteWorkFile,
    "VELOKRAN.CKW", // the draws' archive being saved
};

} // namespace

std::vector<std::string> workFileNames(const MoreFiles& more) {
    std::vector<std::string> names(kWorkFiles.begin(), kWorkFiles.end());
    names.insert(names.end(), more.work.begin(), more.work.end());
    // A copy is built under rt::partialName() of its target, and an append starts its work file
    // as such a copy, so a work name's own copy name is one too.
    auto addCopies = [&names](std::string_view target) {
        const std::string copy = rt::partialName(target);
        names.push_back(copy);
        names.push_back(rt::partialName(copy));
    };
    for (std::string_view kept : kKeptFiles)
        addCopies(kept);
    for (std::string_view work : kWorkFiles)
        addCopies(work);
    for (const std::string& kept : more.kept)
        addCopies(kept);
    for (const std::string& work : more.work)
        addCopies(work);
    // A name given twice (a game's file that is also one of the program's) is removed once.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

int removeStaleWorkFiles(rt::FileSystem& files, const MoreFiles& more) {
    int removed = 0;
    for (const std::string& name : workFileNames(more))
        if (files.exists(name) && files.remove(name))
            ++removed;
    return removed;
}

} // namespace core
