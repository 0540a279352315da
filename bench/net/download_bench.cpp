// One 20 MB download from a loopback HTTP server: through HttpDownload (blocks
// of 1025 bytes, a progress event per block on the UI thread) and through
// the curl command writing the same file.
#include "net/httpdownload.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using vordana::net::HttpDownload;

namespace {

// 20 MiB; it goes into the URL as the size to serve, into the download as its limit, and into the
// checks as the expected file size.
constexpr int fileSize = 20 * 1024 * 1024;

// The loopback server, started once for the whole run.
class Server {
public:
    Server()
    {
        process_.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(HTTP_SERVER_SCRIPT)});
        // Waits up to 20 s for the script's first line, which is read as the port number.
        process_.waitForReadyRead(20000);
        const int port = process_.readLine().trimmed().toInt();
        url_ = QStringLiteral("http://127.0.0.1:%1/file/%2").arg(port).arg(fileSize);
    }
    ~Server()
    {
        // Runs when the static Server is destroyed at program exit, stopping the script.
        process_.kill();
        process_.waitForFinished();
    }
    const QString &url() const { return url_; }

private:
    QProcess process_;
    QString url_;
};

const QString &fileUrl()
{
    // Static, so the server starts on first use and both benchmarks share it.
    static const Server server;
    return server.url();
}

void HttpDownloadBench(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("big.bin"));
    HttpDownload get;
    get.SetURL(fileUrl());
    get.SetMaxBytes(fileSize);
    get.SetFileName(target);
    qint64 events = 0;
    // Counts across all iterations; the total is divided by the iteration count for the counter
    // below.
    QObject::connect(&get, &HttpDownload::OnProgress, [&events] { ++events; });
    for (auto _ : state) {
        QEventLoop loop;
        // A fresh loop per iteration that quits on completion or on error, whichever comes first.
        QObject::connect(&get, &HttpDownload::OnDoneFile, &loop, &QEventLoop::quit);
        QObject::connect(&get, &HttpDownload::OnError, &loop, &QEventLoop::quit);
        get.StartDownload();
        loop.exec();
        // A run counts only if the download reports success and the file has exactly fileSize
        // bytes.
        if (!get.Result() || QFileInfo(target).size() != fileSize)
            state.SkipWithError("the download failed");
    }
    state.SetBytesProcessed(state.iterations() * qint64(fileSize));
    state.counters["progress_events"] = double(events) / double(state.iterations());
}
// Real time, because most of the work is waiting on the socket and the event loop rather than CPU
// on this thread.
BENCHMARK(HttpDownloadBench)->Unit(benchmark::kMillisecond)->UseRealTime();

void CurlCommandDownload(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("big.bin"));
    for (auto _ : state) {
        // curl writes over the same target file each turn; a nonzero exit code or a short file
        // skips the benchmark.
        const int code = QProcess::execute(QStringLiteral("curl"), {QStringLiteral("-s"), QStringLiteral("-o"),
                                                                    target, fileUrl()});
        if (code != 0 || QFileInfo(target).size() != fileSize)
            state.SkipWithError("curl failed");
    }
    state.SetBytesProcessed(state.iterations() * qint64(fileSize));
}
BENCHMARK(CurlCommandDownload)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
