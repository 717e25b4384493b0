// The agent's web shop: categories, their goods, and the orders the shop took. A shop is the
// agent's own: every id must be one of the agent's rows, else the whole request is refused.
#include "core/action.h"
#include "core/card_offers.h"
#include "core/conditions.h"
#include "core/fields.h"
#include "core/reply_status.h"
#include "core/rows.h"
#include "core/scope.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QStringList>
#include <limits>
#include <variant>

namespace service {
namespace {

// Runs an agent's web shop: its categories, the goods in them and the orders taken. Add and edit
// handlers first prove ownership of the ids they are given, then read the form into a struct; a
// failed check comes back as a ready refusal in the same variant, before anything is written.
// Ownership of goods is reached through their category, while categories and orders carry the
// agent's id themselves. Deletions check the whole selection inside a transaction before removing
// a row. Completing an order by hand charges the agent, creates a card and marks the order paid in
// one transaction, and the order then holds the key for later reading.
Reply notFound()
{
    return Reply::refuse(status::kNotFound, QStringLiteral("数据不存在或已被删除."));
}

// Takes a plain UTF-8 literal and decodes it here, so the callers need no QStringLiteral.
Reply invalid(const char *message)
{
    return Reply::refuse(status::kInvalid, QString::fromUtf8(message));
}

// A category that does not exist and one of another agent both count 0, so callers answer the two
// alike.
bool ownsCategory(ActionContext &ctx, std::int64_t classId)
{
    return ctx.db
               .scalarInt("SELECT count(*) FROM shop_categories WHERE id = ? AND agentId = ?",
                          classId, ctx.self().id)
               .value_or(0) == 1;
}

// --- categories -----------------------------------------------------------------------------

Reply getMallClassList(ActionContext &ctx, const JsonDocument &body)
{
    Conditions where{.sql = "agentId = ?", .args = {ctx.self().id}};
    where.contains("name", body.getText(QStringLiteral("name")));
    return pagedList(ctx, body,
                     {.columns = "id, name, state, url, sort, remarks, createdTime, goods, edit, "
                                 "dele",
                      .from = "category_rows WHERE " + where.sql,
                      .orderBy = "id DESC"},
                     where.args);
}

// Holds only what the form may change. The category's id and owner are handled by the callers and
// never taken from here.
struct CategoryFields
{
    QString name;
    std::int64_t state = 0;
    std::int64_t sort = 0;
    QString remarks;
};

// Sort numbers have an upper bound only: a negative one sorts first.
std::optional<std::int64_t> sortField(const JsonDocument &body)
{
    return intField(body, QStringLiteral("data.sort"), std::numeric_limits<std::int64_t>::min(),
                    100);
}

std::variant<CategoryFields, Reply> readCategory(const JsonDocument &body)
{
    CategoryFields f;
    const auto name = textField(body, QStringLiteral("data.name"), 20, true);
    if (!name)
        return invalid("请输入小于20位的分类名称.");
    const auto state = intField(body, QStringLiteral("data.state"), 0, 1);
    if (!state)
        return invalid("请选择正确的分类状态.");
    const auto sort = sortField(body);
    if (!sort)
        return invalid("请输入范围值小于100的排序.");
    const auto remarks = textField(body, QStringLiteral("data.remarks"), 400, false);
    if (!remarks)
        return invalid("请输入长度小于400的备注.");
    f.name = *name;
    f.state = *state;
    f.sort = *sort;
    f.remarks = *remarks;
    return f;
}

Reply addMallClassList(ActionContext &ctx, const JsonDocument &body)
{
    const auto read = readCategory(body);
    // A Reply in the variant means the form was refused; it is passed on before any row is
    // written.
    if (const Reply *refusal = std::get_if<Reply>(&read))
        return *refusal;
    // Refers into read, which must therefore outlive it.
    const CategoryFields &f = std::get<CategoryFields>(read);
    ctx.db.execute(
        "INSERT INTO shop_categories (agentId, name, state, sort, remarks) VALUES (?, ?, ?, ?, ?)",
        ctx.self().id, f.name, f.state, f.sort, f.remarks);
    return Reply::ok(QStringLiteral("添加成功."));
}

Reply setMallClassList(ActionContext &ctx, const JsonDocument &body)
{
    const auto classId = intField(body, QStringLiteral("data.classid"), 1, INT64_MAX);
    // Ownership is settled before the form is read, so another agent's category gives notFound
    // however good or bad the other fields are. The first test also guards the dereference in the
    // second.
    if (!classId || !ownsCategory(ctx, *classId))
        return notFound();
    const auto read = readCategory(body);
    if (const Reply *refusal = std::get_if<Reply>(&read))
        return *refusal;
    const CategoryFields &f = std::get<CategoryFields>(read);
    ctx.db.execute("UPDATE shop_categories SET name = ?, state = ?, sort = ?, remarks = ? "
                   "WHERE id = ? AND agentId = ?",
                   f.name, f.state, f.sort, f.remarks, *classId, ctx.self().id);
    return Reply::ok(QStringLiteral("编辑成功."));
}

Reply delMallClassList(ActionContext &ctx, const JsonDocument &body)
{
    // Opened before the ownership check, so the check and the deletions form one unit.
    Transaction tx(ctx.db);
    const auto ids =
        ownedIds(ctx, body, "SELECT count(*) FROM shop_categories WHERE id = ? AND agentId = ?",
                 ctx.self().id);
    if (!ids)
        return notFound();
    // Deletes by id alone, which relies on ownedIds having checked each id against the agent.
    for (const std::int64_t id : *ids)
        ctx.db.execute("DELETE FROM shop_categories WHERE id = ?", id); // goods cascade
    tx.commit();
    return Reply::ok(QStringLiteral("删除成功."));
}

// --- goods ----------------------------------------------------------------------------------

Reply getMallGoodsList(ActionContext &ctx, const JsonDocument &body)
{
    // Listing and deleting goods read classid from the top level of the body; adding and editing
    // read it under data.
    const std::int64_t classId = body.getInt64(QStringLiteral("classid"));
    if (!ownsCategory(ctx, classId))
        return notFound();
    // The arguments fill the placeholders in order: category first, then agent.
    return pagedList(ctx, body,
                     {.columns = "id, appId, cardsId, name, state, price, count, sort, url, "
                                 "remarks, createdTime, link, edit, dele",
                      .from = "goods_rows WHERE classId = ? AND agentId = ?",
                      .orderBy = "id DESC"},
                     classId, ctx.self().id);
}

// The app and the card type here have been checked against each other, so a goods row built from
// them names a type of its own app.
struct GoodsFields
{
    std::int64_t appId = 0;
    std::int64_t cardsId = 0;
    std::int64_t state = 0;
    QString name;
    double price = 0;
    std::int64_t count = 0;
    std::int64_t sort = 0;
    QString remarks;
};

std::variant<GoodsFields, Reply> readGoods(ActionContext &ctx, const JsonDocument &body)
{
    GoodsFields f;
    const auto appId = intField(body, QStringLiteral("data.appid"), 1, INT64_MAX);
    if (!appId || ctx.db.scalarInt("SELECT count(*) FROM agent_app_rows WHERE agentId = ? "
                                   "AND id = ?",
                                   ctx.self().id, *appId)
                          .value_or(0) != 1)
        return invalid("请选择软件.");
    const auto cardsId = intField(body, QStringLiteral("data.cardsid"), 1, INT64_MAX);
    if (!cardsId || ctx.db.scalarInt("SELECT count(*) FROM card_types WHERE id = ? AND appId = ?",
                                     *cardsId, *appId)
                            .value_or(0) != 1)
        return invalid("请选择卡类.");
    const auto state = intField(body, QStringLiteral("data.state"), 0, 1);
    if (!state)
        return invalid("请选择正确的商品状态.");
    const auto name = textField(body, QStringLiteral("data.name"), 20, true);
    if (!name)
        return invalid("请输入长度小于20位的商品名称.");
    const auto price = moneyField(body, QStringLiteral("data.price"), 0.01, 9999.99);
    if (!price)
        return invalid("请输入范围值在0.01-9999.99之间的销售价格.");
    const auto count = intField(body, QStringLiteral("data.count"), 0, 9999);
    if (!count)
        return invalid("请输入范围值在0-9999之间的销售数量.");
    const auto sort = sortField(body);
    if (!sort)
        return invalid("请输入范围值小于100的排序.");
    const auto remarks = textField(body, QStringLiteral("data.remarks"), 400, false);
    if (!remarks)
        return invalid("请输入长度小于400的备注.");
    f.appId = *appId;
    f.cardsId = *cardsId;
    f.state = *state;
    f.name = *name;
    f.price = *price;
    f.count = *count;
    f.sort = *sort;
    f.remarks = *remarks;
    return f;
}

Reply addMallGoodsList(ActionContext &ctx, const JsonDocument &body)
{
    const auto classId = intField(body, QStringLiteral("data.classid"), 1, INT64_MAX);
    if (!classId || !ownsCategory(ctx, *classId))
        return notFound();
    const auto read = readGoods(ctx, body);
    if (const Reply *refusal = std::get_if<Reply>(&read))
        return *refusal;
    const GoodsFields &f = std::get<GoodsFields>(read);
    // The row stores no agent id; it belongs to the agent only through classId, which is why
    // ownsCategory has to come first.
    ctx.db.execute("INSERT INTO goods (classId, appId, cardsId, name, state, price, count, sort, "
                   "remarks) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   *classId, f.appId, f.cardsId, f.name, f.state, f.price, f.count, f.sort,
                   f.remarks);
    return Reply::ok(QStringLiteral("添加成功."));
}

Reply setMallGoodsList(ActionContext &ctx, const JsonDocument &body)
{
    const auto classId = intField(body, QStringLiteral("data.classid"), 1, INT64_MAX);
    const auto goodsId = intField(body, QStringLiteral("data.goodsid"), 1, INT64_MAX);
    // Ownership is proved in two steps: the category is the agent's, and the goods lie in that
    // category. Checking the goods id alone would let an agent edit another shop's goods. The
    // order of the tests also keeps empty optionals from being dereferenced.
    if (!classId || !goodsId || !ownsCategory(ctx, *classId) ||
        ctx.db.scalarInt("SELECT count(*) FROM goods WHERE id = ? AND classId = ?", *goodsId,
                         *classId)
                .value_or(0) != 1)
        return notFound();
    const auto read = readGoods(ctx, body);
    if (const Reply *refusal = std::get_if<Reply>(&read))
        return *refusal;
    const GoodsFields &f = std::get<GoodsFields>(read);
    // The category is not among the columns set, so an edit never moves goods elsewhere. Filtering
    // by id alone is enough after the check above.
    ctx.db.execute("UPDATE goods SET appId = ?, cardsId = ?, name = ?, state = ?, price = ?, "
                   "count = ?, sort = ?, remarks = ? WHERE id = ?",
                   f.appId, f.cardsId, f.name, f.state, f.price, f.count, f.sort, f.remarks,
                   *goodsId);
    return Reply::ok(QStringLiteral("编辑成功."));
}

Reply delMallGoodsList(ActionContext &ctx, const JsonDocument &body)
{
    const std::int64_t classId = body.getInt64(QStringLiteral("classid"));
    if (!ownsCategory(ctx, classId))
        return notFound();
    Transaction tx(ctx.db);
    // The goods must lie in the category the request names (which is the agent's).
    const QList<std::int64_t> ids = selectedIds(body);
    if (ids.isEmpty())
        return notFound();
    // All ids are checked before the first deletion. If 4 lies in this category and 9 in another,
    // the request is refused and 4 stays.
    for (const std::int64_t id : ids)
        if (ctx.db.scalarInt("SELECT count(*) FROM goods WHERE id = ? AND classId = ?", id, classId)
                .value_or(0) != 1)
            return notFound();
    for (const std::int64_t id : ids)
        ctx.db.execute("DELETE FROM goods WHERE id = ?", id);
    tx.commit();
    return Reply::ok(QStringLiteral("删除成功."));
}

// The card types of one of the agent's software, for the goods edit form.
Reply getAppCardsGroup(ActionContext &ctx, const JsonDocument &body)
{
    const std::int64_t appId = body.getInt64(QStringLiteral("appid"));
    // The query for the types below filters by app only, so this check is what keeps an agent from
    // listing the types of an app it does not have.
    if (ctx.db
            .scalarInt("SELECT count(*) FROM agent_app_rows WHERE agentId = ? AND id = ?",
                       ctx.self().id, appId)
            .value_or(0) != 1)
        return notFound();
    Reply reply = Reply::ok(QStringLiteral("获取成功."));
    reply.data = JsonDocument::newArray();
    Query rows(ctx.db, "SELECT id, name FROM card_types WHERE appId = ? ORDER BY sort, id");
    rows.bindAll(appId);
    appendRows(rows, reply.data);
    return reply;
}

// --- orders ---------------------------------------------------------------------------------

Reply getMallOrderList(ActionContext &ctx, const JsonDocument &body)
{
    // 0 / 0 / -1 mean every account, type and state.
    const auto mentId = intField(body, QStringLiteral("mentid"), 0, INT64_MAX);
    const auto type = intField(body, QStringLiteral("type"), 0, 2);
    const auto state = intField(body, QStringLiteral("state"), -1, 1);
    if (!mentId || !type || !state)
        return invalid("请选择正确的筛选条件.");
    Conditions where{.sql = "agentId = ?", .args = {ctx.self().id}};
    if (*mentId != 0)
        where.add("mentId = ?", *mentId);
    if (*type != 0)
        where.add("typeId = ?", *type);
    if (*state != -1)
        where.add("stateId = ?", *state);
    // The order number or its goods' name.
    where.containsAny({"orderId", "(SELECT g.name FROM orders o JOIN goods g ON g.id = o.goodsId "
                                  "WHERE o.id = order_rows.id)"},
                      body.getText(QStringLiteral("name")));
    return pagedList(ctx, body,
                     {.columns = "id, appId, cardsId, mentName, orderId, orderType, type, state, "
                                 "price, pricePay, feePay, ip, remarks, createdTime, edit, dele",
                      .from = "order_rows WHERE " + where.sql,
                      .orderBy = "id DESC"},
                     where.args);
}

// Draws 32 hexadecimal digits from the system's random source; bounded(16) yields 0 to 15, so each
// index falls inside the alphabet, and 10 gives 'A'. Four bits a digit make 128 bits.
QString newCardKey()
{
    QString key;
    for (int i = 0; i < 32; ++i)
        key += QStringLiteral("0123456789ABCDEF").at(QRandomGenerator::system()->bounded(16));
    return key;
}

// Completing an unpaid order by hand: the order's count of card keys of its card type, bought at
// what the agent pays for each, delivered into the order (one key a line) and logged, all in
// one transaction.
Reply setMallOrderList(ActionContext &ctx, const JsonDocument &body)
{
    const std::int64_t orderId = body.getInt64(QStringLiteral("data.orderid"));
    Transaction tx(ctx.db);
    Query order(ctx.db, "SELECT appId, cardsId, state, orderId, count FROM orders WHERE id = ? "
                        "AND agentId = ?");
    order.bindAll(orderId, ctx.self().id);
    if (!order.next())
        return notFound();
    const std::int64_t appId = order.int64(0);
    const std::int64_t cardsId = order.int64(1);
    const bool done = order.int64(2) != 0;
    const QString number = order.text(3);
    const std::int64_t count = order.int64(4);
    if (done)
        return invalid("该订单已完成,无需补单.");
    const std::optional<CardOffer> offer = cardOffer(ctx.db, ctx.self().id, appId, cardsId);
    if (!offer)
        return invalid("该卡类未授权,无法补单.");
    const double total = roundCents(offer->unitPrice * double(count));
    const double before =
        ctx.db.scalarReal("SELECT balance FROM agents WHERE id = ?", ctx.self().id).value_or(0);
    const double after = roundCents(before - total);
    if (after < 0)
        return invalid("余额不足,无法补单.");
    const QString now =
        QDateTime::fromSecsSinceEpoch(ctx.now).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    QStringList keys;
    while (keys.size() < count) {
        const QString key = newCardKey();
        if (keys.contains(key) ||
            ctx.db.scalarInt("SELECT count(*) FROM cards WHERE cdkey = ?", key).value_or(0) > 0)
            continue;
        ctx.db.execute("INSERT INTO cards (cdkey, appId, cardsId, agentId, orderRowId, time, "
                       "tally, open, price, remarks, createdTime) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       key, appId, cardsId, ctx.self().id, orderId, offer->time, offer->tally,
                       offer->open, offer->unitPrice, QStringLiteral("补单 ") + number, now);
        keys.append(key);
    }
    ctx.db.execute("UPDATE agents SET balance = ? WHERE id = ?", after, ctx.self().id);
    ctx.db.execute(
        "INSERT INTO charge_log (agentId, lastPrice, price, backPrice, remarks, createdTime) "
        "VALUES (?, ?, ?, ?, ?, ?)",
        ctx.self().id, before, -total, after,
        QStringLiteral("订单补单:%1 × %2").arg(number).arg(count), now);
    if (ctx.db.execute("UPDATE orders SET state = 1, payTime = ?, info = ? WHERE id = ? AND "
                       "state = 0",
                       now, keys.join(QLatin1Char('\n')), orderId) != 1)
        return invalid("该订单已完成,无需补单.");
    tx.commit();
    return Reply::ok(QStringLiteral("补单成功."));
}

Reply getMallOrderInfo(ActionContext &ctx, const JsonDocument &body)
{
    // Three outcomes: no value means the order is not the agent's or does not exist, an empty text
    // means no card has been delivered yet, and anything else is returned as it stands.
    const auto info =
        ctx.db.scalarText("SELECT info FROM orders WHERE id = ? AND agentId = ?",
                          body.getInt64(QStringLiteral("data.orderid")), ctx.self().id);
    if (!info)
        return notFound();
    if (info->isEmpty())
        return invalid("该订单尚未发卡.");
    Reply reply = Reply::ok(QStringLiteral("获取成功."));
    reply.data = JsonDocument::newString(*info); // "data" is one string: the delivered keys
    return reply;
}

Reply delMallOrderList(ActionContext &ctx, const JsonDocument &body)
{
    // Deletes the chosen orders whatever their state. The handler itself neither refunds the
    // balance nor writes to charge_log.
    Transaction tx(ctx.db);
    const auto ids = ownedIds(ctx, body, "SELECT count(*) FROM orders WHERE id = ? AND agentId = ?",
                              ctx.self().id);
    if (!ids)
        return notFound();
    for (const std::int64_t id : *ids)
        ctx.db.execute("DELETE FROM orders WHERE id = ?", id);
    tx.commit();
    return Reply::ok(QStringLiteral("删除成功."));
}

// Handlers that only select are marked readOnly; those that write pass empty options and so take
// the defaults. A handler that starts writing must lose the mark.
const RegisterAction classList("getMallClassList", {.readOnly = true}, &getMallClassList);
const RegisterAction classAdd("addMallClassList", {}, &addMallClassList);
const RegisterAction classSet("setMallClassList", {}, &setMallClassList);
const RegisterAction classDel("delMallClassList", {}, &delMallClassList);
const RegisterAction goodsList("getMallGoodsList", {.readOnly = true}, &getMallGoodsList);
const RegisterAction goodsAdd("addMallGoodsList", {}, &addMallGoodsList);
const RegisterAction goodsSet("setMallGoodsList", {}, &setMallGoodsList);
const RegisterAction goodsDel("delMallGoodsList", {}, &delMallGoodsList);
const RegisterAction cardsGroup("getAppCardsGroup", {.readOnly = true}, &getAppCardsGroup);
const RegisterAction orderList("getMallOrderList", {.readOnly = true}, &getMallOrderList);
const RegisterAction orderSet("setMallOrderList", {}, &setMallOrderList);
const RegisterAction orderInfo("getMallOrderInfo", {.readOnly = true}, &getMallOrderInfo);
const RegisterAction orderDel("delMallOrderList", {}, &delMallOrderList);

} // namespace
} // namespace service
