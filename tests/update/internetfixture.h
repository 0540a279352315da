/*
 * Builds a complete installation in a temporary folder and points the program at a local
 * VendorServer. The pieces are its shared tables, the catalogue and submit windows, the internet
 * actions and the import/export window. Construction order matters: the installation is laid out
 * and made current before the shared tables open, the windows are built on those tables, and the
 * actions are built on the windows. whenCatalogueOpen hands the catalogue window to a test only
 * once the catalogue table is open. fingerprint hashes every file under a folder, so tests can
 * show nothing else changed.
 */
#pragma once

// An installation with its shared tables, the import/export window and the
// internet windows, against a vendor server on the loopback interface.
#include "data/aliases.h"
#include "data/tablelocation.h"
#include "data/sharedtables.h"
#include "data/fieldnames.h"
#include "data/paths.h"
#include "data/programvalues.h"
#include "data/table.h"
#include "exchange/importexportwindow.h"
#include "support/qstringprinter.h"
#include "support/scriptedmessages.h"
#include "support/testsupport.h"
#include "ui/messageconfirmations.h"
#include "support/whenshown.h"
#include "update/internetlessonactions.h"
#include "update/netlessonswindow.h"
#include "update/submitwindow.h"
#include "update/vendorhost.h"
#include "vendorserver.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace vordana::test {

class InternetFixture : public ::testing::Test {
protected:
    // Members initialise in declaration order, so temp exists before server and root use its path.
    explicit InternetFixture(Store store = Store::Files) : server(temp.path()), root(temp.file(QStringLiteral("school")))
    {
        // Qt's per-user data location on Linux follows XDG_DATA_HOME, so that data lands inside
        // temp.
        qputenv("XDG_DATA_HOME", temp.file(QStringLiteral("data")).toUtf8());
        // Store::Postgres takes a new database from the test server; file storage passes an empty
        // string instead.
        layOutInstallation(root, store == Store::Postgres ? testServer().newDatabase() : QString());
        makeCurrent(root);
        dm.emplace(ui::messageConfirmations());
        test::openSharedTables(*dm);
        // domain carries the server's FTP port and webServer its HTTP address, both on loopback.
        vendor.domain = QStringLiteral("127.0.0.1:%1").arg(server.ftpPort());
        vendor.webServer = server.webServer();
        vendor.ftpUser = QStringLiteral("vordana");
        vendor.ftpPassword = QStringLiteral("lantern");
        vendor.updatePublicKey = server.publicKey();
        // settings reads vendor at call time, so changes a test makes to vendor after construction
        // are seen.
        const auto settings = [this] { return vendor; };
        catalogueWindow.emplace(dm->netLessons, host, settings);
        detailsWindow.emplace(dm->accounts, dm->netLessons);
        // Hands out queued draws in order and a fixed number once draws is empty.
        actions.emplace(*catalogueWindow, *detailsWindow, host, settings, [this] { return draws.isEmpty() ? 4711u : draws.takeFirst(); });
        impExp.emplace(&*actions);
        // The first opening makes the exchange folders and says so.
        impExp->show();
        QCoreApplication::processEvents();
        // The messages from that first opening are cleared, so each test starts with an empty
        // list.
        messages.clear();
    }
    // Resets the flag that makeCurrent set, so it does not carry into the next test.
    ~InternetFixture() override { programValues().startupComplete = false; }

    // Points the program's root directory and the "lexhall" alias at root, binds the alias to the
    // installation's server, and then marks startup complete.
    static void makeCurrent(const QString &root)
    {
        programValues().rootDirectory = paths::withTrailingSlash(root);
        data::Aliases::instance().add(QStringLiteral("lexhall"), paths::withTrailingSlash(root),
                                      QStringLiteral("PARADOX"));
        data::Aliases::instance().setServer(QStringLiteral("lexhall"), data::serverOfInstallation(root));
        programValues().startupComplete = true;
    }

    // Shows the import/export window and clicks an Internet tab button.
    void click(const char *button)
    {
        impExp->show();
        QCoreApplication::processEvents();
        auto *b = impExp->findChild<QPushButton *>(QString::fromLatin1(button));
        ASSERT_NE(b, nullptr) << button;
        ASSERT_TRUE(b->isEnabled()) << button;
        b->click();
    }

    // Runs fn once the catalogue window shows its catalogue. It checks from
    // a timer, so the window's own waiting is never held up by the test's.
    void whenCatalogueOpen(std::function<void(update::NetLessonsWindow *)> fn)
    {
        whenShown<update::NetLessonsWindow>([this, fn](update::NetLessonsWindow *w) {
            // The timer is parented to w, so it goes with the window if fn never runs.
            auto *timer = new QTimer(w);
            timer->setInterval(25);
            QObject::connect(timer, &QTimer::timeout, w, [this, timer, w, fn] {
                // While the catalogue table is closed the tick returns, and the timer keeps firing
                // every 25 ms.
                if (!dm->netLessons.catalogue()->isOpen())
                    return;
                timer->stop();
                timer->deleteLater();
                fn(w);
            });
            timer->start();
        });
    }

    QStringList catalogueTitles() const
    {
        QStringList titles;
        // Each row read holds the one requested field, and value(0) gives an empty string for a
        // row that is short.
        for (const QStringList &r : dm->netLessons.catalogue()->readAll({field::Lesson_Name}))
            titles << r.value(0);
        return titles;
    }

    // Every file below dir with a hash of its bytes.
    static QMap<QString, QByteArray> fingerprint(const QString &dir)
    {
        QMap<QString, QByteArray> out;
        // Hidden and System files are included so none escapes the comparison. Keys are paths
        // relative to dir.
        QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            QFile f(it.filePath());
            f.open(QIODevice::ReadOnly);
            out.insert(QDir(dir).relativeFilePath(it.filePath()),
                       QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256));
        }
        return out;
    }

    TempDir temp;
    ScriptedMessages messages;
    VendorServer server;
    QString root;
    std::optional<data::SharedTables> dm;
    update::VendorSettings vendor;
    update::VendorHost host;
    QList<quint32> draws;
    std::optional<update::NetLessonsWindow> catalogueWindow;
    std::optional<update::SubmitLessonsWindow> detailsWindow;
    std::optional<update::InternetLessonActions> actions;
    std::optional<exchange::ImportExportWindow> impExp;
};

} // namespace vordana::test
