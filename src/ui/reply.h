#pragma once
// How every page handles a service reply, written once.
//
//     sendFor(page, QStringLiteral("getChargeLog"), body, {
//         .success = [=](const JsonDocument &reply) { fillList(list, reply); },
//         .failure = [=](const JsonDocument &) { clearPaging(); },   // optional
//     });
//
// sendFor takes the loading layer (or abandons silently when another request holds it). The
// handler hides the loading layer; drops the reply silently when the page is gone; shows
// "当前客户端请求异常." when the request could not be sent and "当前网络异常,请稍后再试." when it
// failed on the way or its reply is not JSON; otherwise checks "status" (checkStatus: 1001
// returns to the login page first) and runs success, or shows "msg" and runs failure.
#include "net/request_dispatcher.h"
#include "json/json_document.h"

#include <functional>

class QWidget;

inline constexpr char kNetworkErrorMessage[] = "当前网络异常,请稍后再试.";
inline constexpr char kClientErrorMessage[] = "当前客户端请求异常.";

// true for the success code (200); for the session-expired code (1001) it first runs the
// session-expired handler (the program's goes back to the login page); false for every other code.
bool checkStatus(int status);
void setSessionExpiredHandler(std::function<void()> handler);

struct ReplySteps
{
    // false: the page (or list, form, layer) the reply is for is gone; nothing is shown.
    std::function<bool()> pageAlive{};
    // Status 200: the page's own work with the parsed reply.
    std::function<void(const JsonDocument &reply)> success{};
    // Any other status, after the reply's "msg" has been shown (unless showMessage is false).
    std::function<void(const JsonDocument &reply)> failure{};
    // The request was not sent, failed on the way or its reply was not JSON, after the message
    // has been shown.
    std::function<void()> unreachable{};
    bool hideLoading = true; // sendFor sets it from its Guard
    bool showMessage = true; // false: the page shows failures its own way
    // false: an unreachable service or a reply that is not JSON shows nothing either (a
    // background fill that stays quiet on every failure)
    bool showUnreachable = true;
};

// How a request relates to the loading layer, the one-request-at-a-time guard.
enum class Guard {
    Loading, // nothing is sent while another guarded request runs; the reply hides the layer
    None,    // background requests (choosers, version checks): the layer is not touched
    SendThenLoading, // sent whatever runs, then the layer is shown; the reply hides it
};

// Sends action with body on behalf of owner (a page, list, form or layer element): the reply is
// dropped once owner is gone, or when steps.pageAlive says so. false when the guard kept it
// from being sent.
bool sendFor(QWidget *owner, const QString &action, const JsonDocument &body, ReplySteps steps,
             Guard guard = Guard::Loading);

// The handler to pass to sendRequest.
ReplyHandler replyHandler(ReplySteps steps);

// The same steps for a reply already at hand.
void handleReply(const ServiceReply &reply, const ReplySteps &steps);
