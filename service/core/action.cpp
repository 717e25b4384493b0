#include "core/action.h"

#include <QHash>

namespace service {

Reply Reply::ok(const QString& msg)
{
    Reply reply;
    reply.msg = msg;
    return reply;
}

Reply Reply::refuse(int status, const QString& msg)
{
    Reply reply;
    reply.status = status;
    reply.msg = msg;
    return reply;
}

QByteArray Reply::toJson() const
{
    JsonDocument out;
    out.load();
    out.setInt(QStringLiteral("status"), status);
    out.setText(QStringLiteral("msg"), msg);
    out.setNode({}, QStringLiteral("data"), data.isEmpty() ? JsonDocument::newObject() : data);
    if (list) {
        out.setInt64(QStringLiteral("count"), list->count);
        out.setInt(QStringLiteral("limit"), list->limit);
        out.setInt(QStringLiteral("curr"), list->curr);
    }
    // Raw UTF-8 rather than \u escapes: the client shows what it reads.
    return out.toJsonUtf8({}, false, true);
}

ActionRegistry& ActionRegistry::instance()
{
    static ActionRegistry registry;
    return registry;
}

void ActionRegistry::add(const QString& name, Access access, ActionHandler handler)
{
    Q_ASSERT(!entries_.contains(name));
    entries_.insert(name, Entry{access, std::move(handler)});
}

const ActionRegistry::Entry* ActionRegistry::find(const QString& name) const
{
    auto it = entries_.constFind(name);
    return it == entries_.constEnd() ? nullptr : &it.value();
}

} // namespace service
