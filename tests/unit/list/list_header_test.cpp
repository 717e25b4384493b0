#include "ui/list_header.h"

#include "print_qt.h"
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {
// The last element is a sibling of the row layout, not a child of it, so its name must not turn up
// among the columns. Widths come both as fixed numbers and as a weight, 1:1.
const char *const kTemplate = R"(<?xml version="1.0" encoding="UTF-8"?>
<listItemTemplate>
  <layoutEleUI layout.horizon="true">
    <layoutEleUI name="复选" layout.width="40"><buttonUI id="1"/></layoutEleUI>
    <layoutEleUI name="ID" layout.width="60"><shapeText bind="id"/></layoutEleUI>
    <layoutEleUI name="备注" layout.width="1:1"/>
    <layoutEleUI name="操作" layout.width="80"/>
  </layoutEleUI>
  <layoutEleUI name="ignored"/>
</listItemTemplate>)";

struct Node
{
    QString tag;
    QXmlStreamAttributes attributes;
    QList<Node> children;
};

Node readTree(const QByteArray &xml)
{
    QXmlStreamReader r(xml);
    // A std::function is used because the lambda has to call itself by name.
    std::function<Node()> read = [&] {
        // Name and attributes are taken before the loop, since reading on to a child replaces the
        // reader's current element.
        Node n{r.name().toString(), r.attributes(), {}};
        // The call returns false at the end tag of the current element, so each level of recursion
        // stops at its own end and leaves the reader ready for the next sibling.
        while (r.readNextStartElement())
            n.children << read();
        return n;
    };
    // The reader starts before the root, so it must be moved onto it before read() looks at the
    // current element.
    EXPECT_TRUE(r.readNextStartElement());
    Node root = read();
    // Malformed XML also ends the loops, so the error is checked once the tree is built.
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    return root;
}

// Keeps document order, so a joined comparison also fails when attributes change places.
QStringList attributeList(const QXmlStreamAttributes &a)
{
    QStringList out;
    for (const auto &x : a)
        out << x.name().toString() + "=" + x.value().toString();
    return out;
}
} // namespace

TEST(ListHeader, ReadsTheRowLayoutsColumns)
{
    const auto columns = templateColumns(kTemplate);
    EXPECT_EQ(columns, (QList<TemplateColumn>{
                           {"复选", "40"}, {"ID", "60"}, {"备注", "1:1"}, {"操作", "80"}}));
    EXPECT_TRUE(templateColumns("<broken").isEmpty());
    EXPECT_TRUE(templateColumns("").isEmpty());
}

TEST(ListHeader, WritesTheHeaderAsTheTemplateSays)
{
    const QByteArray xml = headerLayoutXml(templateColumns(kTemplate), "chargeSlist");
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    const Node root = readTree(xml);
    EXPECT_EQ(root.tag, QString("layoutPanel"));
    ASSERT_EQ(root.children.size(), 1);
    const Node &row = root.children[0];
    EXPECT_EQ(attributeList(row.attributes).join(' '),
              "layout.width=fill layout.height=fill layout.horizon=true layout.alignH=left "
              "layout.alignV=center layout.padding=");
    ASSERT_EQ(row.children.size(), 4);

    const Node &check = row.children[0];
    EXPECT_EQ(QString(check.attributes.value("layout.width").toString()), "40");
    EXPECT_EQ(QString(check.attributes.value("layout.alignH").toString()), "center");
    ASSERT_EQ(check.children.size(), 1);
    EXPECT_EQ(check.children[0].tag, QString("buttonUI"));
    EXPECT_EQ(attributeList(check.children[0].attributes).mid(0, 5).join(' '),
              "name=check nameTable=chargeSlist layout.width=16 layout.height=16 transparent=true");

    const Node &id = row.children[1];
    EXPECT_EQ(attributeList(id.attributes).mid(0, 6).join(' '),
              "layout.width=60 layout.height=fill layout.horizon=true layout.alignH=left "
              "layout.alignV=center layout.padding=0,5,0,5");
    EXPECT_EQ(QString(id.attributes.value("bkInfoM").toString()),
              "{99:1.9.9;5:2(14)3(1,-5,0,-5)20(1)21(3)26(0)22(-1644826)23(255);98:16(0);}");
    ASSERT_EQ(id.children.size(), 1);
    EXPECT_EQ(attributeList(id.children[0].attributes).join(' '),
              "layout.width=auto layout.height=fill content=ID font=@ID_FONT_2 "
              "textColor=#FF3C3C3C textAlign=DT_LEFT,DT_VCENTER,DT_SINGLELINE");

    EXPECT_EQ(QString(row.children[2].attributes.value("layout.width").toString()),
              "1:1"); // inner weight kept
    EXPECT_EQ(QString(row.children[3].attributes.value("layout.width").toString()),
              "90"); // last fixed column +10
}

TEST(ListHeader, LastWeightedColumnKeepsItsWidth)
{
    // Here the last column has a weight, so nothing is added to it, and the fixed 80 is not last,
    // so it stays 80 as well.
    const QByteArray xml = headerLayoutXml({{"A", "80"}, {"B", "2:1"}}, "t");
    const Node row = readTree(xml).children[0];
    EXPECT_EQ(QString(row.children[0].attributes.value("layout.width").toString()), "80");
    EXPECT_EQ(QString(row.children[1].attributes.value("layout.width").toString()), "2:1");
}
