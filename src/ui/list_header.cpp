/*
 * Turns a list's row template into the layout XML of its header row. templateColumns reads the
 * name and the width settings of each column box, and headerLayoutXml writes one header box for
 * each of them, holding a caption or, for the check-box column, the select-all button. The column
 * list is all that passes between the two; neither keeps state or loads the layout it deals with.
 */
#include "ui/list_header.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {
const char *const kCellBackground =
    "{99:1.9.9;5:2(14)3(1,-5,0,-5)20(1)21(3)26(0)22(-1644826)23(255);98:16(0);}";
const char *const kCheckBackground =
    "{99:1.9.9;5:2(15)10(1)7(1)11(3)16(1)12(-2960686)13(255)9(1,1,1,1);"
    "5:2(15)10(1)7(1)11(3)16(1)12(-8865697)13(255)9(1,1,1,1);"
    "5:2(15)10(1)7(1)11(3)16(1)12(-8865697)13(255)9(1,1,1,1);"
    "3:2(15)4(@checkIcon.png);98:272(0)288(1)320(2)128(3);}";

// A box laying its children out in a row, as tall as its parent, its content centred vertically.
void writeRowBox(QXmlStreamWriter &w, const QString &width, const char *alignH, const char *padding)
{
    // The writer takes attributes only straight after a start tag, so a caller opens the element
    // first and starts its children after this call.
    w.writeAttribute("layout.width", width);
    w.writeAttribute("layout.height", "fill");
    w.writeAttribute("layout.horizon", "true");
    w.writeAttribute("layout.alignH", alignH);
    w.writeAttribute("layout.alignV", "center");
    w.writeAttribute("layout.padding", padding);
}

// Skips to the end of the element whose start tag was just read.
void skipElement(QXmlStreamReader &r)
{
    r.skipCurrentElement();
}

bool nextChild(QXmlStreamReader &r)
{
    // False at the parent's end tag, which is what ends the column loop at the close of the row
    // layout.
    return r.readNextStartElement();
}
} // namespace

QList<TemplateColumn> templateColumns(const QByteArray &templateXml)
{
    QXmlStreamReader r(templateXml);
    QList<TemplateColumn> columns;
    if (!nextChild(r)) // the root
        return {};
    if (!nextChild(r)) // the row layout
        return {};
    while (nextChild(r)) {
        const auto a = r.attributes();
        // A missing attribute gives an empty text or 0, and only the exact text "true" pins a
        // column.
        columns << TemplateColumn{a.value("name").toString(), a.value("layout.width").toString(),
                                  a.value("minWidth").toInt(),
                                  a.value("pinned") == QLatin1String("true")};
        // Without this the next nextChild would step into the column's own children and take them
        // for columns.
        skipElement(r);
    }
    // An error anywhere drops the columns already read, so a damaged template never gives a
    // partial header.
    if (r.hasError())
        return {};
    return columns;
}

QByteArray headerLayoutXml(const QList<TemplateColumn> &columns, const QString &mappingName)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement("layoutPanel");
    w.writeStartElement("layoutEleUI");
    // Left-aligned as the rows are: each caption starts where its column's cells start.
    writeRowBox(w, QStringLiteral("fill"), "left", "");
    for (int i = 0; i < columns.size(); ++i) {
        const TemplateColumn &c = columns[i];
        const bool last = i == columns.size() - 1;
        w.writeStartElement("layoutEleUI");
        // Written only when set, so a column without a minimum width gets no attribute instead of
        // a 0.
        if (c.minWidth > 0)
            w.writeAttribute("minWidth", QString::number(c.minWidth));
        if (c.pinned)
            w.writeAttribute("pinned", "true");
        if (c.name == QStringView(kCheckColumnName)) {
            // The check-box column keeps its width as it is, even when it is the last one.
            writeRowBox(w, c.width, "center", "0,5,0,5");
            w.writeAttribute("bkInfoM", kCellBackground);
            w.writeStartElement("buttonUI");
            w.writeAttribute("name", "check");
            // Together with the name "check" this makes the button "@<mappingName>:check".
            w.writeAttribute("nameTable", mappingName);
            w.writeAttribute("layout.width", "16");
            w.writeAttribute("layout.height", "16");
            w.writeAttribute("transparent", "true");
            w.writeAttribute("bkInfoM", kCheckBackground);
            w.writeEndElement();
        } else {
            // The last column is made 10 wider: "80" becomes "90". A width with a colon is passed
            // on unchanged. Any other last width must be a plain number, since toInt reads other
            // text as 0 and the column would come out 10 wide.
            const QString width =
                last && !c.width.contains(u':') ? QString::number(c.width.toInt() + 10) : c.width;
            writeRowBox(w, width, "left", "0,5,0,5");
            w.writeAttribute("bkInfoM", kCellBackground);
            w.writeStartElement("shapeText");
            w.writeAttribute("layout.width", "auto");
            w.writeAttribute("layout.height", "fill");
            // The writer escapes the caption, so characters such as & or < in a column name keep
            // the XML well formed.
            w.writeAttribute("content", c.name);
            w.writeAttribute("font", "@ID_FONT_2");
            w.writeAttribute("textColor", "#FF3C3C3C");
            w.writeAttribute("textAlign", "DT_LEFT,DT_VCENTER,DT_SINGLELINE");
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    // Closes the row box, then the panel. With no columns the result is still a complete document
    // with an empty row.
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}
