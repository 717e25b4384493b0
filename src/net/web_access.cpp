#include "net/web_access.h"

#include "net/curl_library.h"
#include "net/http_text.h"

#include <QHash>
#include <QStringList>

#include <array>
#include <mutex>
#include <vector>

namespace {

// The process-wide curl share of cookies, DNS and TLS sessions, with the locks curl asks for
// when several threads use it. Without libcurl there is no handle, and no exchange to use it.
struct SharedCookieStore
{
    SharedCookieStore()
    {
        const CurlLibrary *libcurl = curlLibrary();
        handle = libcurl ? libcurl->share_init() : nullptr;
        if (!handle)
            return;
        libcurl->share_setopt(handle, CURLSHOPT_LOCKFUNC, &SharedCookieStore::lock);
        libcurl->share_setopt(handle, CURLSHOPT_UNLOCKFUNC, &SharedCookieStore::unlock);
        libcurl->share_setopt(handle, CURLSHOPT_USERDATA, this);
        libcurl->share_setopt(handle, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
        libcurl->share_setopt(handle, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
        libcurl->share_setopt(handle, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
    }
    ~SharedCookieStore()
    {
        if (handle)
            curlLibrary()->share_cleanup(handle);
    }

    static void lock(CURL *, curl_lock_data data, curl_lock_access, void *self)
    {
        static_cast<SharedCookieStore *>(self)->mutexes[data].lock();
    }
    static void unlock(CURL *, curl_lock_data data, void *self)
    {
        static_cast<SharedCookieStore *>(self)->mutexes[data].unlock();
    }

    CURLSH *handle = nullptr;
    // Still alive while the destructor body runs, which matters because share_cleanup itself takes
    // a lock through the callbacks.
    std::array<std::mutex, CURL_LOCK_DATA_LAST> mutexes;
};

const QString kCrLf = QStringLiteral("\r\n");

// Lives as long as the process: easy handles of threads that end late may still refer to it.
SharedCookieStore &processStore()
{
    static auto *store = new SharedCookieStore;
    return *store;
}

// Set by TransferAbortScope and read by perform when an exchange brings no flag of its own.
thread_local const std::atomic_bool *t_abortFlag = nullptr;

// One multi handle per thread: its connection cache keeps connections alive between exchanges
// (the service connection is reused), while every exchange gets a fresh easy handle so that no
// option or cookie state carries over from one exchange to the next.
struct ThreadMulti
{
    ~ThreadMulti()
    {
        if (handle)
            curlLibrary()->multi_cleanup(handle);
    }
    CURLM *handle = nullptr;
};
thread_local ThreadMulti t_multi;

CURLM *threadMulti()
{
    const CurlLibrary *libcurl = curlLibrary();
    // Created on the thread's first exchange. If that fails the pointer stays null, so the next
    // exchange tries again.
    if (!t_multi.handle && libcurl)
        t_multi.handle = libcurl->multi_init();
    return t_multi.handle;
}

// Runs the transfer on this thread's multi handle, checking the abort flag at least every 100 ms.
CURLcode runTransfer(CURL *curl, const std::atomic_bool *abort)
{
    CURLM *multi = threadMulti();
    if (!multi)
        return CURLE_FAILED_INIT;
    const CurlLibrary &libcurl = *curlLibrary(); // open: there is a multi handle
    if (libcurl.multi_add_handle(multi, curl) != CURLM_OK)
        return CURLE_FAILED_INIT;
    CURLcode result = CURLE_OK;
    // Starting at 1 gets the loop to its first multi_perform, which then overwrites running with
    // the number of unfinished transfers. This thread adds one handle at a time, so 0 means this
    // exchange is over.
    for (int running = 1; running;) {
        // Tested before each step, so a flag that is already set ends the exchange before anything
        // is sent.
        if (abort && abort->load(std::memory_order_relaxed)) {
            result = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        if (libcurl.multi_perform(multi, &running) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
        // Waits for socket activity for at most 100 ms. A transfer that has just finished skips
        // the wait and returns without delay.
        if (running && libcurl.multi_poll(multi, nullptr, 0, 100, nullptr) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
    }
    // The transfer's own result arrives as a message, which must be read before the handle is
    // removed because removal discards it. It counts only if the loop ended normally, so an abort
    // or a multi error is not overwritten.
    int queued = 0;
    while (CURLMsg *message = libcurl.multi_info_read(multi, &queued))
        if (message->msg == CURLMSG_DONE && message->easy_handle == curl && result == CURLE_OK)
            result = message->data.result;
    // Reached on the abort and error paths too: the easy handle must leave the multi handle before
    // PreparedExchange frees it.
    libcurl.multi_remove_handle(multi, curl);
    return result;
}

struct Exchange
{
    QString url;
    int method = 0;
    QStringList headerLines; // wire order, "Name: value"
    QByteArray body;
    SharedCookieStore *cookieStore = nullptr; // null: no cookie engine
    QString proxy;
    bool followRedirects = true;
    long connectMs = 10000;
    long totalMs = 0; // 0: no limit on the whole exchange
    bool reuseConnection = true;
    const std::atomic_bool *abort = nullptr;
};

// The callbacks fill body and headers while the transfer runs; complete adds the other fields
// afterwards.
struct Outcome
{
    QByteArray body;
    QByteArray headers;
    int status = 0;
    bool completed = false;
    QString error;
};

// Far above any reply or picture of the program (a list page of 100 rows, a batch of card keys,
// a QR picture: a few MB at most), and low enough that a reply at the cap, turned into text and
// parsed, keeps the program well under 300 MB; a peer sending more ends the exchange instead of
// the program's memory.
constexpr qsizetype kMaxBodyBytes = 16 * 1024 * 1024;

size_t collectBody(char *data, size_t size, size_t count, void *target)
{
    auto *body = static_cast<QByteArray *>(target);
    // The limit is 67108864 bytes, and a body of exactly that size passes. With 67100000 bytes
    // held, a piece of 16384 would make 67116384, so it is refused. Returning less than was
    // offered makes curl fail the transfer with a write error.
    if (body->size() + qsizetype(size * count) > kMaxBodyBytes) {
        *body = QByteArray(); // the part read so far goes at once, not with the exchange
        return 0;
    }
    body->append(data, qsizetype(size * count));
    return size * count;
}

// Keeps the headers of the last reply only: a redirect or an interim reply starts a new block.
size_t collectHeader(char *data, size_t size, size_t count, void *target)
{
    auto *headers = static_cast<QByteArray *>(target);
    const QByteArray line(data, qsizetype(size * count));
    // After a 302 followed by a 200, the second status line clears the first block, leaving the
    // headers of the 200.
    if (line.startsWith("HTTP/"))
        headers->clear();
    headers->append(line);
    return size * count;
}

// The URL as curl gets it: the scheme that urlIsHttps decides, the host in lower case, the path
// as given.
QString effectiveUrl(const QString &url)
{
    const bool https = urlIsHttps(url);
    const int port = urlPort(url);
    QString result =
        (https ? QStringLiteral("https://") : QStringLiteral("http://")) + urlHost(url);
    // The port is written only when it is not the scheme's own: https on 443 stays bare, while
    // https on 8443 gets ":8443" and https on 80 gets ":80".
    if (port != (https ? 443 : 80))
        result += QLatin1Char(':') + QString::number(port);
    QString path = urlPath(url);
    // A raw space would break the request line. Nothing else is escaped, so percent sequences
    // already in the path are not encoded twice.
    path.replace(QLatin1Char(' '), QStringLiteral("%20"));
    return result + path;
}

bool hasHeader(const QStringList &lines, const char *name)
{
    // The colon belongs to the prefix, otherwise "Accept-Language: en" would count as an Accept
    // header.
    const QString prefix = QLatin1String(name) + QLatin1Char(':');
    for (const QString &line : lines)
        if (line.startsWith(prefix, Qt::CaseInsensitive))
            return true;
    return false;
}

QString rawHeaderText(const QByteArray &headers)
{
    QString text = QString::fromUtf8(headers);
    // Removes the blank line that ends a header block as well as the last line's own ending, so
    // "HTTP/1.1 200 OK\r\nA: b\r\n\r\n" ends at "A: b".
    while (text.endsWith(kCrLf))
        text.chop(2);
    return text;
}

} // namespace

// One exchange handed to libcurl: the easy handle and everything it points to for as long as it
// runs (the body is not copied by curl). Run by runTransfer on the calling thread, or by the
// network thread alongside every other exchange. A kept handle (a service call's) goes back to
// the kept handles rather than being cleaned up; its header list is not its own.
struct CallSetup;

struct PreparedExchange
{
    PreparedExchange() = default;
    PreparedExchange(const PreparedExchange &) = delete;
    PreparedExchange &operator=(const PreparedExchange &) = delete;
    ~PreparedExchange();

    Exchange exchange;
    CURL *curl = nullptr;
    curl_slist *headers = nullptr;
    const CallSetup *kept = nullptr;
    Outcome outcome;
};

namespace {

bool sendsBody(const Exchange &exchange)
{
    const QByteArray verb = methodVerb(exchange.method);
    return verb != "GET" && verb != "HEAD";
}

// The header lines of the exchange as curl gets them: exactly the caller's headers in the
// caller's order; curl adds Host, Content-Length and the store's Cookie only. "Name:" lines
// withhold what curl would add by itself.
curl_slist *headerList(const CurlLibrary &libcurl, const Exchange &exchange)
{
    const bool body = sendsBody(exchange);
    QList<QByteArray> lineBytes;
    for (const QString &line : exchange.headerLines)
        lineBytes << line.toUtf8();
    if (!hasHeader(exchange.headerLines, "Accept"))
        lineBytes << "Accept:";
    if (body && !hasHeader(exchange.headerLines, "Content-Type"))
        lineBytes << "Content-Type:";
    if (body)
        lineBytes << "Expect:";
    curl_slist *headers = nullptr;
    for (const QByteArray &line : lineBytes)
        headers = libcurl.slist_append(headers, line.constData());
    return headers;
}

// Sets every option of the exchange but its body and the reply's buffers (see applyBody).
void applyExchange(const CurlLibrary &libcurl, CURL *curl, const Exchange &exchange,
                   curl_slist *headers)
{
    const QByteArray url = effectiveUrl(exchange.url).toUtf8();
    libcurl.easy_setopt(curl, CURLOPT_URL, url.constData());
    libcurl.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    libcurl.easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR,
                        urlIsHttps(exchange.url) ? "https" : "http,https");
    libcurl.easy_setopt(curl, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    libcurl.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    libcurl.easy_setopt(curl, CURLOPT_FOLLOWLOCATION, exchange.followRedirects ? 1L : 0L);
    libcurl.easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
    libcurl.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, exchange.connectMs);
    libcurl.easy_setopt(curl, CURLOPT_TIMEOUT_MS, exchange.totalMs);
    if (!exchange.reuseConnection) {
        libcurl.easy_setopt(curl, CURLOPT_FRESH_CONNECT, 1L);
        libcurl.easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
    }

    // An empty proxy text switches off any proxy from the environment.
    const QByteArray proxy =
        exchange.proxy.isEmpty() ? QByteArray() : "http://" + exchange.proxy.toUtf8();
    libcurl.easy_setopt(curl, CURLOPT_PROXY, proxy.constData() ? proxy.constData() : "");

    if (exchange.cookieStore) {
        libcurl.easy_setopt(curl, CURLOPT_SHARE, exchange.cookieStore->handle);
        libcurl.easy_setopt(curl, CURLOPT_COOKIEFILE, "");
    }

    const QByteArray verb = methodVerb(exchange.method);
    switch (exchange.method) {
    case 1:
        libcurl.easy_setopt(curl, CURLOPT_POST, 1L);
        break;
    case 2:
        libcurl.easy_setopt(curl, CURLOPT_NOBODY, 1L);
        break;
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
        libcurl.easy_setopt(curl, CURLOPT_CUSTOMREQUEST, verb.constData());
        break;
    default:
        libcurl.easy_setopt(curl, CURLOPT_HTTPGET, 1L);
        break;
    }
    libcurl.easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    libcurl.easy_setopt(curl, CURLOPT_WRITEFUNCTION, &collectBody);
    libcurl.easy_setopt(curl, CURLOPT_HEADERFUNCTION, &collectHeader);
}

// What changes from one use of a handle to the next: the body and where the reply goes.
void applyBody(const CurlLibrary &libcurl, PreparedExchange &prepared)
{
    CURL *curl = prepared.curl;
    const Exchange &exchange = prepared.exchange;
    if (sendsBody(exchange)) {
        libcurl.easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(exchange.body.size()));
        libcurl.easy_setopt(curl, CURLOPT_POSTFIELDS, exchange.body.constData());
    }
    libcurl.easy_setopt(curl, CURLOPT_WRITEDATA, &prepared.outcome.body);
    libcurl.easy_setopt(curl, CURLOPT_HEADERDATA, &prepared.outcome.headers);
}

// Builds the easy handle of the exchange; null curl when libcurl cannot make one.
void prepare(PreparedExchange &prepared)
{
    const CurlLibrary *library = curlLibrary();
    CURL *curl = library ? library->easy_init() : nullptr;
    prepared.curl = curl;
    if (!curl)
        return;
    prepared.headers = headerList(*library, prepared.exchange);
    applyExchange(*library, curl, prepared.exchange, prepared.headers);
    applyBody(*library, prepared);
}

// Reads the outcome once libcurl is done with the exchange.
void complete(PreparedExchange &prepared, CURLcode result)
{
    Outcome &outcome = prepared.outcome;
    const CurlLibrary *libcurl = curlLibrary();
    // Stays 0 when no reply arrived.
    long status = 0;
    if (prepared.curl)
        libcurl->easy_getinfo(prepared.curl, CURLINFO_RESPONSE_CODE, &status);
    outcome.status = int(status);
    // Says that the transfer ended properly, not that the server was content: a 404 with its page
    // counts as completed and keeps its body. A transfer that breaks off after a 200 has status
    // 200 but is not completed, and loses its partial body.
    outcome.completed = prepared.curl && result == CURLE_OK;
    if (!outcome.completed) {
        outcome.body = QByteArray(); // gives the memory back, not only the length
        outcome.error = libcurl ? QString::fromUtf8(libcurl->easy_strerror(result))
                                : QStringLiteral("libcurl could not be loaded");
    }
}

Outcome perform(PreparedExchange &prepared)
{
    prepare(prepared);
    if (!prepared.curl)
        return {};
    const Exchange &exchange = prepared.exchange;
    // The exchange's own flag takes precedence; the thread's flag is looked up here because it is
    // visible only on the calling thread.
    const std::atomic_bool *abort = exchange.abort ? exchange.abort : t_abortFlag;
    complete(prepared, runTransfer(prepared.curl, abort));
    return std::move(prepared.outcome);
}

void fillReply(WebAccessReply *reply, const WebAccessOptions &options, const Outcome &outcome,
               const QString &sentHeaders)
{
    if (!reply)
        return;
    reply->body = outcome.body;
    reply->headers = rawHeaderText(outcome.headers);
    reply->status = outcome.status;
    reply->completed = outcome.completed;
    reply->error = outcome.error;
    reply->sentHeaders = sentHeaders;
    // Parsed from the last reply alone, since collectHeader drops earlier blocks. Cookies set by a
    // redirect on the way reach a cookie store but not this field.
    reply->returnedCookies = replyCookies(reply->headers);
    reply->cookies = options.cookies;
    // When merging, both fields end up with the merged text. Otherwise cookies repeats what the
    // caller gave and returnedCookies holds just what the reply set.
    if (options.cookies && options.mergeCookies) {
        reply->cookies = mergeCookies(*options.cookies, reply->returnedCookies);
        reply->returnedCookies = *reply->cookies;
    }
}

QStringList nonEmptyLines(const QString &text)
{
    QStringList lines;
    // Blank lines are dropped, but the kept ones are returned untrimmed.
    for (const QString &line : text.split(kCrLf))
        if (!line.trimmed().isEmpty())
            lines << line;
    return lines;
}

QByteArray requestBody(const WebAccessOptions &options)
{
    return options.postBytes.isEmpty() ? options.postText.toUtf8() : options.postBytes;
}

// The headers a browser would send that the caller's own headers (present) leave out.
void addMissingBrowserHeaders(QString &headers, const QStringList &present, const QString &url)
{
    // Every addition begins with CR LF, so an empty headers text ends up with a leading blank
    // line, which nonEmptyLines later removes. The tests use present, taken before any addition.
    if (!hasHeader(present, "Accept"))
        headers += QStringLiteral("\r\nAccept: */*");
    if (!hasHeader(present, "Referer"))
        headers += QStringLiteral("\r\nReferer: ") + url;
    if (!hasHeader(present, "Accept-Language"))
        headers += QStringLiteral("\r\nAccept-Language: zh-cn");
}

// The exchange of webAccess; sentHeaders gets the request headers as the reply reports them.
Exchange webAccessExchange(const QString &url, const WebAccessOptions &options,
                           QString *sentHeaders)
{
    QString headers = options.extraHeaders;
    if (options.normalizeHeaderNames)
        headers = normalizeHeaderNames(headers);

    if (options.completeHeaders) {
        if (headers.isEmpty())
            headers = QStringLiteral("Accept: */*");
        const QStringList present = nonEmptyLines(headers);
        addMissingBrowserHeaders(headers, present, url);
        if (options.method == 1 && !hasHeader(present, "Content-Type"))
            headers += QStringLiteral("\r\nContent-Type: application/x-www-form-urlencoded");
    }
    if (options.cookies && !options.cookies->isEmpty()) {
        if (options.cookies->contains(QStringLiteral("Cookie:")))
            headers += kCrLf + *options.cookies;
        else
            headers += QStringLiteral("\r\nCookie: ") + *options.cookies;
    }

    Exchange exchange;
    exchange.url = url;
    exchange.method = options.method;
    exchange.headerLines = nonEmptyLines(headers);
    // The agent string goes after the other headers unless the caller names one.
    const std::optional<QString> agent =
        headerValue(options.extraHeaders, QStringLiteral("User-Agent"));
    if (!agent || agent->isEmpty())
        exchange.headerLines << QStringLiteral("User-Agent: ") + QLatin1String(kDefaultUserAgent);
    exchange.body = requestBody(options);
    exchange.cookieStore = options.cookies ? nullptr : &processStore();
    exchange.proxy = options.proxy;
    exchange.followRedirects = !options.noRedirect;
    exchange.totalMs = (options.timeout < 1 ? 30 : options.timeout) * 1000L;
    exchange.connectMs = qMin(10000L, exchange.totalMs);
    exchange.reuseConnection = options.reuseConnection;
    exchange.abort = options.abort;
    *sentHeaders = headers.trimmed();
    return exchange;
}

} // namespace

QByteArray webAccess(const QString &url, const WebAccessOptions &options, WebAccessReply *reply)
{
    PreparedExchange prepared;
    QString sentHeaders;
    prepared.exchange = webAccessExchange(url, options, &sentHeaders);
    const Outcome outcome = perform(prepared);
    fillReply(reply, options, outcome, sentHeaders);
    return outcome.body;
}

// A service call's exchange without its body, worked out once per URL and time-out; its header
// list and the text of its sent headers live as long as the process.
struct CallSetup
{
    Exchange exchange; // no body
    curl_slist *headers = nullptr;
    QString sentHeaders;
};

namespace {

// A call whose options other than its body and time-out are the defaults of a POST.
bool isPlainPost(const WebAccessOptions &options)
{
    const WebAccessOptions plain;
    return options.method == 1 && !options.cookies && options.extraHeaders.isEmpty() &&
           options.noRedirect == plain.noRedirect && options.proxy.isEmpty() &&
           options.completeHeaders == plain.completeHeaders &&
           options.normalizeHeaderNames == plain.normalizeHeaderNames &&
           options.reuseConnection == plain.reuseConnection && !options.abort;
}

// Easy handles of service calls, kept between calls: a call takes a free handle (the one last
// set up for its URL when there is one), sets its body and the reply's buffers on it and gives
// it back when done. Connections stay in the network thread's cache either way; what is saved
// is making a handle, setting it up and building its headers for every call.
class KeptHandles
{
  public:
    // Lives as long as the process, like the cookie store its handles use.
    static KeptHandles &instance()
    {
        static auto *kept = new KeptHandles;
        return *kept;
    }

    const CallSetup *setupFor(const CurlLibrary &libcurl, const QString &url,
                              const WebAccessOptions &options)
    {
        const QString key = QString::number(options.timeout) + QLatin1Char(' ') + url;
        std::lock_guard lock(mutex_);
        if (const CallSetup *setup = setups_.value(key))
            return setup;
        auto *setup = new CallSetup;
        WebAccessOptions bodyless = options;
        bodyless.postBytes.clear();
        bodyless.postText.clear();
        setup->exchange = webAccessExchange(url, bodyless, &setup->sentHeaders);
        setup->headers = headerList(libcurl, setup->exchange);
        setups_.insert(key, setup);
        return setup;
    }

    // A handle set up for the call; null when libcurl cannot make one.
    CURL *take(const CurlLibrary &libcurl, const CallSetup *setup)
    {
        CURL *curl = nullptr;
        {
            std::lock_guard lock(mutex_);
            for (auto it = idle_.begin(); it != idle_.end(); ++it) {
                if (it->second == setup) {
                    curl = it->first;
                    idle_.erase(it);
                    return curl;
                }
            }
            if (!idle_.empty()) {
                curl = idle_.back().first;
                idle_.pop_back();
            }
        }
        if (!curl)
            curl = libcurl.easy_init();
        if (curl)
            applyExchange(libcurl, curl, setup->exchange, setup->headers);
        return curl;
    }

    void give(CURL *curl, const CallSetup *setup)
    {
        {
            std::lock_guard lock(mutex_);
            if (idle_.size() < kMaxIdle) {
                idle_.push_back({curl, setup});
                return;
            }
        }
        curlLibrary()->easy_cleanup(curl);
    }

  private:
    // More than the calls a page has in flight at once; beyond it a handle is let go.
    static constexpr std::size_t kMaxIdle = 8;
    std::mutex mutex_;
    std::vector<std::pair<CURL *, const CallSetup *>> idle_;
    QHash<QString, const CallSetup *> setups_;
};

} // namespace

PreparedExchange::~PreparedExchange()
{
    if (curl && kept)
        KeptHandles::instance().give(curl, kept);
    else if (curl)
        curlLibrary()->easy_cleanup(curl);
    if (headers)
        curlLibrary()->slist_free_all(headers);
}

// Kept on the heap so the addresses given to curl hold for the transfer's lifetime. The options
// are copied because finish needs the given cookies after the caller's object may be gone; a
// session they point to is not copied and must live on.
struct WebTransfer::State
{
    PreparedExchange prepared;
    WebAccessOptions options;
    QString sentHeaders;
};

std::unique_ptr<WebTransfer> WebTransfer::forWebAccess(const QString &url,
                                                       const WebAccessOptions &options)
{
    std::unique_ptr<WebTransfer> transfer(new WebTransfer);
    transfer->state_ = std::make_unique<State>();
    State &state = *transfer->state_;
    state.options = options;
    // The exchange has to be in its final place before prepare hands the address of its body to
    // curl.
    state.prepared.exchange = webAccessExchange(url, options, &state.sentHeaders);
    prepare(state.prepared);
    return transfer;
}

std::unique_ptr<WebTransfer> WebTransfer::forServiceCall(const QString &url,
                                                         const WebAccessOptions &options)
{
    const CurlLibrary *library = curlLibrary();
    if (!library || !isPlainPost(options))
        return forWebAccess(url, options);
    KeptHandles &kept = KeptHandles::instance();
    const CallSetup *setup = kept.setupFor(*library, url, options);
    std::unique_ptr<WebTransfer> transfer(new WebTransfer);
    transfer->state_ = std::make_unique<State>();
    State &state = *transfer->state_;
    state.options = options;
    state.sentHeaders = setup->sentHeaders;
    state.prepared.exchange = setup->exchange;
    state.prepared.exchange.body = requestBody(options);
    state.prepared.kept = setup;
    state.prepared.curl = kept.take(*library, setup);
    if (state.prepared.curl)
        applyBody(*library, state.prepared);
    return transfer;
}

WebTransfer::WebTransfer() = default;
// Defined here, where State is a complete type. It frees the easy handle, so the handle must be
// off its multi handle by then.
WebTransfer::~WebTransfer() = default;

// The transfer keeps ownership; whoever runs the handle must not clean it up.
void *WebTransfer::easyHandle() const
{
    return state_->prepared.curl;
}

std::optional<QByteArray> WebTransfer::finish(int curlResult, WebAccessReply *reply)
{
    complete(state_->prepared, CURLcode(curlResult));
    Outcome outcome = std::move(state_->prepared.outcome);
    state_->prepared.outcome = {};
    fillReply(reply, state_->options, outcome, state_->sentHeaders);
    if (!outcome.completed)
        return std::nullopt;
    return std::move(outcome.body);
}

void clearSharedCookies()
{
    // Curl clears cookies through an easy handle, so one is made for this alone and no request is
    // sent. The share must be attached before "ALL", or the command would miss the store. Cookies
    // of a WebSession are not touched.
    const CurlLibrary *libcurl = curlLibrary();
    CURL *curl = libcurl ? libcurl->easy_init() : nullptr;
    if (!curl)
        return;
    libcurl->easy_setopt(curl, CURLOPT_SHARE, processStore().handle);
    libcurl->easy_setopt(curl, CURLOPT_COOKIELIST, "ALL");
    libcurl->easy_cleanup(curl);
}

// Remembers the outer flag so that scopes can nest. They must end on the thread that opened them,
// in reverse order, and the flag must outlive its scope.
TransferAbortScope::TransferAbortScope(const std::atomic_bool *flag) : previous_(t_abortFlag)
{
    t_abortFlag = flag;
}

TransferAbortScope::~TransferAbortScope()
{
    t_abortFlag = previous_;
}
