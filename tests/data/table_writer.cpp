// Posts numbered records into a results table until it is killed, printing
// the number of each record once its post has returned.
#include "data/table.h"
#include "data/tablefile.h"
#include "data/tables.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

using namespace vordana::data;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    const QString path = QString::fromLocal8Bit(argv[1]);
    if (!QFileInfo::exists(path))
        createTableFile(path, tables::results());
    Table t;
    t.setTableName(path);
    t.open();
    for (int n = t.recordCount() + 1;; ++n) {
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
        std::printf("posted %d\n", n);
        std::fflush(stdout);
    }
}
