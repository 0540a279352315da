#pragma once

#include "tableregistry.h"

namespace vordana::data {

// The phrases a character says after a right answer (praise) and after a
// wrong one (reproof).
class Phrases {
public:
    explicit Phrases(TableRegistry &registry) : registry_(registry) {}

    Table *praise() const { return registry_.table(SharedTable::Praise); }
    DataSource *praiseSource() const { return registry_.source(SharedTable::Praise); }
    Table *reproof() const { return registry_.table(SharedTable::Reproof); }
    DataSource *reproofSource() const { return registry_.source(SharedTable::Reproof); }

private:
    TableRegistry &registry_;
};

} // namespace vordana::data
