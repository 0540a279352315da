/*
 * Lists, writes and reads ZIP archives through the loaded libzip module. writeZip adds each file
 * with deflate, and the real work and its progress happen when the archive is closed. ZipReader
 * opens an archive with consistency checks and records every entry's name, size and kind up front.
 * It then extracts one entry at a time, counting bytes against the declared size. planUnpack and
 * declaredTotal judge those recorded entries before any entry is extracted.
 */
#include "zipfiles.h"

#include "entrynames.h"
#include "data/paths.h"
#include "base/error.h"
#include "files/zipapi.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLocale>
#include <QtNumeric>
#include <QRegularExpression>

#include <sys/stat.h>

namespace vordana::exchange {
namespace {

constexpr int compressionLevel = 9;

void reportProgress(zip_t *, double done, void *state)
{
    // state is the Progress passed to writeZip, and an empty function is skipped. done runs from
    // 0.0 to 1.0, so 0.456 reports 46.
    const auto *progress = static_cast<const Progress *>(state);
    if (*progress)
        (*progress)(int(done * 100 + 0.5));
}

QString zipError(const files::ZipApi &lib, zip_t *zip)
{
    return QString::fromLocal8Bit(lib.strerror(zip));
}

} // namespace

QStringList filesMatching(const QString &base, const QStringList &patterns)
{
    // Each wildcard becomes an anchored, case-blind expression that is matched against the file
    // name alone. For example, "ExpCourses.*" matches "sub/ExpCourses.db".
    QList<QRegularExpression> matchers;
    for (const QString &p : patterns)
        matchers << QRegularExpression(QRegularExpression::wildcardToRegularExpression(p),
                                       QRegularExpression::CaseInsensitiveOption);
    const QDir baseDir(base);
    QStringList found;
    QDirIterator it(base, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QString name = it.fileName();
        for (const QRegularExpression &m : matchers)
            if (m.match(name).hasMatch()) {
                // break lists a file that matches several patterns only once.
                found << baseDir.relativeFilePath(it.filePath());
                break;
            }
    }
    // Sorting makes the list independent of the order in which the file system returns folders and
    // files.
    found.sort();
    return found;
}

void writeZip(const QString &archive, const QString &base, const QStringList &relativeFiles,
              const Progress &progress)
{
    const files::ZipApi &lib = files::requireLibzip();
    QFile::remove(archive);
    int error = 0;
    zip_t *zip = lib.open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip)
        throw Error(QStringLiteral("The package %1 cannot be created. Check that the disk is writable.").arg(archive));
    // Every failure after open discards the half-built archive, which writes nothing, then removes
    // the file and throws.
    const auto fail = [&](const QString &why) {
        const QString text = QStringLiteral("The package %1 cannot be written: %2").arg(archive, why);
        lib.discard(zip);
        QFile::remove(archive);
        throw Error(text);
    };
    for (const QString &name : relativeFiles) {
        zip_source_t *src =
            lib.source_file(zip, QFile::encodeName(paths::join(base, name)).constData(), 0, -1);
        if (!src)
            fail(zipError(lib, zip));
        const zip_int64_t index = lib.file_add(zip, name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // A source that file_add refused still belongs to the caller, so it is freed here.
            lib.source_free(src);
            fail(zipError(lib, zip));
        }
        if (lib.set_file_compression(zip, zip_uint64_t(index), ZIP_CM_DEFLATE, compressionLevel) != 0)
            fail(zipError(lib, zip));
    }
    // The callback runs inside close, when libzip reads and compresses the files. The const_cast
    // only fits the void* state, and reportProgress only reads it.
    lib.register_progress_callback_with_state(zip, 0.01, reportProgress, nullptr,
                                              const_cast<Progress *>(&progress));
    if (lib.close(zip) != 0)
        fail(zipError(lib, zip));
}

ZipReader::ZipReader(const QString &archive) : archive_(archive), lib_(files::requireLibzip())
{
    int error = 0;
    // With ZIP_CHECKCONS, libzip checks the archive's consistency on open, so a damaged directory
    // fails here through damaged().
    zip_ = lib_.open(QFile::encodeName(archive).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!zip_)
        damaged();
    const zip_int64_t count = lib_.get_num_entries(zip_, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        lib_.stat_init(&st);
        if (lib_.stat_index(zip_, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) ||
            !(st.valid & ZIP_STAT_SIZE))
            damaged();
        ZipEntry e;
        e.name = QString::fromUtf8(st.name);
        e.size = qint64(st.size);
        e.directory = e.name.endsWith(QLatin1Char('/'));
        zip_uint8_t opsys = 0;
        zip_uint32_t attributes = 0;
        // Only entries made on Unix carry a file type, in the high 16 bits of the external
        // attributes; other entries keep regular true. A symlink with mode 0120777 gives kind
        // S_IFLNK, so regular is false. Kind 0 means no type was recorded.
        if (lib_.file_get_external_attributes(zip_, zip_uint64_t(i), 0, &opsys, &attributes) == 0 &&
            opsys == ZIP_OPSYS_UNIX) {
            const mode_t mode = attributes >> 16;
            const mode_t kind = mode & S_IFMT;
            e.regular = kind == 0 || kind == S_IFREG || (e.directory && kind == S_IFDIR);
        }
        entries_ << e;
    }
}

ZipReader::~ZipReader()
{
    // discard closes the archive without writing anything, since it was only read.
    if (zip_)
        lib_.discard(zip_);
}

void ZipReader::damaged() const
{
    throw Error(QStringLiteral("The file %1 is not a lesson package, or it is damaged.").arg(archive_));
}

void ZipReader::extract(int index, const QString &target, const std::function<void(qint64)> &written)
{
    const qint64 declared = entries_.at(index).size;
    zip_file_t *in = lib_.fopen_index(zip_, zip_uint64_t(index), 0);
    if (!in)
        damaged();
    QFile out(target);
    // NewOnly refuses a file that already exists at target, so an extraction never overwrites
    // anything.
    if (!out.open(QIODevice::NewOnly)) {
        lib_.fclose(in);
        throw Error(QStringLiteral("The file %1 cannot be written: %2").arg(target, out.errorString()));
    }
    char buffer[65536];
    qint64 total = 0;
    for (;;) {
        const zip_int64_t n = lib_.fread(in, buffer, sizeof buffer);
        // A read error, or a piece that would carry the total past the declared size, counts as
        // damage. This bounds the bytes written by the declared size, whatever the compressed data
        // expands to.
        if (n < 0 || total + n > declared) {
            lib_.fclose(in);
            damaged();
        }
        if (n == 0)
            break;
        if (out.write(buffer, n) != n) {
            lib_.fclose(in);
            throw Error(QStringLiteral("The file %1 cannot be written: %2").arg(target, out.errorString()));
        }
        total += n;
        if (written)
            written(n);
    }
    lib_.fclose(in);
    // A total that ends short of the declared size is damage too.
    if (total != declared)
        damaged();
}

UnpackPlan planUnpack(const ZipReader &zip, qint64 perEntryLimit)
{
    UnpackPlan plan;
    for (int i = 0; i < zip.entries().size(); ++i) {
        const ZipEntry &e = zip.entries().at(i);
        QString why;
        // unpackedPath gives an empty path for a name it rejects and may set why. The kind and
        // size checks below replace that reason when they also fail.
        const QString path = unpackedPath(e.name, &why);
        if (!e.regular)
            why = QStringLiteral("it is a link or a special file");
        else if (e.size < 0 || e.size > perEntryLimit)
            why = QStringLiteral("it declares %1 bytes, more than the %2 an entry may hold")
                      .arg(QString::number(quint64(e.size)), QLocale().formattedDataSize(perEntryLimit));
        // The first refused entry ends the plan. Entries before it stay in plan.entries, so
        // callers must look at refusedEntry before using them.
        if (path.isEmpty() || !why.isEmpty()) {
            plan.refusedEntry = e.name;
            plan.why = why;
            return plan;
        }
        plan.entries << PlannedEntry{i, path, e.size, e.directory};
    }
    return plan;
}

std::optional<qint64> declaredTotal(const QList<PlannedEntry> &entries)
{
    qint64 total = 0;
    for (const PlannedEntry &e : entries)
        if (qAddOverflow(total, e.size, &total))
            return std::nullopt;
    return total;
}

} // namespace vordana::exchange
