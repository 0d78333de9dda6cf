// An SQLite file system over the default one whose writes to a WAL file can be held at a gate, standing
// for a disk so busy that a write waits; tests see who waits, and how often the disk was synced.
#pragma once

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

class SlowDiskVfs {
  public:
    // Becomes the default file system until destroyed; stores opened meanwhile use it.
    SlowDiskVfs() {
        real_ = sqlite3_vfs_find(nullptr);
        // Starting from a copy keeps the default's functions for what is not replaced below, such
        // as deleting a file.
        vfs_ = *real_;
        vfs_.zName = "lumatile-slow-disk";
        // SQLite allocates this many bytes for each file, so there must be room for both records.
        // With 24 bytes for File and 120 for the real one it is 144.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        // The static Open has no `this`; it finds the object through this pointer.
        vfs_.pAppData = this;
        vfs_.xOpen = Open;
        // SQLite uses the shared memory methods, which WAL mode normally needs, from version 2 on,
        // and Fetch and Unfetch from version 3 on.
        methods_.iVersion = 3;
        methods_.xClose = CloseFile;
        methods_.xRead = Read;
        methods_.xWrite = Write;
        methods_.xTruncate = Truncate;
        methods_.xSync = Sync;
        methods_.xFileSize = FileSize;
        methods_.xLock = Lock;
        methods_.xUnlock = Unlock;
        methods_.xCheckReservedLock = CheckReservedLock;
        methods_.xFileControl = FileControl;
        methods_.xSectorSize = SectorSize;
        methods_.xDeviceCharacteristics = DeviceCharacteristics;
        methods_.xShmMap = ShmMap;
        methods_.xShmLock = ShmLock;
        methods_.xShmBarrier = ShmBarrier;
        methods_.xShmUnmap = ShmUnmap;
        methods_.xFetch = Fetch;
        methods_.xUnfetch = Unfetch;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~SlowDiskVfs() {
        // The real file system becomes the default again first, so the choice of a new default is
        // not left to SQLite.
        sqlite3_vfs_register(real_, 1);
        sqlite3_vfs_unregister(&vfs_);
    }
    // SQLite keeps the addresses of vfs_ and methods_, so the object must stay where it was built.
    SlowDiskVfs(const SlowDiskVfs&) = delete;
    SlowDiskVfs& operator=(const SlowDiskVfs&) = delete;

    // While closed, a write to a WAL file waits until the gate opens (or, so a faulty test ends, 2 s).
    void Close() {
        std::lock_guard lock(mutex_);
        closed_ = true;
    }
    void Open() {
        {
            std::lock_guard lock(mutex_);
            closed_ = false;
        }
        opened_.notify_all();
    }
    // Waits until a write is held at the gate; false when none comes within 2 s.
    bool WaitUntilAWriteIsHeld() {
        std::unique_lock lock(mutex_);
        return held_.wait_for(lock, std::chrono::seconds(2), [this] { return heldWrites_ > 0; });
    }
    // How many times a file was synced to the disk so far.
    int Syncs() const { return syncs_; }
    // How many writes wait at the gate now.
    int HeldWrites() {
        std::lock_guard lock(mutex_);
        return heldWrites_;
    }

  private:
    // `base` must stay the first member, because SQLite's sqlite3_file pointer is cast to File and
    // back.
    struct File {
        sqlite3_file base;
        SlowDiskVfs* owner;
        bool wal;
        // The real file's record begins right behind this one, in the extra space asked for
        // through szOsFile.
        sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };

    static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        auto* self = static_cast<SlowDiskVfs*>(vfs->pAppData);
        auto* shim = reinterpret_cast<File*>(file);
        shim->owner = self;
        shim->wal = (flags & SQLITE_OPEN_WAL) != 0;
        // The real file system is handed its own record, not the copy, whose pAppData has been
        // replaced. If it leaves the file without methods, so does the shim, because SQLite calls
        // xClose on a file whose methods are set, even after a failed open.
        int rc = self->real_->xOpen(self->real_, name, shim->Real(), flags, outFlags);
        // Every method goes to the real file; only the WAL's writes pass the gate first.
        file->pMethods = shim->Real()->pMethods ? &self->methods_ : nullptr;
        return rc;
    }

    static sqlite3_file* RealOf(sqlite3_file* f) { return reinterpret_cast<File*>(f)->Real(); }
    static int CloseFile(sqlite3_file* f) { return RealOf(f)->pMethods->xClose(RealOf(f)); }
    static int Read(sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
        return RealOf(f)->pMethods->xRead(RealOf(f), b, n, o);
    }
    static int Write(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
        auto* shim = reinterpret_cast<File*>(f);
        if (shim->wal)
            shim->owner->Gate();
        return RealOf(f)->pMethods->xWrite(RealOf(f), b, n, o);
    }
    static int Truncate(sqlite3_file* f, sqlite3_int64 size) {
        return RealOf(f)->pMethods->xTruncate(RealOf(f), size);
    }
    static int Sync(sqlite3_file* f, int flags) {
        ++reinterpret_cast<File*>(f)->owner->syncs_;
        return RealOf(f)->pMethods->xSync(RealOf(f), flags);
    }
    static int FileSize(sqlite3_file* f, sqlite3_int64* size) {
        return RealOf(f)->pMethods->xFileSize(RealOf(f), size);
    }
    static int Lock(sqlite3_file* f, int level) { return RealOf(f)->pMethods->xLock(RealOf(f), level); }
    static int Unlock(sqlite3_file* f, int level) { return RealOf(f)->pMethods->xUnlock(RealOf(f), level); }
    static int CheckReservedLock(sqlite3_file* f, int* out) {
        return RealOf(f)->pMethods->xCheckReservedLock(RealOf(f), out);
    }
    static int FileControl(sqlite3_file* f, int op, void* arg) {
        return RealOf(f)->pMethods->xFileControl(RealOf(f), op, arg);
    }
    static int SectorSize(sqlite3_file* f) { return RealOf(f)->pMethods->xSectorSize(RealOf(f)); }
    static int DeviceCharacteristics(sqlite3_file* f) {
        return RealOf(f)->pMethods->xDeviceCharacteristics(RealOf(f));
    }
    static int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
        return RealOf(f)->pMethods->xShmMap(RealOf(f), page, size, extend, out);
    }
    static int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
        return RealOf(f)->pMethods->xShmLock(RealOf(f), offset, n, flags);
    }
    static void ShmBarrier(sqlite3_file* f) { RealOf(f)->pMethods->xShmBarrier(RealOf(f)); }
    static int ShmUnmap(sqlite3_file* f, int deleteFlag) {
        return RealOf(f)->pMethods->xShmUnmap(RealOf(f), deleteFlag);
    }
    static int Fetch(sqlite3_file* f, sqlite3_int64 o, int n, void** out) {
        return RealOf(f)->pMethods->xFetch(RealOf(f), o, n, out);
    }
    static int Unfetch(sqlite3_file* f, sqlite3_int64 o, void* p) {
        return RealOf(f)->pMethods->xUnfetch(RealOf(f), o, p);
    }

    // Returns at once while the gate is open. Otherwise the write is counted and announced, then
    // sleeps; the wait releases the mutex, so Open and HeldWrites can run meanwhile. With two
    // writers held HeldWrites gives 2, and it falls back to 0 once both have gone on.
    void Gate() {
        std::unique_lock lock(mutex_);
        if (!closed_)
            return;
        ++heldWrites_;
        held_.notify_all();
        // After 2 s the write goes on although the gate is still closed.
        opened_.wait_for(lock, std::chrono::seconds(2), [this] { return !closed_; });
        --heldWrites_;
    }

    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
    sqlite3_io_methods methods_{};
    std::mutex mutex_;
    std::condition_variable opened_;
    std::condition_variable held_;
    bool closed_ = false;
    int heldWrites_ = 0;
    std::atomic<int> syncs_{0};
};
