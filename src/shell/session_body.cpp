/*
 * Builds a fresh body from the session's current user and token on each call.
 */
#include "shell/session_body.h"

#include "shell/settings.h"

JsonDocument newSessionBody()
{
    JsonDocument body;
    body.load();
    body.setText(QStringLiteral("user"), session().user);
    body.setText(settings().tokenKey, session().token);
    return body;
}
