#pragma once
// The header row of a bound list, generated from its row template: one header cell per
// template column with the column's "name" as caption and its width ("复选" gives the
// select-all box).
#include <QByteArray>
#include <QList>
#include <QString>

struct TemplateColumn
{
    QString name;        // header caption
    QString width;       // pixels, or a weight written with ":"
    int minWidth = 0;    // the least the column gets ("minWidth"); 0 for none
    bool pinned = false; // stays at the list's right edge (the row buttons)
    bool operator==(const TemplateColumn &) const = default;
};

// The children of the template's row layout (the first child of its root); empty when the
// text is not a readable template.
QList<TemplateColumn> templateColumns(const QByteArray &templateXml);

// The header layout as UTF-8 XML, ready for the layout loader. The last pixel-wide column is
// 10 wider so that the header also spans the list's scroll-bar gutter; columns keep their
// minimum, so that header and rows are equally wide at their least and line up when scrolled.
QByteArray headerLayoutXml(const QList<TemplateColumn> &columns, const QString &mappingName);

inline constexpr char16_t kCheckColumnName[] = u"复选";
