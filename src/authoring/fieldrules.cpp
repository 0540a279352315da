/*
 * Checks the values typed into the authoring tables and hooks those checks into posts. Each rule
 * tests in a fixed order: a blank value first (through trimBlanks), then the width of the field in
 * its table definition, then, for names that become folders or files, whether the naming function
 * throws. The first fault found is returned as text; an empty text means the value may be stored.
 * The record checks read the current record's fields and apply the same rules. refuseFaultyPosts
 * turns a non-empty fault into an Error thrown before the post.
 */
#include "fieldrules.h"

#include "backgroundfiles.h"
#include "wordlist.h"

#include "data/fieldnames.h"
#include "data/naming.h"
#include "data/table.h"
#include "data/tables.h"
#include "base/error.h"

namespace vordana::authoring::fieldrules {
namespace {

// A field missing from the definition gives width 0, so tooLong refuses any non-empty value for
// it.
int widthOf(const data::TableDef &def, const QString &field)
{
    const data::FieldDef *f = def.field(field);
    return f ? f->size : 0;
}

// Length counts QString units. For example, a 31-unit name in a 30-wide field gives "...at most 30
// characters, and this one has 31...", while 30 units pass.
QString tooLong(const QString &what, const QString &value, int width)
{
    if (value.size() <= width)
        return {};
    return QStringLiteral("The %1 can hold at most %2 characters, and this one has %3. Please shorten it.")
        .arg(what)
        .arg(width)
        .arg(value.size());
}

// A name that becomes a folder or file name: what naming refuses, with the
// field named.
template <typename MakeName>
QString namesAFile(const QString &label, const QString &value, MakeName make)
{
    // The name that make builds is discarded; only whether it throws matters. Its Error text is
    // prefixed with the label, for example "Course Name: " followed by that text.
    try {
        make(value);
        return {};
    } catch (const Error &e) {
        return label + QStringLiteral(": ") + e.text();
    }
}

} // namespace

QString courseName(const QString &name)
{
    // The blank check comes first, so a name made only of blanks is reported as missing and never
    // reaches the width or naming checks.
    if (trimBlanks(name).isEmpty())
        return QStringLiteral("Course name must be completed!");
    if (QString fault = tooLong(QStringLiteral("course name"), name,
                                widthOf(data::tables::courses(), field::Course_Name));
        !fault.isEmpty())
        return fault;
    // Last, the name must go through data::naming::coursePathFor without an Error.
    return namesAFile(QStringLiteral("Course Name"), name, data::naming::coursePathFor);
}

QString lessonTitle(const QString &title)
{
    if (trimBlanks(title).isEmpty())
        return QStringLiteral("You must specify a lesson name.");
    if (QString fault = tooLong(QStringLiteral("lesson name"), title,
                                widthOf(data::tables::lessons(), field::Lesson_Title));
        !fault.isEmpty())
        return fault;
    // The same naming check, through lessonFnameFor, for the lesson's word file.
    return namesAFile(QStringLiteral("Lesson Name"), title, data::naming::lessonFnameFor);
}

QString word(const QString &word)
{
    if (trimBlanks(word).isEmpty())
        return QStringLiteral("The Word box is empty. Type the word to be spelled, or delete this record.");
    // Words, phrases and descriptions do not name files, so they get only the blank and width
    // checks.
    return tooLong(QStringLiteral("word"), word, widthOf(data::tables::words(), field::Word));
}

QString phrase(const QString &phrase)
{
    if (trimBlanks(phrase).isEmpty())
        return QStringLiteral("The phrase is empty. Type the phrase to be said, or delete this record.");
    // The width is taken from the praise table's Correct field.
    return tooLong(QStringLiteral("phrase"), phrase, widthOf(data::tables::praise(), field::Correct));
}

QString graphicDescription(const QString &description)
{
    if (trimBlanks(description).isEmpty())
        return QStringLiteral("You must enter a description first.");
    return tooLong(QStringLiteral("description"), description,
                   widthOf(data::tables::backgrounds(), field::Graphic_Name));
}

QString graphicFileName(const QString &fileName)
{
    if (trimBlanks(fileName).isEmpty())
        return QStringLiteral("You must select a graphic file first.");
    if (QString fault = tooLong(QStringLiteral("file name"), fileName,
                                widthOf(data::tables::backgrounds(), field::Graphic_FName));
        !fault.isEmpty())
        return fault;
    // The value must come back unchanged from pictureFileName and must not start with a dot. For
    // example, ".sky.bmp" is refused by the dot test even if pictureFileName keeps it as it is.
    if (pictureFileName(fileName) != fileName || fileName.startsWith(QLatin1Char('.')))
        return QStringLiteral("File Name: \"%1\" is not the name of a picture in the background folder. Type "
                              "only the picture's file name, such as \"sky.bmp\", without folders.")
            .arg(fileName);
    return {};
}

QString lessonFault(const data::Table &lessons)
{
    return lessonTitle(lessons.asString(field::Lesson_Title));
}

QString wordFault(const data::Table &words)
{
    return word(words.asString(field::Word));
}

QString phraseFault(const data::Table &phrases)
{
    return phrase(phrases.asString(field::Correct));
}

QString backgroundFault(const data::Table &backgrounds)
{
    // The file name is checked before the description, so a record with both wrong reports only
    // the file name.
    if (QString fault = graphicFileName(backgrounds.asString(field::Graphic_FName)); !fault.isEmpty())
        return fault;
    return graphicDescription(backgrounds.asString(field::Graphic_Name));
}

void refuseFaultyPosts(data::Table &table, QObject *context, std::function<QString()> fault)
{
    // The fault function is moved into the callback, which runs before each post. Throwing stops
    // the post and carries the fault text with the way out added.
    table.beforePost(context, [fault = std::move(fault)] {
        if (const QString text = fault(); !text.isEmpty())
            throw Error(text + QStringLiteral("\n\nCorrect it, or press Esc to take back the change."));
    });
}

} // namespace vordana::authoring::fieldrules
