// The sizes an archive's entries declare, added up for the free-space and
// size checks: a sum past what 64 bits hold is no total, never a small or
// negative one.
#include "exchange/zipfiles.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

using namespace vordana::exchange;

namespace {

TEST(DeclaredSizes, AddUpOrHaveNoTotalWhenTheSumWouldWrap)
{
    constexpr qint64 most = std::numeric_limits<qint64>::max();
    const struct {
        QList<qint64> sizes;
        std::optional<qint64> total;
    } cases[] = {
        {{}, 0},
        {{1, 2, 3}, 6},
        {{most - 1, 1}, most},
        {{most, 1}, std::nullopt},
        {{qint64(1) << 61, qint64(1) << 61, qint64(1) << 61, qint64(1) << 61, 1 << 30}, std::nullopt},
        {{qint64(1) << 62, qint64(1) << 62, 5}, std::nullopt},
    };
    for (const auto &c : cases) {
        QList<PlannedEntry> entries;
        std::string sizes;
        for (const qint64 size : c.sizes) {
            entries.append({int(entries.size()), QStringLiteral("entry"), size, false});
            sizes += std::to_string(size) + ' ';
        }
        EXPECT_EQ(declaredTotal(entries), c.total) << sizes;
    }
}

} // namespace
