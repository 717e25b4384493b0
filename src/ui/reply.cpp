#include "ui/reply.h"

#include "shell/connection_state.h"
#include "shell/layers.h"
#include "shell/settings.h"
#include "toolkit/element.h"

namespace {
std::function<void()> &sessionExpired()
{
    static std::function<void()> handler;
    return handler;
}
} // namespace

void setSessionExpiredHandler(std::function<void()> handler)
{
    sessionExpired() = std::move(handler);
}

bool checkStatus(int status)
{
    if (status == settings().successCode)
        return true;
    if (status == settings().expiredCode && sessionExpired())
        sessionExpired()();
    return false;
}

void handleReply(const ServiceReply &reply, const ReplySteps &steps)
{
    using Outcome = ServiceReply::Outcome;
    if (steps.hideLoading)
        hideLoading();
    JsonDocument document;
    const bool parsed = reply.outcome == Outcome::Answered && document.parse(reply.body, true);
    // A request never sent says nothing of the service.
    if (reply.outcome != Outcome::NotSent)
        noteServiceAnswered(parsed);
    if (steps.pageAlive && !steps.pageAlive())
        return;

    if (!parsed) {
        if (steps.showUnreachable)
            showTips(QString::fromUtf8(reply.outcome == Outcome::NotSent ? kClientErrorMessage
                                                                         : kNetworkErrorMessage));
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
    return [steps = std::move(steps)](const ServiceReply &reply) { handleReply(reply, steps); };
}

bool sendFor(QWidget *owner, const QString &action, const JsonDocument &body, ReplySteps steps,
             Guard guard)
{
    if (guard == Guard::Loading && !beginLoading())
        return false;
    const Element shown(owner);
    const bool hasOwner = owner != nullptr;
    // The caller's own pageAlive moves into the new test before being replaced. hasOwner keeps a
    // request sent without an owner from being taken for one whose owner has gone.
    std::function<bool()> alive = [shown, hasOwner, also = std::move(steps.pageAlive)] {
        return (!hasOwner || isLive(shown)) && (!also || also());
    };
    steps.pageAlive = std::move(alive);
    steps.hideLoading = guard != Guard::None;
    sendRequest(action, body.toJson(), replyHandler(std::move(steps)));
    if (guard == Guard::SendThenLoading)
        beginLoading();
    return true;
}
