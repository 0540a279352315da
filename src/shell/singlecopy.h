#pragma once

#include <QByteArray>
#include <QObject>

#include <functional>

class QSocketNotifier;

namespace vordana::shell {

// Lets only one copy of an installation run for a user; other installations
// run beside it. The first copy listens on a Unix-domain socket in the
// temporary directory, named after the installation's folder and the user; a
// later copy connects, asks it to come to the front, hears which window it
// brought there, and ends. Only a copy of the same user counts at either end.
class SingleCopyGuard : public QObject {
    Q_OBJECT
public:
    explicit SingleCopyGuard(const QString &name, QObject *parent = nullptr);
    ~SingleCopyGuard() override;

    // True for the first copy. A later copy has already asked the first one
    // to come to the front when this returns false.
    bool isFirstCopy();

    // For a later copy: the title of the window the running copy brought to
    // the front; empty when it had no window to show yet.
    const QString &raisedWindow() const { return raisedWindow_; }

    // The first copy answers later copies from now on: raise brings its
    // window to the front and returns that window's title. Until then later
    // copies wait a moment and hear no title.
    void answerWith(std::function<QString()> raise);

    static QString nameForInstallation(const QString &root);

private:
    void acceptCallers(int listener);
    void readCaller(QSocketNotifier *caller);

    QString name_;
    QByteArray listeningAt_; // the socket's path while this copy listens
    QSocketNotifier *listener_ = nullptr;
    std::function<QString()> raise_;
    QString raisedWindow_;
};

// What a later start says on the terminal.
QString alreadyRunningNotice(const QString &root, const QString &raisedWindow);

} // namespace vordana::shell
