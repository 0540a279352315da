#pragma once

// Installations for the exchange tests: courses, lessons and word tables
// added by hand, packages made from given records and entries, and a
// fingerprint of a whole installation tree.
#include "exchange/directories.h"
#include "data/aliases.h"
#include "data/naming.h"
#include "data/paths.h"
#include "data/programvalues.h"
#include "data/table.h"
#include "data/tables.h"
#include "support/qstringprinter.h"
#include "support/scriptedmessages.h"
#include "support/testsupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QVariantMap>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <zip.h>

namespace vordana::test {

inline void writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

inline QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Every file and folder below root with a hash of each file's bytes.
inline QMap<QString, QByteArray> fingerprint(const QString &root)
{
    QMap<QString, QByteArray> out;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QString rel = QDir(root).relativeFilePath(it.filePath());
        out.insert(rel, it.fileInfo().isDir() ? QByteArray("<folder>")
                                              : QCryptographicHash::hash(readBytes(it.filePath()),
                                                                         QCryptographicHash::Sha256));
    }
    return out;
}

// One entry of a ZIP archive.
struct ZipItem {
    QString name;
    QByteArray bytes;
    int method = ZIP_CM_DEFLATE;
    bool symlink = false;
};

inline QList<ZipItem> readZip(const QString &archive)
{
    QList<ZipItem> out;
    int error = 0;
    zip_t *zip = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &error);
    EXPECT_NE(zip, nullptr) << archive.toStdString();
    if (!zip)
        return out;
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(zip, zip_uint64_t(i), 0, &st);
        QByteArray bytes(qsizetype(st.size), '\0');
        zip_file_t *f = zip_fopen_index(zip, zip_uint64_t(i), 0);
        zip_fread(f, bytes.data(), st.size);
        zip_fclose(f);
        out << ZipItem{QString::fromUtf8(st.name), bytes, st.comp_method, false};
    }
    zip_discard(zip);
    return out;
}

// Writes the entries as they are given, names and kinds unchecked.
inline void writeZip(const QString &archive, const QList<ZipItem> &items)
{
    int error = 0;
    zip_t *zip = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(zip, nullptr);
    for (const ZipItem &item : items) {
        zip_source_t *src = zip_source_buffer(zip, item.bytes.constData(), zip_uint64_t(item.bytes.size()), 0);
        const zip_int64_t i = zip_file_add(zip, item.name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(i, 0) << item.name.toStdString();
        if (item.symlink)
            zip_file_set_external_attributes(zip, zip_uint64_t(i), 0, ZIP_OPSYS_UNIX,
                                             zip_uint32_t(S_IFLNK | 0777) << 16);
    }
    ASSERT_EQ(zip_close(zip), 0);
}

// Writes a ZIP archive byte by byte whose entries may declare any
// uncompressed size (in ZIP64 fields): what a hostile package that lies
// about its sizes looks like. declared < 0: the real size, stored; otherwise
// the bytes deflated under the declared size.
struct DeclaredItem {
    QString name;
    QByteArray bytes;
    qint64 declared = -1;
};

inline quint32 crc32Of(const QByteArray &bytes)
{
    quint32 crc = 0xffffffffu;
    for (const char c : bytes) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline void writeDeclaredZip(const QString &archive, const QList<DeclaredItem> &items)
{
    QByteArray out, central;
    const auto le = [](QByteArray &to, quint64 value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            to += char((value >> (8 * i)) & 0xff);
    };
    for (const DeclaredItem &item : items) {
        const QByteArray name = item.name.toUtf8();
        // qCompress gives a length, a zlib header, the deflate data and a checksum.
        const QByteArray data = item.declared < 0 ? item.bytes : qCompress(item.bytes).mid(6).chopped(4);
        const quint64 size = quint64(data.size());
        const quint64 declared = item.declared < 0 ? size : quint64(item.declared);
        const int method = item.declared < 0 ? 0 : 8;
        const bool wide = declared >= 0xffffffffu;
        const quint64 offset = quint64(out.size());
        for (QByteArray *header : {&out, &central}) {
            const bool local = header == &out;
            le(*header, local ? 0x04034b50 : 0x02014b50, 4);
            if (!local)
                le(*header, 45, 2); // made by
            le(*header, 45, 2);     // needed
            le(*header, 0, 2);      // flags
            le(*header, quint64(method), 2);
            le(*header, 0, 2);      // time
            le(*header, 0x21, 2);   // 1980-01-01
            le(*header, crc32Of(item.bytes), 4);
            le(*header, wide ? 0xffffffffu : size, 4);
            le(*header, wide ? 0xffffffffu : declared, 4);
            le(*header, quint64(name.size()), 2);
            le(*header, wide ? 20 : 0, 2); // extra
            if (!local) {
                le(*header, 0, 2); // comment
                le(*header, 0, 2); // disk
                le(*header, 0, 2); // internal attributes
                le(*header, 0, 4); // external attributes
                le(*header, offset, 4);
            }
            *header += name;
            if (wide) {
                le(*header, 1, 2);
                le(*header, 16, 2);
                le(*header, declared, 8);
                le(*header, size, 8);
            }
        }
        out += data;
    }
    const quint64 centralOffset = quint64(out.size());
    out += central;
    le(out, 0x06054b50, 4);
    le(out, 0, 2);
    le(out, 0, 2);
    le(out, quint64(items.size()), 2);
    le(out, quint64(items.size()), 2);
    le(out, quint64(central.size()), 4);
    le(out, centralOffset, 4);
    le(out, 0, 2);
    writeBytes(archive, out);
}

// One installation's tables in a folder of its own.
class Installation {
public:
    // An installation with its tables in files, or on a database of its
    // own on the test's server; it becomes the program's.
    explicit Installation(const QString &root, Store store = Store::Files) : root_(paths::withTrailingSlash(root))
    {
        QDir().mkpath(root);
        server_ = makeInstallationTables(root, store);
    }
    QString root() const { return root_; }
    exchange::ExchangeDirectories dirs() const { return exchange::ExchangeDirectories::under(root_); }
    QString file(const QString &relative) const { return paths::find(paths::join(root_, relative)); }

    // Makes this installation the program's: its root and the alias.
    void enter() const
    {
        programValues().rootDirectory = root_;
        data::Aliases &aliases = data::Aliases::instance();
        aliases.add(QStringLiteral("lexhall"), root_, QStringLiteral("PARADOX"));
        if (!server_.isEmpty())
            aliases.setParams(QStringLiteral("lexhall"), {"PATH=" + root_, "SERVER=" + server_});
    }

    double addCourse(const QString &name, const QVariantMap &more = {}) const
    {
        data::Table t;
        open(t, data::tables::courses().fileName);
        t.append();
        t.setString(QStringLiteral("Course_Name"), name);
        t.setString(QStringLiteral("Course_Path"), data::naming::coursePathFor(name));
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            t.setValue(it.key(), it.value());
        t.post();
        return t.asFloat(QStringLiteral("Course_Number"));
    }

    // A lesson of the course with its word table holding the words;
    // returns the word table's path.
    QString addLesson(double course, const QString &title, const QStringList &words,
                      const QVariantMap &more = {}) const
    {
        data::Table courses;
        open(courses, data::tables::courses().fileName);
        EXPECT_TRUE(courses.locate({QStringLiteral("Course_Number")}, {course}));
        data::Table t;
        open(t, data::tables::lessons().fileName);
        t.append();
        t.setFloat(QStringLiteral("Course_Number"), course);
        t.setString(QStringLiteral("Lesson_Title"), title);
        t.setString(QStringLiteral("Lesson_Fname"), data::naming::lessonFnameFor(title));
        t.setString(QStringLiteral("TextToSpeech"), QStringLiteral("T"));
        t.setString(QStringLiteral("AgentCharacter"), QStringLiteral("Merlin"));
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            t.setValue(it.key(), it.value());
        t.post();
        const QString file = data::naming::wordTableFile(root_, courses.asString(QStringLiteral("Course_Path")),
                                                         t.asString(QStringLiteral("Lesson_Fname")));
        QDir().mkpath(QFileInfo(file).path());
        data::Table w;
        w.setTableName(file);
        w.createTable(data::tables::words());
        w.open();
        for (const QString &word : words) {
            w.append();
            w.setString(QStringLiteral("Word"), word);
            w.setString(QStringLiteral("Show_Alphabet"), QStringLiteral("T"));
            w.post();
        }
        return file;
    }

    // The records of a table as field -> text maps, in the table's order.
    QList<QMap<QString, QString>> records(const QString &table, const QStringList &fields) const
    {
        data::Table t;
        open(t, table);
        QList<QMap<QString, QString>> out;
        for (const QStringList &row : t.readAll(fields)) {
            QMap<QString, QString> r;
            for (int i = 0; i < fields.size(); ++i)
                r.insert(fields[i], row[i]);
            out << r;
        }
        return out;
    }

    void open(data::Table &t, const QString &table) const
    {
        t.setTableName(file(table));
        t.open();
    }

private:
    QString root_;
    QString server_;
};

} // namespace vordana::test
