#pragma once
// Field specs of bulk requests ("id userName-"): which list columns go into each row object
// of "data", and whether as a 64-bit integer or as text (a key containing "-").
#include <QList>
#include <QString>

struct FieldSpecKey
{
    QString name; // the member name and the column key: the key without its "-"
    bool asText = false;
    bool operator==(const FieldSpecKey &) const = default;
};

QList<FieldSpecKey> parseFieldSpec(const QString &spec);
