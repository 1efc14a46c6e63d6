// Runs one command many times over, making each of its file operations fail in turn (the first
// open, the second open, ..., the first read, ..., the first write, ...), and checks after every
// run that the user's files hold what they held before or what the command meant to leave, never
// anything between, and that a failure the command could not recover from was told to the user.
#pragma once

#include "FailingFiles.h"
#include "ScriptedForms.h"

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace testing_support {

using Snapshot = std::map<std::string, std::vector<unsigned char>>;

// The named files of a directory and their bytes; a missing or empty file is absent from the map.
Snapshot snapshot(const std::filesystem::path& dir, const std::vector<std::string>& names);

struct SweepRun {
    FileOp op;
    int nth;
    Snapshot files;
    std::vector<BoxSeen> boxes;
};

struct Sweep {
    // Builds the files and the state the command starts from, in forms.dir().
    std::function<void(ScriptedForms&)> setup;
    // Runs the command through the (failing) file system already set on forms.
    std::function<void(ScriptedForms&)> run;
    // The files that must be either as before or as after a clean run.
    std::vector<std::string> guarded{"VELOKRAN.RND", "VELOKRAN.LST", "VELOKRAN.DAT"};
    std::vector<FileOp> ops{FileOp::Open,  FileOp::Create, FileOp::Read,   FileOp::Write,
                            FileOp::Close, FileOp::Copy,   FileOp::Remove, FileOp::Rename};
};

// Runs the sweep and returns what each run left, for further checks. Failures of the invariant
// are reported through gtest with the operation that failed.
std::vector<SweepRun> runSweep(const Sweep& sweep);

std::string opName(FileOp op);

} // namespace testing_support
