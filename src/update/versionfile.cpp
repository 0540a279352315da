#include "versionfile.h"

#include "updatesignature.h"

#include <QBuffer>
#include <QRegularExpression>

namespace vordana::update {
namespace {

// readVersionFile tests these against trimmed lines with startsWith; none is a prefix of another,
// since "Announcement:" and "Announcement-Signature:" differ at their thirteenth character.
const QString announcementPrefix = QStringLiteral("Announcement:");
const QString announcementSignaturePrefix = QStringLiteral("Announcement-Signature:");
const QString programSignaturePrefix = QStringLiteral("Signature:");

// The lines of in, each decoded as UTF-8 when it ends; nothing when in holds
// more than the limit.
std::optional<QStringList> readLines(QIODevice &in, qint64 limit)
{
    QStringList lines;
    QByteArray line;
    qint64 read = 0;
    char c = 0;
    bool afterCr = false;
    // Reads one byte at a time so the limit counts bytes, and a CR LF pair ends one line, not two.
    while (in.getChar(&c)) {
        // Counted before the byte is used, so a file of exactly limit bytes is accepted and one of
        // limit + 1 bytes is refused.
        if (++read > limit)
            return std::nullopt;
        // The CR already ended the line, so the LF of a CR LF pair is skipped.
        if (c == '\n' && afterCr) {
            afterCr = false;
            continue;
        }
        // Reset on every byte, so only an LF right after a CR is swallowed: "a\r\r\nb" gives "a",
        // "" and "b".
        afterCr = c == '\r';
        if (c == '\r' || c == '\n') {
            // The whole line is decoded at once, so a multibyte UTF-8 sequence is never split.
            lines << QString::fromUtf8(line);
            line.clear();
        } else {
            line += c;
        }
    }
    // An unterminated last line is kept, but nothing is added after a final terminator, so "a\n"
    // gives one line.
    if (!line.isEmpty())
        lines << QString::fromUtf8(line);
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
    // Counts integer and fraction digits together, so ".5" and "5." pass but "." alone does not.
    qsizetype digits = 0;
    while (i < n && isDigit(s[i]))
        ++i, ++digits;
    if (i < n && s[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && isDigit(s[i]))
            ++i, ++digits;
    }
    // Without any digit the text fails where it stopped: "+" gives 2, one past its end, and "x"
    // gives 1.
    if (digits == 0)
        return i + 1;
    if (i < n && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
        ++i;
        if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')))
            ++i;
        qsizetype exponent = 0;
        while (i < n && isDigit(s[i]))
            ++i, ++exponent;
        // An exponent mark needs digits: "1e" gives 3, one past its end.
        if (exponent == 0)
            return i + 1;
    }
    // Text left over fails at its first character: "1.5x" stops at i = 3 and gives 4.
    return i < n ? i + 1 : 0;
}

} // namespace

std::optional<VersionFile> readVersionFile(QIODevice &in)
{
    const std::optional<QStringList> lines = readLines(in, versionFileLimit);
    // Too few lines and too many bytes both give no file at all.
    if (!lines || lines->size() < 3)
        return std::nullopt;
    VersionFile file;
    file.heading = lines->at(0);
    file.version = lines->at(1);
    file.programUrl = lines->at(2);
    // Lines are trimmed only for the prefix tests; notes keep each line as it was read.
    for (qsizetype i = 3; i < lines->size(); ++i) {
        const QString line = lines->at(i).trimmed();
        if (line.startsWith(announcementPrefix)) {
            // Only the first Announcement line is kept, prefix included, because the signature
            // covers the whole line; later ones are neither kept nor added to the notes.
            if (file.announcement.isEmpty())
                file.announcement = line;
        } else if (line.startsWith(announcementSignaturePrefix)) {
            if (file.announcementSignature.isEmpty())
                file.announcementSignature = line.mid(announcementSignaturePrefix.size()).trimmed();
        } else if (!line.startsWith(programSignaturePrefix)) {
            file.notes << lines->at(i);
        }
    }
    return file;
}

std::optional<VersionFile> readVersionFile(const QByteArray &text)
{
    // Wraps the bytes in a read-only buffer so the same line reader and byte limit apply.
    QBuffer buffer;
    buffer.setData(text);
    buffer.open(QIODevice::ReadOnly);
    return readVersionFile(buffer);
}

std::optional<Announcement> readAnnouncement(const QString &line)
{
    // [!-~] is printable ASCII without the space, so each field is one token; the anchors refuse
    // any text before or after.
    static const QRegularExpression statement(
        QStringLiteral("^Announcement: version=([!-~]+) program=([!-~]+) size=([0-9]{1,12}) sha256=([0-9a-fA-F]{64})$"));
    const QRegularExpressionMatch m = statement.match(line);
    if (!m.hasMatch())
        return std::nullopt;
    Announcement a{m.captured(1), m.captured(2), m.captured(3).toLongLong(),
                   QByteArray::fromHex(m.captured(4).toLatin1())};
    // Twelve digits always fit a qint64, so only a zero size such as "size=000" is refused here.
    if (a.size <= 0)
        return std::nullopt;
    return a;
}

std::optional<Announcement> verifiedAnnouncement(const VersionFile &file, const QString &publicKeyHex)
{
    // Checked over the UTF-8 bytes of the stored line before parsing, so an unsigned or altered
    // line never reaches readAnnouncement.
    if (!signatureValid(file.announcement.toUtf8(), file.announcementSignature, publicKeyHex))
        return std::nullopt;
    std::optional<Announcement> a = readAnnouncement(file.announcement);
    if (!a || a->version != file.version.trimmed() || a->program != file.programUrl.trimmed())
        return std::nullopt;
    return a;
}

double versionNumber(const QString &text, QChar decimalSeparator)
{
    QString s = text.trimmed();
    if (s.isEmpty())
        s = QStringLiteral("0");
    // Only the first separator is rewritten: "1,2,3" with ',' becomes "1.2,3" and counts as 4.
    const qsizetype separator = s.indexOf(decimalSeparator);
    if (separator >= 0) {
        s[separator] = QLatin1Char('.');
        // A trailing separator is dropped, so "2002," with ',' reads as 2002.
        if (separator == s.size() - 1)
            s.chop(1);
    }
    const qsizetype bad = firstUnreadable(s);
    // The failure position is the result itself: "abc" counts as 1.
    if (bad != 0)
        return double(bad);
    return s.toDouble();
}

} // namespace vordana::update
