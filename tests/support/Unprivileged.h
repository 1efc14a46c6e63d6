// Tests of read-only files and folders must see what a user sees. Root (as CI runs) writes past a
// file's mode through its capabilities; this guard lays the capabilities that override file
// permissions aside for its scope, on the thread that makes it and on every thread that thread
// starts meanwhile, and takes them back at its end.
//
//     support::ObeyFilePermissions asUser;
//     std::filesystem::permissions(dir / "VELOKRAN.LST", std::filesystem::perms::owner_read);
//     ... // a write to VELOKRAN.LST now fails as it would for its owner
#pragma once

namespace support {

class ObeyFilePermissions {
public:
    ObeyFilePermissions();
    ~ObeyFilePermissions();
    ObeyFilePermissions(const ObeyFilePermissions&) = delete;
    ObeyFilePermissions& operator=(const ObeyFilePermissions&) = delete;

    // False only when the capabilities could not be laid aside (the test should then skip).
    bool active() const { return active_; }

private:
    bool active_ = false;
    bool dropped_ = false;
    unsigned saved_[2] = {0, 0};
};

} // namespace support
