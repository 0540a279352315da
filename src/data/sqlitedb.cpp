/*
 * Wraps one SQLite connection for the table code. SqliteDb opens the file, turns SQLite failures
 * into Error messages that name the file, and keeps a pool of prepared statements keyed by their
 * SQL text. A Statement borrows a prepared statement from that pool when it is built and hands it
 * back, reset and unbound, when it is destroyed, so repeated SQL is prepared once per connection.
 * Two Statements with the same SQL alive at once each get their own, because a borrowed statement
 * leaves the pool until it is returned. Values go in through QVariant binding and come out as
 * ColumnValue views of the current row.
 */
#include "sqlitedb.h"

#include "base/error.h"

#include <sqlite3.h>

#include <mutex>

namespace vordana::data {
namespace {

// Each connection would otherwise set aside room for twenty pages at its
// first read; the program keeps a dozen small tables open, so pages are
// taken one at a time as they are needed. This must come before SQLite's
// first use; where something else used it first, the default stays.
void configureOnce()
{
    // call_once makes this a single attempt per process, even when several connections open at
    // once; the return code of sqlite3_config is not looked at, so a refusal simply leaves the
    // default.
    static std::once_flag once;
    std::call_once(once, [] { sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0); });
}

} // namespace

SqliteDb::~SqliteDb()
{
    // Closing finalizes every pooled statement before the handle itself.
    close();
}

void SqliteDb::open(const QString &path, bool create)
{
    // Reopening drops the previous handle and its pooled statements first, since statements
    // prepared on the old handle cannot run on the new one.
    close();
    configureOnce();
    path_ = path;
    // NOMUTEX leaves SQLite's own locking of the connection off, so a connection must be used by
    // one thread at a time. Without create, a missing file is an error rather than a new empty
    // file.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    if (create)
        flags |= SQLITE_OPEN_CREATE;
    sqlite3 *db = nullptr;
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // sqlite3_open_v2 can fail and still return a handle that holds the reason, and that
        // handle must be closed; a null handle means SQLite could not allocate one at all.
        QString why = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
        sqlite3_close(db);
        throw Error(QStringLiteral("Cannot open the table file %1: %2.").arg(path, why));
    }
    db_ = db;
    // Extended codes let fail() tell a unique violation from a NOT NULL one. The busy timeout
    // makes this connection wait up to ten seconds for another connection's lock before it reports
    // SQLITE_BUSY.
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 10000);
}

void SqliteDb::close()
{
    // Only pooled statements are finalized here; a Statement still in scope keeps its own, and
    // giveBack finalizes it later because it no longer matches the handle.
    for (sqlite3_stmt *stmt : std::as_const(prepared_))
        sqlite3_finalize(stmt);
    prepared_.clear();
    if (db_) {
        // sqlite3_close_v2 puts off the real close while any statement on the handle is still
        // unfinalized, instead of failing.
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

void SqliteDb::fail(const QString &what) const
{
    QString why = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QStringLiteral("not open");
    // The low byte of an extended code is its primary code: SQLITE_CONSTRAINT_UNIQUE (2067) masks
    // to SQLITE_CONSTRAINT (19).
    const int extended = db_ ? sqlite3_extended_errcode(db_) : 0;
    const int code = extended & 0xff;
    if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT)
        throw Error(QStringLiteral("The file %1 is not a table file of this program, or it is damaged (%2). "
                                   "Put back a good copy of it, from a backup or from where it came.")
                        .arg(path_, why));
    // Constraint kinds that have a specific remedy are matched on the full extended code. Other
    // constraint failures get the generic constraint message below, and every other failure gets a
    // message naming the operation given in what.
    switch (extended) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        throw Error(QStringLiteral("Key violation in %1: a record with the same key already exists.").arg(path_));
    case SQLITE_CONSTRAINT_NOTNULL:
        throw Error(QStringLiteral("The record cannot be stored in %1: a field that must have a value is empty "
                                   "(%2). Fill it in and try again.")
                        .arg(path_, why));
    case SQLITE_CONSTRAINT_CHECK:
        throw Error(QStringLiteral("The record cannot be stored in %1: a value breaks a rule of the table (%2). "
                                   "Correct it and try again.")
                        .arg(path_, why));
    default:
        break;
    }
    if (code == SQLITE_CONSTRAINT)
        throw Error(QStringLiteral("The record cannot be stored in %1: %2.").arg(path_, why));
    throw Error(QStringLiteral("%1 failed on the table file %2: %3.").arg(what, path_, why));
}

void SqliteDb::exec(const QString &sql)
{
    char *err = nullptr;
    // sqlite3_exec runs each statement in sql in turn and stops at the first failure. Its own
    // message is freed, and fail() reports the connection's error text instead.
    if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        sqlite3_free(err);
        fail(QStringLiteral("Writing"));
    }
}

QVariant SqliteDb::scalar(const QString &sql)
{
    Statement st(*this, sql);
    // Only the first column of the first row is read; no row at all gives an invalid QVariant.
    return st.step() ? st.column(0) : QVariant();
}

sqlite3_stmt *SqliteDb::take(const QString &sql)
{
    // A pooled statement is taken out while it is borrowed, so a second Statement with the same
    // SQL alive at the same time prepares its own. Both land in the multi-hash when they are given
    // back.
    const auto kept = prepared_.find(sql);
    if (kept != prepared_.end()) {
        sqlite3_stmt *stmt = kept.value();
        prepared_.erase(kept);
        return stmt;
    }
    sqlite3_stmt *stmt = nullptr;
    // SQLITE_PREPARE_PERSISTENT tells SQLite the statement is kept for reuse, as it stays in the
    // pool for the connection's life.
    if (sqlite3_prepare_v3(db_, sql.toUtf8().constData(), -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
        fail(QStringLiteral("Reading"));
    return stmt;
}

void SqliteDb::giveBack(const QString &sql, sqlite3_stmt *stmt)
{
    // A statement prepared before the connection was closed or reopened belongs to another handle,
    // so it is finalized instead of pooled.
    if (sqlite3_db_handle(stmt) != db_) {
        sqlite3_finalize(stmt);
        return;
    }
    // The next borrower starts before the first row, with every parameter NULL.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    prepared_.insert(sql, stmt);
}

Statement::Statement(SqliteDb &db, const QString &sql) : db_(db), sql_(sql), stmt_(db.take(sql)) {}

Statement::~Statement()
{
    db_.giveBack(sql_, stmt_);
}

void Statement::bind(int index, const QVariant &value)
{
    int rc;
    // Both an invalid QVariant and a null one of any type are bound as SQL NULL.
    if (!value.isValid() || value.isNull()) {
        rc = sqlite3_bind_null(stmt_, index);
    } else {
        switch (value.typeId()) {
        case QMetaType::Double:
            rc = sqlite3_bind_double(stmt_, index, value.toDouble());
            break;
        case QMetaType::Int:
        // Every integer width is bound as a 64-bit integer. Booleans, dates and all other types
        // fall through to the text case.
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            rc = sqlite3_bind_int64(stmt_, index, value.toLongLong());
            break;
        default: {
            QByteArray utf8 = value.toString().toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, because utf8 is destroyed at the end
            // of this block.
            rc = sqlite3_bind_text(stmt_, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        }
        }
    }
    if (rc != SQLITE_OK)
        db_.fail(QStringLiteral("Binding a value"));
}

void Statement::bindAll(const QVariantList &values)
{
    for (int i = 0; i < values.size(); ++i)
        bind(i + 1, values[i]);
}

bool Statement::step()
{
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // The reset leaves the statement ready for the pool when the Statement is destroyed during the
    // unwinding that fail() starts.
    sqlite3_reset(stmt_);
    db_.fail(QStringLiteral("Reading or writing"));
}

void Statement::reset()
{
    sqlite3_reset(stmt_);
    // Ends the current read early and clears the bindings, while the statement stays borrowed by
    // this Statement.
    sqlite3_clear_bindings(stmt_);
}

QVariant Statement::column(int index) const
{
    return value(index).toVariant();
}

ColumnValue Statement::value(int index) const
{
    // The sqlite3_value is valid only until the statement steps or is reset, so a ColumnValue must
    // not outlive the current row.
    return ColumnValue(sqlite3_column_value(stmt_, index));
}

qint64 Statement::columnInt64(int index) const
{
    return sqlite3_column_int64(stmt_, index);
}

int ColumnValue::type() const
{
    return sqlite3_value_type(value_);
}

qint64 ColumnValue::toInt64() const
{
    return sqlite3_value_int64(value_);
}

double ColumnValue::toDouble() const
{
    return sqlite3_value_double(value_);
}

QString ColumnValue::toText() const
{
    // Text is read together with its byte count, so embedded NUL bytes do not cut it short; a NULL
    // value gives an empty string.
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(value_)), sqlite3_value_bytes(value_));
}

QVariant ColumnValue::toVariant() const
{
    // Blob values fall through to the text case.
    switch (type()) {
    case SQLITE_INTEGER:
        return QVariant(toInt64());
    case SQLITE_FLOAT:
        return QVariant(toDouble());
    case SQLITE_NULL:
        return QVariant();
    default:
        return QVariant(toText());
    }
}

QString quoteIdentifier(const QString &name)
{
    QString quoted = name;
    // Embedded double quotes are doubled inside the quotes: ab"c becomes "ab""c".
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace vordana::data
