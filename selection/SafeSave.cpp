/*
 * Runs a save against a work file while the save opens the selection file by its usual name.
 * saveSelectionSafely has core::replaceFile open the work file, then wraps that file and the real
 * file system in a RedirectedFiles and hands it to save. A request to open the selection file
 * reaches the work file through a LentFile; other names go to the real file system. What save
 * returns goes back to replaceFile as the outcome of the writing.
 */
#include "selection/SafeSave.h"

#include "core/ColumnFile.h"
#include "core/FileReplace.h"

#include <string>

namespace selection {

namespace {

// The work file already open, lent to a save that opens the selection file by name: it is
// written through, and closed by its owner.
class LentFile final : public rt::File {
public:
    explicit LentFile(rt::File& file) : file_(file) {}
    std::int64_t size() const override { return file_.size(); }
    bool read(std::int64_t offset, std::span<std::byte> out) override {
        return file_.read(offset, out);
    }
    bool write(std::int64_t offset, std::span<const std::byte> data) override {
        // The write stands first so that it is still tried after an earlier one failed; ok_ on the
        // right keeps a later success from hiding that failure.
        return ok_ = file_.write(offset, data) && ok_;
    }
    // Hands back the result of the writes, so a save that checks only close() still learns of an
    // early failure.
    bool close() override { return ok_; }

private:
    rt::File& file_;
    bool ok_ = true;
};

// Every name as it is, except the selection file, which stands for the open work file.
class RedirectedFiles final : public rt::FileSystem {
public:
    RedirectedFiles(rt::FileSystem& real, rt::File& work) : real_(real), work_(work) {}

    bool exists(std::string_view name) const override {
        return isSelection(name) || real_.exists(name);
    }
    std::optional<std::int64_t> length(std::string_view name) const override {
        return isSelection(name) ? std::optional(work_.size()) : real_.length(name);
    }
    // Refused for the selection file: putting the work file in its place is replaceFile's task,
    // not the save's.
    bool remove(std::string_view name) override { return !isSelection(name) && real_.remove(name); }
    bool rename(std::string_view from, std::string_view to) override {
        return !isSelection(from) && !isSelection(to) && real_.rename(from, to);
    }
    bool copy(std::string_view from, std::string_view to) override {
        return !isSelection(from) && !isSelection(to) && real_.copy(from, to);
    }
    bool writable(std::string_view name) const override {
        return isSelection(name) || real_.writable(name);
    }
    std::unique_ptr<rt::File> openRead(std::string_view name) override { return open(name); }
    std::unique_ptr<rt::File> open(std::string_view name) override {
        return isSelection(name) ? std::make_unique<LentFile>(work_) : real_.open(name);
    }
    std::unique_ptr<rt::File> create(std::string_view name) override {
        return isSelection(name) ? nullptr : real_.create(name);
    }

private:
    static bool isSelection(std::string_view name) { return name == core::kSelectionFile; }
    rt::FileSystem& real_;
    rt::File& work_;
};

} // namespace

core::ReplaceResult saveSelectionSafely(rt::FileSystem& files,
                                        const std::function<bool(rt::FileSystem&)>& save) {
    const std::string work = rt::partialName(core::kSelectionFile);
    // Starting from the target's contents keeps whatever save does not write itself.
    const core::Replacement selection{
        .target = core::kSelectionFile, .work = work, .start = core::WorkStart::Target};
    return core::replaceFile(files, selection, [&](rt::File& file) {
        RedirectedFiles redirected(files, file);
        return save(redirected);
    });
}

} // namespace selection
