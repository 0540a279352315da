#include "connection.h"

#include "pgapi.h"
#include "serverstore.h"
#include "base/error.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <mutex>
#include <vector>

namespace vordana::data {
namespace {

// Each connection would otherwise set aside room for twenty pages at its
// first read; the program keeps a dozen small tables open, so pages are
// taken one at a time as they are needed. This must come before SQLite's
// first use; where something else used it first, the default stays.
void configureOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0); });
}

} // namespace

Connection::~Connection()
{
    close();
}

void Connection::open(const QString &path, bool create)
{
    close();
    configureOnce();
    path_ = path;
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    if (create)
        flags |= SQLITE_OPEN_CREATE;
    sqlite3 *db = nullptr;
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        QString why = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
        sqlite3_close(db);
        throw Error(QStringLiteral("Cannot open the table file %1: %2.").arg(path, why));
    }
    db_ = db;
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 10000);
}

namespace {

// The statement with libpq's $1, $2... for the '?' marks outside quotes.
QByteArray numberedMarks(const QString &sql)
{
    QString out;
    out.reserve(sql.size() + 8);
    QChar quote;
    int n = 0;
    for (const QChar c : sql) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char('?')) {
            out += QLatin1Char('$') + QString::number(++n);
            continue;
        }
        out += c;
    }
    return out.toUtf8();
}

void ignoreNotice(void *, const char *) {}

// The server as messages name it: its host (or socket folder) and database.
QString serverName(const PgApi &pq, const PGconn *conn, const QString &conninfo)
{
    const QString host = QString::fromUtf8(pq.host(conn));
    const QString db = QString::fromUtf8(pq.db(conn));
    if (host.isEmpty() && db.isEmpty())
        return conninfo;
    return db.isEmpty() ? host : host + QLatin1Char('/') + db;
}

} // namespace

void Connection::openServer(const QString &conninfo, const QString &name)
{
    close();
    const PgApi &pq = requireLibpq();
    server::refusePasswordIn(conninfo);
    PGconn *conn = pq.connectdb(conninfo.toUtf8().constData());
    server_ = conn ? serverName(pq, conn, conninfo) : conninfo;
    if (!conn || pq.status(conn) != CONNECTION_OK) {
        const bool needsPassword = conn && pq.connectionNeedsPassword(conn);
        const QString why = conn ? QString::fromUtf8(pq.errorMessage(conn)).trimmed() : QStringLiteral("out of memory");
        if (conn)
            pq.finish(conn);
        throw Error(server::unreachableText(server_, why, needsPassword));
    }
    pq.setNoticeProcessor(conn, ignoreNotice, nullptr);
    pg_ = conn;
    path_ = name;
}

pg_result *Connection::run(const QString &sql, const QByteArrayList &values, const QList<bool> &nulls)
{
    const PgApi &pq = requireLibpq();
    const QByteArray text = numberedMarks(sql);
    std::vector<const char *> params(values.size());
    for (qsizetype i = 0; i < values.size(); ++i)
        params[i] = nulls[i] ? nullptr : values[i].constData();
    const bool idle = !inTransaction() && reads_ == 0;
    for (int attempt = 0;; ++attempt) {
        PGresult *result = pq.execParams(pg_, text.constData(), int(params.size()), nullptr, params.data(),
                                         nullptr, nullptr, 0);
        const ExecStatusType status = result ? pq.resultStatus(result) : PGRES_FATAL_ERROR;
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
            return result;
        // A server that restarted between two transactions: connect again
        // and run the statement once more, as nothing of it was done.
        if (attempt == 0 && idle && connectionLost()) {
            if (result)
                pq.clear(result);
            pq.reset(pg_);
            if (pq.status(pg_) == CONNECTION_OK) {
                pq.setNoticeProcessor(pg_, ignoreNotice, nullptr);
                server::noteReconnected(server_);
                continue;
            }
            failServer(QStringLiteral("Connecting again"), nullptr);
        }
        failServer(QStringLiteral("Reading or writing"), result);
    }
}

bool Connection::connectionLost() const
{
    return pg_ && requireLibpq().status(pg_) == CONNECTION_BAD;
}

void Connection::failServer(const QString &what, pg_result *result) const
{
    const PgApi &pq = requireLibpq();
    const QString state = result ? QString::fromLatin1(pq.resultErrorField(result, PG_DIAG_SQLSTATE)) : QString();
    const QString why = QString::fromUtf8(result ? pq.resultErrorField(result, PG_DIAG_MESSAGE_PRIMARY)
                                                 : pq.errorMessage(pg_))
                            .trimmed();
    if (result)
        pq.clear(result);
    if (connectionLost())
        throw Error(server::lostText(server_));
    if (state == QLatin1String("23505"))
        throw Error(QStringLiteral("Key violation in %1: a record with the same key already exists.").arg(path_));
    if (state == QLatin1String("23502"))
        throw Error(QStringLiteral("The record cannot be stored in %1: a field that must have a value is empty "
                                   "(%2). Fill it in and try again.")
                        .arg(path_, why));
    if (state.startsWith(QLatin1String("23")))
        throw Error(QStringLiteral("The record cannot be stored in %1: %2.").arg(path_, why));
    throw Error(QStringLiteral("%1 failed on the table %2 of the server %3: %4.").arg(what, path_, server_, why));
}

void Connection::close()
{
    for (sqlite3_stmt *stmt : std::as_const(prepared_))
        sqlite3_finalize(stmt);
    prepared_.clear();
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    if (pg_) {
        requireLibpq().finish(pg_);
        pg_ = nullptr;
    }
    reads_ = 0;
    seen_ = -1;
}

void Connection::fail(const QString &what) const
{
    if (pg_)
        failServer(what, nullptr);
    QString why = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QStringLiteral("not open");
    const int extended = db_ ? sqlite3_extended_errcode(db_) : 0;
    const int code = extended & 0xff;
    if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT)
        throw Error(QStringLiteral("The file %1 is not a table file of this program, or it is damaged (%2). "
                                   "Put back a good copy of it, from a backup or from where it came.")
                        .arg(path_, why));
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

void Connection::exec(const QString &sql)
{
    if (pg_) {
        requireLibpq().clear(run(sql, {}, {}));
        return;
    }
    char *err = nullptr;
    if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        sqlite3_free(err);
        fail(QStringLiteral("Writing"));
    }
}

QVariant Connection::scalar(const QString &sql, const QVariantList &binds)
{
    Statement st(*this, sql);
    st.bindAll(binds);
    return st.step() ? st.column(0) : QVariant();
}

void Connection::execQuietly(const QString &sql)
{
    if (db_) {
        sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    } else if (pg_) {
        // The server runs one statement per call.
        const PgApi &pq = requireLibpq();
        for (const QString &one : sql.split(QStringLiteral("; ")))
            pq.clear(pq.execParams(pg_, one.toUtf8().constData(), 0, nullptr, nullptr, nullptr, nullptr, 0));
    }
}

bool Connection::inTransaction() const
{
    if (db_)
        return !sqlite3_get_autocommit(db_);
    if (!pg_)
        return false;
    const PGTransactionStatusType status = requireLibpq().transactionStatus(pg_);
    return status == PQTRANS_INTRANS || status == PQTRANS_INERROR || status == PQTRANS_ACTIVE;
}

// A file reads one state inside a savepoint; a server's table outside a
// transaction needs one of its own that sees one snapshot.
void Connection::beginRead()
{
    if (pg_ && reads_ == 0 && !inTransaction()) {
        exec(QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"));
        reads_ = 1;
        return;
    }
    if (reads_ > 0)
        ++reads_;
    exec(QStringLiteral("SAVEPOINT reading"));
}

void Connection::endRead()
{
    if (reads_ == 1) {
        reads_ = 0;
        exec(QStringLiteral("COMMIT"));
        return;
    }
    if (reads_ > 0)
        --reads_;
    exec(QStringLiteral("RELEASE reading"));
}

void Connection::abandonRead()
{
    if (reads_ == 1) {
        reads_ = 0;
        execQuietly(QStringLiteral("ROLLBACK"));
        return;
    }
    if (reads_ > 0)
        --reads_;
    execQuietly(pg_ ? QStringLiteral("ROLLBACK TO reading; RELEASE reading") : QStringLiteral("RELEASE reading"));
}

qint64 Connection::version()
{
    if (db_)
        return scalar(QStringLiteral("PRAGMA data_version")).toLongLong();
    return scalar(server::versionOfTable(), {path_}).toLongLong();
}

void Connection::markSeen()
{
    seen_ = version();
}

bool Connection::othersWrote()
{
    return version() != seen_;
}

// A file's data version counts only other connections' commits; a server
// table's version counts every commit, so this connection's own is taken
// as seen when nobody else committed in between.
void Connection::committed()
{
    if (!pg_)
        return;
    const qint64 now = scalar(server::noteCommitOfTable(), {path_}).toLongLong();
    if (now == seen_ + 1)
        seen_ = now;
}

qint64 Connection::handedOut()
{
    if (db_)
        return scalar(QStringLiteral("PRAGMA user_version")).toLongLong();
    return scalar(server::handedOutOfTable(), {path_}).toLongLong();
}

void Connection::setHandedOut(qint64 number)
{
    if (db_)
        exec(QStringLiteral("PRAGMA user_version = %1").arg(number));
    else
        scalar(server::setHandedOutOfTable(), {number, path_});
}

sqlite3_stmt *Connection::take(const QString &sql)
{
    const auto kept = prepared_.find(sql);
    if (kept != prepared_.end()) {
        sqlite3_stmt *stmt = kept.value();
        prepared_.erase(kept);
        return stmt;
    }
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v3(db_, sql.toUtf8().constData(), -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
        fail(QStringLiteral("Reading"));
    return stmt;
}

void Connection::giveBack(const QString &sql, sqlite3_stmt *stmt)
{
    if (sqlite3_db_handle(stmt) != db_) {
        sqlite3_finalize(stmt);
        return;
    }
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    prepared_.insert(sql, stmt);
}

Statement::Statement(Connection &db, const QString &sql)
    : db_(db), sql_(sql), stmt_(db.pg_ ? nullptr : db.take(sql))
{
}

Statement::~Statement()
{
    if (stmt_)
        db_.giveBack(sql_, stmt_);
    else if (result_)
        requireLibpq().clear(result_);
}

void Statement::bind(int index, const QVariant &value)
{
    if (!stmt_) {
        while (values_.size() < index) {
            values_.append(QByteArray());
            nulls_.append(true);
        }
        // NaN is no value, as in a table file, where SQLite stores it as
        // NULL.
        const bool null = !value.isValid() || value.isNull() ||
                          (value.typeId() == QMetaType::Double && std::isnan(value.toDouble()));
        nulls_[index - 1] = null;
        if (null)
            values_[index - 1].clear();
        else if (value.typeId() == QMetaType::Double)
            values_[index - 1] = QByteArray::number(value.toDouble(), 'g', 17);
        else
            values_[index - 1] = value.toString().toUtf8();
        return;
    }
    int rc;
    if (!value.isValid() || value.isNull()) {
        rc = sqlite3_bind_null(stmt_, index);
    } else {
        switch (value.typeId()) {
        case QMetaType::Double:
            rc = sqlite3_bind_double(stmt_, index, value.toDouble());
            break;
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            rc = sqlite3_bind_int64(stmt_, index, value.toLongLong());
            break;
        default: {
            QByteArray utf8 = value.toString().toUtf8();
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
    if (!stmt_) {
        if (!result_)
            result_ = db_.run(sql_, values_, nulls_);
        return ++row_ < requireLibpq().ntuples(result_);
    }
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    sqlite3_reset(stmt_);
    db_.fail(QStringLiteral("Reading or writing"));
}

void Statement::reset()
{
    if (!stmt_) {
        if (result_)
            requireLibpq().clear(result_);
        result_ = nullptr;
        row_ = -1;
        values_.clear();
        nulls_.clear();
        return;
    }
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

QVariant Statement::column(int index) const
{
    return value(index).toVariant();
}

ColumnValue Statement::value(int index) const
{
    if (!stmt_)
        return ColumnValue(result_, row_, index);
    return ColumnValue(sqlite3_column_value(stmt_, index));
}

qint64 Statement::columnInt64(int index) const
{
    if (!stmt_)
        return value(index).toInt64();
    return sqlite3_column_int64(stmt_, index);
}

// PostgreSQL's type numbers of the columns the server store keeps.
namespace pgtype {
constexpr Oid int8 = 20, int2 = 21, int4 = 23, float4 = 700, float8 = 701, numeric = 1700;
}

int ColumnValue::type() const
{
    if (!result_)
        return sqlite3_value_type(value_);
    const PgApi &pq = requireLibpq();
    if (pq.getisnull(result_, row_, column_))
        return SQLITE_NULL;
    switch (pq.ftype(result_, column_)) {
    case pgtype::int8:
    case pgtype::int2:
    case pgtype::int4: return SQLITE_INTEGER;
    case pgtype::float4:
    case pgtype::float8:
    case pgtype::numeric: return SQLITE_FLOAT;
    default: return SQLITE_TEXT;
    }
}

qint64 ColumnValue::toInt64() const
{
    if (!result_)
        return sqlite3_value_int64(value_);
    return QByteArray(requireLibpq().getvalue(result_, row_, column_)).toLongLong();
}

double ColumnValue::toDouble() const
{
    if (!result_)
        return sqlite3_value_double(value_);
    // The server writes the infinities as words, which QByteArray does not
    // read.
    const QByteArray text(requireLibpq().getvalue(result_, row_, column_));
    if (text == "Infinity")
        return std::numeric_limits<double>::infinity();
    if (text == "-Infinity")
        return -std::numeric_limits<double>::infinity();
    return text.toDouble();
}

QString ColumnValue::toText() const
{
    if (result_) {
        const PgApi &pq = requireLibpq();
        return QString::fromUtf8(pq.getvalue(result_, row_, column_), pq.getlength(result_, row_, column_));
    }
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(value_)), sqlite3_value_bytes(value_));
}

QVariant ColumnValue::toVariant() const
{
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
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace vordana::data
