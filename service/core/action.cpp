#include "core/action.h"

#include <QHash>

#include <iterator>

namespace service {

Reply Reply::ok(const QString &msg)
{
    Reply reply;
    reply.msg = msg;
    return reply;
}

Reply Reply::refuse(int status, const QString &msg)
{
    Reply reply;
    reply.status = status;
    reply.msg = msg;
    return reply;
}

QByteArray Reply::toJson() const
{
    // Written piece by piece, each piece serialized on its own, so that the payload (a whole
    // page of rows) is not copied into a second document first. Raw UTF-8 rather than \u
    // escapes: the client shows what it reads.
    QByteArray out = "{\"status\":" + QByteArray::number(status) + ",\"msg\":";
    out += JsonDocument::newString(msg).toJsonUtf8({}, false, true);
    out += ",\"data\":";
    out += data.isEmpty() ? QByteArray("{}") : data.toJsonUtf8({}, false, true);
    if (list) {
        out += ",\"count\":" + QByteArray::number(qint64(list->count)) +
               ",\"limit\":" + QByteArray::number(list->limit) +
               ",\"curr\":" + QByteArray::number(list->curr);
    }
    out += '}';
    return out;
}

ActionRegistry &ActionRegistry::instance()
{
    static ActionRegistry registry;
    return registry;
}

const char *powerKey(Power power)
{
    // In the order of the enum.
    static constexpr const char *keys[] = {"agent", "msg",    "userData", "mac",     "pwd",
                                           "pwds",  "online", "renew",    "userDel", "outCard"};
    static_assert(std::size(keys) == std::size_t(Power::OutCard) + 1);
    return keys[std::size_t(power)];
}

void ActionRegistry::add(const QString &name, ActionRules rules, ActionHandler handler)
{
    Q_ASSERT(!entries_.contains(name));
    // Registration runs before main(): a rule that can never hold stops the program at once.
    if (rules.power && rules.access != Access::Session)
        qFatal("action %s: only a session action has an agent to hold a power", qPrintable(name));
    if (rules.readOnly && rules.access != Access::Session)
        qFatal("action %s: only a session action runs on a reader", qPrintable(name));
    entries_.insert(name, Entry{rules, std::move(handler)});
}

const ActionRegistry::Entry *ActionRegistry::find(const QString &name) const
{
    auto it = entries_.constFind(name);
    return it == entries_.constEnd() ? nullptr : &it.value();
}

QStringList ActionRegistry::names() const
{
    QStringList names = entries_.keys();
    names.sort();
    return names;
}

} // namespace service
