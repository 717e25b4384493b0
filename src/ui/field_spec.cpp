/*
 * Splits a spec at its spaces, skipping empty parts, and takes "-" anywhere in a key as the text
 * mark.
 */
#include "ui/field_spec.h"

QList<FieldSpecKey> parseFieldSpec(const QString &spec)
{
    QList<FieldSpecKey> keys;
    for (const QString &part : spec.split(u' ', Qt::SkipEmptyParts)) {
        FieldSpecKey key;
        key.asText = part.contains(u'-');
        key.name = QString(part).remove(u'-');
        keys << key;
    }
    return keys;
}
