#include "shell/parked_page.h"

#include "shell/settings.h"
#include "shell/views.h"
#include "toolkit/idle_work.h"
#include "toolkit/parking.h"

#include <QCoreApplication>

ParkedPage::~ParkedPage()
{
    // A page kept for the program's whole run goes at its exit, after the application and the
    // toolkit's own records: nothing is left to hand the instance back to.
    if (!QCoreApplication::instance())
        return;
    if (isLive(parked_))
        retireElement(parked_);
}

void ParkedPage::buildWhenIdle(Build build)
{
    // One building queued at a time: leaving the page again before the program idles asks for
    // nothing more.
    const bool queued = bool(next_);
    next_ = std::make_unique<Build>(std::move(build));
    if (queued)
        return;
    whenIdle(&lifetime_, [this] {
        const std::unique_ptr<Build> next = std::move(next_);
        if (next)
            this->build(*next);
    });
}

void ParkedPage::build(const Build &build)
{
    QWidget *host = hostOf(build.parent);
    if (isLive(parked_) || !isLive(host) || (build.open && build.open()))
        return;
    Element root;
    if (!loadViewHidden(host, root, build.layout))
        return;
    if (build.wire)
        build.wire(root);
    if (!isLive(root))
        return;
    parked_ = root;
    from_ = settings().viewsDir;
    parkElement(root);
    if (build.ready)
        build.ready(root);
}

QWidget *ParkedPage::take(const QString &parent)
{
    const Element parked = parked_;
    parked_ = nullptr;
    if (!isLive(parked))
        return nullptr;
    QWidget *host = hostOf(parent);
    if (!host || parked->parentWidget() != contentOf(host) || from_ != settings().viewsDir ||
        !takeParkedElement(parked)) {
        retireElement(parked);
        return nullptr;
    }
    parked->show();
    return parked;
}

QWidget *ParkedPage::waiting() const
{
    return isLive(parked_) ? parked_.data() : nullptr;
}
