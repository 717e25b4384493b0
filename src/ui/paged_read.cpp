#include "ui/paged_read.h"

#include "shell/session_body.h"
#include "toolkit/element.h"
#include "ui/date_time_text.h"
#include "ui/reply.h"

#include <memory>

namespace {

struct Reading
{
    Element owner;
    PagedRead read;
    QList<JsonDocument> pages;
};

void readNext(const std::shared_ptr<Reading> &reading)
{
    const int page = int(reading->pages.size()) + 1;
    JsonDocument body = newSessionBody();
    if (reading->read.keys)
        reading->read.keys(body);
    body.setInt(QStringLiteral("curr"), page);
    body.setInt(QStringLiteral("limit"), reading->read.pageSize);
    auto failed = [reading] {
        if (reading->read.failed)
            reading->read.failed();
    };
    sendFor(reading->owner, reading->read.action, body,
            {
                .success =
                    [reading, page](const JsonDocument &reply) {
                        JsonDocument kept = reply;
                        reading->pages.append(kept.cloneAt(QString()));
                        const qint64 count = reply.getInt64(QStringLiteral("count"));
                        const int rows = reply.countOf(QStringLiteral("data"));
                        const bool last = rows < reading->read.pageSize ||
                                          qint64(page) * reading->read.pageSize >= count;
                        const bool enough = reading->read.enough && reading->read.enough(reply);
                        if (last || enough || page >= reading->read.maxPages) {
                            if (reading->read.done)
                                reading->read.done(reading->pages, !last && !enough);
                            return;
                        }
                        readNext(reading);
                    },
                .failure = [failed](const JsonDocument &) { failed(); },
                .unreachable = failed,
                .showMessage = false,
                .showUnreachable = false,
            },
            Guard::None);
}

} // namespace

void readPages(QWidget *owner, PagedRead read)
{
    auto reading = std::make_shared<Reading>();
    reading->owner = owner;
    reading->read = std::move(read);
    readNext(reading);
}

std::function<bool(const JsonDocument &reply)> reachesBefore(const QDateTime &start,
                                                             const QString &timeKey)
{
    return [start, timeKey](const JsonDocument &reply) {
        const int rows = reply.countOf(QStringLiteral("data"));
        if (rows == 0)
            return true;
        const QDateTime oldest =
            readMoment(reply.getText(QStringLiteral("data[%1].").arg(rows - 1) + timeKey));
        return oldest.isValid() && oldest < start;
    };
}
