/*
 * Compares what a command leaves behind when one of its file operations fails with what it leaves
 * when none does. A clean run records the guarded files before and after and counts the
 * operations; then each counted operation gets a run of its own, started from a fresh setup. Two
 * opens and three writes, for instance, make five runs.
 */
#include "FaultSweep.h"

#include "TempDir.h"

#include <gtest/gtest.h>

namespace testing_support {

Snapshot snapshot(const std::filesystem::path& dir, const std::vector<std::string>& names) {
    Snapshot files;
    // An empty record file holds what a missing one holds: no record.
    for (const auto& name : names)
        if (std::filesystem::exists(dir / name) && std::filesystem::file_size(dir / name) > 0)
            files[name] = readBytes(dir / name);
    return files;
}

std::string opName(FileOp op) {
    switch (op) {
    case FileOp::Open:
        return "open";
    case FileOp::Create:
        return "create";
    case FileOp::Read:
        return "read";
    case FileOp::Write:
        return "write";
    case FileOp::Close:
        return "close";
    case FileOp::Copy:
        return "copy";
    case FileOp::Remove:
        return "remove";
    case FileOp::Sync:
        return "sync";
    case FileOp::SyncFolder:
        return "folder sync";
    case FileOp::Rename:
        return "rename";
    }
    return "?";
}

namespace {

std::string describe(const Snapshot& s, const std::string& name) {
    auto it = s.find(name);
    return it == s.end() ? "missing" : std::to_string(it->second.size()) + " bytes";
}

// Looks only at the top level of the directory and takes any name ending in .part for an
// unfinished copy.
bool leftoverWorkFiles(const std::filesystem::path& dir) {
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().filename().string().ends_with(".part"))
            return true;
    return false;
}

} // namespace

std::vector<SweepRun> runSweep(const Sweep& sweep) {
    // A clean run tells what the command means to leave and how many operations of each kind
    // it performs.
    Snapshot before, after;
    std::map<FileOp, int> counts;
    {
        ScriptedForms forms;
        forms.answerEverything = true;
        sweep.setup(forms);
        before = snapshot(forms.dir(), sweep.guarded);
        // Put in place after setup, so that only the command's own operations are counted, as in
        // the failing runs below.
        FailingFiles counting(forms.disk());
        forms.setFiles(counting);
        sweep.run(forms);
        after = snapshot(forms.dir(), sweep.guarded);
        for (FileOp op : sweep.ops)
            counts[op] = counting.count(op);
    }
    std::vector<SweepRun> runs;
    for (FileOp op : sweep.ops) {
        // A kind the clean run did not use has count 0 and gets no run.
        for (int nth = 1; nth <= counts[op]; ++nth) {
            SCOPED_TRACE("failing the " + std::to_string(nth) + ". " + opName(op));
            ScriptedForms forms;
            forms.answerEverything = true;
            sweep.setup(forms);
            FailingFiles failing(forms.disk());
            // The counter is new and stands at 0, so nth is the number of the operation within the
            // command.
            failing.failNth(op, nth);
            forms.setFiles(failing);
            sweep.run(forms);
            const Snapshot left = snapshot(forms.dir(), sweep.guarded);
            for (const auto& name : sweep.guarded) {
                // The counts are compared first, so at() is reached only when both snapshots hold
                // the name. Each file is judged alone: one may be as before while another is as
                // after.
                const bool asBefore = before.count(name) == left.count(name) &&
                                      (!left.count(name) || before.at(name) == left.at(name));
                const bool asAfter = after.count(name) == left.count(name) &&
                                     (!left.count(name) || after.at(name) == left.at(name));
                EXPECT_TRUE(asBefore || asAfter)
                    << name << " is " << describe(left, name) << ", was " << describe(before, name)
                    << " and should become " << describe(after, name);
            }
            EXPECT_FALSE(leftoverWorkFiles(forms.dir())) << "a half-made copy was left behind";
            // A run that still reached the clean result got over the failure and needs no message;
            // otherwise at least one box with the Exclamation icon must have been shown.
            if (left != after) {
                bool told = false;
                for (const auto& box : forms.boxes)
                    told = told || box.icon == rt::Icon::Exclamation;
                EXPECT_TRUE(told) << "the command failed without telling the user";
            }
            runs.push_back({op, nth, left, forms.boxes});
        }
    }
    return runs;
}

} // namespace testing_support
