// Course folders from course names, the phonetic fill, and the copy of a
// background picture with its refusals.
#include "authoring/backgroundfiles.h"
#include "authoring/coursefields.h"
#include "authoring/phonetic.h"
#include "authoring/wordlist.h"

#include "authoringfixture.h"
#include "data/tables.h"

#include <QImage>

using namespace vordana;
using Answer = Messages::Answer;

namespace {

// Each case pairs a course name with the folder coursePathOrNone must give: colons, question
// marks, slashes, asterisks and angle brackets are dropped while letters, spaces and inner dots
// stay, so "Unit 1: Animals?" becomes "Unit 1 Animals". A name that leaves nothing, leaves "..",
// or leaves a name starting with a dot gives the empty string instead.
TEST(CoursePath, FormedFromTheName)
{
    const struct {
        const char *name;
        const char *path;
    } cases[] = {
        {"Unit 1: Animals?", "Unit 1 Animals"},
        {"Grade 3: Week 1", "Grade 3 Week 1"},
        {"A/B", "AB"},
        {"  spaced. dots.", "  spaced. dots."},
        {"Ünïcode <ok>", "Ünïcode ok"},
        {":*?", ""},  // nothing left: the lessons lie in lessons/
        {"..", ""},   // would leave lessons/
        {".hidden", ""},
    };
    // Streaming c.name into the expectation names the failing case in the report, since every case
    // runs in this one test.
    for (const auto &c : cases)
        EXPECT_EQ(authoring::coursePathOrNone(QString::fromUtf8(c.name)), QString::fromUtf8(c.path)) << c.name;
}

class CourseWizardRules : public test::AuthoringTest {};

TEST_F(CourseWizardRules, FinishNeedsANameAndFormsThePath)
{
    data::Table *c = dm->lesson.courses();
    const int before = c->recordCount();
    c->append();
    // A missing name must fail with the completion message and leave the appended record in insert
    // state, which is what lets the second call on the same record succeed.
    EXPECT_FALSE(authoring::finishNewCourse(*c, QString()));
    EXPECT_EQ(messages.texts().last(), "Course name must be completed!");
    EXPECT_EQ(c->state(), data::Table::State::Insert);
    ASSERT_TRUE(authoring::finishNewCourse(*c, QStringLiteral("Unit 1: Animals?")));
    EXPECT_EQ(c->recordCount(), before + 1);
    EXPECT_EQ(c->asString(field::Course_Path), "Unit 1 Animals");
    // Only a positive course number is required here, not a particular value.
    EXPECT_GT(c->asFloat(field::Course_Number), 0);
    // Finishing records the folder name but creates no folder under lessons/.
    EXPECT_FALSE(QDir(paths::join(root(), "lessons/Unit 1 Animals")).exists());

    // Renaming in the editor keeps the folder.
    c->edit();
    // Editing the name and posting leaves Course_Path as first formed, so a stored course's folder
    // is not re-derived from its name.
    c->setString(field::Course_Name, QStringLiteral("Unit One"));
    c->post();
    EXPECT_EQ(c->asString(field::Course_Path), "Unit 1 Animals");
}

class PhoneticTest : public test::AuthoringTest {};

TEST_F(PhoneticTest, BlankPhoneticFormsGetTheWordAndBang)
{
    data::Table words;
    words.setTableName(dir.file("words.db"));
    words.createTable(data::tables::words());
    words.open();
    authoring::appendWords(words, {{"cat", {}, {}}, {"knight", {}, {}}, {"owl", {}, {}}});
    // Record numbers count from 1 here: record 2 is "knight", the only word given a form of its
    // own.
    words.setRecNo(2);
    words.edit();
    words.setString(field::Phoenetic_Word, QStringLiteral("nite"));
    // No post comes before the move, yet the result below keeps "nite", so next() is expected to
    // store the pending edit.
    words.next();
    words.edit();
    words.setString(field::Phoenetic_Word, QStringLiteral("   "));
    words.post();
    // addPhonetic treats a form of only spaces as blank, so "owl" gets "owl!" just as "cat" gets
    // "cat!", and it must leave the table browsing its first record.
    authoring::addPhonetic(words);
    EXPECT_EQ(words.recNo(), 1);
    EXPECT_EQ(words.state(), data::Table::State::Browse);
    QStringList forms;
    for (const QStringList &row : words.readAll({field::Phoenetic_Word}))
        forms << row.at(0);
    EXPECT_EQ(forms, (QStringList{"cat!", "nite", "owl!"}));
}

class BackgroundCopyTest : public test::AuthoringTest {
protected:
    // A real picture file, in the format its name ends with, of one colour.
    QString picture(const QString &name, QColor colour = Qt::blue)
    {
        const QString file = dir.file("pics/" + name);
        QDir().mkpath(QFileInfo(file).path());
        // An 8 by 6 image is enough to make a decodable file; save picks the format from the
        // file's extension.
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(colour);
        // EXPECT rather than ASSERT, as gtest's ASSERT macros need a function that returns void.
        EXPECT_TRUE(image.save(file));
        return file;
    }
    static QByteArray bytesOf(const QString &file)
    {
        QFile f(file);
        // A file that cannot be opened reads as empty bytes, so a target that was never copied
        // fails the comparison against a non-empty source instead of aborting the test.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString target(const QString &name) const { return paths::join(root(), "background/" + name); }
    data::Table &backgrounds() { return *dm->lesson.backgrounds(); }
};

TEST(PictureFileName, TextAfterTheLastSeparator)
{
    // The name is whatever follows the last backslash, slash or drive colon; a bare name comes
    // back unchanged.
    EXPECT_EQ(authoring::pictureFileName("C:\\pics\\sky.bmp"), "sky.bmp");
    EXPECT_EQ(authoring::pictureFileName("/home/a/sea.png"), "sea.png");
    EXPECT_EQ(authoring::pictureFileName("D:tree.jpg"), "tree.jpg");
    EXPECT_EQ(authoring::pictureFileName("plain.bmp"), "plain.bmp");
}

TEST_F(BackgroundCopyTest, CopiesAndAddsARecord)
{
    const int before = backgrounds().recordCount();
    const QString source = picture("sky.bmp");
    // A successful add copies the bytes unchanged, appends one record left current with the bare
    // file name and the description, and shows no message.
    ASSERT_TRUE(authoring::addBackgroundPicture(backgrounds(), root(), source, "Blue sky"));
    EXPECT_EQ(bytesOf(target("sky.bmp")), bytesOf(source));
    EXPECT_EQ(backgrounds().recordCount(), before + 1);
    EXPECT_EQ(backgrounds().asString(field::Graphic_FName), "sky.bmp");
    EXPECT_EQ(backgrounds().asString(field::Graphic_Name), "Blue sky");
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(BackgroundCopyTest, RefusalsAddNothing)
{
    const int before = backgrounds().recordCount();
    // Five refusals: a blank file name, a blank description with a real picture, a missing file, a
    // folder, and a path whose last part is "..", which the file-name rule rejects.
    const struct {
        QString file;
        QString description;
        QString message;
    } cases[] = {
        {" \t", "Blue sky", "You must select a graphic file first."},
        {picture("sky.bmp"), "   ", "You must enter a description first."},
        {dir.file("pics/missing.bmp"), "Missing", "Error Copying File."},
        {dir.file("pics"), "A folder", "Error Copying File."},
        {dir.file("pics/.."), "Dots",
         "File Name: \"..\" is not the name of a picture in the background folder. Type only the picture's file "
         "name, such as \"sky.bmp\", without folders."},
    };
    for (const auto &c : cases) {
        // Clearing first makes each case's list hold exactly its own single message.
        messages.clear();
        EXPECT_FALSE(authoring::addBackgroundPicture(backgrounds(), root(), c.file, c.description));
        EXPECT_EQ(messages.texts(), QStringList{c.message});
    }
    EXPECT_EQ(backgrounds().recordCount(), before);
}

// The same picture under its name already: asked whether to list it again.
TEST_F(BackgroundCopyTest, TheSamePictureThereAlreadyIsAddedOnlyWhenWanted)
{
    const QString source = picture("sky.bmp");
    QDir().mkpath(paths::join(root(), "background"));
    // An identical copy is put in the background folder first, so the add meets the same picture
    // under the same name.
    ASSERT_TRUE(QFile::copy(source, target("sky.bmp")));
    const int before = backgrounds().recordCount();

    messages.answerNext(Answer::No);
    // Declining still returns true: the call did not fail, it only added nothing.
    EXPECT_TRUE(authoring::addBackgroundPicture(backgrounds(), root(), source, "Sky"));
    EXPECT_EQ(messages.texts().last(), "File already exists. Do you want to add the image to the database?");
    EXPECT_EQ(backgrounds().recordCount(), before);

    messages.answerNext(Answer::Yes);
    // Agreeing lists the file already there under its own name, sky.bmp.
    EXPECT_TRUE(authoring::addBackgroundPicture(backgrounds(), root(), source, "Sky"));
    EXPECT_EQ(backgrounds().recordCount(), before + 1);
    EXPECT_EQ(backgrounds().asString(field::Graphic_FName), "sky.bmp");
    EXPECT_EQ(bytesOf(target("sky.bmp")), bytesOf(source));
}

// Another picture under the same name is never overwritten nor described
// anew: both can be kept, the new one under a free name.
TEST_F(BackgroundCopyTest, ADifferentPictureOfTheSameNameIsKeptUnderANewName)
{
    QDir().mkpath(paths::join(root(), "background"));
    const QString old = picture("old/sky.png", Qt::red);
    ASSERT_TRUE(QFile::copy(old, target("sky.png")));
    ASSERT_TRUE(QFile::copy(old, target("Sky (2).png"))); // names are found whatever their case
    // The green source differs from the red file in the folder, so it counts as a different
    // picture with the same name.
    const QString source = picture("sky.png", Qt::green);
    const int before = backgrounds().recordCount();

    messages.answerNext(Answer::No);
    // The offered name skips sky.png and "Sky (2).png", which is taken despite its capital, so the
    // first free number is 3.
    EXPECT_TRUE(authoring::addBackgroundPicture(backgrounds(), root(), source, "Green sky"));
    EXPECT_EQ(messages.texts().last(), "A different picture named sky.png is in the background folder already. "
                                       "Do you want to keep both, adding this one as sky (3).png?");
    EXPECT_EQ(backgrounds().recordCount(), before);
    EXPECT_FALSE(QFile::exists(target("sky (3).png")));

    messages.answerNext(Answer::Yes);
    EXPECT_TRUE(authoring::addBackgroundPicture(backgrounds(), root(), source, "Green sky"));
    EXPECT_EQ(backgrounds().recordCount(), before + 1);
    // The record holds the new name, and the old sky.png still holds the red picture's bytes.
    EXPECT_EQ(backgrounds().asString(field::Graphic_FName), "sky (3).png");
    EXPECT_EQ(backgrounds().asString(field::Graphic_Name), "Green sky");
    EXPECT_EQ(bytesOf(target("sky (3).png")), bytesOf(source));
    EXPECT_EQ(bytesOf(target("sky.png")), bytesOf(old));
}

// Only a file that decodes as a picture is copied and listed.
TEST_F(BackgroundCopyTest, AFileThatIsNoPictureIsRefused)
{
    // The pics folder is made by hand because no picture() call creates it in this test.
    QDir().mkpath(dir.file("pics"));
    const struct {
        QString name;
        QByteArray bytes;
    } cases[] = {
        {"fake.png", "this is text, not a picture"},
        {"empty.bmp", ""},
        {"cut.png", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
    };
    const int before = backgrounds().recordCount();
    // Each case writes its bytes under a picture extension. It then expects the add to be refused
    // with the not-a-picture message naming the file, and nothing copied into the background
    // folder.
    for (const auto &c : cases) {
        QFile f(dir.file("pics/" + c.name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        messages.clear();
        EXPECT_FALSE(authoring::addBackgroundPicture(backgrounds(), root(), f.fileName(), "Fake"));
        EXPECT_EQ(messages.texts(), QStringList{"The file " + c.name + " is not a picture this program can show. "
                                                "Choose a .bmp, .jpg or .png picture."});
        EXPECT_FALSE(QFile::exists(target(c.name)));
    }
    EXPECT_EQ(backgrounds().recordCount(), before);
}

} // namespace
