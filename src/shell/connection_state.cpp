/*
 * One flag for the whole process holds what the last reply said about the connection, and the
 * titles are rewritten when it changes.
 */
#include "shell/connection_state.h"

#include "shell/settings.h"
#include "shell/views.h"
#include "toolkit/element.h"
#include "toolkit/names.h"

#include <QWidget>

namespace {

bool &unreachable()
{
    static bool lost = false;
    return lost;
}

void showInTitle(bool lost)
{
    const QString title =
        lost ? QStringLiteral("%1 - %2").arg(settings().title, QStringView(kConnectionLostNotice))
             : settings().title;
    if (QWidget *host = hostOf(QStringLiteral("main")))
        host->window()->setWindowTitle(title);
    setElementText(elementByName(QStringLiteral("@main:title")), title);
}

} // namespace

void noteServiceAnswered(bool answered)
{
    // True when nothing changed: a good reply while the service is reachable compares false with
    // false, so a run of them leaves the titles alone.
    if (unreachable() == !answered)
        return;
    unreachable() = !answered;
    showInTitle(!answered);
}

bool serviceUnreachable()
{
    return unreachable();
}
