#pragma once
// How every page handles a service reply, written once.
//
//     sendRequest(QStringLiteral("getChargeLog"), body.toJson(), replyHandler({
//         .pageAlive = [list = QPointer(list)] { return !list.isNull(); },
//         .success = [=](const JsonDocument &reply) { fillList(list, reply); },
//         .failure = [=](const JsonDocument &) { clearPaging(); },   // optional
//     }));
//
// The handler hides the loading layer; drops the reply silently when the page is gone; shows
// "当前客户端请求异常." when the request could not be sent and "当前网络异常,请稍后再试." when the
// reply is not JSON (every transport failure); otherwise checks "status" (checkStatus: 1001
// returns to the login page first) and runs success, or shows "msg" and runs failure.
#include "net/request_dispatcher.h"
#include "json/json_document.h"

#include <functional>

inline constexpr char kNetworkErrorMessage[] = "当前网络异常,请稍后再试.";
inline constexpr char kClientErrorMessage[] = "当前客户端请求异常.";

// true for the success code (200); for the session-expired code (1001) it first navigates to
// "main"/"login"; false for every other code.
bool checkStatus(int status);

struct ReplySteps
{
    // false: the page (or list, form, layer) the reply is for is gone; nothing is shown.
    std::function<bool()> pageAlive{};
    // Status 200: the page's own work with the parsed reply.
    std::function<void(const JsonDocument &reply)> success{};
    // Any other status, after the reply's "msg" has been shown (unless showMessage is false).
    std::function<void(const JsonDocument &reply)> failure{};
    // The reply was not JSON or the request was not sent, after the message has been shown.
    std::function<void()> unreachable{};
    bool hideLoading = true; // background requests that never showed it may keep it
    bool showMessage = true; // false: the page shows failures its own way
};

// The handler to pass to sendRequest.
ReplyHandler replyHandler(ReplySteps steps);

// The same steps for a reply already at hand.
void handleReply(const QString &reply, const ReplySteps &steps);
