/*
 * Pins down the text a document is written as: number formatting, escaping, the indented layout
 * and member order. Parsed numbers keep their source text, whereas numbers set from code are
 * formatted, and strings are escaped unless the caller turns that off. Members come out in
 * insertion order whatever the size of the object, and a missing node gives empty text.
 */
#include "json/json_document.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(JsonSerialize, NumberTexts)
{
    JsonDocument d;
    ASSERT_TRUE(d.parse("{\"p\":1.50}"));
    EXPECT_EQ(d.toJson(), QStringLiteral("{\"p\":1.50}"));

    struct Case
    {
        double value;
        const char *text;
    };
    // Doubles are written with limited digits, which hides rounding noise: 0.1 + 0.2 is really
    // 0.30000000000000004 but comes out as 0.3. A whole value has no decimal point, so -2.0 is
    // "-2" while its kind stays Double.
    const Case cases[] = {
        {1.5, "1.5"},    {0.1 + 0.2, "0.3"},           {-2.0, "-2"},
        {1e20, "1e+20"}, {1234567.891, "1234567.891"}, {1.0 / 3.0, "0.3333333333333"},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(d.setDouble("p", c.value));
        EXPECT_EQ(d.kindOf("p"), JsonDocument::Double);
        EXPECT_EQ(d.toJson(), QStringLiteral("{\"p\":%1}").arg(QLatin1String(c.text))) << c.text;
    }
    ASSERT_TRUE(d.setInt("p", 10));
    EXPECT_EQ(d.toJson(), QStringLiteral("{\"p\":10}"));
    EXPECT_EQ(d.kindOf("p"), JsonDocument::Integer);
    // This magnitude is 2^53 + 1, which a double cannot hold, so the test fails if the value
    // passes through one.
    ASSERT_TRUE(d.setInt64("p", Q_INT64_C(-9007199254740993)));
    EXPECT_EQ(d.toJson(), QStringLiteral("{\"p\":-9007199254740993}"));

    // Not a JSON number: refused, the value stays.
    EXPECT_FALSE(d.setDouble("p", std::nan("")));
    EXPECT_FALSE(d.setDouble("p", std::numeric_limits<double>::infinity()));
    EXPECT_EQ(d.getInt64("p"), Q_INT64_C(-9007199254740993));
}

TEST(JsonSerialize, StringEscaping)
{
    JsonDocument d;
    d.load();
    d.setText("url", QStringLiteral("http://a/b"));
    d.setText("ctl",
              QStringLiteral("q\"b\\\b\t\n\r\f") + QChar(1) + QChar(0x1f) + QStringLiteral("你好"));
    d.setText(QStringLiteral("k/\""), QStringLiteral("v"));
    EXPECT_EQ(
        d.toJson(),
        QStringLiteral(
            R"({"url":"http:\/\/a\/b","ctl":"q\"b\\\b\t\n\r\f\u0001\u001f你好","k\/\"":"v"})"));
    // Escaped output reads back to the same texts (as replies are read, with
    // \u decoding).
    JsonDocument back;
    ASSERT_TRUE(back.parse(d.toJsonUtf8(), true));
    EXPECT_EQ(back.getText("ctl"), d.getText("ctl"));
    // Escaping off writes texts as they are.
    EXPECT_EQ(d.toJson("url", false, false), QStringLiteral("\"http://a/b\""));
}

TEST(JsonSerialize, IndentedForm)
{
    JsonDocument d;
    ASSERT_TRUE(d.parse("{\"a\":1,\"b\":{\"c\":[1,{\"d\":2}],\"e\":{}},\"f\":[]}"));
    // Object members get a line each, while array items stay on the array's line. The array still
    // counts as a level, so "d", inside the root, "b", "c" and its own object, is indented by four
    // tabs. An empty object breaks the line before its brace; an empty array stays "[]".
    EXPECT_EQ(d.toJson({}, true), QStringLiteral("{\r\n"
                                                 "\t\"a\":1,\r\n"
                                                 "\t\"b\":{\r\n"
                                                 "\t\t\"c\":[1,{\r\n"
                                                 "\t\t\t\t\"d\":2\r\n"
                                                 "\t\t\t}],\r\n"
                                                 "\t\t\"e\":{\r\n"
                                                 "\t\t}\r\n"
                                                 "\t},\r\n"
                                                 "\t\"f\":[]\r\n"
                                                 "}"));
    // A sub-tree starts at depth 1 again.
    EXPECT_EQ(d.toJson("b.c[1]", true), QStringLiteral("{\r\n\t\"d\":2\r\n}"));
}

TEST(JsonSerialize, EmptyDocumentAndMissingPathGiveEmptyText)
{
    JsonDocument d;
    // A new document has no root and gives no text at all; after load() the root is an empty
    // object.
    EXPECT_TRUE(d.toJson().isEmpty());
    EXPECT_TRUE(d.toJsonUtf8().isEmpty());
    d.load();
    EXPECT_EQ(d.toJson(), QStringLiteral("{}"));
    EXPECT_TRUE(d.toJson("missing").isEmpty());
    EXPECT_EQ(d.toJson({}, false, true, -5), QStringLiteral("{}")); // any buffer size works
    EXPECT_EQ(d.toJson({}, false, true, 1), QStringLiteral("{}"));
}

TEST(JsonSerialize, MemberOrderIsInsertionOrder)
{
    JsonDocument d;
    d.load();
    d.setText("z", QStringLiteral("1"));
    d.setText("a", QStringLiteral("2"));
    d.setText("m", QStringLiteral("3"));
    d.setInt("a", 5);                    // replaced where it stands
    d.setText("b", QStringLiteral("4")); // a new key goes last
    EXPECT_EQ(d.toJson(), QStringLiteral(R"({"z":"1","a":5,"m":"3","b":"4"})"));
    d.removeKey({}, QStringLiteral("a"));
    EXPECT_EQ(d.toJson(), QStringLiteral(R"({"z":"1","m":"3","b":"4"})"));
}

TEST(JsonSerialize, LargeObjectsKeepOrderAndFindMembers)
{
    // Past the linear search size the hash index takes over; order and
    // lookups must not change.
    JsonDocument d;
    d.load();
    QString expected = QStringLiteral("{");
    for (int i = 0; i < 200; ++i) {
        // 37 and 200 share no factor, so the 200 steps produce k0 to k199 once each in scrambled
        // order: k0, k37, k74 and so on. Insertion order thus differs from sorted order.
        const QString key = QStringLiteral("k%1").arg((i * 37) % 200);
        d.setInt(key, i);
        expected += QStringLiteral("\"%1\":%2,").arg(key).arg(i);
    }
    expected.chop(1);
    expected += u'}';
    EXPECT_EQ(d.toJson(), expected);
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(d.getInt(QStringLiteral("k%1").arg((i * 37) % 200)), i);
    // k0 is the first member, so removing it shifts the position of each other one, and lookups
    // must still find them.
    d.removeKey({}, QStringLiteral("k0"));
    EXPECT_FALSE(d.exists("k0"));
    EXPECT_EQ(d.getInt(QStringLiteral("k37")), 1);
    d.setInt("k0", 7);
    EXPECT_EQ(d.getInt("k0"), 7);
    // The key set again counts as new and goes to the end, not back to its old first place.
    EXPECT_EQ(d.keyOf("[199]"), QStringLiteral("k0"));
}
