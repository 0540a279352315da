/*
 * Turns an item model's header texts and display texts into CSV bytes, and writes those bytes to a
 * file in one step.
 */
#include "csvexport.h"

#include "base/error.h"

#include <QAbstractItemModel>
#include <QSaveFile>

namespace vordana::results {
namespace {

QString cell(QString text)
{
    // A text such as -5 becomes '-5; as it holds no comma, quote, line break or outer blank, it
    // then stays unquoted.
    static const QString formulaStarts = QStringLiteral("=+-@");
    if (!text.isEmpty() && formulaStarts.contains(text.front()))
        text.prepend(QLatin1Char('\''));
    const bool quoted = text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) ||
                        text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')) ||
                        text != text.trimmed();
    if (!quoted)
        return text;
    // Quotes inside are doubled, so the text a"b becomes "a""b".
    text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

QByteArray csvOf(const QAbstractItemModel &model)
{
    QString out;
    auto line = [&](auto textAt) {
        QStringList cells;
        for (int c = 0; c < model.columnCount(); ++c)
            cells << cell(textAt(c));
        out += cells.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    };
    // The header row follows the same cell rules; a model with no rows gives this line alone.
    line([&](int c) { return model.headerData(c, Qt::Horizontal).toString(); });
    for (int r = 0; r < model.rowCount(); ++r)
        line([&](int c) { return model.data(model.index(r, c)).toString(); });
    return QByteArray("\xEF\xBB\xBF") + out.toUtf8();
}

void saveCsv(const QAbstractItemModel &model, const QString &file)
{
    QSaveFile out(file);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves an existing file as it was.
    if (!out.open(QIODevice::WriteOnly) || out.write(csvOf(model)) < 0 || !out.commit())
        throw Error(QStringLiteral("The list cannot be saved as %1. Choose a folder you may write to, then save "
                                   "again.")
                        .arg(file));
}

} // namespace vordana::results
