#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace vordana::update {

// The vendor's version file "vdnversion.inf": a heading, the announced
// version, where the update program lies, and free release notes, one of
// which may be the update program's signature ("Signature: " and 128 hex
// digits).
struct VersionFile {
    QString heading;
    QString version;
    QString programUrl; // a URL, or "vdnpatch.exe" for the standard place
    QStringList notes;  // lines 4 and later, without the signature line
    QString signature;  // the hex digits of the signature line; empty without one

    // What the window shows: the heading and the release notes.
    QStringList shownLines() const { return QStringList{heading} + notes; }
};

// Reads the file's text, whose lines end at CR, LF or CR LF. Nothing when it
// has fewer than three lines.
std::optional<VersionFile> readVersionFile(const QByteArray &text);

// A version text as a number: blanks around it removed, empty counting as
// "0", the locale's decimal separator read as a point (a point left at the
// end dropped), then read as a decimal floating-point number. A text that
// cannot be read counts as the 1-based position of the first character
// that cannot be read ("2001.1a" counts as 7).
double versionNumber(const QString &text, QChar decimalSeparator);

} // namespace vordana::update
