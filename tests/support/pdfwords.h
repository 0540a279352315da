/*
 * Runs pdftotext -bbox into a temporary HTML file, then reads back each word's box and text,
 * counting pages as they start.
 */
#pragma once

// The words of a PDF file with their boxes in millimetres from the page's
// top left corner, as pdftotext -bbox reads them.
#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryDir>
#include <QTextDocument>

namespace vordana::test {

struct PdfWord {
    int page; // from 1
    double left, top, right, bottom;
    QString text;
};

inline QList<PdfWord> readPdfWords(const QString &pdf, int *pageCount = nullptr)
{
    QTemporaryDir dir;
    const QString html = dir.filePath(QStringLiteral("words.html"));
    QProcess::execute(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, html});
    QFile f(html);
    // When pdftotext wrote nothing, no words come back and pageCount is left untouched.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(f.readAll());
    // Matches either a page start or one word; groups 1 to 4 are the box in points, and group 5 is
    // the word's HTML-escaped text.
    static const QRegularExpression item(
        QStringLiteral("<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QList<PdfWord> words;
    int page = 0;
    // Points to millimetres: 72 points make one inch, so 72 × 25.4 / 72 = 25.4 mm.
    const double mm = 25.4 / 72.0;
    for (auto it = item.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        QTextDocument unescape;
        // Turns entities such as &amp; back into plain characters.
        unescape.setHtml(m.captured(5));
        words << PdfWord{page, m.captured(1).toDouble() * mm, m.captured(2).toDouble() * mm,
                         m.captured(3).toDouble() * mm, m.captured(4).toDouble() * mm, unescape.toPlainText()};
    }
    if (pageCount)
        *pageCount = page;
    return words;
}

} // namespace vordana::test
