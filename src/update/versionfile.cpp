#include "versionfile.h"

#include <QRegularExpression>

namespace vordana::update {
namespace {

const QString signaturePrefix = QStringLiteral("Signature:");

QStringList splitLines(const QString &text)
{
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines << line;
            line.clear();
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
        } else {
            line += c;
        }
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The 1-based position of the first character that does not continue a
// number of the form [sign] digits [. digits] [e [sign] digits], or 0 when
// the whole text is one. A text that ends too early fails one past its end.
qsizetype firstUnreadable(const QString &s)
{
    qsizetype i = 0;
    const qsizetype n = s.size();
    if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')))
        ++i;
    qsizetype digits = 0;
    while (i < n && isDigit(s[i]))
        ++i, ++digits;
    if (i < n && s[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && isDigit(s[i]))
            ++i, ++digits;
    }
    if (digits == 0)
        return i + 1;
    if (i < n && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
        ++i;
        if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')))
            ++i;
        qsizetype exponent = 0;
        while (i < n && isDigit(s[i]))
            ++i, ++exponent;
        if (exponent == 0)
            return i + 1;
    }
    return i < n ? i + 1 : 0;
}

} // namespace

std::optional<VersionFile> readVersionFile(const QByteArray &text)
{
    const QStringList lines = splitLines(QString::fromUtf8(text));
    if (lines.size() < 3)
        return std::nullopt;
    VersionFile file;
    file.heading = lines[0];
    file.version = lines[1];
    file.programUrl = lines[2];
    static const QRegularExpression signatureLine(QStringLiteral("^\\s*Signature:\\s*([0-9A-Fa-f]{128})\\s*$"));
    for (qsizetype i = 3; i < lines.size(); ++i) {
        const QRegularExpressionMatch m = signatureLine.match(lines[i]);
        if (m.hasMatch() && file.signature.isEmpty())
            file.signature = m.captured(1).toLower();
        else if (!lines[i].trimmed().startsWith(signaturePrefix))
            file.notes << lines[i];
    }
    return file;
}

double versionNumber(const QString &text, QChar decimalSeparator)
{
    QString s = text.trimmed();
    if (s.isEmpty())
        s = QStringLiteral("0");
    const qsizetype separator = s.indexOf(decimalSeparator);
    if (separator >= 0) {
        s[separator] = QLatin1Char('.');
        if (separator == s.size() - 1)
            s.chop(1);
    }
    const qsizetype bad = firstUnreadable(s);
    if (bad != 0)
        return double(bad);
    return s.toDouble();
}

} // namespace vordana::update
