#pragma once

#include "testsupport.h"

#include <QDir>
#include <QProcess>
#include <QString>

namespace vordana::test {

// A folder of the test mounted through FUSE (bindfs over a folder beside
// it), which statfs reports as a FUSE file system, as it does a network
// mount made through FUSE. Where FUSE cannot mount here (no /dev/fuse, no
// bindfs), mounted() is false and why() says what failed. The mount is
// taken away at the end even while files in it are still open.
class FuseFolder {
public:
    FuseFolder()
    {
        QDir().mkpath(dir_.file("kept"));
        QDir().mkpath(path());
        QProcess bindfs;
        bindfs.setProcessChannelMode(QProcess::MergedChannels);
        bindfs.start(QStringLiteral("bindfs"), {dir_.file("kept"), path()});
        if (!bindfs.waitForFinished(30000) || bindfs.exitStatus() != QProcess::NormalExit || bindfs.exitCode() != 0)
            why_ = QStringLiteral("bindfs could not mount a folder: %1 %2")
                       .arg(bindfs.errorString(), QString::fromLocal8Bit(bindfs.readAll()).trimmed());
        mounted_ = why_.isEmpty();
    }
    ~FuseFolder()
    {
        if (mounted_)
            QProcess::execute(QStringLiteral("fusermount"), {QStringLiteral("-u"), QStringLiteral("-z"), path()});
    }
    FuseFolder(const FuseFolder &) = delete;
    FuseFolder &operator=(const FuseFolder &) = delete;

    QString path() const { return dir_.file("mounted"); }
    bool mounted() const { return mounted_; }
    const QString &why() const { return why_; }

private:
    TempDir dir_;
    bool mounted_ = false;
    QString why_;
};

} // namespace vordana::test
