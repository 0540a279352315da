/*
 * Registers a SQLite VFS that copies the default one but wraps every file it opens, so chosen
 * database files can refuse writes and truncates. The constructor makes it the default, so
 * connections opened afterwards use it. xOpen opens the real file inside the same allocation, and
 * the io methods forward each call to it. Only main database files are checked against the
 * suffixes that fail() adds, and each refused call is counted. All of this lives in one static
 * State, shared by every FailingWrites object and guarded by its mutex.
 */
#include "failingwrites.h"

#include <QMutex>

#include <sqlite3.h>

#include <cstring>

namespace vordana::test {
namespace {

// Shared by the callbacks and the class: ends holds the failing path suffixes, real is the VFS
// that was default before, and vfs is the copy registered in its place.
struct State {
    QMutex mutex;
    QStringList ends;
    int failures = 0;
    sqlite3_vfs *real = nullptr;
    sqlite3_vfs vfs{};
};

State &state()
{
    static State s;
    return s;
}

// A file of ours: the real file follows it in the same allocation.
struct File {
    sqlite3_file base;
    bool mainDb;
    char path[512];
    // Valid only because szOsFile reserves sizeof(File) plus the real VFS's size, so the real
    // file's storage starts right after this struct.
    sqlite3_file *real() { return reinterpret_cast<sqlite3_file *>(this + 1); }
};

File *of(sqlite3_file *f)
{
    return reinterpret_cast<File *>(f);
}

bool failing(File *f)
{
    if (!f->mainDb)
        return false;
    State &s = state();
    QMutexLocker lock(&s.mutex);
    const QString path = QString::fromUtf8(f->path);
    for (const QString &end : std::as_const(s.ends))
        if (path.endsWith(end, Qt::CaseInsensitive)) {
            ++s.failures;
            return true;
        }
    return false;
}

int xClose(sqlite3_file *f)
{
    // The real file has no methods when its open failed, and then there is nothing to close.
    return of(f)->real()->pMethods ? of(f)->real()->pMethods->xClose(of(f)->real()) : SQLITE_OK;
}
int xRead(sqlite3_file *f, void *b, int n, sqlite3_int64 o)
{
    return of(f)->real()->pMethods->xRead(of(f)->real(), b, n, o);
}
int xWrite(sqlite3_file *f, const void *b, int n, sqlite3_int64 o)
{
    // A refused write never reaches the real file; SQLite sees SQLITE_IOERR_WRITE as from a
    // failing disk.
    if (failing(of(f)))
        return SQLITE_IOERR_WRITE;
    return of(f)->real()->pMethods->xWrite(of(f)->real(), b, n, o);
}
int xTruncate(sqlite3_file *f, sqlite3_int64 size)
{
    if (failing(of(f)))
        return SQLITE_IOERR_TRUNCATE;
    return of(f)->real()->pMethods->xTruncate(of(f)->real(), size);
}
int xSync(sqlite3_file *f, int flags)
{
    return of(f)->real()->pMethods->xSync(of(f)->real(), flags);
}
int xFileSize(sqlite3_file *f, sqlite3_int64 *size)
{
    return of(f)->real()->pMethods->xFileSize(of(f)->real(), size);
}
int xLock(sqlite3_file *f, int l)
{
    return of(f)->real()->pMethods->xLock(of(f)->real(), l);
}
int xUnlock(sqlite3_file *f, int l)
{
    return of(f)->real()->pMethods->xUnlock(of(f)->real(), l);
}
int xCheckReservedLock(sqlite3_file *f, int *out)
{
    return of(f)->real()->pMethods->xCheckReservedLock(of(f)->real(), out);
}
int xFileControl(sqlite3_file *f, int op, void *arg)
{
    return of(f)->real()->pMethods->xFileControl(of(f)->real(), op, arg);
}
int xSectorSize(sqlite3_file *f)
{
    return of(f)->real()->pMethods->xSectorSize(of(f)->real());
}
int xDeviceCharacteristics(sqlite3_file *f)
{
    return of(f)->real()->pMethods->xDeviceCharacteristics(of(f)->real());
}
int xShmMap(sqlite3_file *f, int region, int size, int extend, void volatile **p)
{
    return of(f)->real()->pMethods->xShmMap(of(f)->real(), region, size, extend, p);
}
int xShmLock(sqlite3_file *f, int offset, int n, int flags)
{
    return of(f)->real()->pMethods->xShmLock(of(f)->real(), offset, n, flags);
}
void xShmBarrier(sqlite3_file *f)
{
    of(f)->real()->pMethods->xShmBarrier(of(f)->real());
}
int xShmUnmap(sqlite3_file *f, int deleteFlag)
{
    return of(f)->real()->pMethods->xShmUnmap(of(f)->real(), deleteFlag);
}
// No memory-mapped reads: every page goes through xRead and xWrite.
int xFetch(sqlite3_file *, sqlite3_int64, int, void **p)
{
    *p = nullptr;
    return SQLITE_OK;
}
int xUnfetch(sqlite3_file *, sqlite3_int64, void *)
{
    return SQLITE_OK;
}

// Version 3 makes SQLite use the shared-memory and fetch entries as well; the order follows
// sqlite3_io_methods.
const sqlite3_io_methods methods = {3,         xClose,     xRead,       xWrite,    xTruncate,  xSync,
                                    xFileSize, xLock,      xUnlock,     xCheckReservedLock,
                                    xFileControl,          xSectorSize, xDeviceCharacteristics,
                                    xShmMap,   xShmLock,   xShmBarrier, xShmUnmap, xFetch,     xUnfetch};

int xOpen(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *f, int flags, int *outFlags)
{
    File *file = of(f);
    // Cleared first, and set only after the real open installed methods, so SQLite never calls
    // xClose on a file that was never opened.
    file->base.pMethods = nullptr;
    file->mainDb = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    std::strncpy(file->path, name ? name : "", sizeof file->path - 1);
    file->path[sizeof file->path - 1] = '\0';
    sqlite3_vfs *real = state().real;
    // The real file is opened into the bytes after File, and its result code is passed back
    // unchanged.
    const int rc = real->xOpen(real, name, file->real(), flags, outFlags);
    if (file->real()->pMethods)
        file->base.pMethods = &methods;
    return rc;
}

} // namespace

FailingWrites::FailingWrites()
{
    State &s = state();
    sqlite3_initialize();
    s.real = sqlite3_vfs_find(nullptr);
    s.vfs = *s.real;
    s.vfs.zName = "vordana-failing-writes";
    // Makes SQLite allocate our File and the real VFS's file structure as one block on each open.
    s.vfs.szOsFile = int(sizeof(File)) + s.real->szOsFile;
    s.vfs.xOpen = xOpen;
    s.vfs.pNext = nullptr;
    // The 1 makes this the default VFS, used by every connection that names none.
    sqlite3_vfs_register(&s.vfs, 1);
    QMutexLocker lock(&s.mutex);
    s.ends.clear();
    s.failures = 0;
}

FailingWrites::~FailingWrites()
{
    State &s = state();
    sqlite3_vfs_unregister(&s.vfs);
    // Puts the saved VFS back as the default. The failure count survives heal() and is reset only
    // by the next constructor.
    sqlite3_vfs_register(s.real, 1);
    heal();
}

void FailingWrites::fail(const QString &pathEnd)
{
    QMutexLocker lock(&state().mutex);
    state().ends << pathEnd;
}

void FailingWrites::heal()
{
    QMutexLocker lock(&state().mutex);
    state().ends.clear();
}

int FailingWrites::failures() const
{
    QMutexLocker lock(&state().mutex);
    return state().failures;
}

} // namespace vordana::test
