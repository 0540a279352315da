/*
 * Fetches one HTTP or HTTPS URL with libcurl on the worker thread into a QSaveFile. The file is
 * committed only when the whole body passed every check. HttpDownloadThread::run builds a Transfer
 * that reads the worker's settings and sets its flags. libcurl calls received for body bytes and
 * transferInfo to check for a cancel or a stall. The first body bytes, or the end of an empty
 * body, call beginBody, which checks status and length before any file opens.
 */
#include "httpdownloadthread.h"

#include "curlapi.h"
#include "urlsplit.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <memory>

namespace vordana::net {

namespace {

// The largest block written and reported at once.
constexpr size_t blockSize = 1025;

} // namespace

// One run of libcurl for a worker: the handle, the file being written and
// the clock that notices a stalled server.
class Transfer {
public:
    explicit Transfer(HttpDownloadThread &worker) : worker_(worker), settings_(worker.settings_) {}

    bool run()
    {
        const QString url = curlUrl(splitUrl(settings_.url));
        // An empty URL or an early cancel fails before libcurl is looked up.
        if (url.isEmpty() || worker_.cancelled_)
            return false;
        api_ = curl();
        if (!api_) {
            // HttpDownload turns this flag into its message about libcurl.
            worker_.curlMissing_ = true;
            return false;
        }
        const auto cleanup = [this](CURL *h) { api_->easy_cleanup(h); };
        // The handle is cleaned up on every return path from here on.
        std::unique_ptr<CURL, decltype(cleanup)> handle(api_->easy_init(), cleanup);
        if (!handle)
            return false;
        curl_ = handle.get();
        // These arrays outlive easy_perform, so every pointer handed to libcurl stays valid.
        const QByteArray urlBytes = url.toUtf8();
        const QByteArray agent = settings_.agent.toUtf8();
        const QByteArray user = settings_.userName.toUtf8();
        const QByteArray password = settings_.password.toUtf8();
        const QByteArray referer = settings_.referer.toUtf8();
        const QByteArray post = settings_.postQuery.toUtf8();
        const QByteArray trusted = QFile::encodeName(settings_.trustedCertificates);
        api_->easy_setopt(curl_, CURLOPT_URL, urlBytes.constData());
        api_->easy_setopt(curl_, CURLOPT_PROTOCOLS_STR, "http,https");
        // https: the server's certificate must be vouched for and name the host.
        api_->easy_setopt(curl_, CURLOPT_SSL_VERIFYPEER, 1L);
        api_->easy_setopt(curl_, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!trusted.isEmpty())
            api_->easy_setopt(curl_, CURLOPT_CAINFO, trusted.constData());
        api_->easy_setopt(curl_, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_0));
        // Keeps libcurl's time-outs from relying on signals, as use on a worker thread requires.
        api_->easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
        if (!agent.isEmpty())
            api_->easy_setopt(curl_, CURLOPT_USERAGENT, agent.constData());
        // Credentials go out only with a user name; a password alone is ignored.
        if (!user.isEmpty()) {
            api_->easy_setopt(curl_, CURLOPT_USERNAME, user.constData());
            api_->easy_setopt(curl_, CURLOPT_PASSWORD, password.constData());
        }
        if (!referer.isEmpty())
            api_->easy_setopt(curl_, CURLOPT_REFERER, referer.constData());
        if (!post.isEmpty()) {
            // POSTFIELDS makes the request a POST; giving the size first lets the body hold any
            // bytes.
            api_->easy_setopt(curl_, CURLOPT_POSTFIELDSIZE, long(post.size()));
            api_->easy_setopt(curl_, CURLOPT_POSTFIELDS, post.constData());
        }
        const auto freeList = [this](curl_slist *list) { api_->slist_free_all(list); };
        std::unique_ptr<curl_slist, decltype(freeList)> headers(nullptr, freeList);
        // With caching allowed the list stays null and no extra header is sent.
        if (!settings_.useCache)
            headers.reset(api_->slist_append(nullptr, "Pragma: no-cache"));
        api_->easy_setopt(curl_, CURLOPT_HTTPHEADER, headers.get());
        api_->easy_setopt(curl_, CURLOPT_WRITEFUNCTION, &Transfer::received);
        api_->easy_setopt(curl_, CURLOPT_WRITEDATA, this);
        api_->easy_setopt(curl_, CURLOPT_XFERINFOFUNCTION, &Transfer::transferInfo);
        api_->easy_setopt(curl_, CURLOPT_XFERINFODATA, this);
        api_->easy_setopt(curl_, CURLOPT_NOPROGRESS, 0L);
        // The stall time bounds connecting too. The deadline bounds the whole transfer, and in
        // libcurl 0 means no limit.
        api_->easy_setopt(curl_, CURLOPT_CONNECTTIMEOUT_MS, long(settings_.stallTimeout));
        api_->easy_setopt(curl_, CURLOPT_TIMEOUT_MS, long(settings_.deadline));

        clock_.start();
        const CURLcode code = api_->easy_perform(curl_);
        // A callback returning 0 bytes or 1 ends here as a non-OK code.
        if (code != CURLE_OK || worker_.cancelled_)
            return false;
        // A body of no bytes never reached the write callback.
        if (!file_ && !beginBody())
            return false;
        // 5000 announced but 4200 written fails; the uncommitted QSaveFile is discarded and the
        // target stays as it was.
        if (worker_.contentLength_ >= 0 && total_ != worker_.contentLength_)
            return false;
        return file_->commit();
    }

private:
    static size_t received(char *data, size_t size, size_t count, void *self)
    {
        return static_cast<Transfer *>(self)->write(data, size * count);
    }

    static int transferInfo(void *self, curl_off_t, curl_off_t downNow, curl_off_t, curl_off_t)
    {
        auto *t = static_cast<Transfer *>(self);
        // Returning 1 makes libcurl abort the transfer.
        return t->worker_.cancelled_ || t->stalled(downNow) ? 1 : 0;
    }

    // The response's headers are in: only a 2xx answer with a length (when
    // one is required) opens the temporary file.
    bool beginBody()
    {
        long status = 0;
        api_->easy_getinfo(curl_, CURLINFO_RESPONSE_CODE, &status);
        // A 304 or 404, for example, fails here before any file opens.
        if (status < 200 || status > 299)
            return false;
        curl_off_t length = -1;
        api_->easy_getinfo(curl_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        // -1 means no length was announced, which fails only with BinaryData on. An announced
        // length above maxBytes fails before any byte is written.
        if ((length < 0 && settings_.binaryData) || length > settings_.maxBytes)
            return false;
        worker_.contentLength_ = length;
        file_ = std::make_unique<QSaveFile>(settings_.fileName);
        return file_->open(QIODevice::WriteOnly);
    }

    size_t write(const char *data, size_t size)
    {
        if (worker_.cancelled_ || (!file_ && !beginBody()))
            return 0;
        // With maxBytes 10000 and 9500 already written, a 600-byte chunk is refused whole.
        if (qint64(size) > settings_.maxBytes - total_)
            return 0; // more than the caller allows: nothing of it is written
        // libcurl reads what the socket has; the file and the progress go
        // block by block.
        for (size_t done = 0; done < size; done += blockSize) {
            // 2500 bytes go out as 1025, 1025 and 450, each followed by a Progress signal.
            const qint64 block = qint64(qMin(blockSize, size - done));
            if (file_->write(data + done, block) != block)
                return 0;
            total_ += block;
            // The total reads 0 while no length was announced.
            emit worker_.Progress(qMax<qint64>(worker_.contentLength_, 0), total_);
        }
        return size;
    }

    // True when no byte has come for the stall time-out.
    bool stalled(qint64 downNow)
    {
        // Any change in the received count restarts the stall window; the first call, seeing -1,
        // always does.
        if (downNow != lastDownNow_) {
            lastDownNow_ = downNow;
            lastChange_ = clock_.elapsed();
        }
        // With a stall time of 30000, no new byte for 30001 ms counts as stalled.
        return clock_.elapsed() - lastChange_ > settings_.stallTimeout;
    }

    HttpDownloadThread &worker_;
    const HttpGetSettings &settings_;
    const CurlApi *api_ = nullptr;
    CURL *curl_ = nullptr;
    std::unique_ptr<QSaveFile> file_;
    QElapsedTimer clock_;
    qint64 total_ = 0;
    qint64 lastDownNow_ = -1;
    qint64 lastChange_ = 0;
};

HttpDownloadThread::HttpDownloadThread(const HttpGetSettings &settings, QObject *parent)
    : QThread(parent), settings_(settings)
{
}

void HttpDownloadThread::run()
{
    Transfer transfer(*this);
    // cancelled_ is read again, since a cancel can arrive after Transfer::run returned.
    result_ = transfer.run() && !cancelled_;
    // A missing length is left as 0 rather than -1.
    if (contentLength_ < 0)
        contentLength_ = 0;
}

} // namespace vordana::net
