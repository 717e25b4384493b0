#pragma once
// The agent's powers: the session's power text, a JSON object of flags. A power is
// granted exactly when its flag is the integer 1; a missing key, any other value or a
// text that is not JSON withholds it.
#include <QString>

bool hasPower(const QString &key);
// The same test on another power document (a sub-agent's, from a list row).
bool powerGranted(const QString &powerText, const QString &key);
