// SQLite's files made to fail on command: a VFS over the system's own that counts every write,
// truncation and sync of every file SQLite opens (the database, its log and the log's index) and
// fails the nth one, as a full or failing disk would. While installed it is SQLite's default, so
// the ledger opens through it unchanged.
#pragma once

#include <sqlite3.h>

#include <cstring>

namespace testing_support {

// Must be built before the database is opened and outlive every connection opened through it,
// because each open file keeps a pointer back to this object. The system's VFS does the real work;
// only the calls that change a file can be made to fail.
class FailingVfs {
public:
    FailingVfs() {
        real_ = sqlite3_vfs_find(nullptr);
        // Starting from a copy keeps the system's other entries, such as deleting and looking up
        // files, so those are neither counted nor failed.
        vfs_ = *real_;
        vfs_.zName = "failing";
        // SQLite allocates this many bytes for each file it opens. The wrapper and the real file
        // share that block: with a 24-byte Wrapped and a real size of 120, SQLite sets aside 144.
        vfs_.szOsFile = static_cast<int>(sizeof(Wrapped)) + real_->szOsFile;
        vfs_.pAppData = this;
        vfs_.xOpen = &FailingVfs::open;
        // The 1 makes it the default, which is what lets code that names no VFS open through it.
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FailingVfs() {
        // Taken out first, then the system's VFS is made the default again, so later opens never
        // reach a destroyed object.
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
    }
    // SQLite holds the address of vfs_, and pAppData points to this object; a copy would carry
    // pointers to the first one.
    FailingVfs(const FailingVfs&) = delete;
    FailingVfs& operator=(const FailingVfs&) = delete;

    // The change to fail, counted from 1 since the last arm(); 0 fails none.
    void arm(int failAt) {
        failAt_ = failAt;
        count_ = 0;
        failed_ = false;
    }
    bool failed() const { return failed_; }
    // Changes are counted only while armed, since fails() returns before the increment when
    // failAt_ is 0. To learn how many changes an operation makes, arm a number higher than it can
    // reach.
    int count() const { return count_; }

private:
    // base must stay the first member: SQLite hands back a sqlite3_file pointer, and the casts
    // below read it as a Wrapped.
    struct Wrapped {
        sqlite3_file base;
        FailingVfs* owner;
        sqlite3_file* real;
    };

    static sqlite3_file* realOf(sqlite3_file* f) { return reinterpret_cast<Wrapped*>(f)->real; }
    // One failure for each arm(): after arm(2) the first change gives count 1 and passes, the
    // second fails, the third gives 3 and passes again. A failed change never reaches the real
    // file.
    static bool fails(sqlite3_file* f) {
        FailingVfs& v = *reinterpret_cast<Wrapped*>(f)->owner;
        if (v.failAt_ == 0 || ++v.count_ != v.failAt_)
            return false;
        v.failed_ = true;
        return true;
    }

    static int open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags,
                    int* outFlags) {
        auto& self = *static_cast<FailingVfs*>(vfs->pAppData);
        auto* w = reinterpret_cast<Wrapped*>(file);
        w->owner = &self;
        w->real = reinterpret_cast<sqlite3_file*>(w + 1);
        // Zeroed so that pMethods reads as null if the real open fails before setting it.
        std::memset(w->real, 0, static_cast<std::size_t>(self.real_->szOsFile));
        // The real VFS is passed, not the copy, because the copy's pAppData no longer holds what
        // the system put there.
        const int rc = self.real_->xOpen(self.real_, name, w->real, flags, outFlags);
        // SQLite closes a file whose pMethods is set even when the open failed, so this has to
        // mirror the real file: set where it is set, null where it is not.
        w->base.pMethods = w->real->pMethods ? &kMethods : nullptr;
        return rc;
    }

    // The entries are matched by position, so their order must stay that of sqlite3_io_methods.
    // Version 3 tells SQLite that the shared memory and fetch entries are there too.
    static inline const sqlite3_io_methods kMethods = {
        3,
        [](sqlite3_file* f) { return realOf(f)->pMethods->xClose(realOf(f)); },
        [](sqlite3_file* f, void* p, int n, sqlite3_int64 at) {
            return realOf(f)->pMethods->xRead(realOf(f), p, n, at);
        },
        [](sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
            return fails(f) ? SQLITE_FULL : realOf(f)->pMethods->xWrite(realOf(f), p, n, at);
        },
        [](sqlite3_file* f, sqlite3_int64 size) {
            return fails(f) ? SQLITE_IOERR_TRUNCATE
                            : realOf(f)->pMethods->xTruncate(realOf(f), size);
        },
        [](sqlite3_file* f, int flags) {
            return fails(f) ? SQLITE_IOERR_FSYNC : realOf(f)->pMethods->xSync(realOf(f), flags);
        },
        [](sqlite3_file* f, sqlite3_int64* size) {
            return realOf(f)->pMethods->xFileSize(realOf(f), size);
        },
        [](sqlite3_file* f, int lock) { return realOf(f)->pMethods->xLock(realOf(f), lock); },
        [](sqlite3_file* f, int lock) { return realOf(f)->pMethods->xUnlock(realOf(f), lock); },
        [](sqlite3_file* f, int* out) {
            return realOf(f)->pMethods->xCheckReservedLock(realOf(f), out);
        },
        [](sqlite3_file* f, int op, void* arg) {
            return realOf(f)->pMethods->xFileControl(realOf(f), op, arg);
        },
        [](sqlite3_file* f) { return realOf(f)->pMethods->xSectorSize(realOf(f)); },
        [](sqlite3_file* f) { return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f)); },
        [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
            return realOf(f)->pMethods->xShmMap(realOf(f), page, size, extend, out);
        },
        [](sqlite3_file* f, int offset, int n, int flags) {
            return realOf(f)->pMethods->xShmLock(realOf(f), offset, n, flags);
        },
        [](sqlite3_file* f) { realOf(f)->pMethods->xShmBarrier(realOf(f)); },
        [](sqlite3_file* f, int deleteFlag) {
            return realOf(f)->pMethods->xShmUnmap(realOf(f), deleteFlag);
        },
        // No memory-mapped reads: every page comes through xRead.
        [](sqlite3_file*, sqlite3_int64, int, void** out) {
            *out = nullptr;
            return SQLITE_OK;
        },
        [](sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; },
    };

    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
    int failAt_ = 0;
    int count_ = 0;
    bool failed_ = false;
};

} // namespace testing_support
