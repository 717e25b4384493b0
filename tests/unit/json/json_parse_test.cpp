#include "json/json_document.h"
#include <functional>

#include <gtest/gtest.h>

namespace {

struct ParseOutcome
{
    bool ok;
    int code;
    int pos;
};

ParseOutcome parseText(JsonDocument &d, const QString &text, bool decode = false)
{
    ParseOutcome r{};
    // Starting from 99 shows that a successful parse writes 0 to both instead of leaving them
    // alone.
    r.code = 99;
    r.pos = 99;
    r.ok = d.parse(text, decode, &r.code, &r.pos);
    return r;
}

} // namespace

TEST(JsonParse, ListReplyRoundTrips)
{
    JsonDocument d;
    const QByteArray reply =
        R"({"status":200,"msg":"获取成功","count":2,"data":[{"id":1,"name":"张三","price":1.50},{"id":2,"name":"李四","price":-3e2}]})";
    ASSERT_TRUE(d.parse(reply));
    EXPECT_EQ(d.getInt("status"), 200);
    EXPECT_EQ(d.getText("msg"), QStringLiteral("获取成功"));
    EXPECT_EQ(d.countOf("data"), 2);
    EXPECT_EQ(d.getText("data[1].name"), QStringLiteral("李四"));
    EXPECT_EQ(d.getText("data[0].price"), QStringLiteral("1.50"));
    // Number texts are kept as received: "1.50" keeps its zero and "-3e2" its exponent, so the
    // output equals the input byte for byte.
    EXPECT_EQ(d.toJsonUtf8(), reply);
}

// Single quotes, unquoted keys and a comma before the closing bracket are allowed. That last comma
// adds no item, so the list counts 2.
TEST(JsonParse, LenientInputIsAccepted)
{
    JsonDocument d;
    ASSERT_TRUE(d.parse(QStringLiteral("{'name':'it\"s', user : \"bob\", list:[1,2,],}")));
    EXPECT_EQ(d.getText("name"), QStringLiteral("it\"s"));
    EXPECT_EQ(d.getText("user"), QStringLiteral("bob"));
    EXPECT_EQ(d.countOf("list"), 2);
    EXPECT_EQ(d.toJson(), QStringLiteral("{\"name\":\"it\\\"s\",\"user\":\"bob\",\"list\":[1,2]}"));

    // Lenient numbers are written back in JSON form.
    ASSERT_TRUE(d.parse("[+1, .5, 5., 007, -0.50]"));
    // A plus sign, leading zeros and a bare dot are tidied up: ".5" becomes 0.5, "5." becomes 5
    // and "007" becomes 7. "-0.50" is regular already and stays as it is.
    EXPECT_EQ(d.toJson(), QStringLiteral("[1,0.5,5,7,-0.50]"));
    EXPECT_EQ(d.kindOf("[1]"), JsonDocument::Double);
    EXPECT_EQ(d.kindOf("[3]"), JsonDocument::Integer);
}

TEST(JsonParse, NumberKindsAndTexts)
{
    struct Case
    {
        const char *text;
        int kind;
        const char *raw;
    };
    // A fraction or an exponent makes a Double, anything else an Integer. The 24-digit number fits
    // no 64-bit integer, yet its kind is Integer and its digits survive, as the text is kept.
    const Case cases[] = {
        {"1", JsonDocument::Integer, "1"},
        {"-5", JsonDocument::Integer, "-5"},
        {"1.50", JsonDocument::Double, "1.50"},
        {"1e5", JsonDocument::Double, "1e5"},
        {"2E-3", JsonDocument::Double, "2E-3"},
        {"123456789012345678901234", JsonDocument::Integer, "123456789012345678901234"},
        {"null", JsonDocument::Null, "null"},
        {"true", JsonDocument::Bool, "true"},
        {"false", JsonDocument::Bool, "false"},
    };
    for (const Case &c : cases) {
        JsonDocument d;
        ASSERT_TRUE(d.parse(QByteArray("{\"v\":") + c.text + "}")) << c.text;
        EXPECT_EQ(d.kindOf("v"), c.kind) << c.text;
        EXPECT_EQ(d.rawText("v"), QString::fromLatin1(c.raw)) << c.text;
        // A scalar alone is a document too.
        ASSERT_TRUE(d.parse(QByteArray(" ") + c.text + " ")) << c.text;
        EXPECT_EQ(d.kindOf(), c.kind) << c.text;
        EXPECT_EQ(d.toJson(), QString::fromLatin1(c.raw)) << c.text;
    }
    JsonDocument d;
    // The largest qint64 must come back exactly; a detour through double would round it.
    ASSERT_TRUE(d.parse("9223372036854775807"));
    EXPECT_EQ(d.getInt64(), Q_INT64_C(9223372036854775807));
}

TEST(JsonParse, StringEscapes)
{
    JsonDocument d;
    // The raw string literal hands the backslashes to the parser untouched.
    ASSERT_TRUE(d.parse(R"(["a\nb", "c\r\nd", "\\\/\"\b\t\f", "\x", "\u4f60"])"));
    EXPECT_EQ(d.getText("[0]"), QStringLiteral("a\nb")); // LF alone, never CR LF
    EXPECT_EQ(d.getText("[1]"), QStringLiteral("c\r\nd"));
    EXPECT_EQ(d.getText("[2]"), QStringLiteral("\\/\"\b\t\f"));
    // An unknown escape is no error: the backslash and the letter both stay.
    EXPECT_EQ(d.getText("[3]"), QStringLiteral("\\x"));
    EXPECT_EQ(d.getText("[4]"), QStringLiteral("\\u4f60")); // kept unless decoding is asked for
}

TEST(JsonParse, UnicodeEscapesDecodeOnRequest)
{
    JsonDocument d;
    ASSERT_TRUE(d.parse(
        QByteArray(
            R"({"\u540d":"\u4f60\u597d","pair":"\ud83d\ude00","lone":"a\ud800b","low":"\udc00","bad":"\u12g4"})"),
        true));
    EXPECT_EQ(d.getText(QStringLiteral("名")), QStringLiteral("你好"));
    EXPECT_EQ(d.getText("pair"), QString::fromUtf8("\xF0\x9F\x98\x80"));
    EXPECT_EQ(d.getText("lone"), QStringLiteral("a\uFFFDb"));
    EXPECT_EQ(d.getText("low"), QStringLiteral("\uFFFD"));
    EXPECT_EQ(d.getText("bad"), QStringLiteral("\\u12g4"));
}

TEST(JsonParse, InvalidUtf8BecomesReplacementCharacters)
{
    JsonDocument d;
    // Each bad byte gives one U+FFFD. The lead byte C3 must not swallow the "(" after it, nor the
    // unfinished E4 BD the closing quote, or the string would not end.
    ASSERT_TRUE(d.parse(QByteArray("[\"a\xff\xc3(b\xe4\xbd\"]")));
    EXPECT_EQ(d.getText("[0]"), QStringLiteral("a\uFFFD\uFFFD(b\uFFFD\uFFFD"));
    // Also right after a backslash, in strings and in unquoted keys.
    ASSERT_TRUE(d.parse(QByteArray("{k\\\xeb\x01:\"\\\xeb\x01{\xeb\xeb\xeb\"}")));
    EXPECT_EQ(d.getText(QStringLiteral("k\\\uFFFD\u0001")),
              QStringLiteral("\\\uFFFD\u0001{\uFFFD\uFFFD\uFFFD"));
    // The output survives a decode and encode unchanged, so it is valid UTF-8.
    EXPECT_TRUE(QString::fromUtf8(d.toJsonUtf8()).toUtf8() == d.toJsonUtf8());
}

// The position tells where parsing stopped: the offending character, the start of a malformed
// value, or the end of the text when something is left open.
TEST(JsonParse, ErrorCodesAndPositions)
{
    struct Case
    {
        QString text;
        int code;
        int pos;
    };
    // In "{a b:1, c}" the key "a b" is fine; "c" lacks its colon, which shows at the brace,
    // position 9. An unclosed container reports the text's length, but an unclosed string is a
    // MalformedValue at its opening quote.
    const Case cases[] = {
        {QString(), JsonDocument::EmptyText, 0},
        {QStringLiteral(" \r\n\t"), JsonDocument::EmptyText, 4},
        {QStringLiteral("{\"a\" 1}"), JsonDocument::MalformedObject, 5},
        {QStringLiteral("{:1}"), JsonDocument::MalformedObject, 1},
        {QStringLiteral("{\"a\":}"), JsonDocument::MalformedObject, 5},
        {QStringLiteral("{\"a\":1,,}"), JsonDocument::MalformedObject, 7},
        {QStringLiteral("{a b:1, c}"), JsonDocument::MalformedObject, 9},
        {QStringLiteral("[1,2"), JsonDocument::Unclosed, 4},
        {QStringLiteral("{\"a\":{\"b\":1}"), JsonDocument::Unclosed, 12},
        {QStringLiteral("{\"a\":1,"), JsonDocument::Unclosed, 7},
        {QStringLiteral("[tru]"), JsonDocument::MalformedValue, 1},
        {QStringLiteral("[\"abc"), JsonDocument::MalformedValue, 1},
        {QStringLiteral("[1}"), JsonDocument::MalformedValue, 2},
        {QStringLiteral("{\"a\":1]"), JsonDocument::MalformedValue, 6},
        {QStringLiteral("[1.2.3]"), JsonDocument::MalformedValue, 1},
        {QStringLiteral("[1,,2]"), JsonDocument::MalformedValue, 3},
        {QStringLiteral("[\"a\" \"b\"]"), JsonDocument::MalformedValue, 5},
        {QStringLiteral("{\"a\":1} x"), JsonDocument::MalformedValue, 8},
        {QStringLiteral("[1e]"), JsonDocument::MalformedValue, 1},
        {QStringLiteral("[-]"), JsonDocument::MalformedValue, 1},
        // Positions count UTF-16 units, also after Chinese text.
        {QStringLiteral("{\"名字\":tru}"), JsonDocument::MalformedValue, 6},
        {QStringLiteral("{\"😀\":[}"), JsonDocument::MalformedValue, 7},
    };
    for (const Case &c : cases) {
        JsonDocument d;
        const ParseOutcome r = parseText(d, c.text);
        EXPECT_FALSE(r.ok) << qPrintable(c.text);
        EXPECT_EQ(r.code, c.code) << qPrintable(c.text);
        EXPECT_EQ(r.pos, c.pos) << qPrintable(c.text);
        // The same positions for replies straight off the wire.
        int code = 0, pos = 0;
        // Byte offsets must be converted: in the row with "名字" the bad value starts at byte 10 but
        // at unit 6.
        EXPECT_FALSE(d.parse(c.text.toUtf8(), false, &code, &pos));
        EXPECT_EQ(code, c.code) << qPrintable(c.text);
        EXPECT_EQ(pos, c.pos) << qPrintable(c.text);
    }
    JsonDocument d;
    const ParseOutcome ok = parseText(d, QStringLiteral("{}"));
    EXPECT_TRUE(ok.ok);
    EXPECT_EQ(ok.code, 0);
    EXPECT_EQ(ok.pos, 0);
}

TEST(JsonParse, RepeatedKeyKeepsFirstPlaceAndLastValue)
{
    JsonDocument d;
    ASSERT_TRUE(d.parse("{\"a\":1,\"b\":2,\"a\":{\"x\":3}}"));
    EXPECT_EQ(d.toJson(), QStringLiteral("{\"a\":{\"x\":3},\"b\":2}"));

    // The same in an object too large for the quick check.
    QByteArray big = "{";
    // The 100 entries use 60 keys, so k0 to k39 occur twice. k5 is written at 5 and 65 and ends as
    // 65, still in sixth place, while k59 occurs once.
    for (int i = 0; i < 100; ++i)
        big += "\"k" + QByteArray::number(i % 60) + "\":" + QByteArray::number(i) + ",";
    big += "}";
    ASSERT_TRUE(d.parse(big));
    EXPECT_EQ(d.countOf(), 60);
    EXPECT_EQ(d.getInt("k5"), 65);
    EXPECT_EQ(d.getInt("k59"), 59);
    EXPECT_EQ(d.keyOf("[5]"), QStringLiteral("k5"));
}

TEST(JsonParse, ReplacesTheSharedRootInPlace)
{
    JsonDocument d;
    ASSERT_TRUE(d.parse("{\"inner\":{\"a\":1}}"));
    JsonDocument inner = d.memberOf({}, QStringLiteral("inner"));
    // The handle's own node is overwritten, so the change shows in the tree that holds it.
    ASSERT_TRUE(inner.parse("[1,2,3]"));
    EXPECT_EQ(d.toJson(), QStringLiteral("{\"inner\":[1,2,3]}"));

    // A failed parse keeps what was built before the error.
    int code = 0;
    EXPECT_FALSE(d.parse("{\"a\":1,\"b\":[2,", false, &code));
    EXPECT_EQ(code, JsonDocument::Unclosed);
    EXPECT_EQ(d.getInt("a"), 1);
    // "b" had received its 2 before the text ended.
    EXPECT_EQ(d.countOf("b"), 1);
    // The document is still usable afterwards.
    ASSERT_TRUE(d.parse("{\"c\":3}"));
    EXPECT_EQ(d.toJson(), QStringLiteral("{\"c\":3}"));
}

// With 100000 levels, recursion for each level could exhaust the call stack. Parsing, writing,
// cloning, merging and freeing are all put through that depth.
TEST(JsonParse, DeepNestingNeedsNoStack)
{
    const int depth = 100000;
    QByteArray text;
    text.reserve(depth * 6 + 8);
    // Even levels open an array and odd ones an object. The closing loop runs backwards so that
    // the brackets match, innermost first.
    for (int i = 0; i < depth; ++i)
        text += (i % 2) ? "{\"k\":" : "[";
    text += "1";
    for (int i = depth - 1; i >= 0; --i)
        text += (i % 2) ? "}" : "]";

    JsonDocument d;
    ASSERT_TRUE(d.parse(text));
    EXPECT_EQ(d.toJsonUtf8(), text);
    JsonDocument copy = d.cloneAt({});
    EXPECT_EQ(copy.toJsonUtf8().size(), text.size());
    ASSERT_TRUE(d.mergeJson({}, QString::fromUtf8(text)));
    d.clear();
    copy.clear();

    // Left open at that depth: the error, and the partial tree goes cleanly.
    int code = 0;
    // Half of the 400001 characters ends among the opening brackets, with 66668 containers still
    // open.
    EXPECT_FALSE(d.parse(text.left(text.size() / 2), false, &code));
    EXPECT_EQ(code, JsonDocument::Unclosed);
}

TEST(JsonParse, TextsOfEveryLengthAroundMultiByteRuns)
{
    // Runs of three-byte characters of every length up to past two blocks of the
    // scanner, each closed right after the run and with ASCII after it; then the
    // three-byte forms that are not UTF-8 (overlong, surrogate) at each place of a run.
    const QString han = QStringLiteral("云控助手专业版智能记账工具短视频");
    for (int n = 0; n <= han.size(); ++n) {
        const QString run = han.left(n);
        JsonDocument d;
        ASSERT_TRUE(
            d.parse(QStringLiteral("{\"%1\":\"%1\",\"b\":\"%1x\",\"c\":[\"%1\"]}").arg(run)))
            << n;
        EXPECT_EQ(d.getText(run), run) << n;
        EXPECT_EQ(d.getText("b"), run + QLatin1Char('x')) << n;
        EXPECT_EQ(d.getText("c[0]"), run) << n;
    }
    const QByteArray good = han.left(8).toUtf8();
    for (const QByteArray bad : {QByteArray("\xE0\x80\x80"), QByteArray("\xED\xA0\x80")}) {
        for (int at = 0; at <= 8; ++at) {
            QByteArray text = good;
            text.insert(at * 3, bad);
            JsonDocument d;
            ASSERT_TRUE(d.parse("[\"" + text + "\"]"));
            EXPECT_EQ(d.getText("[0]"),
                      han.left(at) + QStringLiteral("\uFFFD\uFFFD\uFFFD") + han.mid(at, 8 - at))
                << at;
        }
    }
}

// Rows of a list repeat their keys; each row still reads exactly as it would alone, however
// little its keys differ from the row before (one byte, a prefix, the quote, an escape, bytes
// that are not UTF-8, lengths around sixteen bytes), and a bad row fails where it would alone.
TEST(JsonParse, EachRowReadsAsItWouldAlone)
{
    const std::pair<QByteArray, QByteArray> rows[] = {
        {R"({"id":1,"name":"a"})", R"({"id":2,"name":"b"})"},
        {R"({"ab":1})", R"({"ac":2})"},
        {R"({"ab":1})", R"({"abc":2})"},
        {R"({"abc":1})", R"({"ab":2})"},
        {R"({"ab":1})", R"({"ab" : 2})"},
        {R"({"a\"b":1})", R"({"a\"b":2})"},
        {R"({"a\u0041":1})", R"({"a\u0041":2,"aA":3})"},
        {R"({ab:1})", R"({"ab":2})"},
        {R"({"ab":1})", R"({ab:2})"},
        {R"({'ab':1})", R"({"ab":2})"},
        {R"({"ab":1})", R"({'ab':2})"},
        {R"({"it's":1})", R"({"it's":2})"},
        {R"({'say "x"':1})", R"({'say "x"':2})"},
        {R"({"名称":1})", R"({"名称":2})"},
        {"{\"\xff\":1}", "{\"\xff\":2}"},
        {"{\"a\xff\":1}", "{\"a\xfe\":2}"},
        {R"({"abcdefghijklm":1})", R"({"abcdefghijklm":2})"},
        {R"({"abcdefghijklmn":1})", R"({"abcdefghijklmn":2})"},
        {R"({"abcdefghijklmno":1})", R"({"abcdefghijklmno":2})"},
        {R"({"abcdefghijklmn":1})", R"({"abcdefghijklmnx":2})"},
        {R"({"a":1,"b":2})", R"({"a":3,"a":4})"},
        {R"({"a":1,"a":2,"b":3})", R"({"a":4,"b":5,"b":6})"},
        {R"({"a":1})", R"({"a":2,"b":3})"},
        {R"({"a":1,"b":2})", R"({"b":3,"a":4})"},
        {R"({})", R"({"a":1})"},
        {R"([{"a":1}])", R"({"a":2})"},
        {R"({"a":{"a":1}})", R"({"a":{"a":2}})"},
        // Rows that do not parse.
        {R"({"ab":1})", R"({"ab)"},
        {R"({"ab":1})", R"({"ab")"},
        {R"({"ab":1})", R"({"ab":)"},
        {R"({"ab":1})", R"({"ab" 1})"},
        {R"({"ab":1})", R"({"ab":1)"},
    };
    for (const auto &[first, second] : rows) {
        JsonDocument alone;
        int aloneCode = 0, alonePos = 0;
        const bool secondOk = alone.parse(second, true, &aloneCode, &alonePos);
        const QByteArray head = "[" + first + ",";
        const QByteArray whole = head + second + (secondOk ? "]" : "");
        JsonDocument d;
        int code = 0, pos = 0;
        EXPECT_EQ(d.parse(whole, true, &code, &pos), secondOk) << whole.constData();
        if (secondOk) {
            JsonDocument firstAlone;
            ASSERT_TRUE(firstAlone.parse(first, true)) << first.constData();
            EXPECT_EQ(d.toJsonUtf8(),
                      "[" + firstAlone.toJsonUtf8() + "," + alone.toJsonUtf8() + "]")
                << whole.constData();
        } else {
            EXPECT_EQ(code, aloneCode) << whole.constData();
            EXPECT_EQ(pos, alonePos + QString::fromUtf8(head).size()) << whole.constData();
        }
    }
}

TEST(JsonParse, TreeOutlivesItsTextAndTakesChanges)
{
    JsonDocument d;
    JsonDocument row;
    {
        QByteArray text(
            R"({"data":[{"id":7,"name":"月卡","price":1.50},{"id":8,"name":"a\"b"}],"msg":"ok"})");
        ASSERT_TRUE(d.parse(text, true));
        text.fill('#'); // the tree keeps nothing of the caller's bytes
    }
    row = d.itemOf("data", 0);
    EXPECT_EQ(row.getText("name"), QStringLiteral("月卡"));
    EXPECT_EQ(row.getText("price"), QStringLiteral("1.50"));
    EXPECT_EQ(d.getText("data[1].name"), QStringLiteral("a\"b"));

    // Parsed values, arrays and objects take every change.
    ASSERT_TRUE(d.setText("data[0].name", QStringLiteral("年卡年卡年卡年卡")));
    ASSERT_TRUE(d.appendNode("data", JsonDocument::newInt64(9)));
    ASSERT_TRUE(d.setNode("data[1]", QStringLiteral("extra"), JsonDocument::newBool(true)));
    ASSERT_TRUE(d.removeKey({}, QStringLiteral("msg")));
    ASSERT_TRUE(d.sortKeys("data[0]", true));
    EXPECT_EQ(d.toJson(),
              QString::fromUtf8(R"({"data":[{"price":1.50,"name":"年卡年卡年卡年卡","id":7},)"
                                R"({"id":8,"name":"a\"b","extra":true},9]})"));

    // A member held alone keeps its part of the tree when the document goes.
    d.clear();
    EXPECT_EQ(row.getInt("id"), 7);
    EXPECT_EQ(row.toJson(),
              QString::fromUtf8(R"({"price":1.50,"name":"年卡年卡年卡年卡","id":7})"));
}

TEST(JsonParse, ChangedTreeGoesWhole)
{
    // A parsed tree is dropped with its region in one step until a change gives one of its
    // nodes memory of its own, a new place or a holder; each change below, with nothing held
    // afterwards, must still leave nothing behind and free nothing twice (sanitizer builds).
    const char *text =
        R"({"data":[{"a":1,"b":2,"c":3,"d":4,"e":5,"f":6,"g":7,"h":8,"i":9,"j":"x"}],)"
        R"("msg":"ok","list":[1,2]})";
    const std::function<void(JsonDocument &)> changes[] = {
        [](JsonDocument &d) {
            EXPECT_TRUE(d.setText("data[0].j", QStringLiteral("长一些的文本")));
        },
        [](JsonDocument &d) { EXPECT_TRUE(d.appendNode("list", JsonDocument::newInt64(3))); },
        [](JsonDocument &d) { EXPECT_EQ(d.getInt("data[0].i"), 9); }, // builds a member index
        [](JsonDocument &d) { EXPECT_TRUE(d.removeKey({}, QStringLiteral("msg"))); },
        [](JsonDocument &d) {
            EXPECT_TRUE(d.mergeJson("data[0]", R"({"k":[true]})", false, true));
        },
        [](JsonDocument &d) { EXPECT_TRUE(d.parse(R"({"again":[1]})")); },
        [](JsonDocument &d) {
            JsonDocument other;
            ASSERT_TRUE(other.parse(R"({"row":{"z":1}})"));
            EXPECT_TRUE(d.appendNode("list", other.itemOf({}, 0)));
        },
        [](JsonDocument &d) { d.itemOf("data", 0).detach(); },
        [](JsonDocument &d) { JsonDocument copy = d; },
    };
    for (const auto &change : changes) {
        JsonDocument d;
        ASSERT_TRUE(d.parse(text));
        change(d);
        EXPECT_FALSE(d.toJson().isEmpty());
    }
}

TEST(JsonParse, ParsedDocumentInAStaticGoesCleanlyAtExit)
{
    // Freed after the thread's own objects are gone (a page's kept reply).
    static JsonDocument kept;
    ASSERT_TRUE(kept.parse(R"({"data":[{"id":1,"tags":["a","b"]},{"id":2,"tags":[]}]})"));
    EXPECT_EQ(kept.countOf("data[0].tags"), 2);
}
