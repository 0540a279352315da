#pragma once

#include <sys/resource.h>

#include <csignal>

namespace vordana::test {

// While it lives, this process writes no file past its first byte, as on a
// full disk: writes come back short, so a table post fails the way it does
// when the disk is full. The signal of an oversized write is ignored
// meanwhile; both are restored at the end.
class FullDisk {
public:
    FullDisk()
    {
        getrlimit(RLIMIT_FSIZE, &before_);
        signalBefore_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit full = before_;
        full.rlim_cur = 1;
        setrlimit(RLIMIT_FSIZE, &full);
    }
    ~FullDisk()
    {
        setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, signalBefore_);
    }
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

private:
    rlimit before_{};
    void (*signalBefore_)(int) = nullptr;
};

} // namespace vordana::test
