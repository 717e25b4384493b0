// The shop and payment actions: every id must be the agent's own (a foreign one refuses the
// whole request), the bounds of the forms hold here too, and completing an order by hand buys
// the order's count of card keys at the agent's price. Figures come from the demo data
// (service/sql/demo.sql).
#include "service_harness.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

using namespace servicetest;

namespace {

// Sends the shop and payment requests through one session of demo01 that lasts for the whole
// class, and checks the status and the row counts or the balance afterwards. The slots run in the
// order of declaration and depend on it: the lists are counted while the demo data is untouched,
// then goods and accounts are added, an order is paid for, the balance is cut to 1.00 and, last, a
// category and an account are deleted. A slot that adds or removes rows belongs after those that
// count them.
constexpr int kInvalid = 1013;
constexpr int kNotFound = 1014;

// JSON that does not parse gives an empty object and no error, so a slip in a raw string shows up
// only as an unexpected status or count.
QJsonObject parse(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// Builds the selection a delete request carries: {1, 4} becomes [{"id":1},{"id":4}]. An empty list
// gives an empty array, which the case "nothing chosen" sends.
QJsonArray ids(std::initializer_list<int> list)
{
    QJsonArray rows;
    for (int id : list)
        rows.append(QJsonObject{{QStringLiteral("id"), id}});
    return rows;
}

} // namespace

class ShopTest : public QObject
{
    Q_OBJECT

    ServiceUnderTest service;
    // Has to stand after service, because members are constructed in the order of declaration and
    // this one takes service as its argument.
    ServiceClient demo{service};

    // Returns the count the reply states, not the number of rows in it, and -1 for any status but
    // 200. The two must differ: the wildcard case expects a real 0, and a refusal must not pass
    // for that.
    int countOf(const QString &action, QJsonObject body = {})
    {
        body.insert(QStringLiteral("curr"), 1);
        body.insert(QStringLiteral("limit"), 50);
        const Reply reply = demo.callWithSession(action, body);
        return reply.status() == 200 ? reply.json.value(QStringLiteral("count")).toInt() : -1;
    }

    double balance()
    {
        return demo.callWithSession(QStringLiteral("getHomeInfo"), {})
            .data()
            .toObject()
            .value(QStringLiteral("balance"))
            .toDouble();
    }

  private slots:
    void initTestCase()
    {
        QVERIFY2(service.start(), qPrintable(service.error()));
        demo = ServiceClient(service); // the port is known now
        QVERIFY(demo.logIn(QStringLiteral("demo01"), service.demoPassword()));
    }

    // agentb01 has a category and a payment account of its own in the same database, so the counts
    // of 3 also show that foreign rows are left out.
    void listsShowTheAgentsOwnRowsWithTheirCaptions()
    {
        QCOMPARE(countOf("getMallClassList", {{"name", ""}}), 3);
        QCOMPARE(countOf("getMallGoodsList", {{"classid", 1}}), 3);
        QCOMPARE(countOf("getPayMentList", {{"name", ""}}), 3);
        QCOMPARE(countOf("getPayCodeList", {{"mentid", 1}}), 3);
        const Reply goods =
            demo.callWithSession("getMallGoodsList", {{"classid", 1}, {"curr", 1}, {"limit", 10}});
        const QJsonObject row = goods.data().toArray().first().toObject();
        QCOMPARE(row.value("link").toString(), QString("复制链接"));
        QVERIFY(row.value("price").isString()); // "19.90", as shown
        QVERIFY(row.value("url").toString().contains("goods/"));
    }

    // mentid 0, type 0 and state -1 stand for no filter; state needs -1 because 0 already means
    // unpaid. The one field "name" finds orders by goods name as well as by order number.
    void filtersOfOrdersAndRecords_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<int>("count");
        QTest::newRow("orders: all")
            << "getMallOrderList" << parse(R"({"mentid":0,"type":0,"state":-1,"name":""})") << 10;
        QTest::newRow("orders: unpaid")
            << "getMallOrderList" << parse(R"({"mentid":0,"type":0,"state":0,"name":""})") << 4;
        QTest::newRow("orders: WeChat, done")
            << "getMallOrderList" << parse(R"({"mentid":0,"type":2,"state":1,"name":""})") << 2;
        QTest::newRow("orders: by goods name")
            << "getMallOrderList" << parse(R"({"mentid":0,"type":0,"state":-1,"name":"记账助手"})")
            << 7;
        QTest::newRow("orders: by number")
            << "getMallOrderList"
            << parse(R"({"mentid":0,"type":0,"state":-1,"name":"DD202612051148"})") << 1;
        QTest::newRow("orders: by account")
            << "getMallOrderList" << parse(R"({"mentid":2,"type":0,"state":-1,"name":""})") << 4;
        QTest::newRow("records: all")
            << "getPayRecordList" << parse(R"({"type":0,"name":""})") << 20;
        QTest::newRow("records: WeChat")
            << "getPayRecordList" << parse(R"({"type":2,"name":""})") << 3;
        QTest::newRow("records: by remarks")
            << "getPayRecordList" << parse(R"({"type":1,"name":"扫码收款"})") << 12;
        // If % acted as a LIKE wildcard it would match all 20 records; as a plain character it
        // matches none.
        QTest::newRow("records: a wildcard is a character")
            << "getPayRecordList" << parse(R"({"type":0,"name":"%"})") << 0;
    }

    void filtersOfOrdersAndRecords()
    {
        QFETCH(QString, action);
        QFETCH(QJsonObject, body);
        QFETCH(int, count);
        QCOMPARE(countOf(action, body), count);
    }

    // Where own and foreign ids are mixed, the own one comes first: a service that deleted row by
    // row would already have removed 1 when it met 4. An empty selection is refused with the same
    // status.
    void aForeignIdRefusesTheWholeRequest_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QJsonObject>("body");
        // agentb01 owns category 4, goods 7, orders 11-12, account 4, fixed code 6, record 5.
        QTest::newRow("categories") << "delMallClassList" << QJsonObject{{"data", ids({1, 4})}};
        QTest::newRow("goods of a foreign category")
            << "delMallGoodsList" << QJsonObject{{"classid", 4}, {"data", ids({7})}};
        // Owning the category is not enough: goods 1 is demo01's, goods 7 is not.
        QTest::newRow("foreign goods in an own category")
            << "delMallGoodsList" << QJsonObject{{"classid", 1}, {"data", ids({1, 7})}};
        QTest::newRow("orders") << "delMallOrderList" << QJsonObject{{"data", ids({1, 11})}};
        QTest::newRow("accounts") << "delPayMentList" << QJsonObject{{"data", ids({1, 4})}};
        QTest::newRow("fixed codes")
            << "delPayCodeList" << QJsonObject{{"mentid", 1}, {"data", ids({1, 6})}};
        QTest::newRow("records") << "delPayRecordList" << QJsonObject{{"data", ids({1, 5})}};
        QTest::newRow("edit a category") << "setMallClassList"
                                         << parse(R"({"data":{"classid":4,"name":"x","state":0,)"
                                                  R"("sort":1,"remarks":""}})");
        QTest::newRow("goods list") << "getMallGoodsList" << parse(R"({"classid":4})");
        QTest::newRow("code list") << "getPayCodeList" << parse(R"({"mentid":4})");
        QTest::newRow("complete an order")
            << "setMallOrderList" << parse(R"({"data":{"orderid":12}})");
        QTest::newRow("order info") << "getMallOrderInfo" << parse(R"({"data":{"orderid":11}})");
        QTest::newRow("nothing chosen") << "delMallOrderList" << QJsonObject{{"data", ids({})}};
    }

    // A foreign id answers kNotFound, the same status that a deleted one gets in the last test, so
    // the status does not tell the two apart. The counts are checked after each case, because a
    // single deleted row would lower them, for instance from 3 categories to 2.
    void aForeignIdRefusesTheWholeRequest()
    {
        QFETCH(QString, action);
        QFETCH(QJsonObject, body);
        QCOMPARE(demo.callWithSession(action, body).status(), kNotFound);
        // The agent's own rows named beside the foreign ones are all still there.
        QCOMPARE(countOf("getMallClassList", {{"name", ""}}), 3);
        QCOMPARE(countOf("getMallGoodsList", {{"classid", 1}}), 3);
        QCOMPARE(
            countOf("getMallOrderList", parse(R"({"mentid":0,"type":0,"state":-1,"name":""})")),
            10);
        QCOMPARE(countOf("getPayCodeList", {{"mentid", 1}}), 3);
        QCOMPARE(countOf("getPayRecordList", parse(R"({"type":0,"name":""})")), 20);
    }

    // Price may run from 0.01 to 9999.99 and count from 0 to 9999; the cases take both ends and
    // values just outside. Accepted goods stay in category 2, away from category 1, whose goods
    // are counted by other tests.
    void goodsBounds_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<int>("status");
        // The placeholders take raw JSON, so a name brings its own quotes and the count can be
        // sent as text. The arg call with five strings fills them in one pass and does not look
        // for placeholders in the values.
        const QString base = R"({"classid":2,"appid":%1,"cardsid":%2,"state":0,"name":%3,)"
                             R"("price":%4,"count":%5,"sort":3,"remarks":""})";
        auto goods = [&](const char *app, const char *cards, const char *name, const char *price,
                         const char *count) { return base.arg(app, cards, name, price, count); };
        QTest::newRow("0.01 and 9999") << goods("1", "3", "\"月卡\"", "0.01", "9999") << 200;
        QTest::newRow("9999.99 and 0") << goods("1", "3", "\"月卡\"", "9999.99", "0") << 200;
        QTest::newRow("a whole price") << goods("1", "3", "\"月卡\"", "35", "1") << 200;
        QTest::newRow("price 0.005") << goods("1", "3", "\"月卡\"", "0.005", "1") << kInvalid;
        QTest::newRow("price 10000") << goods("1", "3", "\"月卡\"", "10000", "1") << kInvalid;
        QTest::newRow("price -1") << goods("1", "3", "\"月卡\"", "-1", "1") << kInvalid;
        QTest::newRow("count -1") << goods("1", "3", "\"月卡\"", "1", "-1") << kInvalid;
        QTest::newRow("count 10000") << goods("1", "3", "\"月卡\"", "1", "10000") << kInvalid;
        QTest::newRow("count as text") << goods("1", "3", "\"月卡\"", "1", "\"1\"") << kInvalid;
        // Sort numbers have an upper bound only.
        QTest::newRow("sort -5")
            << QString(goods("1", "3", "\"月卡\"", "1", "1")).replace(R"("sort":3)", R"("sort":-5)")
            << 200;
        QTest::newRow("sort 101") << QString(goods("1", "3", "\"月卡\"", "1", "1"))
                                         .replace(R"("sort":3)", R"("sort":101)")
                                  << kInvalid;
        QTest::newRow("name of 21 bytes")
            << goods("1", "3", "\"abcdefghijklmnopqrstu\"", "1", "1") << kInvalid;
        QTest::newRow("withdrawn software") << goods("5", "15", "\"月卡\"", "1", "1") << kInvalid;
        QTest::newRow("card type of another software")
            << goods("1", "7", "\"月卡\"", "1", "1") << kInvalid;
    }

    void goodsBounds()
    {
        QFETCH(QString, data);
        QFETCH(int, status);
        const QJsonObject body{{"data", QJsonDocument::fromJson(data.toUtf8()).object()}};
        QCOMPARE(demo.callWithSession("addMallGoodsList", body).status(), status);
    }

    // The code must fit the type: 1 takes an Alipay address, 2 one that begins with wxp. Here %4
    // stands inside quotes in the text, unlike the name in goodsBounds_data, so the cases pass the
    // code bare.
    void accountBounds_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<int>("status");
        const QString base =
            R"({"name":"收款","type":%1,"state":0,"count":%2,"price":%3,"code":"%4","remarks":""})";
        QTest::newRow("Alipay") << base.arg("1", "99999", "99999.99", "https://qr.alipay.com/x")
                                << 200;
        QTest::newRow("WeChat, amount 0") << base.arg("2", "0", "0", "wxp://x") << 200;
        QTest::newRow("Alipay with a WeChat code")
            << base.arg("1", "1", "1", "wxp://x") << kInvalid;
        QTest::newRow("WeChat without wxp")
            << base.arg("2", "1", "1", "https://qr.alipay.com/x") << kInvalid;
        QTest::newRow("count 100000") << base.arg("2", "100000", "1", "wxp://x") << kInvalid;
        // An account's limits have no lower bound (a fixed code's amount has).
        QTest::newRow("count and amount -1") << base.arg("2", "-1", "-1", "wxp://x") << 200;
        // -1 is accepted above, so the sign is not what is wrong here; -0.001 is refused as a
        // fraction of a cent.
        QTest::newRow("amount -0.001") << base.arg("2", "1", "-0.001", "wxp://x") << kInvalid;
        QTest::newRow("amount 100000") << base.arg("2", "1", "100000", "wxp://x") << kInvalid;
        QTest::newRow("no code") << base.arg("2", "1", "1", "") << kInvalid;
    }

    void accountBounds()
    {
        QFETCH(QString, data);
        QFETCH(int, status);
        const QJsonObject body{{"data", QJsonDocument::fromJson(data.toUtf8()).object()}};
        QCOMPARE(demo.callWithSession("addPayMentList", body).status(), status);
    }

    void completingAnOrderBuysItsCountOfKeysAtTheAgentsPrice()
    {
        // Order 4 is unpaid and sells card type 3, which demo01 buys at 18.00; two of them.
        QVERIFY(service.execSql("UPDATE orders SET count = 2 WHERE id = 4"));
        // Read here so that only the difference counts: two keys at 18.00 are 36.00, whatever the
        // balance was.
        const double before = balance();
        const Reply done =
            demo.callWithSession("setMallOrderList", parse(R"({"data":{"orderid":4}})"));
        QCOMPARE(done.status(), 200);
        QCOMPARE(balance(), before - 36.00);
        const Reply info =
            demo.callWithSession("getMallOrderInfo", parse(R"({"data":{"orderid":4}})"));
        QCOMPARE(info.status(), 200);
        QVERIFY(info.data().isString());
        const QStringList keys = info.data().toString().split('\n');
        QCOMPARE(keys.size(), 2);
        QCOMPARE(keys.at(0).size(), 32);
        QCOMPARE(keys.at(1).size(), 32);
        QVERIFY(keys.at(0) != keys.at(1));
        // Asks for one entry only, so the purchase must be the latest charge and the log must list
        // the newest first. This has to happen before anything else is charged.
        const Reply log = demo.callWithSession("getChargeLog", {{"curr", 1}, {"limit", 1}});
        const QJsonObject entry = log.data().toArray().first().toObject();
        QCOMPARE(entry.value("price").toString(), QString("-36.00"));
        QVERIFY(entry.value("remarks").toString().contains("DD202612051148"));

        // Once done it stays done: neither a repeat nor an order completed earlier is charged.
        QCOMPARE(
            demo.callWithSession("setMallOrderList", parse(R"({"data":{"orderid":4}})")).status(),
            kInvalid);
        QCOMPARE(
            demo.callWithSession("setMallOrderList", parse(R"({"data":{"orderid":1}})")).status(),
            kInvalid);
        QCOMPARE(balance(), before - 36.00);
    }

    // 1.00 is far below the 168.00 of the order, and completion must be all or nothing: the
    // balance is unchanged and the order info is still refused, whereas it was given for the
    // completed order 4. demo01 keeps this 1.00 afterwards, so tests that buy something belong
    // before this one.
    void aShortBalanceCompletesNothing()
    {
        QVERIFY(service.execSql("UPDATE agents SET balance = 1.00 WHERE id = 1"));
        // Order 6 sells card type 5 at 168.00.
        QCOMPARE(
            demo.callWithSession("setMallOrderList", parse(R"({"data":{"orderid":6}})")).status(),
            kInvalid);
        QCOMPARE(balance(), 1.00);
        QCOMPARE(
            demo.callWithSession("getMallOrderInfo", parse(R"({"data":{"orderid":6}})")).status(),
            kInvalid);
    }

    // The lists are asked for directly and not through countOf, whose -1 would hide the status.
    // The goods cases need category 2 and the filter by account needs account 2, so this test
    // comes last. The final count shows that the codes of account 1 are untouched.
    void deletingACategoryOrAccountTakesItsRowsAlong()
    {
        QCOMPARE(demo.callWithSession("delMallClassList", {{"data", ids({2})}}).status(), 200);
        QCOMPARE(
            demo.callWithSession("getMallGoodsList", {{"classid", 2}, {"curr", 1}, {"limit", 10}})
                .status(),
            kNotFound);
        QCOMPARE(demo.callWithSession("delPayMentList", {{"data", ids({2})}}).status(), 200);
        QCOMPARE(demo.callWithSession("getPayCodeList", {{"mentid", 2}, {"curr", 1}, {"limit", 10}})
                     .status(),
                 kNotFound);
        QCOMPARE(countOf("getPayCodeList", {{"mentid", 1}}), 3);
    }
};

QTEST_GUILESS_MAIN(ShopTest)
#include "shop_test.moc"
