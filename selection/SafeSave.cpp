#include "selection/SafeSave.h"

#include "core/ColumnFile.h"

#include <string>

namespace selection {

namespace {

// Every name as it is, except the selection file, which stands for the work copy.
class RedirectedFiles final : public rt::FileSystem {
public:
    RedirectedFiles(rt::FileSystem& real, std::string work) : real_(real), work_(std::move(work)) {}

    bool exists(std::string_view name) const override { return real_.exists(map(name)); }
    std::optional<std::int64_t> length(std::string_view name) const override {
        return real_.length(map(name));
    }
    bool remove(std::string_view name) override { return real_.remove(map(name)); }
    bool rename(std::string_view from, std::string_view to) override {
        return real_.rename(map(from), map(to));
    }
    bool copy(std::string_view from, std::string_view to) override {
        return real_.copy(map(from), map(to));
    }
    std::unique_ptr<rt::File> open(std::string_view name) override { return real_.open(map(name)); }
    std::unique_ptr<rt::File> create(std::string_view name) override {
        return real_.create(map(name));
    }

private:
    std::string_view map(std::string_view name) const {
        return name == core::kSelectionFile ? std::string_view(work_) : name;
    }
    rt::FileSystem& real_;
    std::string work_;
};

} // namespace

bool saveSelectionSafely(rt::FileSystem& files, const std::function<bool(rt::FileSystem&)>& save) {
    const std::string work = rt::partialName(core::kSelectionFile);
    if (files.exists(core::kSelectionFile)) {
        if (!files.copy(core::kSelectionFile, work))
            return false;
    } else if (files.exists(work) && !files.remove(work)) {
        return false; // a copy left over from an interrupted save must not become the new file
    }
    RedirectedFiles redirected(files, work);
    if (!save(redirected) || !files.rename(work, core::kSelectionFile)) {
        files.remove(work);
        return false;
    }
    return true;
}

} // namespace selection
