// The caller's own agent recharge cards: bought from its balance, locked, unlocked, deleted.

#include "actions/sub_agents.h"
#include "core/action.h"
#include "core/card_offers.h"
#include "core/conditions.h"
#include "core/fields.h"
#include "core/reply_status.h"
#include "core/rows.h"
#include "core/scope.h"
#include "core/secrets.h"
#include "core/session_store.h"
#include "platform/gbk_text.h"

#include <QDateTime>
#include <cmath>

namespace service {
namespace {

using namespace agents;

// --- agent recharge cards --------------------------------------------------------------------

Reply getAgnetCardList(ActionContext &ctx, const JsonDocument &body)
{
    Conditions where{.sql = "agentId = ?", .args = {ctx.self().id}};
    where.contains("cdkey", body.getText(QStringLiteral("cdkey")));
    return pagedList(ctx, body,
                     {.columns = "id, cdkey, price, state, lifeUser, lifeTime, remarks, "
                                 "createdTime, edit, dele",
                      .from = "recharge_card_rows WHERE " + where.sql,
                      .orderBy = "id DESC"},
                     where.args);
}

Reply addAgnetCardList(ActionContext &ctx, const JsonDocument &body)
{
    const auto face = moneyField(body, QStringLiteral("data.price"), 0.1, 9999.99);
    const auto cards = intField(body, QStringLiteral("data.count"), 1, 100);
    const auto remarks = textField(body, QStringLiteral("data.remarks"), {.maxBytes = 400});
    if (!face)
        return invalid("充值卡金额范围在0.1-9999.99之间.");
    if (!cards)
        return invalid("生成数量范围在1-100之间.");
    const double price = *face;
    const int count = int(*cards);
    if (!remarks)
        return invalid("请输入长度小于400的卡密备注.");
    const double total = roundCents(price * count);
    Transaction tx(ctx.db);
    const double before = balanceOf(ctx, ctx.self().id);
    if (before + kTolerance < total)
        return invalid("余额不足,无法生成充值卡.");
    const QString now = nowText(ctx);
    const QString alphabet = QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZ23456789");
    QStringList keys;
    while (keys.size() < count) {
        const QString key = randomText(32, alphabet);
        if (ctx.db.scalarInt("SELECT count(*) FROM recharge_cards WHERE cdkey = ?", key)
                .value_or(0))
            continue;
        ctx.db.execute("INSERT INTO recharge_cards (agentId, cdkey, price, remarks, createdTime) "
                       "VALUES (?, ?, ?, ?, ?)",
                       ctx.self().id, key, price, *remarks, now);
        keys.append(key);
    }
    const double after = roundCents(before - total);
    ctx.db.execute("UPDATE agents SET balance = ? WHERE id = ?", after, ctx.self().id);
    ctx.db.execute(
        "INSERT INTO charge_log (agentId, lastPrice, price, backPrice, remarks, createdTime) "
        "VALUES (?, ?, ?, ?, ?, ?)",
        ctx.self().id, before, -total, after,
        QStringLiteral("生成充值卡%1张,面额%2元").arg(count).arg(price, 0, 'f', 2), now);
    tx.commit();
    Reply reply = Reply::ok(QStringLiteral("生成成功."));
    reply.data = JsonDocument::newString(keys.join(QLatin1Char('\n')));
    return reply;
}

Reply setAgnetCardList(ActionContext &ctx, const JsonDocument &body)
{
    const std::int64_t id = body.getInt64(QStringLiteral("data.cardid"));
    const std::int64_t type = intField(body, QStringLiteral("data.type"), 0, 1).value_or(-1);
    Query q(ctx.db, "SELECT lifeTime FROM recharge_cards WHERE id = ? AND agentId = ?");
    q.bindAll(id, ctx.self().id);
    if (!q.next())
        return Reply::refuse(status::kNotFound, QStringLiteral("错误的卡密."));
    if (!q.text(0).isEmpty())
        return invalid("该充值卡已被使用.");
    if (type != 0 && type != 1)
        return invalid("错误的操作类型.");
    ctx.db.execute("UPDATE recharge_cards SET state = ? WHERE id = ?", type, id);
    return Reply::ok(type == 1 ? QStringLiteral("锁定成功.") : QStringLiteral("解锁成功."));
}

// All chosen cards or none; nothing is refunded.
Reply delAgnetCardList(ActionContext &ctx, const JsonDocument &body)
{
    const QList<std::int64_t> ids = selectedIds(body);
    if (ids.isEmpty())
        return invalid("请选择数据.");
    for (const std::int64_t id : ids)
        if (!ctx.db
                 .scalarInt("SELECT count(*) FROM recharge_cards WHERE id = ? AND agentId = ?", id,
                            ctx.self().id)
                 .value_or(0))
            return Reply::refuse(status::kNotFound, QStringLiteral("错误的卡密."));
    Transaction tx(ctx.db);
    for (const std::int64_t id : ids)
        ctx.db.execute("DELETE FROM recharge_cards WHERE id = ?", id);
    tx.commit();
    return Reply::ok(QStringLiteral("删除成功."));
}

const RegisterAction rechargeListAction("getAgnetCardList", kReading, &getAgnetCardList);
const RegisterAction rechargeAddAction("addAgnetCardList", kSession, &addAgnetCardList);
const RegisterAction rechargeLockAction("setAgnetCardList", kSession, &setAgnetCardList);
const RegisterAction rechargeDelAction("delAgnetCardList", kSession, &delAgnetCardList);

} // namespace
} // namespace service
