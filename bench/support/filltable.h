#pragma once
// Fills a new table file with many records in one transaction: far quicker
// than one durable post each, and the records are as posts would leave them
// (entry positions in order; auto-increment numbers given by the caller are
// marked as handed out).
#include "data/connection.h"
#include "data/tablefile.h"

#include <QStringList>
#include <QVariantList>

namespace vordana::bench {

inline void fillTableFile(const QString &path, const data::TableDef &def, const QStringList &fields,
                          const QList<QVariantList> &rows)
{
    using namespace vordana::data;
    createTableFile(path, def);
    Connection db;
    db.open(path, false);
    QStringList columns{quoteIdentifier(positionColumn)};
    QStringList marks{QStringLiteral("?")};
    for (const QString &f : fields) {
        columns << quoteIdentifier(f);
        marks << QStringLiteral("?");
    }
    db.exec(QStringLiteral("BEGIN"));
    {
        Statement insert(db, QStringLiteral("INSERT INTO data(%1) VALUES(%2)")
                                 .arg(columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
        for (qsizetype i = 0; i < rows.size(); ++i) {
            insert.bindAll(QVariantList{i + 1} + rows[i]);
            insert.run();
            insert.reset();
        }
    }
    db.exec(QStringLiteral("PRAGMA user_version = %1").arg(rows.size()));
    db.exec(QStringLiteral("COMMIT"));
}

} // namespace vordana::bench
