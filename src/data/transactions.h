#pragma once

#include <QMutex>
#include <QString>

#include <functional>
#include <memory>

namespace vordana::data {

class Connection;
class Transactions;

// What the cursors over one table file share while any of them has it open:
// which of them holds the file with an open batch. It lives as long as a
// cursor has the file open; a cursor finds it by the file's canonical path.
class SharedTableFile {
public:
    // The state of the file, shared with the cursors that have it open now.
    static std::shared_ptr<SharedTableFile> of(const QString &canonicalPath);
    ~SharedTableFile();
    SharedTableFile(const SharedTableFile &) = delete;
    SharedTableFile &operator=(const SharedTableFile &) = delete;

    bool heldByOther(const Transactions *self) const;
    void hold(const Transactions *self);
    void release(const Transactions *self);

private:
    explicit SharedTableFile(const QString &canonicalPath) : path_(canonicalPath) {}

    const QString path_;
    mutable QMutex mutex_;
    const Transactions *batchHolder_ = nullptr;
};

// The transactions of one cursor's connection. Outside a batch each write is
// a durable transaction of its own; a batch is one BEGIN IMMEDIATE
// transaction in which each write is a savepoint, and a batch inside a batch
// a savepoint too. While a batch is open no other cursor over the file may
// write or begin a batch: it is refused at once instead of waiting on the
// file's lock.
class Transactions {
public:
    explicit Transactions(Connection &db) : db_(db) {}
    ~Transactions();
    Transactions(const Transactions &) = delete;
    Transactions &operator=(const Transactions &) = delete;

    // The connection opened the table, known among the open tables by
    // storeKey (a file's canonical path); fileName names it in messages.
    void open(const QString &canonicalPath, const QString &fileName);
    // Takes back a transaction still open and lets the other cursors write.
    void close();

    void beginWrite();
    void endWrite();
    // Takes back a write that failed; inside a batch only that write, unless
    // SQLite ended the whole transaction (the batch is then broken).
    void abandonWrite();

    // Returns the batch's level: 1 for the outermost.
    int beginBatch();
    // Ends the innermost batch, which must be the one at level. Writes that
    // are not kept (or cannot be) are taken back, and tookBack() runs so the
    // cursor shows the file as it now is; keep then throws vordana::Error.
    void endBatch(int level, bool keep, const std::function<void()> &tookBack);
    bool inBatch() const { return depth_ > 0; }

private:
    void refuseOthersBatch() const;
    [[noreturn]] void failBroken() const;
    void takeBack(int level);
    void dropBatches();

    Connection &db_;
    std::shared_ptr<SharedTableFile> file_;
    QString fileName_;
    int depth_ = 0;       // open batches, innermost last
    bool broken_ = false; // SQLite ended the batch's transaction itself
};

} // namespace vordana::data
