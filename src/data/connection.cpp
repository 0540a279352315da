/*
 * Wraps one table store, either an SQLite file or a PostgreSQL server reached through libpq,
 * behind Connection and its Statement and ColumnValue helpers. On a file, statements run at once
 * and prepared statements are cached by their text. On the server, statements inside a transaction
 * are queued in waiting_ and sent together in one pipelined round trip by the next statement that
 * needs an answer, or at commit. Version counters compared with seen_ tell whether other
 * connections wrote since this one last looked. A read opens a transaction or savepoint with
 * beginRead() and must be closed by endRead() or abandonRead().
 */
#include "connection.h"

#include "pgapi.h"
#include "serverstore.h"
#include "base/error.h"

#include <sqlite3.h>

#include <QElapsedTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace vordana::data {
namespace {

// Each connection would otherwise set aside room for twenty pages at its
// first read; the program keeps a dozen small tables open, so pages are
// taken one at a time as they are needed. This must come before SQLite's
// first use; where something else used it first, the default stays.
void configureOnce()
{
    // call_once makes the setting run a single time per process, whichever connection opens first.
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
    // NOMUTEX leaves each connection without SQLite's locking, so a Connection must be used from
    // one thread at a time.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    if (create)
        flags |= SQLITE_OPEN_CREATE;
    sqlite3 *db = nullptr;
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // sqlite3_open_v2 may fill db even on failure, so it is closed either way; a null db means
        // no handle could be allocated.
        QString why = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
        sqlite3_close(db);
        throw Error(QStringLiteral("Cannot open the table file %1: %2.").arg(path, why));
    }
    db_ = db;
    // Extended result codes let fail() tell a unique-key violation from a not-null or check
    // violation.
    sqlite3_extended_result_codes(db_, 1);
    // A locked file is retried for up to ten seconds before the statement fails as busy.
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
    // Example: "SELECT ? WHERE a = '?' AND b = ?" becomes "SELECT $1 WHERE a = '?' AND b = $2". A
    // doubled quote closes and reopens the quote, so its contents are still skipped.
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
    // Example: host /run/postgresql and database db1 give "/run/postgresql/db1"; when neither is
    // known, the connection string itself is used.
    return db.isEmpty() ? host : host + QLatin1Char('/') + db;
}

} // namespace

void Connection::openServer(const QString &conninfo, const QString &name)
{
    close();
    const PgApi &pq = requireLibpq();
    server::refusePasswordIn(conninfo);
    PGconn *conn = pq.connectdb(conninfo.toUtf8().constData());
    // The server's name is taken before the status check, so the failure message can name its host
    // and database.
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

Connection::Pending Connection::pending(const QString &sql, const QByteArrayList &values, const QList<bool> &nulls)
{
    return {numberedMarks(sql), values, nulls};
}

namespace {

bool succeeded(const PgApi &pq, const PGresult *result)
{
    // A null result, as when the connection broke, counts as a failure.
    const ExecStatusType status = result ? pq.resultStatus(result) : PGRES_FATAL_ERROR;
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

// The place of the first statement that failed, or -1.
int firstFailed(const PgApi &pq, const std::vector<PGresult *> &results)
{
    for (size_t i = 0; i < results.size(); ++i)
        if (!succeeded(pq, results[i]))
            return int(i);
    return -1;
}

} // namespace

pg_result *Connection::run(const QString &sql, const QByteArrayList &values, const QList<bool> &nulls)
{
    waiting_.append(pending(sql, values, nulls));
    std::vector<PGresult *> results = sendWaiting();
    const int failed = firstFailed(requireLibpq(), results);
    // The first failure, or else the last statement's rows.
    PGresult *kept = std::exchange(results[failed >= 0 ? size_t(failed) : results.size() - 1], nullptr);
    clearResults(results);
    if (failed >= 0)
        failServer(QStringLiteral("Reading or writing"), kept);
    return kept;
}

// Sends the waiting statements. A server that restarted while this
// connection had no transaction open is connected to again and the
// statements sent once more, as nothing of them was done; not when they end
// a transaction, which may have been stored before the connection broke.
std::vector<PGresult *> Connection::sendWaiting()
{
    const PgApi &pq = requireLibpq();
    const QList<Pending> statements = std::exchange(waiting_, {});
    const PGTransactionStatusType status = pq.transactionStatus(pg_);
    // Resending is allowed only when the server had no transaction open for this connection (or
    // its status is unknown and no read is open), and when no statement is a COMMIT.
    const bool repeatable =
        (status == PQTRANS_IDLE || (status == PQTRANS_UNKNOWN && reads_ == 0)) &&
        std::none_of(statements.cbegin(), statements.cend(), [](const Pending &p) { return p.sql == "COMMIT"; });
    std::vector<PGresult *> results = sendTogether(statements);
    if (repeatable && firstFailed(pq, results) >= 0 && connectionLost()) {
        clearResults(results);
        reconnect();
        // When the reset also fails, the statements are not sent again, and failServer() throws
        // with libpq's connection error.
        if (!connectionLost())
            results = sendTogether(statements);
        else
            failServer(QStringLiteral("Connecting again"), nullptr);
    }
    // A statement marked to keep a number stores the single value of its one-row result; zero or
    // several rows store -1. Example: SELECT txid_current() returning 812 sets writeNumber_ to
    // 812.
    for (qsizetype i = 0; i < statements.size(); ++i) {
        if (statements[i].keep == Pending::Keep::Nothing || !succeeded(pq, results[i]))
            continue;
        const qint64 value =
            pq.ntuples(results[i]) == 1 ? QByteArray(pq.getvalue(results[i], 0, 0)).toLongLong() : -1;
        (statements[i].keep == Pending::Keep::WriteNumber ? writeNumber_ : seen_) = value;
    }
    return results;
}

void Connection::reconnect()
{
    const PgApi &pq = requireLibpq();
    // PQreset reconnects with the same parameters. On failure pg_ stays broken, and callers see
    // this through connectionLost().
    pq.reset(pg_);
    if (pq.status(pg_) != CONNECTION_OK)
        return;
    pq.setNoticeProcessor(pg_, ignoreNotice, nullptr);
    // Counts noted without waiting for the disk may be gone after a crash:
    // the next look reads the table again.
    seen_ = -1;
    server::noteReconnected(server_);
}

// After the connection broke during a commit: connects again and asks the
// server whether the write was stored. The server may still be working on
// the commit it received (it finishes or takes back a transaction whose
// connection is gone), so an answer of "in progress" is asked again for a
// while. Throws when it cannot tell.
bool Connection::storedAfterAll()
{
    // The number is taken and zeroed at once, so a second call without a new beginWrite() throws
    // as unsure.
    const qint64 number = std::exchange(writeNumber_, 0);
    if (number > 0)
        reconnect();
    if (number <= 0 || connectionLost())
        throw Error(server::unsureText(server_));
    QElapsedTimer asking;
    asking.start();
    for (;;) {
        const QString status = scalar(QStringLiteral("SELECT txid_status(?)"), {number}).toString();
        if (status != QLatin1String("in progress"))
            return status == QLatin1String("committed");
        // With 50 ms pauses, the status is asked at most about two hundred times before the ten
        // seconds run out.
        if (asking.elapsed() > 10000)
            throw Error(server::unsureText(server_));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

// One result for each statement, null where none came. Several statements
// go in one round trip, one after the other as if sent one by one; after a
// failed one the server skips the rest.
std::vector<PGresult *> Connection::sendTogether(const QList<Pending> &statements)
{
    const PgApi &pq = requireLibpq();
    std::vector<std::vector<const char *>> params(statements.size());
    for (qsizetype s = 0; s < statements.size(); ++s) {
        const Pending &p = statements[s];
        // The pointers refer into the Pending values, which outlive the round trip; a null pointer
        // is how libpq receives SQL NULL.
        for (qsizetype i = 0; i < p.values.size(); ++i)
            params[s].push_back(p.nulls[i] ? nullptr : p.values[i].constData());
    }
    // A single statement skips pipeline mode.
    if (statements.size() == 1)
        return {pq.execParams(pg_, statements[0].sql.constData(), int(params[0].size()), nullptr, params[0].data(),
                              nullptr, nullptr, 0)};
    std::vector<PGresult *> results(statements.size(), nullptr);
    if (!pq.enterPipelineMode(pg_))
        return results;
    qsizetype sent = 0;
    // Sending stops at the first statement libpq will not queue; results are read only for those
    // that were sent.
    while (sent < statements.size() &&
           pq.sendQueryParams(pg_, statements[sent].sql.constData(), int(params[sent].size()), nullptr,
                              params[sent].data(), nullptr, nullptr, 0))
        ++sent;
    pq.pipelineSync(pg_);
    // A null where a result was expected stops the reading; the remaining slots stay null and
    // count as failed.
    for (qsizetype i = 0; i < sent; ++i) {
        results[i] = pq.getResult(pg_);
        if (!results[i])
            break;
        while (PGresult *more = pq.getResult(pg_)) // up to the null that ends this statement's results
            pq.clear(more);
    }
    // Everything up to the sync point's result is drained, since libpq leaves pipeline mode only
    // with no results pending.
    while (PGresult *result = pq.getResult(pg_)) {
        const bool sync = pq.resultStatus(result) == PGRES_PIPELINE_SYNC;
        pq.clear(result);
        if (sync)
            break;
    }
    pq.exitPipelineMode(pg_);
    return results;
}

void Connection::clearResults(const std::vector<pg_result *> &results) const
{
    for (PGresult *result : results)
        if (result)
            requireLibpq().clear(result);
}

bool Connection::connectionLost() const
{
    // Only a broken server connection counts; a file connection or a closed one is never lost.
    return pg_ && requireLibpq().status(pg_) == CONNECTION_BAD;
}

void Connection::failServer(const QString &what, pg_result *result) const
{
    const PgApi &pq = requireLibpq();
    // The SQLSTATE chooses the message. Class 23 is an integrity rule, and unique (23505) and
    // not-null (23502) violations get their own texts.
    const QString state = result ? QString::fromLatin1(pq.resultErrorField(result, PG_DIAG_SQLSTATE)) : QString();
    const QString why = QString::fromUtf8(result ? pq.resultErrorField(result, PG_DIAG_MESSAGE_PRIMARY)
                                                 : pq.errorMessage(pg_))
                            .trimmed();
    if (result)
        pq.clear(result);
    // A broken connection takes precedence over any SQLSTATE the result carried.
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
    // Cached statements are finalized first; otherwise sqlite3_close_v2 keeps the database open
    // until they are.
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
    // Queued statements are dropped unsent, and the read depth and seen version start again.
    waiting_.clear();
    reads_ = 0;
    seen_ = -1;
}

void Connection::fail(const QString &what) const
{
    // failServer() always throws, so a server connection never reaches the SQLite lines below.
    if (pg_)
        failServer(what, nullptr);
    QString why = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QStringLiteral("not open");
    const int extended = db_ ? sqlite3_extended_errcode(db_) : 0;
    // The low byte of an extended code is its primary code; for example, SQLITE_CONSTRAINT_UNIQUE
    // gives SQLITE_CONSTRAINT.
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
        // run() throws on failure; on success the unused result is cleared at once.
        requireLibpq().clear(run(sql, {}, {}));
        return;
    }
    char *err = nullptr;
    if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        // The error text is freed unread, because fail() takes the message from sqlite3_errmsg.
        sqlite3_free(err);
        fail(QStringLiteral("Writing"));
    }
}

QVariant Connection::scalar(const QString &sql, const QVariantList &binds)
{
    Statement st(*this, sql);
    st.bindAll(binds);
    // No row gives an invalid QVariant, as does a NULL first column.
    return st.step() ? st.column(0) : QVariant();
}

void Connection::beginWrite()
{
    if (!pg_) {
        // IMMEDIATE takes the write lock at once, so a clash with another writer shows here, after
        // up to the busy timeout, rather than at the first write.
        exec(QStringLiteral("BEGIN IMMEDIATE"));
        return;
    }
    // On the server, BEGIN and the transaction-id query are only queued and go out with the first
    // statement that must run. The id lets storedAfterAll() ask about this commit later.
    writeNumber_ = 0;
    waiting_.append(pending(QStringLiteral("BEGIN")));
    Pending number = pending(QStringLiteral("SELECT txid_current()"));
    number.keep = Pending::Keep::WriteNumber;
    waiting_.append(number);
}

void Connection::execLater(const QString &sql)
{
    // A queued statement's errors appear only when the queue is sent.
    if (pg_)
        waiting_.append(pending(sql));
    else
        exec(sql);
}

void Connection::execQuietly(const QString &sql)
{
    if (db_) {
        sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    } else if (pg_) {
        // The server runs one statement per call.
        for (const QString &one : sql.split(QStringLiteral("; ")))
            waiting_.append(pending(one));
        // Anything queued earlier goes out in the same round trip, and the results are cleared
        // unread.
        clearResults(sendTogether(std::exchange(waiting_, {})));
    }
}

// The version is counted in a transaction of its own after the commit, so
// that whoever sees the new count finds the commit stored. The count need
// not wait for the disk: after a crash every connection is made again and
// reads its tables anew.
void Connection::commit()
{
    if (!pg_) {
        exec(QStringLiteral("COMMIT"));
        return;
    }
    const PgApi &pq = requireLibpq();
    waiting_.append(pending(QStringLiteral("COMMIT")));
    // stored is the place of the real COMMIT in the queue: failures up to it concern the data, and
    // later ones concern only the version note.
    const int stored = int(waiting_.size()) - 1;
    waiting_.append(pending(QStringLiteral("BEGIN")));
    waiting_.append(pending(QStringLiteral("SET LOCAL synchronous_commit TO OFF")));
    waiting_.append(pending(server::noteCommitOfTable(), {path_.toUtf8()}, {false}));
    const int note = int(waiting_.size()) - 1;
    waiting_.append(pending(QStringLiteral("COMMIT")));
    std::vector<PGresult *> results = sendWaiting();
    const int failed = firstFailed(pq, results);
    if (failed >= 0 && failed <= stored) {
        PGresult *error = std::exchange(results[failed], nullptr);
        clearResults(results);
        // The commit may have been stored before the connection broke.
        if (!connectionLost())
            failServer(QStringLiteral("Reading or writing"), error);
        pq.clear(error);
        // When the connection broke, the server is asked by transaction id whether the commit was
        // stored; if it was not, the write is reported lost.
        if (!storedAfterAll())
            throw Error(server::lostText(server_));
        return;
    }
    writeNumber_ = 0;
    // A count that failed only delays others' reading again; the records
    // are stored.
    if (failed < 0 && pq.ntuples(results[note]) == 1) {
        // This connection's own commit is taken as seen when nobody else
        // committed in between.
        const qint64 now = QByteArray(pq.getvalue(results[note], 0, 0)).toLongLong();
        // Example: with seen_ at 41, a count of 42 means only this commit happened, so seen_
        // becomes 42. A count of 44 leaves seen_ at 41, and othersWrote() then reports writes by
        // others.
        if (now == seen_ + 1)
            seen_ = now;
    }
    clearResults(results);
    // A failed version note leaves its transaction in error; it is rolled back so the next
    // statement is not refused.
    if (failed >= 0 && pq.transactionStatus(pg_) == PQTRANS_INERROR)
        execQuietly(QStringLiteral("ROLLBACK"));
}

bool Connection::inTransaction() const
{
    if (db_)
        return !sqlite3_get_autocommit(db_);
    if (!pg_)
        return false;
    // Anything still queued counts as a transaction, since the server's status lags behind the
    // queue.
    if (!waiting_.isEmpty())
        return true;
    const PGTransactionStatusType status = requireLibpq().transactionStatus(pg_);
    return status == PQTRANS_INTRANS || status == PQTRANS_INERROR || status == PQTRANS_ACTIVE;
}

// A file reads one state inside a savepoint; a server's table outside a
// transaction needs one of its own that sees one snapshot.
void Connection::beginRead()
{
    // reads_ counts nested reads only when this read opened the server transaction. Otherwise a
    // savepoint nests inside the caller's transaction and reads_ stays 0.
    if (pg_ && reads_ == 0 && !inTransaction()) {
        execLater(QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"));
        reads_ = 1;
        return;
    }
    if (reads_ > 0)
        ++reads_;
    execLater(QStringLiteral("SAVEPOINT reading"));
}

void Connection::endRead()
{
    // The outermost read ends its read-only transaction; inner reads release their savepoint.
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
    // On the server, the savepoint is rolled back to before it is released; on a file, the release
    // alone closes it.
    execQuietly(pg_ ? QStringLiteral("ROLLBACK TO reading; RELEASE reading") : QStringLiteral("RELEASE reading"));
}

qint64 Connection::version()
{
    // data_version changes when another connection commits to the file, not on this connection's
    // own commits.
    if (db_)
        return scalar(QStringLiteral("PRAGMA data_version")).toLongLong();
    return scalar(server::versionOfTable(), {path_}).toLongLong();
}

void Connection::markSeen()
{
    if (!pg_) {
        seen_ = version();
        return;
    }
    // On the server, the version query is queued and reaches seen_ when the queue is sent, through
    // the SeenVersion handling in sendWaiting().
    Pending version = pending(server::versionOfTable(), {path_.toUtf8()}, {false});
    version.keep = Pending::Keep::SeenVersion;
    waiting_.append(version);
}

bool Connection::othersWrote()
{
    // A seen_ reset to -1 makes any other version count as a write by others.
    return version() != seen_;
}

qint64 Connection::handedOut()
{
    // A file keeps its handed-out number in the user_version header field.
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
    // A cached statement is removed from the cache while in use, so two Statements with the same
    // text never share one.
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
    // A statement prepared before a reopen belongs to another database handle, so it is finalized
    // instead of cached.
    if (sqlite3_db_handle(stmt) != db_) {
        sqlite3_finalize(stmt);
        return;
    }
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    prepared_.insert(sql, stmt);
}

// On the server no statement is prepared: stmt_ stays null, and the values are collected for one
// execParams call.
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
        // Missing places before index are filled as NULL, so binds may come in any order; indexes
        // start at 1.
        while (values_.size() < index) {
            values_.append(QByteArray());
            nulls_.append(true);
        }
        // NaN is no value, as in a table file, where SQLite stores it as
        // NULL.
        const bool null = !value.isValid() || value.isNull() ||
                          (value.typeId() == QMetaType::Double && std::isnan(value.toDouble()));
        // Doubles are sent with 17 significant digits, which reproduce any double exactly from its
        // text.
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
            // SQLITE_TRANSIENT makes SQLite copy the text, because utf8 is destroyed at the end of
            // this block.
            rc = sqlite3_bind_text(stmt_, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        }
        }
    }
    if (rc != SQLITE_OK)
        db_.fail(QStringLiteral("Binding a value"));
}

void Statement::runLater()
{
    // A statement on a file, or on the server outside a transaction, runs at once. Inside a server
    // transaction it is queued with its values, and its errors appear when the queue is sent.
    if (stmt_ || !db_.inTransaction()) {
        run();
        return;
    }
    db_.waiting_.append(Connection::pending(sql_, values_, nulls_));
}

void Statement::bindAll(const QVariantList &values)
{
    for (int i = 0; i < values.size(); ++i)
        bind(i + 1, values[i]);
}

bool Statement::step()
{
    if (!stmt_) {
        // The first step runs the statement and fetches all rows; later steps only advance row_,
        // which starts at -1.
        if (!result_)
            result_ = db_.run(sql_, values_, nulls_);
        return ++row_ < requireLibpq().ntuples(result_);
    }
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // The statement is reset so it can go back to the cache after fail() throws.
    sqlite3_reset(stmt_);
    db_.fail(QStringLiteral("Reading or writing"));
}

void Statement::reset()
{
    // On the server, reset drops the result and the collected values, so the next step runs the
    // statement again with new binds.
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

// Server column types are mapped onto SQLite's type codes so callers treat both stores alike; any
// type that is not numeric reads as text.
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
    // The server sends values as text, so numbers are parsed; a NULL reads as an empty text and
    // gives 0.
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
    // Example: a"b becomes "a""b": each double quote is doubled, and the whole name is wrapped in
    // double quotes.
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace vordana::data
