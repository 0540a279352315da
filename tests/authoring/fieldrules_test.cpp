// The rules of the authoring fields, one table of cases per rule, and the
// course record's rule: a unique name, and a folder of its own for a new
// course.
#include "authoring/coursefields.h"
#include "authoring/fieldrules.h"

#include "authoringfixture.h"

using namespace vordana;
namespace rules = authoring::fieldrules;

namespace {

struct Case {
    QString value;
    QString fault; // the start of the refusal; empty when the value is taken
};

// Runs the rule on each value. An empty expected fault means the rule must return an empty
// QString; any other means only the start of the returned text is compared, so a case can give
// just the beginning of a long message.
void expectRule(QString (*rule)(const QString &), const QList<Case> &cases)
{
    for (const Case &c : cases) {
        const QString fault = rule(c.value);
        if (c.fault.isEmpty())
            EXPECT_EQ(fault, QString()) << c.value.toStdString();
        else
            EXPECT_TRUE(fault.startsWith(c.fault)) << c.value.toStdString() << " gives " << fault.toStdString();
    }
}

TEST(FieldRules, CourseName)
{
    // Blank or whitespace names are refused as incomplete. Names that leave no folder, make the
    // folder "..", or start with a dot are refused under "Course Name:". 30 characters pass and 31
    // do not, and accents, apostrophes and the punctuation the folder rule drops are accepted.
    expectRule(rules::courseName, {
                                      {"", "Course name must be completed!"},
                                      {" \t ", "Course name must be completed!"},
                                      {":*?", "Course Name: The name \":*?\" leaves no folder name"},
                                      {"..", "Course Name: The name \"..\" would make the folder name"},
                                      {".hidden", "Course Name:"},
                                      {QString(31, QLatin1Char('x')), "The course name can hold at most 30 characters"},
                                      {QString(30, QLatin1Char('x')), ""},
                                      {QString::fromUtf8("Zoë's Words"), ""},
                                      {"Unit 1: Animals?", ""},
                                  });
}

TEST(FieldRules, LessonTitle)
{
    // Lesson titles follow the same pattern with a limit of 45 characters; "/\\:*?" leaves no file
    // name, and leading spaces are accepted.
    expectRule(rules::lessonTitle, {
                                       {"", "You must specify a lesson name."},
                                       {"   ", "You must specify a lesson name."},
                                       {"/\\:*?", "Lesson Name: The name \"/\\:*?\" leaves no file name"},
                                       {".hidden", "Lesson Name:"},
                                       {QString(46, QLatin1Char('x')), "The lesson name can hold at most 45 characters"},
                                       {"Week 1: Animals", ""},
                                       {"  Leading", ""},
                                   });
}

TEST(FieldRules, WordPhraseAndDescription)
{
    // Words may have up to 30 characters, and apostrophes and accents are accepted; blank words
    // are refused.
    expectRule(rules::word, {
                                {"", "The Word box is empty."},
                                {" \t", "The Word box is empty."},
                                {QString(31, QLatin1Char('x')), "The word can hold at most 30 characters"},
                                {"can't", ""},
                                {QString::fromUtf8("Bogotá"), ""},
                            });
    // Phrases may have up to 255 characters, and braces such as {FirstName} are accepted as
    // ordinary text by this rule.
    expectRule(rules::phrase, {
                                  {"", "The phrase is empty."},
                                  {"  ", "The phrase is empty."},
                                  {QString(256, QLatin1Char('x')), "The phrase can hold at most 255 characters"},
                                  {"Well done, {FirstName}!", ""},
                              });
    // A description allows up to 30 characters, and blank ones are refused.
    expectRule(rules::graphicDescription, {
                                              {"", "You must enter a description first."},
                                              {"   ", "You must enter a description first."},
                                              {QString(31, QLatin1Char('x')), "The description can hold at most 30 characters"},
                                              {"Blue sky", ""},
                                          });
}

TEST(FieldRules, GraphicFileNameStaysInTheBackgroundFolder)
{
    // Only a bare file name in the background folder passes. Any slash or backslash, a drive
    // colon, "." or "..", or a leading dot is refused under "File Name:", and 120 characters is
    // the limit; inner dots and spaces are fine.
    expectRule(rules::graphicFileName, {
                                           {"", "You must select a graphic file first."},
                                           {" ", "You must select a graphic file first."},
                                           {"../../../etc/passwd", "File Name: \"../../../etc/passwd\" is not"},
                                           {"..", "File Name:"},
                                           {".", "File Name:"},
                                           {".hidden.png", "File Name:"},
                                           {"pics/sky.bmp", "File Name:"},
                                           {"C:\\pics\\sky.bmp", "File Name:"},
                                           {"D:sky.bmp", "File Name:"},
                                           {QString(121, QLatin1Char('x')), "The file name can hold at most 120 characters"},
                                           {"sky.bmp", ""},
                                           {"blue sky.v2.png", ""},
                                       });
}

class CourseRecordTest : public test::AuthoringTest {
protected:
    data::Table &courses() { return *dm->lesson.courses(); }
    // Appends a course and sets only its name, leaving the record unposted so that courseFault
    // judges the pending insert.
    void startCourse(const QString &name)
    {
        courses().append();
        courses().setString(field::Course_Name, name);
    }
};

TEST_F(CourseRecordTest, ANewCourseNeedsANameAndAFolderNoOtherCourseHas)
{
    // Names are compared with stored ones regardless of case, and so are the folders they would
    // form: "GRADE 3 week 1?" loses its "?" and matches the folder "Grade 3 Week 1".
    const struct {
        const char *name;
        const char *fault;
    } cases[] = {
        {"grade 3: WEEK 1", "There is already a course named \"Grade 3: Week 1\"."},
        {"Grade 3 Week 1", "The course \"Grade 3: Week 1\" already keeps its lessons in the folder \"Grade 3 Week 1\""},
        {"GRADE 3 week 1?", "The course \"Grade 3: Week 1\" already keeps its lessons in the folder"},
        {"", "Course name must be completed!"},
    };
    for (const auto &c : cases) {
        startCourse(QString::fromUtf8(c.name));
        EXPECT_TRUE(authoring::courseFault(courses()).startsWith(QString::fromUtf8(c.fault))) << c.name;
        // Cancelling drops each unposted record, so the next case starts a fresh insert.
        courses().cancel();
    }
    // A new course made without the wizard gets its folder too.
    startCourse(QStringLiteral("Grade 4: Week 1"));
    // With no fault, courseFault also fills Course_Path on the new record, formed from the name as
    // the wizard forms it.
    EXPECT_EQ(authoring::courseFault(courses()), QString());
    EXPECT_EQ(courses().asString(field::Course_Path), "Grade 4 Week 1");
}

TEST_F(CourseRecordTest, AStoredCourseKeepsItsFolderAndMayKeepItsName)
{
    addCourse(QStringLiteral("Spelling Bee"), QStringLiteral("Spelling Bee"));
    ASSERT_TRUE(courses().locate({field::Course_Name}, {QStringLiteral("Spelling Bee")}));
    courses().edit();
    courses().setString(field::Course_Author_Name, QStringLiteral("Ms Hill"));
    // Changing another field, or only the case of the name, leaves the stored course free of
    // faults; its own name does not count as taken.
    EXPECT_EQ(authoring::courseFault(courses()), QString());
    courses().setString(field::Course_Name, QStringLiteral("spelling bee"));
    EXPECT_EQ(authoring::courseFault(courses()), QString());
    // Renamed to a name another course has, whatever the case: refused.
    courses().setString(field::Course_Name, QStringLiteral("GRADE 3: week 1"));
    EXPECT_TRUE(authoring::courseFault(courses()).startsWith("There is already a course named"));
    // Renamed to a name whose folder another course uses: the folder stays
    // the course's own, so this is taken.
    courses().setString(field::Course_Name, QStringLiteral("Grade 3 Week 1"));
    // Course_Path stays "Spelling Bee", so the folder "Grade 3 Week 1" is never shared, and the
    // new name is accepted.
    EXPECT_EQ(authoring::courseFault(courses()), QString());
    EXPECT_EQ(courses().asString(field::Course_Path), "Spelling Bee");
}

TEST_F(CourseRecordTest, TheWizardRefusesANameTakenInAnyCase)
{
    const int before = courses().recordCount();
    courses().append();
    // A refused finish keeps the record inserting with the typed name, so the wizard can be
    // finished again on the same record.
    EXPECT_FALSE(authoring::finishNewCourse(courses(), QStringLiteral("GRADE 3: WEEK 1")));
    EXPECT_TRUE(messages.texts().last().startsWith("There is already a course named \"Grade 3: Week 1\"."));
    EXPECT_EQ(courses().state(), data::Table::State::Insert);
    EXPECT_EQ(courses().asString(field::Course_Name), "GRADE 3: WEEK 1");
    EXPECT_FALSE(authoring::finishNewCourse(courses(), QStringLiteral("???")));
    EXPECT_TRUE(messages.texts().last().startsWith("Course Name: ")) << messages.texts().last().toStdString();
    // A name of its own then finishes, adding exactly one record despite the two refusals.
    ASSERT_TRUE(authoring::finishNewCourse(courses(), QString::fromUtf8("Zoë's Words")));
    EXPECT_EQ(courses().recordCount(), before + 1);
}

} // namespace
