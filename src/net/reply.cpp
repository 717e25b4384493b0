/*
 * Routes a service reply to one of the page's steps: unreachable for text that is empty or not
 * JSON, otherwise success or failure as checkStatus judges the status.
 */
#include "net/reply.h"

#include "app/layers.h"
#include "app/routes.h"
#include "app/settings.h"

bool checkStatus(int status)
{
    if (status == settings().successCode)
        return true;
    if (status == settings().expiredCode)
        navigate(QStringLiteral("main"), QStringLiteral("login"));
    return false;
}

void handleReply(const QString &reply, const ReplySteps &steps)
{
    // Comes before the pageAlive check, so the loading layer goes even when the page is gone.
    if (steps.hideLoading)
        hideLoading();
    if (steps.pageAlive && !steps.pageAlive())
        return;

    JsonDocument document;
    // kEmptyReplyText is not JSON, so a failed exchange gets the network message; a request that
    // was not started arrives empty and gets the client one.
    if (reply.isEmpty() || !document.parse(reply, true)) {
        showTips(QString::fromUtf8(reply.isEmpty() ? kClientErrorMessage : kNetworkErrorMessage));
        if (steps.unreachable)
            steps.unreachable();
        return;
    }
    if (checkStatus(document.getInt(settings().statusKey))) {
        if (steps.success)
            steps.success(document);
        return;
    }
    if (steps.showMessage)
        showTips(document.getText(settings().msgKey));
    // A session-expired reply has just left the page for the login page.
    if (steps.failure && (!steps.pageAlive || steps.pageAlive()))
        steps.failure(document);
}

ReplyHandler replyHandler(ReplySteps steps)
{
    return [steps = std::move(steps)](const QString &reply) { handleReply(reply, steps); };
}
