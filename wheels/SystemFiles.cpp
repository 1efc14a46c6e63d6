#include "wheels/SystemFiles.h"

#include "core/ColumnFile.h"
#include "core/FileReplace.h"
#include "core/TextFile.h"
#include "draws/Checker.h"
#include "space/ListFiles.h"

#include <array>
#include <optional>

namespace wheels {

namespace {

WriteResult replaceFile(rt::FileSystem& files, std::string_view target, std::string_view backup,
                        std::span<const std::byte> bytes) {
    // The list's work file is the one the generator and the filters use.
    const std::string workName =
        target == core::kListFile ? std::string(core::kFilterWorkFile) : rt::partialName(target);
    const core::ReplaceResult done =
        core::replaceFile(files, {.target = target, .work = workName, .backup = backup},
                          [&](rt::File& work) { return bytes.empty() || work.write(0, bytes); });
    WriteResult result{WriteOutcome::Written, done.reason, done.refused()};
    if (!done)
        result.outcome = done.status == core::ReplaceStatus::BackupFailed
                             ? WriteOutcome::BackupFailed
                             : WriteOutcome::Failed;
    return result;
}

void appendRecord(std::vector<std::byte>& bytes, std::int64_t mark, Mask column) {
    const core::RecordBytes encoded = space::recordOf(column, mark);
    bytes.insert(bytes.end(), encoded.begin(), encoded.end());
}

ReadColumns columnsOf(draws::ColumnSet set) {
    ReadColumns result;
    result.opened = set.error.empty();
    if (!result.opened)
        return result;
    result.columns = std::move(set.masks);
    for (const draws::DamagedColumn& d : set.damaged)
        result.damaged.push_back(d.record);
    result.damagedCount = set.damagedCount;
    return result;
}

std::optional<std::vector<std::byte>> readAll(rt::FileSystem& files, std::string_view name) {
    if (!files.exists(name))
        return std::nullopt;
    auto file = files.openRead(name);
    if (!file)
        return std::nullopt;
    std::vector<std::byte> bytes(static_cast<std::size_t>(file->size()));
    const bool ok = bytes.empty() || file->read(0, bytes);
    file->close();
    if (!ok)
        return std::nullopt;
    return bytes;
}

} // namespace

std::int64_t listColumns(const rt::FileSystem& files) {
    return files.length(core::kListFile).value_or(0) / core::kRecordSize;
}

WriteResult replaceList(rt::FileSystem& files, std::span<const Mask> columns) {
    if (static_cast<std::int64_t>(columns.size()) > kMaxListColumns)
        return {WriteOutcome::TooMany, {}, false};
    std::vector<std::byte> bytes;
    std::int64_t n = 0;
    for (Mask c : columns)
        appendRecord(bytes, ++n, c);
    return replaceFile(files, core::kListFile, core::kBackupFile, bytes);
}

WriteResult appendToList(rt::FileSystem& files, std::span<const Mask> columns) {
    // A link in place of the list is named before its target is read.
    if (const auto refused = core::checkWritable(files, {core::kListFile}); !refused)
        return {WriteOutcome::Failed, refused.reason, true};
    std::vector<std::byte> bytes;
    if (files.exists(core::kListFile)) {
        auto old = readAll(files, core::kListFile);
        if (!old)
            return {WriteOutcome::Failed, rt::lastFileError().text, false};
        bytes = std::move(*old);
        if (core::tornTail(static_cast<std::int64_t>(bytes.size())))
            return {WriteOutcome::Damaged, core::tornFileText(core::kListFile), false};
    }
    std::int64_t n = static_cast<std::int64_t>(bytes.size()) / core::kRecordSize;
    if (n + static_cast<std::int64_t>(columns.size()) > kMaxListColumns)
        return {WriteOutcome::TooMany, {}, false};
    for (Mask c : columns)
        appendRecord(bytes, ++n, c);
    return replaceFile(files, core::kListFile, core::kBackupFile, bytes);
}

WriteResult exportCsv(rt::FileSystem& files, std::string_view name, std::span<const Mask> columns) {
    std::string text;
    for (Mask c : columns) {
        std::array<int, 6> balls{};
        const int n = space::ballsOf<int>(c, balls);
        for (int k = 0; k < n; ++k) {
            if (k > 0)
                text += ';';
            text += std::to_string(balls[static_cast<std::size_t>(k)]);
        }
        text += "\r\n";
    }
    const auto* data = reinterpret_cast<const std::byte*>(text.data());
    return replaceFile(files, name, {}, {data, text.size()});
}

ReadColumns readColumnFile(rt::FileSystem& files, std::string_view name) {
    ReadColumns result = columnsOf(draws::readColumnFile(files, name));
    result.tornEnd = result.opened && core::tornTail(files.length(name).value_or(0));
    return result;
}

ReadColumns readCsv(rt::FileSystem& files, std::string_view name) {
    const core::TextRead text = core::readText(files, name);
    if (!text.ok())
        return {};
    return columnsOf(draws::readColumnText(text.text));
}

} // namespace wheels
