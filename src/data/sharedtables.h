#pragma once

#include "accounts.h"
#include "currentlesson.h"
#include "currentstudent.h"
#include "netlessons.h"
#include "phrases.h"
#include "settings.h"
#include "tableregistry.h"

namespace vordana::data {

// Owns the registry of shared tables and the role services over it. The
// program makes one at start and gives each window only the services it
// uses; tests make one per installation.
class SharedTables {
public:
    explicit SharedTables(Confirmations confirmations)
        : lesson(registry, std::move(confirmations)), accounts(registry), student(registry), phrases(registry),
          settings(registry), netLessons(registry)
    {
    }

    TableRegistry registry;
    CurrentLesson lesson;
    Accounts accounts;
    CurrentStudent student;
    Phrases phrases;
    Settings settings;
    NetLessons netLessons;
};

} // namespace vordana::data
