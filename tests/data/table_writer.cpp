// Posts numbered records into a results table until it is killed, printing
// the number of each record once its post has returned. With a number after
// the table, the records go in batches of that many and are printed once
// their batch is committed. The table's folder is the installation, and the
// table lives where that installation's saved alias keeps it: in a file or
// on the server.
#include "data/batch.h"
#include "data/paths.h"
#include "data/programvalues.h"
#include "data/table.h"
#include "data/tablelocation.h"
#include "data/tables.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>
#include <optional>

using namespace vordana;
using namespace vordana::data;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int batchSize = argc == 3 ? QByteArray(argv[2]).toInt() : 0;
    const bool batched = batchSize > 0;
    if (argc != 2 && !batched)
        return 2;
    const QString path = QString::fromLocal8Bit(argv[1]);
    programValues().rootDirectory = paths::withTrailingSlash(QFileInfo(path).path());
    Table t;
    t.setTableName(path);
    if (!tableExists(QString(), path))
        t.createTable(tables::results());
    t.open();
    std::optional<Batch> batch;
    for (int n = t.recordCount() + 1;; ++n) {
        if (batched && !batch)
            batch.emplace(t);
        t.append();
        t.setString(QStringLiteral("Word"), QStringLiteral("word%1").arg(n));
        t.setFloat(QStringLiteral("Lesson_Number"), n);
        t.setString(QStringLiteral("Last_Response"), QString(30, QLatin1Char('a' + n % 26)));
        t.post();
        // Every tenth record is changed again, so edits are killed too.
        if (n % 10 == 0) {
            t.edit();
            t.setFloat(QStringLiteral("Repeat_Flag"), n);
            t.post();
        }
        if (!batched) {
            std::printf("posted %d\n", n);
        } else if (n % batchSize == 0) {
            batch->commit();
            batch.reset();
            for (int done = n - batchSize + 1; done <= n; ++done)
                std::printf("posted %d\n", done);
        }
        std::fflush(stdout);
    }
}
