// The HTTP transport against a loopback server that records what arrives.
#include "loopback_http_server.h"
#include "net/http_text.h"
#include "net/web_access.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// Host is left out so that a test can compare the order of the remaining headers with a fixed
// list; removeAll keeps that order.
QList<QByteArray> names(const RecordedRequest &request)
{
    QList<QByteArray> result = request.headerNames();
    result.removeAll("Host");
    return result;
}

// Builds a reply without extra headers; handlers that need Set-Cookie or Location fill in
// reply.headers afterwards.
CannedReply textReply(const QByteArray &body, int status = 200)
{
    CannedReply reply;
    reply.status = status;
    reply.body = body;
    return reply;
}

class WebAccessTest : public ::testing::Test
{
  protected:
    // The shared cookie store outlives a single test, so a session cookie left by one test would
    // otherwise be sent by the next. The server is a fixture member and therefore new for each
    // test, which is why request indexes start at 0 everywhere.
    void SetUp() override { clearSharedCookies(); }
    LoopbackHttpServer server;
};

} // namespace

TEST(HttpText, NormalizeHeaderNames)
{
    // The first letter and each letter after a hyphen are raised; the value after the colon keeps
    // its case.
    EXPECT_EQ(normalizeHeaderNames("x-requested-with: XMLHttpRequest\r\naccept: */*"),
              "X-Requested-With: XMLHttpRequest\r\nAccept: */*");
    // Letters are only raised, never lowered, so ACCEPT stays. A line without a colon is dropped,
    // and no space is put after a colon that had none.
    EXPECT_EQ(normalizeHeaderNames("ACCEPT: a\r\nno colon here\r\ncontent-type:x"),
              "ACCEPT: a\r\nContent-Type:x");
    EXPECT_EQ(normalizeHeaderNames(""), "");
}

TEST(HttpText, TextBetween)
{
    // The marker #引号 in a delimiter stands for a double quote, so the text searched for is
    // content=" and the result ends at the next quote.
    EXPECT_EQ(textBetween(R"(<meta name="csrf-token" content="abc">)", "content=#引号", "#引号"),
              "abc");
    // The search starts at index 3, the first closing bracket, so the pair around 1 is already
    // passed and the next opening bracket is at index 5.
    EXPECT_EQ(textBetween("a[1]b[2]", "[", "]", 3), "2");
    // The last argument makes the match ignore case; without it, as in the next call, key= does
    // not match KEY= and the result is empty.
    EXPECT_EQ(textBetween("KEY=v;", "key=", ";", 0, true), "v");
    EXPECT_EQ(textBetween("KEY=v;", "key=", ";"), "");
    // A missing end delimiter gives an empty result, not the rest of the text.
    EXPECT_EQ(textBetween("start only", "start", "]"), "");
}

TEST(HttpText, UrlParts)
{
    struct Case
    {
        const char *url, *host;
        int port;
        const char *path;
        bool https;
    };
    // The host is lower-cased while path and query keep their case. A missing scheme counts as
    // http, a missing port follows the scheme, and a missing path becomes a slash. The colons
    // inside the bracketed IPv6 address must not be taken for the port separator.
    const Case cases[] = {
        {"http://Example.org/A/b?Q=1", "example.org", 80, "/A/b?Q=1", false},
        {"HTTPS://Example.org", "example.org", 443, "/", true},
        {"example.org:8080/Path/X", "example.org", 8080, "/Path/X", false},
        {"https://host:9443/p", "host", 9443, "/p", true},
        {"http://[::1]:8000/x", "[::1]", 8000, "/x", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(urlHost(c.url), c.host);
        EXPECT_EQ(urlPort(c.url), c.port);
        EXPECT_EQ(urlPath(c.url), c.path);
        EXPECT_EQ(urlIsHttps(c.url), c.https);
    }
}

TEST(HttpText, Cookies)
{
    // Only the name=value part before the first semicolon of each Set-Cookie line is kept.
    EXPECT_EQ(
        replyCookies("HTTP/1.1 200 OK\r\nSet-Cookie: sid=x; path=/\r\nSet-Cookie: plain=1\r\nX: y"),
        "sid=x; plain=1");
    // The second argument is the newer set: its value deleted removes b, while c survives
    // untouched.
    EXPECT_EQ(mergeCookies("b=2; c=3", "a=1; b=deleted"), "a=1; c=3");
    // The newer value wins, and trailing separators leave no empty entries behind.
    EXPECT_EQ(mergeCookies("a=0; ", "a=1;"), "a=1");
    EXPECT_EQ(mergeCookies("", ""), "");
    EXPECT_EQ(base64Encode("user:pass"), "dXNlcjpwYXNz");
    EXPECT_EQ(methodVerb(1), "POST");
    // An unknown method number falls back to GET.
    EXPECT_EQ(methodVerb(42), "GET");
}

TEST_F(WebAccessTest, PostSendsDefaultHeadersInOrder)
{
    server.setHandler([](const RecordedRequest &) { return textReply("ok"); });
    const QString url = server.url("/proxy/getChargeLog");
    WebAccessOptions options;
    options.method = 1;
    // The non-ASCII character makes the encoding visible: the text is 9 characters long but 11
    // bytes in UTF-8, the form in which the body must arrive.
    options.postText = QStringLiteral("{\"a\":\"中\"}");
    WebAccessReply reply;
    EXPECT_EQ(webAccess(url, options, &reply), "ok");

    const RecordedRequest request = server.requests().value(0);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, "/proxy/getChargeLog");
    EXPECT_EQ(request.headerNames().value(0), "Host");
    EXPECT_EQ(names(request), (QList<QByteArray>{"Accept", "Referer", "Accept-Language",
                                                 "Content-Type", "User-Agent", "Content-Length"}));
    EXPECT_EQ(request.header("Accept"), "*/*");
    EXPECT_EQ(request.header("Referer"), url.toUtf8());
    EXPECT_EQ(request.header("Accept-Language"), "zh-cn");
    EXPECT_EQ(request.header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(request.header("User-Agent"), kDefaultUserAgent);
    EXPECT_EQ(request.body, options.postText.toUtf8());
    EXPECT_EQ(reply.status, 200);
    EXPECT_TRUE(reply.completed);
    // sentHeaders lists the completed headers without a final line break. The default agent
    // string, Host and Content-Length went over the wire but are not part of it.
    EXPECT_EQ(reply.sentHeaders,
              "Accept: */*\r\nReferer: " + url +
                  "\r\nAccept-Language: zh-cn\r\nContent-Type: application/x-www-form-urlencoded");
}

// Unlike a POST, a GET carries neither Content-Type nor Content-Length. No handler is set, so the
// server's own default reply supplies the empty body.
TEST_F(WebAccessTest, GetSendsDefaultHeadersWithoutBody)
{
    EXPECT_EQ(webAccess(server.url("/code/1234")), QByteArray());
    const RecordedRequest request = server.requests().value(0);
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(names(request),
              (QList<QByteArray>{"Accept", "Referer", "Accept-Language", "User-Agent"}));
    EXPECT_TRUE(request.body.isEmpty());
}

TEST_F(WebAccessTest, PostBytesTakeThePlaceOfText)
{
    WebAccessOptions options;
    options.method = 1;
    options.postText = "text";
    // The length is given explicitly because the data starts with a zero byte, at which a plain C
    // string would end.
    options.postBytes = QByteArray("\x00\x01raw", 5);
    webAccess(server.url(), options);
    EXPECT_EQ(server.requests().value(0).body, options.postBytes);
}

TEST_F(WebAccessTest, AgentStringAndNamesFromExtraHeaders)
{
    WebAccessOptions options;
    options.extraHeaders = "user-agent: Tester/1.0\r\nx-requested-with: XMLHttpRequest";
    WebAccessReply reply;
    webAccess(server.url(), options, &reply);
    const RecordedRequest request = server.requests().value(0);
    // The caller's headers come first, in their given order with normalized names, and the
    // defaults follow. User-Agent appears once, since the given one replaces the default.
    EXPECT_EQ(names(request), (QList<QByteArray>{"User-Agent", "X-Requested-With", "Accept",
                                                 "Referer", "Accept-Language"}));
    EXPECT_EQ(request.header("User-Agent"), "Tester/1.0");
    // An agent string given by the caller does show up in sentHeaders, unlike the default one.
    EXPECT_TRUE(reply.sentHeaders.startsWith(
        "User-Agent: Tester/1.0\r\nX-Requested-With: XMLHttpRequest\r\n"));

    // Without completion nothing is added but the agent string.
    options.extraHeaders.clear();
    options.completeHeaders = false;
    webAccess(server.url(), options);
    EXPECT_EQ(names(server.requests().value(1)), QList<QByteArray>{"User-Agent"});
}

TEST_F(WebAccessTest, GivenCookiesAreSentMergedAndDeleted)
{
    server.setHandler([](const RecordedRequest &) {
        CannedReply reply = textReply("x");
        reply.headers = {{"Set-Cookie", "a=1; path=/"},
                         {"Set-Cookie", "b=deleted; expires=Thu, 01 Jan 1970 00:00:00 GMT"}};
        return reply;
    });
    WebAccessOptions options;
    options.cookies = QStringLiteral("b=2; c=3");
    WebAccessReply reply;
    webAccess(server.url(), options, &reply);
    // The given cookies go out as they stand; merging affects only what comes back.
    EXPECT_EQ(server.requests().value(0).header("Cookie"), "b=2; c=3");
    ASSERT_TRUE(reply.cookies.has_value());
    // The reply adds a and deletes b, so only c is left of the given cookies. With merging on,
    // both result fields hold this same list.
    EXPECT_EQ(*reply.cookies, "a=1; c=3");
    EXPECT_EQ(reply.returnedCookies, "a=1; c=3");

    // Without merging, the reply's own cookies (attributes dropped) and the given ones unchanged.
    options.mergeCookies = false;
    webAccess(server.url(), options, &reply);
    EXPECT_EQ(*reply.cookies, "b=2; c=3");
    EXPECT_EQ(reply.returnedCookies, "a=1; b=deleted");

    // Exchanges with their own cookies leave the shared store alone.
    server.setHandler({});
    // These default options give no cookies, so the call uses the shared store. Had the earlier
    // replies been stored there, a=1 would be sent here.
    webAccess(server.url());
    EXPECT_EQ(server.requests().last().header("Cookie"), "");
}

TEST_F(WebAccessTest, SharedStoreCarriesTheSessionCookieAcrossThreads)
{
    server.setHandler([](const RecordedRequest &request) {
        CannedReply reply = textReply("img");
        if (request.target.startsWith("/code/"))
            reply.headers = {{"Set-Cookie", "sid=abc123; Path=/; HttpOnly"}};
        return reply;
    });
    WebAccessReply reply;
    webAccess(server.url("/code/0000000000000001"), {}, &reply);
    EXPECT_EQ(reply.returnedCookies, "sid=abc123");

    // The login runs on another thread to show that the store belongs to the process and not to
    // the calling thread. The join makes sure the request is recorded before it is examined.
    std::thread worker([&] {
        WebAccessOptions options;
        options.method = 1;
        options.postText = "{}";
        webAccess(server.url("/proxy/login"), options);
    });
    worker.join();
    const RecordedRequest login = server.requests().value(1);
    EXPECT_EQ(login.target, "/proxy/login");
    EXPECT_EQ(login.header("Cookie"), "sid=abc123");
}

TEST_F(WebAccessTest, RedirectsFollowedUnlessAsked)
{
    server.setHandler([](const RecordedRequest &request) {
        if (request.target == "/old") {
            CannedReply reply = textReply("moved", 302);
            reply.headers = {{"Location", "/new"}};
            return reply;
        }
        return textReply("arrived");
    });
    WebAccessReply reply;
    // The relative Location is resolved against the same server, and the reply describes the last
    // exchange, not the 302.
    EXPECT_EQ(webAccess(server.url("/old"), {}, &reply), "arrived");
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(server.requests().value(1).target, "/new");

    WebAccessOptions options;
    options.noRedirect = true;
    EXPECT_EQ(webAccess(server.url("/old"), options, &reply), "moved");
    EXPECT_EQ(reply.status, 302);
    EXPECT_TRUE(reply.headers.contains("Location: /new"));
    // Two requests came from the followed redirect and one from the call that stopped at the 302;
    // a fourth would mean that noRedirect was ignored.
    EXPECT_EQ(server.requests().size(), 3);
}

// An HTTP error status is not a transport failure: the body is still returned, and the caller has
// to look at the status.
TEST_F(WebAccessTest, ErrorPageIsReturnedAsItsBody)
{
    server.setHandler(
        [](const RecordedRequest &) { return textReply("<h1>Internal error</h1>", 500); });
    WebAccessReply reply;
    EXPECT_EQ(webAccess(server.url(), {}, &reply), "<h1>Internal error</h1>");
    EXPECT_EQ(reply.status, 500);
    EXPECT_TRUE(reply.headers.startsWith("HTTP/1.1 500"));
}

TEST_F(WebAccessTest, SilentServerGivesEmptyBodyAfterTimeOut)
{
    server.setHandler([](const RecordedRequest &) {
        CannedReply reply;
        reply.neverAnswer = true;
        return reply;
    });
    WebAccessOptions options;
    options.timeout = 1;
    WebAccessReply reply;
    EXPECT_EQ(webAccess(server.url(), options, &reply), QByteArray());
    EXPECT_FALSE(reply.completed);
    // This is libcurl's own error text, passed through unchanged.
    EXPECT_EQ(reply.error, "Timeout was reached");
}

TEST_F(WebAccessTest, NobodyListeningGivesEmptyBody)
{
    WebAccessReply reply;
    EXPECT_EQ(webAccess("http://127.0.0.1:1/proxy/x", {}, &reply), QByteArray());
    EXPECT_FALSE(reply.completed);
}

TEST_F(WebAccessTest, AbortFlagEndsARunningTransfer)
{
    server.setHandler([](const RecordedRequest &) {
        CannedReply reply;
        reply.neverAnswer = true;
        return reply;
    });
    std::atomic_bool abort{false};
    WebAccessReply reply;
    std::thread worker([&] {
        // The scope is opened on the thread that makes the transfer and encloses the whole call.
        TransferAbortScope scope(&abort);
        webAccess(server.url(), {}, &reply);
    });
    // Waits until the request has reached the server, so that the flag interrupts a transfer in
    // progress and not one that has yet to start.
    while (server.requests().isEmpty())
        std::this_thread::yield();
    abort = true;
    // The worker writes reply and reads abort, so it must end before reply is checked or either
    // variable goes away.
    worker.join();
    EXPECT_FALSE(reply.completed);
    EXPECT_EQ(reply.error, "Operation was aborted by an application callback");
}

TEST_F(WebAccessTest, ConnectionsAreKeptAlive)
{
    for (int i = 0; i < 3; ++i)
        webAccess(server.url());
    EXPECT_EQ(server.connectionsAccepted(), 1);

    WebAccessOptions fresh;
    fresh.reuseConnection = false;
    webAccess(server.url(), fresh);
    webAccess(server.url(), fresh);
    // One connection served the first three calls, and each fresh call opened its own: 1 + 2 = 3.
    // The second fresh call does not take over the first one's connection either.
    EXPECT_EQ(server.connectionsAccepted(), 3);
}

TEST_F(WebAccessTest, ProxyCarriesTheRequest)
{
    const QString proxy = QStringLiteral("127.0.0.1:%1").arg(server.port());
    WebAccessOptions options;
    options.proxy = proxy;
    webAccess("http://service.invalid/code/1", options);
    EXPECT_EQ(server.requests().value(0).target, "http://service.invalid/code/1");
}
