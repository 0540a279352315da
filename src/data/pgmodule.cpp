// The server module: libpq behind the program's PgApi, built as
// libvordana_pgsql.so beside the program and linking libpq alone.
#include "pgapi.h"

namespace {

// Each override passes its arguments unchanged to the libpq function of the same name and returns
// its result, so the program reaches libpq only through the PgApi pointer this module hands out.
class Libpq final : public vordana::data::PgApi {
public:
    // libpq returns a connection object even when connecting fails; callers learn the outcome from
    // status and errorMessage.
    PGconn *connectdb(const char *conninfo) const override { return PQconnectdb(conninfo); }
    void finish(PGconn *conn) const override { PQfinish(conn); }
    void reset(PGconn *conn) const override { PQreset(conn); }
    ConnStatusType status(const PGconn *conn) const override { return PQstatus(conn); }
    PGTransactionStatusType transactionStatus(const PGconn *conn) const override { return PQtransactionStatus(conn); }
    // The texts from errorMessage, host and db belong to the connection and must not be freed by
    // the caller.
    char *errorMessage(const PGconn *conn) const override { return PQerrorMessage(conn); }
    char *host(const PGconn *conn) const override { return PQhost(conn); }
    char *db(const PGconn *conn) const override { return PQdb(conn); }
    int sslInUse(PGconn *conn) const override { return PQsslInUse(conn); }
    int connectionNeedsPassword(const PGconn *conn) const override { return PQconnectionNeedsPassword(conn); }
    PQnoticeProcessor setNoticeProcessor(PGconn *conn, PQnoticeProcessor proc, void *arg) const override
    {
        return PQsetNoticeProcessor(conn, proc, arg);
    }
    // A parsed option array is released with conninfoFree and an error text with freemem, both
    // from this same module.
    PQconninfoOption *conninfoParse(const char *conninfo, char **errmsg) const override
    {
        return PQconninfoParse(conninfo, errmsg);
    }
    void conninfoFree(PQconninfoOption *options) const override { PQconninfoFree(options); }
    void freemem(void *ptr) const override { PQfreemem(ptr); }
    // execParams waits for the whole result; sendQueryParams only sends, and results are then read
    // with getResult until it returns null.
    PGresult *execParams(PGconn *conn, const char *command, int nParams, const Oid *paramTypes,
                         const char *const *paramValues, const int *paramLengths, const int *paramFormats,
                         int resultFormat) const override
    {
        return PQexecParams(conn, command, nParams, paramTypes, paramValues, paramLengths, paramFormats,
                            resultFormat);
    }
    int sendQueryParams(PGconn *conn, const char *command, int nParams, const Oid *paramTypes,
                        const char *const *paramValues, const int *paramLengths, const int *paramFormats,
                        int resultFormat) const override
    {
        return PQsendQueryParams(conn, command, nParams, paramTypes, paramValues, paramLengths, paramFormats,
                                 resultFormat);
    }
    PGresult *getResult(PGconn *conn) const override { return PQgetResult(conn); }
    // In pipeline mode several queries are sent before their results are read, and pipelineSync
    // marks where a sequence ends.
    int enterPipelineMode(PGconn *conn) const override { return PQenterPipelineMode(conn); }
    int exitPipelineMode(PGconn *conn) const override { return PQexitPipelineMode(conn); }
    int pipelineSync(PGconn *conn) const override { return PQpipelineSync(conn); }
    ExecStatusType resultStatus(const PGresult *res) const override { return PQresultStatus(res); }
    char *resultErrorField(const PGresult *res, int fieldcode) const override
    {
        return PQresultErrorField(res, fieldcode);
    }
    int ntuples(const PGresult *res) const override { return PQntuples(res); }
    int nfields(const PGresult *res) const override { return PQnfields(res); }
    // getvalue gives an empty text for a null field, so getisnull is needed to tell null from
    // empty.
    char *getvalue(const PGresult *res, int row, int column) const override { return PQgetvalue(res, row, column); }
    int getlength(const PGresult *res, int row, int column) const override { return PQgetlength(res, row, column); }
    int getisnull(const PGresult *res, int row, int column) const override { return PQgetisnull(res, row, column); }
    Oid ftype(const PGresult *res, int column) const override { return PQftype(res, column); }
    // Every result from execParams or getResult must be passed here to free it.
    void clear(PGresult *res) const override { PQclear(res); }
};

} // namespace

// extern "C" keeps the name unmangled so the loader finds it by pgModuleEntry, and default
// visibility exports it from the shared module.
extern "C" [[gnu::visibility("default")]] const vordana::data::PgApi *vordanaPgsql()
{
    // One Libpq lives for as long as the module stays loaded, so the returned pointer stays valid
    // all that time.
    static const Libpq api;
    return &api;
}
