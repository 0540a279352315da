#pragma once

#include "tableregistry.h"

namespace vordana::data {

// The installation's settings: the one record of the settings table.
class Settings {
public:
    explicit Settings(TableRegistry &registry) : registry_(registry) {}

    Table *record() const { return registry_.table(SharedTable::Settings); }

private:
    TableRegistry &registry_;
};

} // namespace vordana::data
