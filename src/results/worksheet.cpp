/*
 * Reads a lesson's words into a Worksheet, can shuffle them by seed, and paints the sheet and its
 * answer key through a ReportPen. Painting first turns each word into an Entry holding its wrapped
 * lines and height. pagesOf then splits the entries into pages by height below the header, and
 * paintPart prints a header and each page's entries, starting a new page between pages. The key
 * follows the sheet on a fresh page, so the returned page count is the sum of both parts.
 * worksheetPages moves the sheet into a callable so it can be painted later.
 */
#include "worksheet.h"

#include "base/error.h"
#include "data/fieldnames.h"
#include "data/naming.h"
#include "data/paths.h"
#include "data/table.h"
#include "data/tablelocation.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace vordana::results {
namespace {

// Every height and width in millimetres.
constexpr double headerHeight = 30;
// The left column for the entry number; sentence text and writing lines start at this x.
constexpr double numberWidth = 14;
constexpr double writingRoom = 15; // above each writing line, for large handwriting
constexpr double entryGap = 4;
constexpr double pictureSize = 28;
constexpr double pictureGap = 4;
constexpr double keyRowHeight = 9;
const QString blank = QStringLiteral("__________");

QFont titleFont()
{
    return reportFont(16, true);
}
QFont headerFont()
{
    return reportFont(11);
}
QFont numberFont()
{
    return reportFont(16, true);
}
QFont sentenceFont()
{
    return reportFont(14);
}
QFont keyFont()
{
    return reportFont(16);
}

enum class Part { Sheet, Key };

// The font ascent converted from device pixels to millimetres, at logicalDpiY dots per 25.4 mm; it
// places the entry number's baseline relative to the writing line.
double ascentMm(const QFont &font, QPagedPaintDevice &device)
{
    return QFontMetricsF(font, &device).ascent() / (device.logicalDpiY() / 25.4);
}

// One numbered word as it prints in a part: its text lines, its picture and
// its height.
struct Entry {
    int number;
    QStringList lines;
    const QImage *picture;
    double height;
};

QList<Entry> sheetEntries(const Worksheet &sheet, ReportPen &pen)
{
    QList<Entry> entries;
    for (int i = 0; i < sheet.words.size(); ++i) {
        const WorksheetWord &w = sheet.words[i];
        const bool picture = !w.picture.isNull();
        // The text wraps to the width left after the number column and, with a picture, after the
        // picture and its gap: areaWidthMm minus 14, minus a further 32.
        const double width = areaWidthMm - numberWidth - (picture ? pictureSize + pictureGap : 0);
        const QString sentence = blankedSentence(w.sentence, w.word);
        // An empty sentence gives no lines, so its entry is only the writing room.
        const QStringList lines = sentence.isEmpty() ? QStringList() : pen.lines(sentence, sentenceFont(), width);
        const double text = lines.size() * pen.lineHeightMm(sentenceFont()) + writingRoom;
        // The height is the taller of the text block (lines plus writing room) and the picture,
        // plus the gap; e.g. two 6 mm lines give 27 mm, the 28 mm picture is taller, and the entry
        // takes 32 mm.
        entries << Entry{i + 1, lines, picture ? &w.picture : nullptr,
                         std::max(text, picture ? pictureSize : 0.0) + entryGap};
    }
    return entries;
}

QList<Entry> keyEntries(const Worksheet &sheet, ReportPen &pen)
{
    QList<Entry> entries;
    for (int i = 0; i < sheet.words.size(); ++i) {
        const QStringList lines = pen.lines(sheet.words[i].word, keyFont(), areaWidthMm - numberWidth);
        // Each key row is at least keyRowHeight tall, otherwise its wrapped lines plus 2 mm.
        entries << Entry{i + 1, lines, nullptr,
                         std::max(keyRowHeight, lines.size() * pen.lineHeightMm(keyFont()) + 2)};
    }
    return entries;
}

// The entries of each page: a page takes entries while they fit below its
// header; an entry taller than a whole page still gets one of its own.
QList<QList<Entry>> pagesOf(const QList<Entry> &entries)
{
    // The list starts with one empty page, so a sheet without entries still yields one page and
    // its header still prints.
    QList<QList<Entry>> pages{{}};
    double y = headerHeight;
    for (const Entry &e : entries) {
        // A new page is opened only when the current page already holds something, so an entry
        // taller than the page area goes onto a page by itself instead of opening empty pages.
        if (!pages.last().isEmpty() && y + e.height > areaHeightMm) {
            pages << QList<Entry>();
            y = headerHeight;
        }
        pages.last() << e;
        y += e.height;
    }
    return pages;
}

void paintHeader(ReportPen &pen, const Worksheet &sheet, Part part, int page, int pageCount)
{
    const bool isSheet = part == Part::Sheet;
    pen.text(0, 0, titleFont(), isSheet ? QStringLiteral("Spelling Worksheet") : QStringLiteral("Answer Key"));
    pen.textRightAligned(areaWidthMm, 1,
                         headerFont(), (isSheet ? QStringLiteral("Worksheet page %1 of %2")
                                              : QStringLiteral("Answer key page %1 of %2"))
                                         .arg(page)
                                         .arg(pageCount));
    pen.text(0, 8, headerFont(), QStringLiteral("Lesson: ") + sheet.lessonTitle);
    pen.text(0, 13.5, headerFont(), QStringLiteral("Course: ") + sheet.courseName);
    pen.textRightAligned(areaWidthMm, 13.5, headerFont(),
                         sheet.seed ? QStringLiteral("Shuffled order, seed %1").arg(*sheet.seed)
                                    : QStringLiteral("Lesson order"));
    if (isSheet) {
        pen.text(0, 20, headerFont(), QStringLiteral("Name:"));
        // The writing lines for the name and the date sit at 24 mm: the name's runs from 14 to 110
        // mm, the date's from 132 mm to the right edge.
        pen.line(14, 110, 24, 0.2);
        pen.text(120, 20, headerFont(), QStringLiteral("Date:"));
        pen.line(132, areaWidthMm, 24, 0.2);
    }
    // A heavier rule at 27 mm closes the header, just above headerHeight, where the entries begin.
    pen.line(0, areaWidthMm, 27, 0.4);
}

void paintSheetEntry(ReportPen &pen, const Entry &e, double top, QPagedPaintDevice &device)
{
    const double lineHeight = pen.lineHeightMm(sentenceFont());
    for (int l = 0; l < e.lines.size(); ++l)
        pen.text(numberWidth, top + l * lineHeight, sentenceFont(), e.lines[l]);
    const double lineAt = top + e.lines.size() * lineHeight + writingRoom;
    // The number's top is set so that its baseline sits 1 mm above the writing line, whatever the
    // number font's ascent is.
    pen.text(0, lineAt - 1 - ascentMm(numberFont(), device), numberFont(), QStringLiteral("%1.").arg(e.number));
    // The writing line stops before the picture column, so it does not run under the picture.
    const double right = areaWidthMm - (e.picture ? pictureSize + pictureGap : 0);
    pen.line(numberWidth, right, lineAt, 0.3);
    if (e.picture)
        pen.picture(areaWidthMm - pictureSize, top, pictureSize, pictureSize, *e.picture);
}

void paintKeyEntry(ReportPen &pen, const Entry &e, double top)
{
    pen.text(0, top, keyFont(), QStringLiteral("%1.").arg(e.number));
    for (int l = 0; l < e.lines.size(); ++l)
        pen.text(numberWidth, top + l * pen.lineHeightMm(keyFont()), keyFont(), e.lines[l]);
}

int paintPart(ReportPen &pen, const Worksheet &sheet, Part part, const QList<Entry> &entries,
              QPagedPaintDevice &device)
{
    const QList<QList<Entry>> pages = pagesOf(entries);
    for (int p = 0; p < pages.size(); ++p) {
        // The first page is already current and only later pages are started here, which is why
        // paintWorksheet starts the key's first page itself.
        if (p > 0)
            pen.newPage();
        // The page count printed in the header covers this part only, so the key restarts at page
        // 1.
        paintHeader(pen, sheet, part, p + 1, int(pages.size()));
        double y = headerHeight;
        for (const Entry &e : pages[p]) {
            if (part == Part::Sheet)
                paintSheetEntry(pen, e, y, device);
            else
                paintKeyEntry(pen, e, y);
            y += e.height;
        }
    }
    return int(pages.size());
}

} // namespace

Worksheet readWorksheet(const QString &root, const data::Table &course, const data::Table &lesson)
{
    Worksheet sheet;
    sheet.courseName = course.asString(field::Course_Name);
    sheet.lessonTitle = lesson.asString(field::Lesson_Title);
    const QString coursePath = course.asString(field::Course_Path);
    const QString file = data::naming::wordTableFile(root, coursePath, lesson.asString(field::Lesson_Fname));
    const QString noWords = QStringLiteral("The lesson \"%1\" has no words yet. Add its words in the word editor, "
                                           "then print the worksheet again.")
                                .arg(sheet.lessonTitle);
    // A lesson with no word file name, or whose file is missing, gets the same message as a lesson
    // whose file holds no words.
    if (file.isEmpty() || !data::tableExists(QString(), file))
        throw Error(noWords);
    data::Table words;
    words.setTableName(paths::find(file));
    words.open();
    const QString lessonPath = lesson.asString(field::Lesson_Path);
    for (const QStringList &row : words.readAll({field::Word, field::Sentence, field::Word_Graphic_Fname})) {
        // Rows whose word is blank are skipped and never numbered.
        if (row[0].trimmed().isEmpty())
            continue;
        // The word is trimmed, and the sentence has its inner runs of whitespace collapsed to
        // single spaces.
        WorksheetWord w{row[0].trimmed(), row[1].simplified(), {}};
        if (!row[2].isEmpty())
            for (const QString &place : data::naming::wordPictureFiles(root, coursePath, lessonPath, row[2]))
                if (paths::fileExists(place)) {
                    w.picture = QImage(paths::find(place));
                    break;
                }
        sheet.words << w;
    }
    if (sheet.words.isEmpty())
        throw Error(noWords);
    return sheet;
}

Worksheet shuffledWorksheet(Worksheet sheet, quint32 seed)
{
    QRandomGenerator random(seed);
    // A Fisher–Yates shuffle: each position, going down from the end, swaps with a random position
    // at or before it, so one seed always replays the same swaps and gives the same order.
    for (qsizetype i = sheet.words.size() - 1; i > 0; --i)
        sheet.words.swapItemsAt(i, qsizetype(random.bounded(quint32(i + 1))));
    sheet.seed = seed;
    return sheet;
}

QString blankedSentence(const QString &sentence, const QString &word)
{
    if (word.isEmpty())
        return sentence;
    // The lookarounds require that no word character stands right before or after the match, so
    // "cat" blanks "Cat" in "Cat sat" but not the start of "catalog"; escaping makes characters
    // such as '.' in the word match literally.
    const QRegularExpression whole(QStringLiteral("(?<!\\w)%1(?!\\w)").arg(QRegularExpression::escape(word)),
                                   QRegularExpression::CaseInsensitiveOption |
                                       QRegularExpression::UseUnicodePropertiesOption);
    QString out = sentence;
    return out.replace(whole, blank);
}

int paintWorksheet(const Worksheet &sheet, QPainter &painter, QPagedPaintDevice &device)
{
    ReportPen pen(painter, device);
    const int sheetPages = paintPart(pen, sheet, Part::Sheet, sheetEntries(sheet, pen), device);
    pen.newPage();
    // The key always begins on a new page after the sheet's last page, and the returned total
    // counts the pages of both parts.
    return sheetPages + paintPart(pen, sheet, Part::Key, keyEntries(sheet, pen), device);
}

PaintPages worksheetPages(Worksheet sheet)
{
    // The sheet, pictures included, is moved into the callable, so the callable owns its own copy
    // however long it lives.
    return [sheet = std::move(sheet)](QPainter &painter, QPagedPaintDevice &device) {
        return paintWorksheet(sheet, painter, device);
    };
}

} // namespace vordana::results
