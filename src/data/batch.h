#pragma once

#include <QPointer>

namespace vordana::data {

class Table;

// Groups the posts and deletes made through one table into one durable
// transaction: an import of many records syncs the disk once, at commit(),
// instead of once per record. Only commit() keeps the batch's writes; a
// batch that ends without it (an exception, an early return) takes all of
// them back, drops a record still being edited or added, and the table then
// shows the file as it is.
//
// Each post inside still checks what it checks on its own (the record read
// against the file, unique keys, masks); a refused post takes back only
// itself, so the caller may go on with the next record.
//
// A batch inside another batch of the same table keeps or takes back only
// its own writes; the outermost batch decides what reaches the file. While
// a batch is open, other cursors over the same file read the file as it was
// before the batch, and their writes and batches are refused with a message
// (instead of waiting on the file's lock).
class Batch {
public:
    explicit Batch(Table &table);
    ~Batch();
    Batch(const Batch &) = delete;
    Batch &operator=(const Batch &) = delete;

    // Keeps the batch's writes: durable on return for the outermost batch.
    // Throws vordana::Error when they cannot be stored; they are then all
    // taken back.
    void commit();

private:
    QPointer<Table> table_;
    int level_ = 0; // 1 for the outermost batch of the table
    bool ended_ = false;
};

} // namespace vordana::data
