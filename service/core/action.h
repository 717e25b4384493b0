#pragma once
// The action registry: every service action is a handler registered by name in
// one file per subsystem (service/actions/*.cpp), with who may run it:
//
//     const RegisterAction homeInfo("getHomeInfo", {.access = Access::Session}, &getHomeInfo);
//     const RegisterAction userData("setAppUserData",
//                                   {.access = Access::Session, .power = Power::UserData},
//                                   &setAppUserData);
//
// A handler reads the decoded request body and returns a Reply. Session actions
// run with the database lock held, inside the request's one write transaction, so
// their reads and writes are not interleaved with another request's and a failure
// (an exception) undoes their changes; a Transaction inside an action is a savepoint
// that a refusal half-way can leave by an early return. A session action marked read-only
// runs instead on a query-only connection of its own, in a snapshot of the last committed
// state, beside other requests: ctx.db refuses any change there. Public actions run without
// the lock (a password check takes a while) and take ctx.db.mutex() around their own
// statements when they need several to agree.

#include "core/database.h"
#include "json/json_document.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

namespace service {

class LoginThrottle;
class SessionStore;
struct ServiceSettings;

// The logged-in agent of a request.
struct Agent
{
    std::int64_t id = 0;
    QString userName;
    std::optional<std::int64_t> parentId;
};

struct ActionContext
{
    Database &db;
    SessionStore &sessions;
    const ServiceSettings &settings;
    std::int64_t now = 0; // Unix seconds
    QString clientIp;
    QString captchaCookie;           // the browser session of the captcha image, if any
    std::optional<Agent> agent;      // set for every Access::Session action
    LoginThrottle *logins = nullptr; // failed logins per account and address

    const Agent &self() const { return *agent; }
};

// Counts of a list reply (top-level "count", "limit", "curr").
struct ListCounts
{
    std::int64_t count = 0;
    int limit = 10;
    int curr = 1;
};

struct Reply
{
    int status = 200;
    QString msg;
    JsonDocument data = JsonDocument::newObject(); // the payload: object, array or scalar
    std::optional<ListCounts> list;

    static Reply ok(const QString &msg = QStringLiteral("操作成功."));
    static Reply refuse(int status, const QString &msg);

    // {"status","msg","data"[,"count","limit","curr"]}, compact, raw UTF-8.
    QByteArray toJson() const;
};

enum class Access {
    Public,  // no token: "login", "getClientInfo"
    Session, // a live token is required; ActionContext::agent is set
};

// The powers of an agent's power document, in the powers form's order. Each is the column
// agents.power_<key> and is granted exactly when that column holds 1.
enum class Power { Agent, Msg, UserData, Mac, Pwd, Pwds, Online, Renew, UserDel, OutCard };
// The key in the power document: "userData" for Power::UserData.
const char *powerKey(Power power);

// Who may run an action. The core refuses a session action whose agent lacks the power before
// the handler runs; a handler checks hasPower() itself only where part of the action needs one.
struct ActionRules
{
    Access access = Access::Session;
    std::optional<Power> power; // the power the whole action needs; session actions only
    bool readOnly = false;      // changes nothing: runs on a reader, not under the write lock
};

using ActionHandler = std::function<Reply(ActionContext &, const JsonDocument &body)>;

class ActionRegistry
{
  public:
    struct Entry
    {
        ActionRules rules;
        ActionHandler handler;
    };
    static ActionRegistry &instance();
    void add(const QString &name, ActionRules rules, ActionHandler handler);
    const Entry *find(const QString &name) const;
    QStringList names() const; // sorted

  private:
    QHash<QString, Entry> entries_;
};

struct RegisterAction
{
    RegisterAction(const char *name, ActionRules rules, ActionHandler handler)
    {
        ActionRegistry::instance().add(QString::fromUtf8(name), rules, std::move(handler));
    }
};

} // namespace service
