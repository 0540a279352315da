#pragma once

#include <QByteArray>
#include <QObject>

class QSocketNotifier;

namespace vordana::shell {

// Lets only one copy of the program run for a user. The first copy listens
// on a Unix-domain socket named after the executable in the temporary
// directory; a later copy connects, asks it to come to the front, and learns
// that it must end. Only a copy of the same user counts at either end.
class SingleCopyGuard : public QObject {
    Q_OBJECT
public:
    explicit SingleCopyGuard(const QString &name, QObject *parent = nullptr);
    ~SingleCopyGuard() override;

    // True for the first copy. A later copy has already asked the first one
    // to come to the front when this returns false.
    bool isFirstCopy();

    static QString nameForExecutable(const QString &executablePath);

signals:
    void raiseRequested();

private:
    void acceptCallers(int listener);
    void readCaller(QSocketNotifier *caller);

    QString name_;
    QByteArray listeningAt_; // the socket's path while this copy listens
};

} // namespace vordana::shell
