// The vendor's lesson catalogue: refreshed from the vendor server, a lesson
// installed from it and practised; the failures on the way.
#include "internetfixture.h"

#include "assistant/speakingcharacter.h"
#include "results/resultstables.h"
#include "session/lessontree.h"
#include "session/sessionwindow.h"
#include "support/recordingagent.h"
#include "support/silentplayer.h"

#include <QLineEdit>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTreeWidget>

#include <zip.h>

using namespace vordana;
using vordana::test::whenShown;

namespace {

// After a successful refresh these appear in this order: the question, the connect prompt and the
// retrieved note. The fourth appears only after a lesson is installed.
const QString refreshQuestion = QStringLiteral("Would you like to update the list of lessons available on the Internet?");
const QString connectNow = QStringLiteral("Connect to the Internet and click OK.");
const QString retrieved = QStringLiteral("Lessons database file sucessfully retrieved!");
const QString lessonsHere = QStringLiteral("Lessons successfully retrieved. Click OK to proceed with import.");

// Adds nothing to InternetFixture, so each test starts from a fresh installation and vendor
// server.
class CatalogueTest : public test::InternetFixture {};

// If the file cannot be opened, readAll on the unopened QFile returns an empty array.
QByteArray readBytes(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// An archive holding the entries as named, whatever the names are.
void writeZip(const QString &archive, const QList<QPair<QString, QByteArray>> &entries)
{
    // libzip reads a buffer source only when zip_close writes the archive. The bytes must
    // therefore stay alive until then, and keep holds them.
    int error = 0;
    // ZIP_TRUNCATE replaces any archive already at the path, so one test can rewrite the served
    // list several times.
    zip_t *zip = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(zip, nullptr);
    QList<QByteArray> keep;
    for (const auto &[name, bytes] : entries) {
        keep << bytes;
        zip_source_t *source = zip_source_buffer(zip, keep.last().constData(), zip_uint64_t(bytes.size()), 0);
        // The name is stored as given, including any "../" step, which is what the traversal test
        // needs.
        ASSERT_GE(zip_file_add(zip, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8), 0);
    }
    ASSERT_EQ(zip_close(zip), 0);
}

// Practises one lesson as the student the cursor is on. It opens the lesson tree, requires the
// course to hold exactly one child named after the lesson, then starts practice and answers each
// word with the word itself until the session may close.
void practise(data::SharedTables &dm, const QString &course, const QString &lesson)
{
    assistant::SpeakingCharacter speakingCharacter(std::make_unique<test::RecordingAgent>());
    results::ResultsTables results;
    auto narratorAgent = std::make_unique<test::RecordingAgent>();
    test::RecordingAgent *narrator = narratorAgent.get();
    session::SessionWindow sessionWindow(dm.lesson, dm.student, dm.phrases, speakingCharacter, std::move(narratorAgent), std::make_unique<test::SilentPlayer>());
    session::LessonTreeWindow lessonTree(dm.lesson, dm.accounts, dm.student, results, sessionWindow, speakingCharacter);
    bool listed = false;
    whenShown<session::LessonTreeWindow>([&](session::LessonTreeWindow *t) {
        auto *tree = t->findChild<QTreeWidget *>("lessonTree");
        QTreeWidgetItem *item = nullptr;
        // Only a course with exactly one lesson counts, so a course with two lessons leaves item
        // null and fails the listing check.
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            if (tree->topLevelItem(i)->text(0) == course && tree->topLevelItem(i)->childCount() == 1)
                item = tree->topLevelItem(i)->child(0);
        listed = item && item->text(0) == lesson;
        // Rejecting ends lessonTree.exec() when the lesson is missing; the failed expectation is
        // then reported after exec returns.
        if (!listed) {
            t->reject();
            return;
        }
        // The lesson is made current before the session window's callback is registered and
        // Practice is clicked, so practice starts on that lesson.
        tree->setCurrentItem(item);
        whenShown<session::SessionWindow>([&](session::SessionWindow *s) {
            auto *answer = s->findChild<QLineEdit *>("answerBox");
            auto *next = s->findChild<QPushButton *>("nextWordButton");
            // At most 20 answers are given, so a session that never becomes closable ends the loop
            // instead of hanging the test.
            for (int guard = 0; guard < 20 && s->isVisible() && !s->MayClose(); ++guard) {
                // The answer is read from the current word of the lesson table, so every answer is
                // correct.
                answer->setText(dm.lesson.words()->asString("Word"));
                next->click();
                // When the narrator's latest call is a Hide, its last request is completed by hand
                // before the next answer.
                if (!narrator->calls.isEmpty() && narrator->calls.last().startsWith("Hide"))
                    narrator->complete(narrator->lastRequest);
            }
        });
        t->findChild<QPushButton *>("practiceButton")->click(); // Practice
    });
    // exec blocks until the tree window closes. Both whenShown callbacks run inside it, the
    // session one nested in the tree one.
    lessonTree.exec();
    EXPECT_TRUE(listed) << "the installed lesson is listed in the lesson tree";
}

// A student whose result file is 1.db is added first, so the practice at the end has somewhere to
// record answers.
TEST_F(CatalogueTest, ALessonInstalledFromTheRefreshedCatalogueIsImportedAndPractised)
{
    ASSERT_TRUE(server.running());
    dm->accounts.students()->append();
    dm->accounts.students()->setString("Login_Name", "Anna");
    dm->accounts.students()->setString("Result_Fname", "1.db");
    dm->accounts.students()->post();

    QStringList shownTitles;
    whenCatalogueOpen([&](update::NetLessonsWindow *w) {
        shownTitles = catalogueTitles();
        // locate moves the catalogue cursor to the title, and Install acts on the current record.
        ASSERT_TRUE(dm->netLessons.catalogue()->locate({field::Lesson_Name}, {"Space Words"}));
        w->findChild<QPushButton *>("installButton")->click(); // Install Selected Title
    });
    // The refresh question, download, install and import all happen inside this click. Every
    // expectation below checks the state after it returns.
    click("getLessonsButton");

    EXPECT_EQ(shownTitles, QStringList({"Ocean Words", "Space Words"}));
    EXPECT_FALSE(catalogueWindow->isVisible());
    EXPECT_TRUE(catalogueWindow->lessonFetched());
    // The created directory is reported with a trailing slash, under the installation's lessons
    // folder.
    EXPECT_EQ(messages.texts(),
              QStringList({refreshQuestion, connectNow, retrieved, lessonsHere,
                           "Created Directory:" + root + "/lessons/Space Course/", "Import Complete."}));
    EXPECT_TRUE(QFile::exists(root + "/netlessons/netlessons.db"));
    EXPECT_TRUE(QFile::exists(root + "/Export Target/vdnExport.VDZ"));
    EXPECT_TRUE(QFile::exists(root + "/lessons/Space Course/Space Words.db"));
    // The window is hidden so the lesson tree and session windows opened by practise are the ones
    // shown.
    impExp->hide();

    // Both tables are refreshed so they see the newly imported course and the student record
    // written through the accounts table.
    dm->lesson.courses()->refresh();
    dm->student.student()->refresh();
    ASSERT_TRUE(dm->student.student()->locate({"Login_Name"}, {"Anna"}));
    practise(*dm, "Space Course", "Space Words");
    data::Table answers;
    answers.setTableName(root + "/results/1.db");
    answers.open();
    QStringList words;
    // Each practised word is one row in the student's result file. The list is sorted because row
    // order is not what is being checked.
    for (answers.first(); !answers.eof(); answers.next())
        words << answers.asString("Word");
    words.sort();
    EXPECT_EQ(words, QStringList({"comet", "orbit", "planet"}));
}

// The first opening, answered Yes, stores the catalogue locally. A later No must show that stored
// list without any download.
TEST_F(CatalogueTest, NoRefreshOpensTheLocalCatalogueAndClosingImportsNothing)
{
    catalogueWindow->setDirectories(exchange::ExchangeDirectories::under(root + "/"));
    messages.answerNext(Messages::Answer::Yes);
    catalogueWindow->catalogue().open(exchange::ExchangeDirectories::under(root + "/"));
    catalogueWindow->catalogue().close();
    messages.clear();

    // No refresh: no network access at all, the list fetched last time.
    server.write("netlessons/netlessons.zip", "not reached");
    // With a No answer, the message list must hold only the question, which shows no connection
    // was attempted.
    messages.answerNext(Messages::Answer::No);
    whenCatalogueOpen([&](update::NetLessonsWindow *w) {
        EXPECT_EQ(catalogueTitles(), QStringList({"Ocean Words", "Space Words"}));
        w->reject();
    });
    click("getLessonsButton");
    EXPECT_EQ(messages.texts(), QStringList{refreshQuestion});
    EXPECT_FALSE(catalogueWindow->lessonFetched());
    // Rejecting the window leaves nothing fetched and the catalogue table closed.
    EXPECT_FALSE(dm->netLessons.catalogue()->isOpen());
}

TEST_F(CatalogueTest, AHostThatDoesNotAnswerRefusesTheCatalogue)
{
    QTcpServer closed;
    // Listening and then closing gives a loopback port on which nothing listens, so the connection
    // is refused.
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    vendor.webServer = QStringLiteral("127.0.0.1:%1").arg(closed.serverPort());
    closed.close();
    update::VendorHost silent(net::EchoWay::TcpConnect);
    update::NetLessonCatalogue catalogue(*dm->netLessons.catalogue(), silent, [this] { return vendor; });
    // The refusal message names vendor.domain, not the web server address that was probed. No
    // catalogue opens and no archive is saved.
    catalogue.open(exchange::ExchangeDirectories::under(root + "/"));
    EXPECT_EQ(messages.texts(), QStringList({refreshQuestion, connectNow,
                                             QStringLiteral("Unable to connect to %1.").arg(vendor.domain)}));
    EXPECT_FALSE(dm->netLessons.catalogue()->isOpen());
    EXPECT_FALSE(QFile::exists(root + "/netlessons/netlessons.zip"));

    // Get Lessons asks the same host first and opens no catalogue.
    update::InternetLessonActions actions(*catalogueWindow, *detailsWindow, silent, [this] { return vendor; });
    exchange::ImportExportWindow window(&actions);
    window.show();
    messages.clear();
    window.findChild<QPushButton *>("getLessonsButton")->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Unable to connect to %1. Check your Internet connection and "
                                                           "try again.")
                                                .arg(vendor.domain)});
    EXPECT_TRUE(window.findChild<QPushButton *>("getLessonsButton")->isEnabled());
}

TEST_F(CatalogueTest, AMissingPackageIsNotFoundAndTheWindowStaysOpen)
{
    // The catalogue is opened with the fixture's default answers, and then the current entry's
    // address is pointed at a package the server does not have.
    update::NetLessonCatalogue &catalogue = catalogueWindow->catalogue();
    catalogue.open(exchange::ExchangeDirectories::under(root + "/"));
    ASSERT_TRUE(dm->netLessons.catalogue()->isOpen());
    dm->netLessons.catalogue()->edit();
    dm->netLessons.catalogue()->setString(field::Http_Address, QStringLiteral("http://%1/lessons/gone.VDZ").arg(server.webServer()));
    dm->netLessons.catalogue()->post();
    messages.clear();
    QSignalSpy arrived(&catalogue, &update::NetLessonCatalogue::lessonArrived);
    catalogue.installSelected();
    // Polls up to 400 × 25 ms = 10 s for the download to end before checking its outcome.
    for (int i = 0; i < 400 && catalogue.download().Busy(); ++i)
        QTest::qWait(25);
    EXPECT_EQ(messages.texts(), QStringList{"Internet Lesson not found."});
    EXPECT_EQ(arrived.count(), 0);
    EXPECT_FALSE(catalogue.lessonFetched);
    EXPECT_FALSE(QFile::exists(catalogue.packageFile()));
}

// The served list gains an entry named "../config.DB", which would land one level above the
// netlessons folder. The whole installation must stay byte for byte as it was, and the earlier
// list must still be shown.
TEST_F(CatalogueTest, ACatalogueArchiveWithAnEntryOutsideItsFolderChangesNothing)
{
    update::NetLessonCatalogue &catalogue = catalogueWindow->catalogue();
    const auto dirs = exchange::ExchangeDirectories::under(root + "/");
    // This first open fetches the good list, so a list is already in place to fall back on.
    catalogue.open(dirs); // the vendor's good list first
    catalogue.close();

    // A list with a second entry that climbs out of the netlessons folder.
    writeZip(server.content("netlessons/netlessons.zip"),
             {{"netlessons.db", readBytes(root + "/netlessons/netlessons.db")}, {"../config.DB", "overwritten"}});
    // The local copy from the good refresh is deleted, so the comparison excludes it. The new
    // download is then dropped from after, and every other file under root is compared.
    QFile::remove(root + "/netlessons/netlessons.zip");
    const auto before = fingerprint(root);
    messages.clear();
    catalogue.open(dirs);
    ASSERT_GE(messages.texts().size(), 4);
    EXPECT_EQ(messages.texts().mid(0, 3), QStringList({refreshQuestion, connectNow, retrieved}));
    EXPECT_TRUE(messages.texts().at(3).contains("cannot be unpacked safely")) << messages.texts().at(3).toStdString();
    auto after = fingerprint(root);
    after.remove("netlessons/netlessons.zip"); // the download itself
    EXPECT_EQ(after, before);
    EXPECT_EQ(catalogueTitles(), QStringList({"Ocean Words", "Space Words"})) << "the earlier list is shown";
}

// Small archives that would unpack to far more than a lesson list holds,
// in one entry or in several each within the limit of one, are refused
// before anything is written.
TEST_F(CatalogueTest, ACatalogueArchiveThatUnpacksPastItsLimitChangesNothing)
{
    update::NetLessonCatalogue &catalogue = catalogueWindow->catalogue();
    const auto dirs = exchange::ExchangeDirectories::under(root + "/");
    catalogue.open(dirs);
    catalogue.close();

    // 12 × 1024 × 1024 = 12582912 bytes per entry, so three entries declare 37748736 bytes besides
    // the list.
    const QByteArray twelve(12 * 1024 * 1024, '\0');
    const struct {
        const char *what;
        QList<QPair<QString, QByteArray>> padding;
        const char *says;
    } bombs[] = {
        {"one entry", {{"padding.db", QByteArray(40 * 1024 * 1024, '\0')}}, "it declares 41943040 bytes, more than the"},
        {"three entries", {{"padding1.db", twelve}, {"padding2.db", twelve}, {"padding3.db", twelve}},
         "would unpack to more than"},
    };
    for (const auto &bomb : bombs) {
        SCOPED_TRACE(bomb.what);
        writeZip(server.content("netlessons/netlessons.zip"),
                 QList<QPair<QString, QByteArray>>{{"netlessons.db", readBytes(root + "/netlessons/netlessons.db")}} +
                     bomb.padding);
        // Zero bytes compress well, so the served archive stays under 1 MiB while declaring tens
        // of MiB unpacked.
        ASSERT_LT(QFileInfo(server.content("netlessons/netlessons.zip")).size(), 1024 * 1024);
        QFile::remove(root + "/netlessons/netlessons.zip");
        const auto before = fingerprint(root);
        messages.clear();
        catalogue.open(dirs);
        ASSERT_GE(messages.texts().size(), 4);
        EXPECT_TRUE(messages.texts().at(3).contains(bomb.says)) << messages.texts().at(3).toStdString();
        auto after = fingerprint(root);
        after.remove("netlessons/netlessons.zip");
        EXPECT_EQ(after, before);
        // No padding file may appear in the netlessons folder, not even a partly written one.
        for (const auto &padding : bomb.padding)
            EXPECT_FALSE(QFile::exists(root + "/netlessons/" + padding.first));
        EXPECT_EQ(catalogueTitles(), QStringList({"Ocean Words", "Space Words"}));
        // The catalogue is closed at the end of each case, so the next open does a fresh refresh.
        catalogue.close();
    }
}

// A refresh started while a slow package download runs must return quickly. It must show the three
// refresh messages, keep no package, set no lessonFetched and leave the catalogue open.
TEST_F(CatalogueTest, ARefreshWhileALessonDownloadRunsCancelsItAndEnds)
{
    update::NetLessonCatalogue &catalogue = catalogueWindow->catalogue();
    const auto dirs = exchange::ExchangeDirectories::under(root + "/");
    catalogue.open(dirs);
    ASSERT_TRUE(dm->netLessons.catalogue()->isOpen());
    QDir().mkpath(server.content("slow"));
    server.write("slow/big.VDZ", QByteArray(400 * 1024, 'x')); // about 20 seconds at the slow pace
    dm->netLessons.catalogue()->edit();
    dm->netLessons.catalogue()->setString(field::Http_Address, QStringLiteral("http://%1/slow/big.VDZ").arg(server.webServer()));
    dm->netLessons.catalogue()->post();
    catalogue.installSelected();
    // The 300 ms wait lets the download start, so Busy is true before the refresh begins.
    QTest::qWait(300);
    ASSERT_TRUE(catalogue.download().Busy());

    messages.clear();
    QElapsedTimer clock;
    clock.start();
    catalogue.open(dirs);
    // Ten seconds is half the full download time, so the refresh cannot have waited for the
    // download to finish.
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_EQ(messages.texts(), QStringList({refreshQuestion, connectNow, retrieved}));
    EXPECT_FALSE(catalogue.lessonFetched);
    EXPECT_FALSE(QFile::exists(catalogue.packageFile()));
    EXPECT_TRUE(dm->netLessons.catalogue()->isOpen());
}

} // namespace
