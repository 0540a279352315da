#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class QIODevice;

namespace vordana::update {

// What the vendor signs when it offers an update: the version, the update
// program as line 3 of the version file names it, its size and its SHA-256.
struct Announcement {
    QString version;
    QString program;   // "vdnpatch.exe" for the standard place, or a URL
    qint64 size = 0;
    QByteArray sha256; // 32 bytes
};

// The vendor's version file "vdnversion.inf": a heading, the announced
// version, where the update program lies, and free release notes, among
// which the signed announcement stands as two lines:
//   Announcement: version=2002.1 program=vdnpatch.exe size=164 sha256=<64 hex>
//   Announcement-Signature: <128 hex, Ed25519 over the Announcement line>
// A "Signature:" line (the program's own signature, which installations
// before the signed announcement check) is read past.
struct VersionFile {
    QString heading;
    QString version;
    QString programUrl;            // a URL, or "vdnpatch.exe" for the standard place
    QStringList notes;             // lines 4 and later, without the signed lines
    QString announcement;          // the first Announcement line, trimmed; empty without one
    QString announcementSignature; // the hex digits of the first Announcement-Signature line

    // What the window shows: the heading and the release notes.
    QStringList shownLines() const { return QStringList{heading} + notes; }
};

// The most bytes a version file may hold.
inline constexpr qint64 versionFileLimit = 64 * 1024;

// Reads a version file from in, line by line (lines end at CR, LF or CR LF).
// Nothing when it has fewer than three lines or holds more than
// versionFileLimit bytes.
std::optional<VersionFile> readVersionFile(QIODevice &in);
std::optional<VersionFile> readVersionFile(const QByteArray &text);

// The statement of an Announcement line: exactly "Announcement: version=V
// program=P size=N sha256=H" with V and P printable and without blanks, N a
// positive number of at most twelve digits, H 64 hex digits. Nothing for
// any other text.
std::optional<Announcement> readAnnouncement(const QString &line);

// The file's announcement when its signature checks out under publicKeyHex
// (the installation's Update_Public_Key) and it names the version of line 2
// and the program of line 3 (both without surrounding blanks); nothing
// otherwise.
std::optional<Announcement> verifiedAnnouncement(const VersionFile &file, const QString &publicKeyHex);

// A version text as a number: blanks around it removed, empty counting as
// "0", the locale's decimal separator read as a point (a point left at the
// end dropped), then read as a decimal floating-point number. A text that
// cannot be read counts as the 1-based position of the first character
// that cannot be read ("2001.1a" counts as 7).
double versionNumber(const QString &text, QChar decimalSeparator);

} // namespace vordana::update
