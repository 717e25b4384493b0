/*
 * Pins down how values are read out of a parsed document: conversion between kinds, path syntax,
 * structural queries and the sharing of nodes between handles. Most tests read one common sample
 * whose members are chosen for their edge cases, and some address members by position, so the
 * order of the sample's members matters. A read that finds nothing yields an empty or zero value
 * instead of an error, and it must leave the tree unchanged.
 */
#include "json/json_document.h"

#include <gtest/gtest.h>

namespace {

JsonDocument sample()
{
    JsonDocument d;
    const bool ok =
        d.parse(R"({"n":null,"t":true,"f":false,"i":42,"big":4294967297,"neg":-12.9,"pos":12.9,
        "s":"12abc","sd":" 3.5kg","sneg":"-7x","word":"abc","huge":1e300,"tiny":0.00000001,
        "obj":{"a":1,"b":[10,20,{"c":"deep"}]},"arr":[],"a.b":{"[x]":"odd"}})");
    EXPECT_TRUE(ok);
    return d;
}

} // namespace

// Scalars give their text and containers give "", the same as a missing path. rawText differs from
// getText in that it is empty for a string.
TEST(JsonAccess, GetTextOfEachKind)
{
    const JsonDocument d = sample();
    EXPECT_EQ(d.getText("n"), QStringLiteral("null"));
    EXPECT_EQ(d.getText("t"), QStringLiteral("true"));
    EXPECT_EQ(d.getText("f"), QStringLiteral("false"));
    EXPECT_EQ(d.getText("pos"), QStringLiteral("12.9"));
    EXPECT_EQ(d.getText("s"), QStringLiteral("12abc"));
    EXPECT_TRUE(d.getText("obj").isEmpty());
    EXPECT_TRUE(d.getText("arr").isEmpty());
    EXPECT_TRUE(d.getText("missing").isEmpty());
    EXPECT_EQ(d.rawText("i"), QStringLiteral("42"));
    EXPECT_TRUE(d.rawText("s").isEmpty());
}

// One table runs each member through all four conversions, so a row shows how they differ for the
// same value.
TEST(JsonAccess, NumericConversions)
{
    const JsonDocument d = sample();
    struct Case
    {
        const char *path;
        int i;
        qint64 i64;
        double dbl;
        bool b;
    };
    // Strings convert by their leading number, after blanks: " 3.5kg" gives 3 and 3.5, "abc" gives
    // 0. getBool does not follow that parse, so "12abc" is false although getInt yields 12.
    // Out-of-range doubles saturate: 1e300 becomes the largest int and the largest qint64, unlike
    // the integer "big", which wraps. 0.00000001 is already false as a bool, though getDouble
    // still returns it.
    const Case cases[] = {
        {"pos", 12, 12, 12.9, true},
        {"neg", -12, -12, -12.9, true},
        {"s", 12, 12, 12.0, false},
        {"sd", 3, 3, 3.5, false},
        {"sneg", -7, -7, 0.0, false},
        {"word", 0, 0, 0.0, false},
        {"i", 42, 42, 42.0, true},
        {"big", 1, Q_INT64_C(4294967297), 4294967297.0, true}, // getInt: the low 32 bits
        {"t", 1, 1, 1.0, true},
        {"f", 0, 0, 0.0, false},
        {"n", 0, 0, 0.0, false},
        {"obj", 0, 0, 0.0, false},
        {"missing", 0, 0, 0.0, false},
        {"huge", 2147483647, Q_INT64_C(9223372036854775807), 1e300, true},
        {"tiny", 0, 0, 0.00000001, false},
    };
    for (const Case &c : cases) {
        const QString path = QString::fromLatin1(c.path);
        EXPECT_EQ(d.getInt(path), c.i) << c.path;
        EXPECT_EQ(d.getInt64(path), c.i64) << c.path;
        // The 0.0 in the "sneg" row is not compared; its double is checked after the loop.
        if (QByteArray(c.path) != "sneg") {
            EXPECT_DOUBLE_EQ(d.getDouble(path), c.dbl) << c.path;
        }
        EXPECT_EQ(d.getBool(path), c.b) << c.path;
    }
    EXPECT_DOUBLE_EQ(d.getDouble("sneg"), -7.0);
}

// Covers dots, indexes, escapes and paths that lead nowhere.
TEST(JsonAccess, Paths)
{
    const JsonDocument d = sample();
    EXPECT_EQ(d.getText("obj.b[2].c"), QStringLiteral("deep"));
    EXPECT_EQ(d.getText("obj..b[2]..c"), QStringLiteral("deep")); // empty segments are skipped
    EXPECT_EQ(d.getInt("obj.b[1]"), 20);
    EXPECT_EQ(d.getInt("obj[0]"), 1); // an index on an object: member by position
    EXPECT_EQ(d.getText("[13][0]"), QStringLiteral("1")); // "obj" is member 13
    // Backslashes make the dot and the brackets part of a key: the path has two segments, the keys
    // "a.b" and "[x]".
    EXPECT_EQ(d.getText(QStringLiteral("a\\.b.\\[x\\]")), QStringLiteral("odd"));
    EXPECT_FALSE(d.exists("obj.b[3]"));
    EXPECT_FALSE(d.exists("obj.b[-1]"));
    // A number has neither members nor items, so stepping into one finds nothing.
    EXPECT_FALSE(d.exists("i.x"));
    EXPECT_FALSE(d.exists("obj.a[0]"));
    // The empty path addresses the root itself.
    EXPECT_TRUE(d.exists(""));

    JsonDocument list;
    ASSERT_TRUE(list.parse(R"([{"id":7},{"id":8}])"));
    EXPECT_EQ(list.getInt("[1].id"), 8);
    // The dot after an index may be left out.
    EXPECT_EQ(list.getInt("[1]id"), 8);
}

TEST(JsonAccess, Queries)
{
    const JsonDocument d = sample();
    const QString before = d.toJson();
    EXPECT_EQ(d.kindOf("missing"), JsonDocument::Missing);
    EXPECT_EQ(d.kindOf("obj"), JsonDocument::Object);
    EXPECT_EQ(d.kindOf("obj.b"), JsonDocument::Array);
    EXPECT_EQ(d.kindOf("s"), JsonDocument::String);
    EXPECT_EQ(d.countOf("obj.b"), 3);
    EXPECT_EQ(d.countOf("obj"), 2);
    EXPECT_EQ(d.countOf("s"), 0);
    EXPECT_EQ(d.countOf("missing"), 0);
    EXPECT_EQ(d.keys("obj"), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    // The stale entry shows that the list is emptied even when the node, here an array, has no
    // keys.
    QStringList out{QStringLiteral("stale")};
    EXPECT_EQ(d.keys("obj.b", out), 0);
    EXPECT_TRUE(out.isEmpty());
    EXPECT_EQ(d.keyOf("obj.b"), QStringLiteral("b"));
    EXPECT_TRUE(d.keyOf("obj.b[0]").isEmpty());
    // The parent of a member is the object holding it, here the third item of the array.
    EXPECT_EQ(d.parentOf("obj.b[2].c").toJson(), QStringLiteral(R"({"c":"deep"})"));
    EXPECT_TRUE(d.parentOf({}).isEmpty());
    EXPECT_EQ(d.itemOf("obj.b", 1).getInt(), 20);
    EXPECT_TRUE(d.itemOf("obj.b", 3).isEmpty());
    EXPECT_EQ(d.memberOf("obj", QStringLiteral("a")).getInt(), 1);
    EXPECT_TRUE(d.memberOf("obj", QStringLiteral("zz")).isEmpty());
    EXPECT_EQ(d.children("obj.b").size(), 3);
    // Queries never create anything.
    EXPECT_FALSE(d.exists("x.y"));
    EXPECT_EQ(d.getText("x.y"), QString());
    EXPECT_EQ(d.kindOf("obj.q[3]"), JsonDocument::Missing);
    EXPECT_EQ(d.toJson(), before);
}

// Copies and the results of itemOf, children and nodeAt refer to the same nodes, so a write
// through one handle shows through the others.
TEST(JsonAccess, HandlesShareNodes)
{
    JsonDocument d;
    ASSERT_TRUE(d.parse(R"({"data":{"rows":[{"id":1},{"id":2}]}})"));
    JsonDocument same = d;
    same.setInt("data.count", 2);
    EXPECT_EQ(d.getInt("data.count"), 2);

    JsonDocument row = d.itemOf("data.rows", 1);
    row.setText("name", QStringLiteral("王五"));
    EXPECT_EQ(d.getText("data.rows[1].name"), QStringLiteral("王五"));

    const QList<JsonDocument> rows = d.children("data.rows");
    JsonDocument first = rows[0];
    first.setInt("id", 9);
    EXPECT_EQ(d.getInt("data.rows[0].id"), 9);

    // nodeAt creates the missing "extra" and "list". Setting "[1]" then makes the new node an
    // array and fills index 0 with null.
    JsonDocument at = d.nodeAt("data.extra.list");
    at.setInt("[1]", 5);
    EXPECT_EQ(d.toJson("data.extra"), QStringLiteral(R"({"list":[null,5]})"));

    // A member outlives its tree; it then has no parent.
    d.clear();
    // With both root handles cleared, only row and rows still hold their nodes.
    same.clear();
    EXPECT_EQ(row.getInt("id"), 2);
    EXPECT_TRUE(row.parentOf().isEmpty());
    EXPECT_EQ(rows[0].getInt("id"), 9);
}
