#pragma once

#include "tableregistry.h"

namespace vordana::data {

// The lessons offered by the vendor's catalogue, as last fetched.
class NetLessons {
public:
    explicit NetLessons(TableRegistry &registry) : registry_(registry) {}

    Table *catalogue() const { return registry_.table(SharedTable::NetLessons); }
    DataSource *catalogueSource() const { return registry_.source(SharedTable::NetLessons); }

private:
    TableRegistry &registry_;
};

} // namespace vordana::data
