/*
 * Pins down how a document is changed: setters that create their path, insertion, removal, merging
 * and sorting. Handles to existing nodes stay live through edits, whereas whatever is inserted or
 * merged in is a deep copy, so later changes to the source do not reach the target. Edits report
 * failure by returning false, and the serialized text checked after them shows both the content
 * and the member order.
 */
#include "json/json_document.h"

#include <gtest/gtest.h>

#include <thread>

// A setter builds whatever its path lacks, and the kind of each missing step follows from the
// path: a key makes an object, an index an array.
TEST(JsonEdit, CreatingLookup)
{
    JsonDocument d;
    ASSERT_TRUE(d.parse(R"({"data":"text","keep":1})"));
    // The string at "data" is in the way of "user", so it is turned into an object. It keeps its
    // place before "keep".
    ASSERT_TRUE(d.setText("data.user", QStringLiteral("bob")));
    EXPECT_EQ(d.toJson(), QStringLiteral(R"({"data":{"user":"bob"},"keep":1})"));

    JsonDocument list;
    // Indexes 0 to 2 do not exist yet and are filled with null.
    ASSERT_TRUE(list.setInt("list[3]", 4));
    EXPECT_EQ(list.toJson(), QStringLiteral(R"({"list":[null,null,null,4]})"));

    JsonDocument rows;
    ASSERT_TRUE(rows.setText("[1].id", QStringLiteral("x")));
    EXPECT_EQ(rows.toJson(), QStringLiteral(R"([null,{"id":"x"}])"));

    JsonDocument info;
    info.load();
    ASSERT_TRUE(info.setText(QStringLiteral("data.info[%1].cdkey").arg(2), QStringLiteral("K")));
    EXPECT_EQ(info.toJson(), QStringLiteral(R"({"data":{"info":[null,null,{"cdkey":"K"}]}})"));

    // A negative index is refused, and so is one beyond the int range, which is far too large to
    // pad up to.
    EXPECT_FALSE(info.setInt("data.info[-1]", 1));
    EXPECT_FALSE(info.setInt("data.info[99999999999]", 1));

    JsonDocument scalar;
    // With an empty path the root itself becomes the scalar, even in a document that had no root.
    ASSERT_TRUE(scalar.setBool({}, true));
    EXPECT_EQ(scalar.toJson(), QStringLiteral("true"));
    ASSERT_TRUE(scalar.setNull({}));
    EXPECT_EQ(scalar.toJson(), QStringLiteral("null"));
}

// Replacing a value, even by one of another kind, keeps the node, so handles taken earlier see the
// new value and the member keeps its position.
TEST(JsonEdit, SettersReplaceValuesInPlace)
{
    JsonDocument d;
    ASSERT_TRUE(d.parse(R"({"a":{"x":[1,2]},"b":"s","c":3})"));
    JsonDocument a = d.memberOf({}, QStringLiteral("a"));
    ASSERT_TRUE(d.setText("a", QStringLiteral("now text")));
    EXPECT_EQ(a.getText(), QStringLiteral("now text")); // the same node
    ASSERT_TRUE(d.makeArray("b"));
    ASSERT_TRUE(d.makeObject("c"));
    EXPECT_EQ(d.toJson(), QStringLiteral(R"({"a":"now text","b":[],"c":{}})"));
    // Long text first, then short: nothing of the longer value may remain.
    ASSERT_TRUE(d.setText("b", QStringLiteral("a rather longer text than before")));
    ASSERT_TRUE(d.setText("b", QStringLiteral("short")));
    EXPECT_EQ(d.getText("b"), QStringLiteral("short"));
}

TEST(JsonEdit, ClearAtKeepsKinds)
{
    JsonDocument d;
    ASSERT_TRUE(d.parse(R"({"o":{"a":1},"l":[1],"s":"x","d":1.5,"i":7,"t":true,"n":null})"));
    for (const char *p : {"o", "l", "s", "d", "i", "t", "n"})
        d.clearAt(QString::fromLatin1(p));
    EXPECT_EQ(d.toJson(),
              QStringLiteral(R"({"o":{},"l":[],"s":"","d":0,"i":0,"t":false,"n":null})"));
    // "d" now prints as 0, just like the integer, but its kind is still Double.
    EXPECT_EQ(d.kindOf("d"), JsonDocument::Double);
}

TEST(JsonEdit, InsertersTakeDeepCopies)
{
    JsonDocument row;
    ASSERT_TRUE(row.parse(R"({"id":1,"tags":["a"]})"));
    JsonDocument d;
    d.load();
    ASSERT_TRUE(d.setNode("data", QStringLiteral("row"), row));
    ASSERT_TRUE(d.appendNode("list", row));
    ASSERT_TRUE(d.appendNode("list", row));
    // "list" grows from two rows to ["first", row, row]. Setting item 5 then pads indexes 3 and 4
    // with null, and setting item 1 replaces the first row by false.
    ASSERT_TRUE(d.insertNode("list", 0, JsonDocument::newString(QStringLiteral("first"))));
    // Unlike setItem, insertNode does not pad: index 9 lies past the end of three items and is
    // refused.
    EXPECT_FALSE(d.insertNode("list", 9, row));
    ASSERT_TRUE(d.setItem("list", 5, JsonDocument::newInt64(5)));
    ASSERT_TRUE(d.setItem("list", 1, JsonDocument::newBool(false)));
    // These changes come after the inserts and must not show in the copies.
    row.setInt("id", 2);
    row.setText("tags[0]", QStringLiteral("changed"));
    EXPECT_EQ(
        d.toJson(),
        QStringLiteral(
            R"({"data":{"row":{"id":1,"tags":["a"]}},"list":["first",false,{"id":1,"tags":["a"]},null,null,5]})"));
    EXPECT_FALSE(d.appendNode("data", row)); // an object is not an array
    // A document without a root holds no value that could be inserted.
    EXPECT_FALSE(d.setNode("data", QStringLiteral("x"), JsonDocument()));

    // A document appended to itself copies what it was.
    JsonDocument self;
    ASSERT_TRUE(self.parse("[1,[2]]"));
    // Appending gives [1,[2],[1,[2]]]. appendAll then adds those three items once more, which
    // makes six; it must not go on to copy items it has just added.
    ASSERT_TRUE(self.appendNode({}, self));
    ASSERT_TRUE(self.appendAll({}, self));
    EXPECT_EQ(self.toJson(), QStringLiteral("[1,[2],[1,[2]],1,[2],[1,[2]]]"));
}

TEST(JsonEdit, RemoveDetachAndClone)
{
    JsonDocument d;
    ASSERT_TRUE(d.parse(R"({"a":[1,2,3],"b":{"c":1}})"));
    EXPECT_TRUE(d.removeIndex("a", 1));
    // After the first removal the array is [1,3], so index 2 no longer exists.
    EXPECT_FALSE(d.removeIndex("a", 2));
    EXPECT_FALSE(d.removeKey("b", QStringLiteral("zz")));
    // Keys do not address array items, not even a key that looks like an index.
    EXPECT_FALSE(d.removeKey("a", QStringLiteral("0")));
    JsonDocument b = d.memberOf({}, QStringLiteral("b"));
    JsonDocument clone = d.cloneAt("b");
    // Detaching takes the member out of d, while b keeps the node and its content. The clone was a
    // separate tree from the start, so its change to 2 leaves b at 1.
    b.detach();
    EXPECT_EQ(d.toJson(), QStringLiteral(R"({"a":[1,3]})"));
    EXPECT_EQ(b.toJson(), QStringLiteral(R"({"c":1})"));
    clone.setInt("c", 2);
    EXPECT_EQ(b.getInt("c"), 1);
    EXPECT_TRUE(b.removeKey({}, QStringLiteral("c")));
    EXPECT_EQ(b.toJson(), QStringLiteral("{}"));
}

TEST(JsonEdit, Merging)
{
    JsonDocument d;
    ASSERT_TRUE(d.parse(R"({"a":{"x":1,"y":{"z":1}},"b":[1],"keep":true})"));
    // With both flags false, only keys already present are taken: "a.x" is replaced, while "a.y.w"
    // and "extra" are dropped. "b" changes from array to object, so it is replaced whole, together
    // with its "o".
    ASSERT_TRUE(
        d.mergeJson({}, QStringLiteral(R"({"a":{"y":{"w":2},"x":"new"},"b":{"o":1},"extra":1})"),
                    false, false));
    EXPECT_EQ(d.toJson(),
              QStringLiteral(R"({"a":{"x":"new","y":{"z":1}},"b":{"o":1},"keep":true})"));
    // Without the flags, missing keys are added at each level: "w" joins "z" inside "y", and "v"
    // goes last.
    ASSERT_TRUE(d.mergeJson("a", QStringLiteral(R"({"y":{"w":2},"v":[1]})")));
    EXPECT_EQ(d.toJson("a"), QStringLiteral(R"({"x":"new","y":{"z":1,"w":2},"v":[1]})"));
    EXPECT_FALSE(d.mergeJson({}, QStringLiteral("{bad")));
    // A patch that is not an object has no members to merge and replaces the target.
    ASSERT_TRUE(d.mergeJson("keep", QStringLiteral("[1,2]")));
    EXPECT_EQ(d.toJson("keep"), QStringLiteral("[1,2]"));

    JsonDocument patch;
    ASSERT_TRUE(patch.parse(R"({"keep":0,"new":{"q":1}})"));
    ASSERT_TRUE(d.mergeObject({}, patch));
    EXPECT_EQ(d.keys(), (QStringList{"a", "b", "keep", "new"}));
    EXPECT_EQ(d.getInt("keep"), 0);
    // The merged "new" is a copy, so changing the patch leaves d at 1.
    patch.setInt("new.q", 5);
    EXPECT_EQ(d.getInt("new.q"), 1);

    ASSERT_TRUE(d.insertKey({}, 1, QStringLiteral("second"), JsonDocument::newNull()));
    ASSERT_TRUE(d.insertKey({}, 0, QStringLiteral("keep"),
                            JsonDocument::newInt64(3))); // replaced where it stands
    // A position past the end means last.
    ASSERT_TRUE(d.insertKey({}, 99, QStringLiteral("last"), JsonDocument::newNull()));
    EXPECT_EQ(d.keys(), (QStringList{"a", "second", "b", "keep", "new", "last"}));
    EXPECT_EQ(d.getInt("keep"), 3);

    JsonDocument more;
    ASSERT_TRUE(more.parse("[3,{\"r\":4}]"));
    // The first call creates the missing "list"; the second extends it.
    ASSERT_TRUE(d.appendAll("list", more));
    ASSERT_TRUE(d.appendAll("list", more));
    EXPECT_EQ(d.toJson("list"), QStringLiteral(R"([3,{"r":4},3,{"r":4}])"));
    // The source is an object here, and only an array's items can be appended.
    EXPECT_FALSE(d.appendAll("list", patch));
}

TEST(JsonEdit, Sorting)
{
    JsonDocument d;
    ASSERT_TRUE(d.parse(R"({"b":1,"B":2,"a":3,"C":4})"));
    ASSERT_TRUE(d.sortKeys());
    // Letter case does not split the alphabet: "b" and "B" stand together between "a" and "C",
    // where plain code order would put "B" and "C" first.
    EXPECT_EQ(d.keys(), (QStringList{"a", "b", "B", "C"}));
    ASSERT_TRUE(d.sortKeys({}, true));
    EXPECT_EQ(d.keys(), (QStringList{"C", "B", "b", "a"}));
    EXPECT_EQ(d.getInt("B"), 2); // lookups follow the new order
    // "C" holds a number, so there are no keys to sort.
    EXPECT_FALSE(d.sortKeys("C"));

    JsonDocument rows;
    ASSERT_TRUE(
        rows.parse(R"([{"n":2,"id":"x"},{"n":1,"id":"y"},{"n":2,"id":"z"},{"n":0,"id":"w"}])"));
    // The callback returns a negative, zero or positive number. Rows that compare equal keep their
    // order: "x" stays before "z", both having n = 2.
    ASSERT_TRUE(rows.sortBy({}, [](const JsonDocument &a, const JsonDocument &b) {
        return a.getInt("n") - b.getInt("n");
    }));
    EXPECT_EQ(
        rows.toJson(),
        QStringLiteral(R"([{"n":0,"id":"w"},{"n":1,"id":"y"},{"n":2,"id":"x"},{"n":2,"id":"z"}])"));
}

TEST(JsonEdit, HandlesReleasedOnAnotherThread)
{
    JsonDocument d;
    ASSERT_TRUE(d.parse(R"({"rows":[{"id":1},{"id":2}]})"));
    QList<JsonDocument> rows = d.children("rows");
    // The worker takes over the row handles, so they may be dropped while this thread clears the
    // document. Releasing nodes of one tree must therefore work from two threads at once.
    std::thread worker([rows = std::move(rows)]() mutable { rows.clear(); });
    d.clear();
    worker.join();
    EXPECT_TRUE(d.isEmpty());
}
