#pragma once

#include "session/waveplayer.h"

namespace vordana::test {

// A wave player that plays nothing, for tests that do not listen.
class SilentPlayer final : public session::WavePlayer {
public:
    void play(const QString &) override {}
};

} // namespace vordana::test
