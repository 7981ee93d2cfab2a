/*
 * Registers a pass-through SQLite file layer over the platform's default one. Each open file is
 * our small header followed by the platform's file struct, and calls are forwarded to the
 * platform's methods. Page reads and writes each give the window one turn; sync, truncate and
 * delete run on a worker thread while the pump serves the window until they finish.
 */
#include "store/PumpingVfs.h"

#include <sqlite3.h>

#include <chrono>
#include <future>
#include <mutex>

#include "store/StatementPump.h"

namespace quorvex {

namespace {

constexpr const char* kName = "quorvex-pumping";
constexpr auto kWaitStep = std::chrono::milliseconds(5);

// Set by Register to the default file layer found at that moment; every forwarder reads it, so
// none may run before PumpingVfsName has been called once.
sqlite3_vfs* platform = nullptr;

// Our file and, right behind it, the platform's.
struct PumpingFile {
    sqlite3_file base;
};

// The platform's file struct begins just past PumpingFile in the same allocation, which szOsFile
// sizes to hold both.
sqlite3_file* Real(sqlite3_file* file) {
    return reinterpret_cast<sqlite3_file*>(reinterpret_cast<PumpingFile*>(file) + 1);
}

// Runs work beside the window while a pump serves it; at once otherwise.
int Beside(const std::function<int()>& work) {
    if (!StatementPump::CanServe()) return work();
    // With a pump serving, the work runs on its own thread so this one is free to serve the
    // window; the poll below checks for completion every kWaitStep, 5 ms.
    std::future<int> done = std::async(std::launch::async, work);
    StatementPump::ServeUntil(
        [&] { return done.wait_for(kWaitStep) == std::future_status::ready; });
    // get() hands back the work's own result code, so the engine sees the platform's answer
    // unchanged.
    return done.get();
}

// Every method but the sync and the truncation hands the call to the platform's file. A page read
// or written gives the window its turn besides: rolling a large write back replays the journal page
// by page, and no progress handler reaches that.
const sqlite3_io_methods kMethods = {
    3,
    [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); },
    [](sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
        const int read = Real(f)->pMethods->xRead(Real(f), buffer, amount, offset);
        StatementPump::ServeOnce();
        return read;
    },
    [](sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
        const int written = Real(f)->pMethods->xWrite(Real(f), buffer, amount, offset);
        StatementPump::ServeOnce();
        return written;
    },
    // Truncating a journal of hundreds of megabytes frees its blocks: as long as a sync.
    [](sqlite3_file* f, sqlite3_int64 size) {
        sqlite3_file* real = Real(f);
        return Beside([real, size] { return real->pMethods->xTruncate(real, size); });
    },
    [](sqlite3_file* f, int flags) {
        sqlite3_file* real = Real(f);
        return Beside([real, flags] { return real->pMethods->xSync(real, flags); });
    },
    [](sqlite3_file* f, sqlite3_int64* size) {
        return Real(f)->pMethods->xFileSize(Real(f), size);
    },
    [](sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); },
    [](sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); },
    [](sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); },
    [](sqlite3_file* f, int op, void* arg) {
        return Real(f)->pMethods->xFileControl(Real(f), op, arg);
    },
    [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); },
    [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); },
    [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
        return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
    },
    [](sqlite3_file* f, int offset, int n, int flags) {
        return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
    },
    [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); },
    [](sqlite3_file* f, int deleteFlag) {
        return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
    },
    [](sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
        return Real(f)->pMethods->xFetch(Real(f), offset, amount, out);
    },
    [](sqlite3_file* f, sqlite3_int64 offset, void* page) {
        return Real(f)->pMethods->xUnfetch(Real(f), offset, page);
    },
};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    // Cleared first so that when the platform leaves no methods, the engine finds none here either
    // and calls no xClose on this file.
    file->pMethods = nullptr;
    const int opened = platform->xOpen(platform, name, Real(file), flags, outFlags);
    // Only a file the platform opened with methods of every version can be handed on.
    if (Real(file)->pMethods != nullptr) {
        // kMethods is version 3 and forwards xShmMap, xFetch and the rest without checking, so a
        // platform file with older methods is closed and the open refused.
        if (Real(file)->pMethods->iVersion < kMethods.iVersion) {
            Real(file)->pMethods->xClose(Real(file));
            return SQLITE_CANTOPEN;
        }
        // Set whenever the platform gave methods, even alongside an error code, which is returned
        // as the platform gave it.
        file->pMethods = &kMethods;
    }
    return opened;
}

sqlite3_vfs vfs{};

void Register() {
    platform = sqlite3_vfs_find(nullptr);
    vfs.iVersion = 3;
    // The engine allocates szOsFile bytes per open file; Real expects the platform's struct right
    // behind ours.
    vfs.szOsFile = static_cast<int>(sizeof(PumpingFile)) + platform->szOsFile;
    vfs.mxPathname = platform->mxPathname;
    vfs.zName = kName;
    vfs.xOpen = Open;
    // A rollback journal of a full pick is hundreds of megabytes: removing it takes long too.
    vfs.xDelete = [](sqlite3_vfs*, const char* name, int syncDir) {
        // name stays valid inside the lambda because Beside does not return before the work has
        // finished.
        return Beside([name, syncDir] { return platform->xDelete(platform, name, syncDir); });
    };
    vfs.xAccess = [](sqlite3_vfs*, const char* name, int flags, int* out) {
        return platform->xAccess(platform, name, flags, out);
    };
    vfs.xFullPathname = [](sqlite3_vfs*, const char* name, int size, char* out) {
        return platform->xFullPathname(platform, name, size, out);
    };
    vfs.xDlOpen = [](sqlite3_vfs*, const char* name) { return platform->xDlOpen(platform, name); };
    vfs.xDlError = [](sqlite3_vfs*, int size, char* out) {
        platform->xDlError(platform, size, out);
    };
    vfs.xDlSym = [](sqlite3_vfs*, void* handle, const char* symbol) {
        return platform->xDlSym(platform, handle, symbol);
    };
    vfs.xDlClose = [](sqlite3_vfs*, void* handle) { platform->xDlClose(platform, handle); };
    vfs.xRandomness = [](sqlite3_vfs*, int size, char* out) {
        return platform->xRandomness(platform, size, out);
    };
    vfs.xSleep = [](sqlite3_vfs*, int micro) { return platform->xSleep(platform, micro); };
    vfs.xCurrentTime = [](sqlite3_vfs*, double* out) {
        return platform->xCurrentTime(platform, out);
    };
    vfs.xGetLastError = [](sqlite3_vfs*, int size, char* out) {
        return platform->xGetLastError(platform, size, out);
    };
    vfs.xCurrentTimeInt64 = [](sqlite3_vfs*, sqlite3_int64* out) {
        return platform->xCurrentTimeInt64(platform, out);
    };
    vfs.xSetSystemCall = [](sqlite3_vfs*, const char* name, sqlite3_syscall_ptr call) {
        return platform->xSetSystemCall(platform, name, call);
    };
    vfs.xGetSystemCall = [](sqlite3_vfs*, const char* name) {
        return platform->xGetSystemCall(platform, name);
    };
    vfs.xNextSystemCall = [](sqlite3_vfs*, const char* name) {
        return platform->xNextSystemCall(platform, name);
    };
    // Registered beside the default, not in its place, so only connections opened with this name
    // use it.
    sqlite3_vfs_register(&vfs, 0);
}

}  // namespace

const char* PumpingVfsName() {
    // call_once registers exactly once even when several threads ask for the name first.
    static std::once_flag registered;
    std::call_once(registered, Register);
    return kName;
}

}  // namespace quorvex
