#pragma once

#include <QObject>

class QLocalServer;

namespace vordana::shell {

// Lets only one copy of the program run for a user. The first copy listens
// on a local socket named after the executable; a later copy connects, asks
// it to come to the front, and learns that it must end.
class SingleCopyGuard : public QObject {
    Q_OBJECT
public:
    explicit SingleCopyGuard(const QString &name, QObject *parent = nullptr);

    // True for the first copy. A later copy has already asked the first one
    // to come to the front when this returns false.
    bool isFirstCopy();

    static QString nameForExecutable(const QString &executablePath);

signals:
    void raiseRequested();

private:
    QString name_;
    QLocalServer *server_ = nullptr;
};

} // namespace vordana::shell
