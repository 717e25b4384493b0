#pragma once
// CSV text read back for the export tests.
#include <QList>
#include <QString>
#include <QStringList>

namespace driver {

// Reads CSV text back as RFC 4180 says (quoted fields, doubled quotes, CRLF records).
inline QList<QStringList> readCsv(const QString &text)
{
    QList<QStringList> records;
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"')
                field += u'"', ++i;
            else if (c == u'"')
                quoted = false;
            else
                field += c;
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            fields.append(field), field.clear();
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            fields.append(field), field.clear();
            records.append(fields), fields.clear();
            ++i;
        } else {
            field += c;
        }
    }
    return records;
}

} // namespace driver
