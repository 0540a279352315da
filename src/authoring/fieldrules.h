#pragma once

#include <QString>

#include <functional>

class QObject;

namespace vordana::data {
class Table;
}

// What the fields typed into the authoring windows must hold before their
// record is stored. The wizard and the editor of a table call the same rule.
// Each rule returns what is wrong, in words that name the field and say what
// to do, or an empty text when the value may be stored. A value longer than
// its field is refused rather than cut.
namespace vordana::authoring::fieldrules {

// Course_Name: required, and it must leave a folder name once the
// characters a file name may not hold are left out.
QString courseName(const QString &name);
// Lesson_Title: required, and it must leave a word file name likewise.
QString lessonTitle(const QString &title);
// Word of a word table: required.
QString word(const QString &word);
// Correct of the praise and reproof tables: required.
QString phrase(const QString &phrase);
// Graphic_Name of the background table: required.
QString graphicDescription(const QString &description);
// Graphic_FName: required, a plain file name that stays inside background/.
QString graphicFileName(const QString &fileName);

// The checks of a whole record at the table's current record, for the
// editors' posts.
QString lessonFault(const data::Table &lessons);
QString wordFault(const data::Table &words);
QString phraseFault(const data::Table &phrases);
QString backgroundFault(const data::Table &backgrounds);

// Every post of an edited or new record of the table runs fault() first, as
// long as context lives; a fault refuses the post with its text, ending with
// the way out (correct it, or Esc to take the change back), and the record
// stays in edit with what was typed.
void refuseFaultyPosts(data::Table &table, QObject *context, std::function<QString()> fault);

} // namespace vordana::authoring::fieldrules
