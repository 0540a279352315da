/*
 * Keeps one SharedTableFile for each canonical path, shared by every Transactions open on that
 * path, and nests writes inside it. A registry of weak pointers, guarded by a mutex, hands out the
 * shared object and forgets it when the last owner lets go. A Transactions turns its first write
 * or batch into a transaction on db_ and each nested one into a savepoint, counting batches in
 * depth_. While it holds a batch, the shared file names it holder, so other Transactions on the
 * same file are refused. broken_ records an error that ended the transaction under a batch.
 */
#include "transactions.h"

#include "connection.h"
#include "base/error.h"

#include <QHash>


namespace vordana::data {
namespace {

// The files some cursor has open, each with its shared state; an entry goes
// when the last cursor closes its file.
struct OpenFiles {
    QMutex mutex;
    QHash<QString, std::weak_ptr<SharedTableFile>> byPath;
};

OpenFiles &openFiles()
{
    static OpenFiles files;
    return files;
}

} // namespace

// The lookup and creation happen under the registry's mutex, so two cursors opening one path at
// once get the same object; an expired entry is replaced.
std::shared_ptr<SharedTableFile> SharedTableFile::of(const QString &canonicalPath)
{
    OpenFiles &files = openFiles();
    QMutexLocker lock(&files.mutex);
    std::weak_ptr<SharedTableFile> &entry = files.byPath[canonicalPath];
    std::shared_ptr<SharedTableFile> file = entry.lock();
    if (!file) {
        file.reset(new SharedTableFile(canonicalPath));
        entry = file;
    }
    return file;
}

// Only an entry that is still expired is erased: between the last owner letting go and this lock,
// of() may have stored a new object under the same path, and that entry must stay.
SharedTableFile::~SharedTableFile()
{
    OpenFiles &files = openFiles();
    QMutexLocker lock(&files.mutex);
    const auto entry = files.byPath.constFind(path_);
    if (entry != files.byPath.cend() && entry->expired())
        files.byPath.erase(entry);
}

bool SharedTableFile::heldByOther(const Transactions *self) const
{
    QMutexLocker lock(&mutex_);
    return batchHolder_ && batchHolder_ != self;
}

void SharedTableFile::hold(const Transactions *self)
{
    QMutexLocker lock(&mutex_);
    batchHolder_ = self;
}

void SharedTableFile::release(const Transactions *self)
{
    QMutexLocker lock(&mutex_);
    if (batchHolder_ == self)
        batchHolder_ = nullptr;
}

Transactions::~Transactions()
{
    close();
}

void Transactions::open(const QString &canonicalPath, const QString &fileName)
{
    file_ = SharedTableFile::of(canonicalPath);
    fileName_ = fileName;
}

void Transactions::close()
{
    dropBatches();
    file_.reset();
}

// Only the outermost write checks for another holder and starts the transaction; inside a batch it
// becomes the savepoint post, unless the batch is already broken.
void Transactions::beginWrite()
{
    if (depth_ == 0) {
        refuseOthersBatch();
        db_.beginWrite();
        return;
    }
    if (broken_)
        failBroken();
    db_.execLater(QStringLiteral("SAVEPOINT post"));
}

// Releasing the savepoint keeps its changes in the batch's transaction; only a write made outside
// any batch commits.
void Transactions::endWrite()
{
    if (depth_ > 0) {
        db_.exec(QStringLiteral("RELEASE post"));
        return;
    }
    db_.commit();
}

void Transactions::abandonWrite()
{
    if (depth_ == 0) {
        db_.execQuietly(QStringLiteral("ROLLBACK"));
        return;
    }
    // Some errors (a full disk, an I/O error, a lost connection to the
    // server) end the whole transaction: the batch is then lost, not just
    // this write.
    if (!db_.inTransaction())
        broken_ = true;
    else
        db_.execQuietly(QStringLiteral("ROLLBACK TO post; RELEASE post"));
}

// The first batch starts the transaction, makes this object the file's holder and clears broken_;
// a nested batch adds a batch savepoint. The level returned, 1 for the outermost batch, must be
// passed to the matching endBatch.
int Transactions::beginBatch()
{
    if (depth_ == 0) {
        refuseOthersBatch();
        db_.beginWrite();
        file_->hold(this);
        broken_ = false;
    } else if (broken_) {
        failBroken();
    } else {
        db_.execLater(QStringLiteral("SAVEPOINT batch"));
    }
    return ++depth_;
}

// Example: with levels 1 and 2 open, ending 2 with keep releases its savepoint and leaves depth_
// at 1, and ending 1 commits and drops the hold. On refusal, a broken batch or a failed commit,
// the changes are taken back and tookBack runs before any throw.
void Transactions::endBatch(int level, bool keep, const std::function<void()> &tookBack)
{
    if (level > depth_) {
        // Closing the table took the batch back already.
        if (keep)
            throw Error(QStringLiteral("The changes to %1 were not stored: the table was closed before they were "
                                       "kept.")
                            .arg(fileName_));
        return;
    }
    if (level < depth_)
        throw Error(QStringLiteral("A batch of changes to %1 was ended before the batches begun inside it.")
                        .arg(fileName_));
    if (!keep || broken_) {
        takeBack(level);
        tookBack();
        if (keep)
            failBroken();
        return;
    }
    try {
        if (level == 1)
            db_.commit();
        else
            db_.exec(QStringLiteral("RELEASE batch"));
    } catch (...) {
        takeBack(level);
        tookBack();
        throw;
    }
    if (--depth_ == 0)
        dropBatches();
}

void Transactions::refuseOthersBatch() const
{
    if (file_ && file_->heldByOther(this))
        throw Error(QStringLiteral("The table %1 is being changed by another part of the program (an import, for "
                                   "example). Try again when it has finished.")
                        .arg(fileName_));
}

void Transactions::failBroken() const
{
    throw Error(QStringLiteral("An earlier error ended the batch of changes to %1, and none of them was stored. "
                               "Start again once the cause is mended.")
                    .arg(fileName_));
}

// When broken_ is set the transaction is already gone, so nothing is rolled back; either way the
// level is given up.
void Transactions::takeBack(int level)
{
    if (!broken_)
        db_.execQuietly(level == 1 ? QStringLiteral("ROLLBACK") : QStringLiteral("ROLLBACK TO batch; RELEASE batch"));
    if (--depth_ == 0)
        dropBatches();
}

// Forgets every batch; a transaction still open is taken back.
void Transactions::dropBatches()
{
    if (db_.inTransaction())
        db_.execQuietly(QStringLiteral("ROLLBACK"));
    depth_ = 0;
    broken_ = false;
    if (file_)
        file_->release(this);
}

} // namespace vordana::data
