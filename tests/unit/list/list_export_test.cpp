/*
 * Checks the two halves of a list export: writing CSV text, and finding in a row template which
 * columns to export. Records written by csvRecord() are read back with the separate readCsv(), so
 * both sides must agree on quoting. The template cases compare exportColumns(), which filters,
 * with templateColumnBinds(), which does not.
 */
#include "ui/list_export.h"

#include "print_qt.h"
#include "support/csv_reader.h"

#include <gtest/gtest.h>

using driver::readCsv;

TEST(CsvRecord, FieldsRoundTripWhateverTheyHold)
{
    const QStringList fields = {QStringLiteral("plain"),
                                QStringLiteral("a,b"),
                                QStringLiteral("say \"hi\""),
                                QStringLiteral("two\nlines"),
                                QStringLiteral("cr\r\nlf, \"all\" of it"),
                                QStringLiteral(" padded "),
                                QString(),
                                QStringLiteral("中文备注")};
    const QString record = csvRecord(fields);
    EXPECT_TRUE(record.endsWith(QStringLiteral("\r\n")));
    const QList<QStringList> back = readCsv(record);
    // The line breaks inside quoted fields must not split the record, so exactly one comes back.
    ASSERT_EQ(back.size(), 1);
    EXPECT_EQ(back[0], fields);
}

TEST(CsvRecord, QuotesOnlyWhereNeeded)
{
    EXPECT_EQ(csvField(QStringLiteral("12.50")), QStringLiteral("12.50"));
    EXPECT_EQ(csvField(QStringLiteral("a,b")), QStringLiteral("\"a,b\""));
    // An inner quote is doubled and the whole field is wrapped in quotes.
    EXPECT_EQ(csvField(QStringLiteral("x\"y")), QStringLiteral("\"x\"\"y\""));
    // An empty last field still needs its comma, or the record would lose a column.
    EXPECT_EQ(csvRecord({QStringLiteral("a"), QString()}), QStringLiteral("a,\r\n"));
    EXPECT_EQ(csvFileStart(), QByteArray("\xEF\xBB\xBF"));
}

TEST(ExportColumns, NamedBoundColumnsInTemplateOrder)
{
    const QByteArray xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<listItemTemplate>
  <layoutEleUI layout.horizon="true">
    <layoutEleUI name="复选"><buttonUI id="1"/></layoutEleUI>
    <layoutEleUI name="编号"><shapeText bind="id"/></layoutEleUI>
    <layoutEleUI name="卡密"><layoutEleUI><buttonUI id="3" bind="cdkey"/><shapeText bind="other"/></layoutEleUI></layoutEleUI>
    <layoutEleUI name="操作"><buttonUI id="101" content="删除"/></layoutEleUI>
    <layoutEleUI name="状态" bind="state"/>
  </layoutEleUI>
</listItemTemplate>)";
    // The columns without a bind drop out. In the nested cell the first bind, cdkey, wins over the
    // later one, and its button's id 3 is the third value; binds on a shapeText or on the column
    // itself give 0.
    const QList<ExportColumn> expected = {{QStringLiteral("编号"), QStringLiteral("id"), 0},
                                          {QStringLiteral("卡密"), QStringLiteral("cdkey"), 3},
                                          {QStringLiteral("状态"), QStringLiteral("state"), 0}};
    EXPECT_EQ(exportColumns(xml), expected);
    // Every column keeps its place for the context menu's "复制单元格".
    const QList<ExportColumn> all = templateColumnBinds(xml);
    ASSERT_EQ(all.size(), 5);
    // The unbound fourth column stays in the list with an empty key, so positions match the
    // template.
    EXPECT_EQ(all[3].key, QString());
    EXPECT_EQ(all[2].key, QStringLiteral("cdkey"));
    EXPECT_TRUE(exportColumns(QByteArray("<not a template")).isEmpty());
}
