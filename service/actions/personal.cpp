// The agent's own profile, password, monitor-app binding and shop settings (the personal center).

#include "core/action.h"
#include "core/fields.h"
#include "core/reply_status.h"
#include "core/rows.h"
#include "core/secrets.h"
#include "core/session_store.h"
#include "platform/gbk_text.h"

#include <QRegularExpression>

namespace service {
namespace {

// Lets an agent read and change their own row in agents: profile, password and shop settings. The
// three setters first have allText confirm that the text fields are JSON strings and answer
// badBody() if not, then apply length and pattern rules through gbkBytes, matches or size(). The
// UPDATE comes last, so a refusal leaves the row as it was. The row is chosen by the session's
// agent id, never by an id from the body.
Reply badBody()
{
    return Reply::refuse(status::kBadBody, QStringLiteral("请求数据格式错误."));
}

// An empty string passes, since only the JSON kind is tested; whether a field may be empty is
// decided by the handler.
bool allText(const JsonDocument &body, const QStringList &paths)
{
    for (const QString &path : paths)
        if (body.kindOf(path) != JsonDocument::String)
            return false;
    return true;
}

// The search is not anchored by itself, so patterns need ^ and $ to cover the whole text.
bool matches(const QString &text, const char *pattern)
{
    return QRegularExpression(QString::fromLatin1(pattern)).match(text).hasMatch();
}

Reply getPersonalInfo(ActionContext &ctx, const JsonDocument &)
{
    // The column names and aliases become the keys of the reply. The link is the shopUrl setting
    // followed by 'store/' and the id, so the setting has to end with a slash. An agent without a
    // parent gets agentid 0.
    Query q(ctx.db, "SELECT name, createdTime AS time, phone, qq, activeTime, id AS userid, "
                    "coalesce(parentId, 0) AS agentid, userkey, paymentTime, agentFee, "
                    "(SELECT value FROM settings WHERE key = 'shopUrl') || 'store/' || id AS link, "
                    "storeName, storeQq, notice, storeType AS type, alipay, wxpay "
                    "FROM agents WHERE id = ?");
    q.bindAll(ctx.self().id);
    if (!q.next())
        return Reply::refuse(status::kNotFound, QStringLiteral("账号不存在."));
    Reply reply = Reply::ok(QStringLiteral("获取成功."));
    reply.data = rowObject(q);
    return reply;
}

Reply setPersonalInfo(ActionContext &ctx, const JsonDocument &body)
{
    const QString namePath = QStringLiteral("data.name"), phonePath = QStringLiteral("data.phone"),
                  qqPath = QStringLiteral("data.qq");
    if (!allText(body, {namePath, phonePath, qqPath}))
        return badBody();
    const QString name = body.getText(namePath).trimmed();
    const QString phone = body.getText(phonePath).trimmed();
    const QString qq = body.getText(qqPath).trimmed();
    if (!textFits(name, {.maxBytes = 20, .blank = Blank::Fails}))
        return Reply::refuse(status::kInvalid, QStringLiteral("昵称长度范围在1-20位之间."));
    if (!phone.isEmpty() && !matches(phone, "^\\+?[0-9-]{5,20}$"))
        return Reply::refuse(status::kInvalid, QStringLiteral("请输入正确的手机号码."));
    if (!qq.isEmpty() && !matches(qq, "^[1-9][0-9]{4,11}$"))
        return Reply::refuse(status::kInvalid, QStringLiteral("请输入正确的QQ号码."));
    ctx.db.execute("UPDATE agents SET name = ?, phone = ?, qq = ? WHERE id = ?", name, phone, qq,
                   ctx.self().id);
    return Reply::ok(QStringLiteral("资料修改成功."));
}

Reply setPersonalPwd(ActionContext &ctx, const JsonDocument &body)
{
    const QString oldPath = QStringLiteral("data.pwd"), newPath = QStringLiteral("data.pwdn"),
                  againPath = QStringLiteral("data.pwds");
    if (!allText(body, {oldPath, newPath, againPath}))
        return badBody();
    const QString old = body.getText(oldPath);
    const QString fresh = body.getText(newPath);
    if (old.isEmpty())
        return Reply::refuse(status::kInvalid, QStringLiteral("请输入原密码."));
    if (!textFits(fresh, {.minBytes = 6, .maxBytes = 16}))
        return Reply::refuse(status::kInvalid, QStringLiteral("新密码长度范围在6-16位之间."));
    if (fresh != body.getText(againPath))
        return Reply::refuse(status::kInvalid, QStringLiteral("两次输入的新密码不一致."));
    const QString stored =
        ctx.db.scalarText("SELECT pwd_hash FROM agents WHERE id = ?", ctx.self().id)
            .value_or(QString());
    if (!verifyPassword(stored, old))
        return Reply::refuse(status::kInvalid, QStringLiteral("原密码错误."));
    const QString hash = hashPassword(fresh);
    if (hash.isEmpty())
        return Reply::refuse(status::kInternal, QStringLiteral("密码修改失败,请稍后再试."));
    ctx.db.execute("UPDATE agents SET pwd_hash = ? WHERE id = ?", hash, ctx.self().id);
    // Whoever else holds a session of the old password is out; this one goes on.
    ctx.sessions.closeOthersOf(ctx.self().id, body.getText(QStringLiteral("token")));
    return Reply::ok(QStringLiteral("密码修改成功."));
}

Reply setPersonalStore(ActionContext &ctx, const JsonDocument &body)
{
    const QString namePath = QStringLiteral("data.name"), qqPath = QStringLiteral("data.qq"),
                  noticePath = QStringLiteral("data.notice");
    // The order matters: the UPDATE binds flags[0], flags[1] and flags[2] to storeType, alipay and
    // wxpay.
    const QStringList flags{QStringLiteral("data.type"), QStringLiteral("data.alipay"),
                            QStringLiteral("data.wxpay")};
    if (!allText(body, {namePath, qqPath, noticePath}))
        return badBody();
    for (const QString &flag : flags)
        if (body.kindOf(flag) != JsonDocument::Integer)
            return badBody();
    const QString name = body.getText(namePath).trimmed();
    const QString qq = body.getText(qqPath).trimmed();
    const QString notice = body.getText(noticePath);
    // size() counts UTF-16 units, so a Chinese character counts 1 here but 2 in gbkBytes. An empty
    // shop name is accepted.
    if (name.size() > 30)
        return Reply::refuse(status::kInvalid, QStringLiteral("店铺名称不能超过30个字符."));
    if (!qq.isEmpty() && !matches(qq, "^[1-9][0-9]{4,11}$"))
        return Reply::refuse(status::kInvalid, QStringLiteral("请输入正确的QQ号码."));
    if (notice.size() > 1000)
        return Reply::refuse(status::kInvalid, QStringLiteral("店铺公告不能超过1000个字符."));
    // The kind check above only proved that these are integers; this limits them to 0 and 1 before
    // they are stored.
    for (const QString &flag : flags) {
        const qint64 value = body.getInt64(flag);
        if (value != 0 && value != 1)
            return Reply::refuse(status::kInvalid, QStringLiteral("请求数据格式错误."));
    }
    ctx.db.execute("UPDATE agents SET storeName = ?, storeQq = ?, notice = ?, storeType = ?, "
                   "alipay = ?, wxpay = ? WHERE id = ?",
                   name, qq, notice, body.getInt64(flags[0]), body.getInt64(flags[1]),
                   body.getInt64(flags[2]), ctx.self().id);
    return Reply::ok(QStringLiteral("商家配置修改成功."));
}

// All four actions need a session, and only this one is marked readOnly because the others write
// to agents.
const RegisterAction personalInfoAction("getPersonalInfo",
                                        {.access = Access::Session, .readOnly = true},
                                        &getPersonalInfo);
const RegisterAction setInfoAction("setPersonalInfo", {.access = Access::Session},
                                   &setPersonalInfo);
const RegisterAction setPwdAction("setPersonalPwd", {.access = Access::Session}, &setPersonalPwd);
const RegisterAction setStoreAction("setPersonalStore", {.access = Access::Session},
                                    &setPersonalStore);

} // namespace
} // namespace service
