// Sending lessons to the vendor: the numbered archive with the submitter's
// details inside arrives on the vendor's FTP server.
#include "internetfixture.h"

#include "update/submissionarchive.h"

#include <QLineEdit>
#include <QTemporaryDir>

#include <zip.h>

using namespace vordana;
using vordana::test::whenShown;

namespace {

// messages.texts() is compared with these whole lists, so the wording must match exactly.
const QString uploaded = QStringLiteral("Lesson Successfully Uploaded to Vordana.");
const QString noPackage = QStringLiteral(
    "Unable to find a file to send to Vordana. First, use the Export tab to create an export lesson file in the "
    "default destination path and then return here to send it to Vordana.");

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    // A file that can't be read gives a marker instead of empty bytes, so a missing file cannot
    // pass as an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Reads every entry of a zip into memory by name with libzip. If the archive won't open, the
// failure is recorded and an empty map is returned, which makes the later content and size checks
// fail too.
QMap<QString, QByteArray> zipEntries(const QString &archive)
{
    QMap<QString, QByteArray> out;
    int error = 0;
    zip_t *zip = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &error);
    EXPECT_NE(zip, nullptr) << archive.toStdString();
    if (!zip)
        return out;
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(zip, zip_uint64_t(i), 0, &st);
        // The buffer is sized from the entry's uncompressed size before reading, so each value
        // holds the whole entry.
        QByteArray bytes(qsizetype(st.size), '\0');
        zip_file_t *f = zip_fopen_index(zip, zip_uint64_t(i), 0);
        zip_fread(f, bytes.data(), st.size);
        zip_fclose(f);
        out.insert(QString::fromUtf8(st.name), bytes);
    }
    // Discarding closes the read-only archive without writing anything back.
    zip_discard(zip);
    return out;
}

class SubmissionTest : public test::InternetFixture {
protected:
    explicit SubmissionTest(test::Store store = test::Store::Files) : InternetFixture(store)
    {
        // A fresh export folder inside the fixture's temporary directory is entered in the
        // destination box, so the send looks for the package there.
        destination = temp.file("Export Target");
        QDir().mkpath(destination);
        impExp->findChild<QLineEdit *>("destinationBox")->setText(destination);
    }
    void exportPackage() const
    {
        // QFile::copy will not overwrite, so a package left from an earlier round is removed
        // first.
        QFile::remove(destination + "/vdnExport.VDZ");
        ASSERT_TRUE(QFile::copy(server.content("lessons/ocean.VDZ"), destination + "/vdnExport.VDZ"));
    }
    // Types the details and closes the window with its title bar's button.
    void typeDetails(const QString &title)
    {
        whenShown<update::SubmitLessonsWindow>([title](update::SubmitLessonsWindow *w) {
            auto *box = w->findChild<QLineEdit *>("lessonGroupTitleBox");
            // Selecting first makes the typing replace a title kept from an earlier send.
            box->selectAll();
            QTest::keyClicks(box, title);
            QTest::keyClicks(w->findChild<QLineEdit *>("emailBox"), "mara@school.example");
            w->close();
        });
    }
    QString destination;
};

TEST_F(SubmissionTest, TheNumberedArchiveArrivesWithTheDetailsInsideByteForByte)
{
    ASSERT_TRUE(server.running());
    exportPackage();
    const QByteArray package = readBytes(destination + "/vdnExport.VDZ");
    // The number drawn for this send leads the archive's name, giving 12345vdnExport.zip below.
    draws = {12345};
    typeDetails("Harbor words");
    click("sendLessonsButton");

    EXPECT_EQ(messages.texts(), QStringList{uploaded});
    const QString archive = destination + "/12345vdnExport.zip";
    // After a good send the package is gone from the export folder, while the zip made from it
    // stays.
    EXPECT_FALSE(QFile::exists(destination + "/vdnExport.VDZ"));
    ASSERT_TRUE(QFile::exists(archive));
    const QString arrived = server.submissions() + "/12345vdnExport.zip";
    ASSERT_TRUE(QFile::exists(arrived));
    EXPECT_EQ(readBytes(arrived), readBytes(archive));

    // The package's entries, plus the details table at the top.
    const auto entries = zipEntries(arrived);
    const auto original = zipEntries(server.content("lessons/ocean.VDZ"));
    // Every entry of the package arrives unchanged; the size check below then allows only the
    // details table as the extra entry.
    for (auto it = original.cbegin(); it != original.cend(); ++it)
        EXPECT_EQ(entries.value(it.key()), it.value()) << it.key().toStdString();
    ASSERT_TRUE(entries.contains("submitnetlessons.db"));
    EXPECT_EQ(entries.value("submitnetlessons.db"), readBytes(root + "/submitnetlessons.db"));
    EXPECT_EQ(entries.size(), original.size() + 1);
    Q_UNUSED(package);

    data::Table details;
    details.setTableName(root + "/submitnetlessons.db");
    details.open();
    EXPECT_EQ(details.recordCount(), 1);
    EXPECT_EQ(details.asString(field::Lesson_Name), "Harbor words");
    EXPECT_EQ(details.asString(field::Author_E_mail), "mara@school.example");
}

class PostgresSubmissionTest : public SubmissionTest {
protected:
    PostgresSubmissionTest() : SubmissionTest(test::Store::Postgres) {}
};

// On a server installation the details live on the server; the archive
// still carries them as a table file, as the vendor reads them.
TEST_F(PostgresSubmissionTest, TheDetailsTravelAsATableFile)
{
    exportPackage();
    draws = {321};
    typeDetails("Harbor words");
    click("sendLessonsButton");
    EXPECT_EQ(messages.texts(), QStringList{uploaded});
    // With the server store no table file is left in root, yet the zip still carries one. It is
    // written out to a temporary folder so data::Table can open it.
    EXPECT_FALSE(QFile::exists(root + "/submitnetlessons.db")) << "the details table is on the server";
    const auto entries = zipEntries(server.submissions() + "/321vdnExport.zip");
    ASSERT_TRUE(entries.contains("submitnetlessons.db"));
    QTemporaryDir unpacked;
    QFile file(unpacked.filePath("submitnetlessons.db"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(entries.value("submitnetlessons.db"));
    file.close();
    data::Table details;
    details.setTableName(file.fileName());
    details.open();
    EXPECT_EQ(details.asString(field::Lesson_Name), "Harbor words");
}

TEST_F(SubmissionTest, EachSendNeedsAnExportAndGetsANameOfItsOwn)
{
    // With nothing exported, the send stops at once with the missing-package message.
    click("sendLessonsButton");
    EXPECT_EQ(messages.texts(), QStringList{noPackage});
    messages.clear();

    exportPackage();
    draws = {7};
    typeDetails("First");
    click("sendLessonsButton");
    EXPECT_EQ(messages.texts(), QStringList{uploaded});
    messages.clear();

    click("sendLessonsButton"); // the package went with the first send
    EXPECT_EQ(messages.texts(), QStringList{noPackage});
    messages.clear();

    // The details are shown again; a number in use is drawn again.
    exportPackage();
    // 7 is already taken by the first send's 7vdnExport.zip, so the next draw, 99999998, names
    // this archive.
    draws = {7, 99999998};
    QString shownTitle;
    whenShown<update::SubmitLessonsWindow>([&](update::SubmitLessonsWindow *w) {
        shownTitle = w->findChild<QLineEdit *>("lessonGroupTitleBox")->text();
        // Accepting leaves the shown details as they are, so the title read above is the one kept
        // from the first send.
        w->accept();
    });
    click("sendLessonsButton");
    EXPECT_EQ(messages.texts(), QStringList{uploaded});
    EXPECT_EQ(shownTitle, "First");
    EXPECT_TRUE(QFile::exists(server.submissions() + "/7vdnExport.zip"));
    EXPECT_TRUE(QFile::exists(server.submissions() + "/99999998vdnExport.zip"));
}

TEST_F(SubmissionTest, ARefusedLoginIsToldAndTheArchiveStays)
{
    exportPackage();
    vendor.ftpPassword = "wrong";
    draws = {42};
    typeDetails("Refused");
    click("sendLessonsButton");
    ASSERT_EQ(messages.texts().size(), 1);
    // The message names the host and the FTP user, and the password must not appear in it.
    EXPECT_TRUE(messages.texts().at(0).startsWith("127.0.0.1 refused the password of the FTP user 'vordana'."))
        << messages.texts().at(0).toStdString();
    EXPECT_FALSE(messages.texts().at(0).contains("wrong"));
    // The built zip stays in the export folder, nothing reaches the server, and the button is
    // usable again for another try.
    EXPECT_TRUE(QFile::exists(destination + "/42vdnExport.zip"));
    EXPECT_TRUE(QDir(server.submissions()).isEmpty());
    EXPECT_TRUE(impExp->findChild<QPushButton *>("sendLessonsButton")->isEnabled());
}

// No login is built in: without one in the settings nothing is sent and
// the export stays as it was.
TEST_F(SubmissionTest, WithoutAnFtpLoginNothingIsSent)
{
    // Either an empty user or an empty password on its own is enough to stop the send.
    for (const auto &[user, password] : {std::pair{"", "lantern"}, std::pair{"vordana", ""}}) {
        exportPackage();
        vendor.ftpUser = user;
        vendor.ftpPassword = password;
        messages.clear();
        click("sendLessonsButton");
        EXPECT_EQ(messages.texts(),
                  QStringList{"No FTP login is set for sending lessons to Vordana, so nothing was sent. Ask the "
                              "person who looks after Vordana to set the FTP user and password in the settings."});
        // Only the exported package remains, so no numbered zip was built.
        EXPECT_EQ(QDir(destination).entryList(QDir::Files), QStringList{"vdnExport.VDZ"});
        EXPECT_TRUE(QDir(server.submissions()).isEmpty());
    }
}

TEST(SubmissionArchive, NamesAreTheNumberAndThePackageNameWithZip)
{
    // The number is written without padding before the package's base name, with .VDZ replaced by
    // .zip.
    EXPECT_EQ(update::submissionName(0, "vdnExport.VDZ"), "0vdnExport.zip");
    EXPECT_EQ(update::submissionName(99999998, "vdnExport.VDZ"), "99999998vdnExport.zip");
    // A thousand draws all stay at or below 99999998, the highest number the send test above uses.
    for (int i = 0; i < 1000; ++i)
        EXPECT_LE(update::drawSubmissionNumber(), 99999998u);
}

} // namespace
