#pragma once
// HTTP exchanges on libcurl: every request of the program, service calls included.
//
// webAccess is synchronous: call it from a worker (RequestDispatcher::runOnWorker), never on the
// UI thread for a remote peer; WebTransfer is the same exchange for the network thread.
//
// Connections are kept alive and reused per thread. Exchanges that pass no cookies share one
// process-wide cookie store, so a session cookie set by one reply goes back with every later
// request to that host. HTTPS certificates are verified; from an https URL, redirects are
// followed only to https. System proxy settings are never used: only an explicit proxy.
#include <QByteArray>
#include <QString>

#include <atomic>
#include <memory>
#include <optional>

struct WebAccessOptions
{
    int method = 0;                 // methodVerb index: 0 GET, 1 POST, ...
    QString postText;               // body as text, sent as UTF-8
    QByteArray postBytes;           // body as bytes; when not empty it takes the place of postText
    std::optional<QString> cookies; // cookies to send; when given, the shared store is not used
    QString extraHeaders;           // request header lines separated by CR LF
    bool noRedirect = false;
    QString proxy;               // "host:port"; empty: a direct connection
    bool mergeCookies = true;    // with cookies given: merge the reply's cookies into them
    bool completeHeaders = true; // add the default headers that are missing
    bool normalizeHeaderNames = true;

    // Time-out in seconds of the whole exchange; below 1 means 30 s (connecting takes at most
    // 10 s of it).
    int timeout = 0;

    // Keep the connection for the next request (false: a new connection, closed afterwards).
    bool reuseConnection = true;
    // Stops the transfer promptly when set; without one, the flag of the calling worker's pool.
    const std::atomic_bool *abort = nullptr;
};

struct WebAccessReply
{
    QByteArray body;
    std::optional<QString> cookies; // the given cookies, merged with the reply's when asked
    QString returnedCookies;        // the cookies the reply set (merged ones when merging)
    QString sentHeaders;            // the request headers as sent, CR LF separated
    QString headers;                // the raw reply headers (status line first), CR LF separated
    int status = 0;                 // HTTP status of the final reply; 0 without one
    bool completed = false;         // the transfer ran to its end (any status)
    QString error;                  // why it did not, for diagnostics ("Timeout was reached")
};

// Returns the reply body; empty when no exchange took place or the transfer failed (no
// connection, time-out, refused redirect, aborted). An error status with a body returns the body.
// Default headers, in this order: "Accept: */*", "Referer: " + URL, "Accept-Language: zh-cn",
// for POST "Content-Type: application/x-www-form-urlencoded", then the agent string (taken from
// a "User-Agent" line of the extra headers when there is one), then the given cookies.
QByteArray webAccess(const QString &url, const WebAccessOptions &options = {},
                     WebAccessReply *reply = nullptr);

// The exchange of webAccess(url, options) made ready for a thread that runs many at once (the
// network thread of RequestDispatcher): the same request, the same reply.
class WebTransfer
{
  public:
    static std::unique_ptr<WebTransfer> forWebAccess(const QString &url,
                                                     const WebAccessOptions &options);
    // The same for a service call (a POST whose options other than its body and time-out are
    // the defaults, as serviceCallOptions makes them) on an easy handle kept from an earlier
    // call: set up once, its headers made once per URL; only the body and the reply's buffers
    // are set for this call. Other options get forWebAccess's transfer.
    static std::unique_ptr<WebTransfer> forServiceCall(const QString &url,
                                                       const WebAccessOptions &options);
    ~WebTransfer();
    WebTransfer(const WebTransfer &) = delete;
    WebTransfer &operator=(const WebTransfer &) = delete;

    // The libcurl easy handle to run (a CURL *); null when libcurl could not make one.
    void *easyHandle() const;
    // Once libcurl is done with the handle (curlResult: its CURLcode): the body (empty
    // included), or nothing when the transfer did not run to its end; and the reply when asked.
    // Once only.
    std::optional<QByteArray> finish(int curlResult, WebAccessReply *reply = nullptr);

  private:
    WebTransfer();
    struct State;
    std::unique_ptr<State> state_;
};

// Empties the process-wide cookie store (logout, tests).
void clearSharedCookies();

// While alive, exchanges on this thread that pass no abort flag stop when *flag is set.
class TransferAbortScope
{
  public:
    explicit TransferAbortScope(const std::atomic_bool *flag);
    ~TransferAbortScope();
    TransferAbortScope(const TransferAbortScope &) = delete;
    TransferAbortScope &operator=(const TransferAbortScope &) = delete;

  private:
    const std::atomic_bool *previous_;
};
