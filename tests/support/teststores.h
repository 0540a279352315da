#pragma once

#include "postgresserver.h"

#include <QString>
#include <gtest/gtest.h>

#include <string>

namespace vordana::test {

// The two places an installation's tables can live.
enum class Store { Files, Postgres };

// The test's name for the store: test names carry "Postgres" for the
// server, so ctest -R Postgres runs those alone.
std::string storeName(const ::testing::TestParamInfo<Store> &info);

// Both stores, for INSTANTIATE_TEST_SUITE_P.
inline auto bothStores()
{
    return ::testing::Values(Store::Files, Store::Postgres);
}

// The server of this test process, started at its first use and stopped
// when the process ends.
PostgresServer &testServer();

// Makes root the installation's folder: the program's root directory, and
// the alias "lexhall" pointing at it, with its tables in a new database of
// the test server for Store::Postgres. Returns the server's address (empty
// for files).
QString useStore(Store store, const QString &root);

} // namespace vordana::test
