/*
 * Parses the power text anew for each question and keeps no result, so a changed session counts at
 * once.
 */
#include "shell/powers.h"

#include "shell/settings.h"
#include "json/json_document.h"

bool powerGranted(const QString &powerText, const QString &key)
{
    JsonDocument doc;
    if (!doc.parse(powerText, true))
        return false;
    return doc.getInt(key) == 1;
}

bool hasPower(const QString &key)
{
    return powerGranted(session().power, key);
}
