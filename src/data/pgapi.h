#pragma once

#include "base/moduleloader.h"

#include <libpq-fe.h>

namespace vordana::data {

// The libpq calls the server store uses, as the server module gives them.
// The module (built beside the program, linking libpq) is opened when the
// first table on a server is opened, so an installation that keeps its
// tables in files never loads libpq. Each call does what the libpq function
// of that name does.
class PgApi {
public:
    virtual ~PgApi() = default;
    virtual PGconn *connectdb(const char *conninfo) const = 0;
    virtual void finish(PGconn *conn) const = 0;
    virtual void reset(PGconn *conn) const = 0;
    virtual ConnStatusType status(const PGconn *conn) const = 0;
    virtual PGTransactionStatusType transactionStatus(const PGconn *conn) const = 0;
    virtual char *errorMessage(const PGconn *conn) const = 0;
    virtual char *host(const PGconn *conn) const = 0;
    virtual char *db(const PGconn *conn) const = 0;
    virtual int sslInUse(PGconn *conn) const = 0;
    virtual int connectionNeedsPassword(const PGconn *conn) const = 0;
    virtual PQnoticeProcessor setNoticeProcessor(PGconn *conn, PQnoticeProcessor proc, void *arg) const = 0;
    virtual PQconninfoOption *conninfoParse(const char *conninfo, char **errmsg) const = 0;
    virtual void conninfoFree(PQconninfoOption *options) const = 0;
    virtual void freemem(void *ptr) const = 0;
    virtual PGresult *execParams(PGconn *conn, const char *command, int nParams, const Oid *paramTypes,
                                 const char *const *paramValues, const int *paramLengths, const int *paramFormats,
                                 int resultFormat) const = 0;
    virtual int sendQueryParams(PGconn *conn, const char *command, int nParams, const Oid *paramTypes,
                                const char *const *paramValues, const int *paramLengths, const int *paramFormats,
                                int resultFormat) const = 0;
    virtual PGresult *getResult(PGconn *conn) const = 0;
    virtual int enterPipelineMode(PGconn *conn) const = 0;
    virtual int exitPipelineMode(PGconn *conn) const = 0;
    virtual int pipelineSync(PGconn *conn) const = 0;
    virtual ExecStatusType resultStatus(const PGresult *res) const = 0;
    virtual char *resultErrorField(const PGresult *res, int fieldcode) const = 0;
    virtual int ntuples(const PGresult *res) const = 0;
    virtual int nfields(const PGresult *res) const = 0;
    virtual char *getvalue(const PGresult *res, int row, int column) const = 0;
    virtual int getlength(const PGresult *res, int row, int column) const = 0;
    virtual int getisnull(const PGresult *res, int row, int column) const = 0;
    virtual Oid ftype(const PGresult *res, int column) const = 0;
    virtual void clear(PGresult *res) const = 0;
};

// The server module's file and the function it exports, which returns its
// PgApi.
inline constexpr char pgModuleFileName[] = "libvordana_pgsql.so";
inline constexpr char pgModuleEntry[] = "vordanaPgsql";

// The program's server module, opened once on first use; throws
// vordana::Error saying what to install when it cannot be loaded.
const PgApi &requireLibpq();

} // namespace vordana::data
