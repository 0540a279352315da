#include "batch.h"

#include "table.h"
#include "base/error.h"

namespace vordana::data {

Batch::Batch(Table &table) : table_(&table), level_(table.beginBatch()) {}

Batch::~Batch()
{
    if (ended_ || !table_)
        return;
    try {
        table_->endBatch(level_, false);
    } catch (...) {
        // Taking back cannot be refused; a cursor that failed to read the
        // file again reads it at its next move.
    }
}

void Batch::commit()
{
    if (ended_)
        throw Error(QStringLiteral("This batch of changes has ended already."));
    ended_ = true;
    if (!table_)
        throw Error(QStringLiteral("The changes were not stored: their table was closed before they were kept."));
    table_->endBatch(level_, true);
}

} // namespace vordana::data
