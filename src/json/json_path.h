#pragma once

// Path lookups behind JsonDocument. Not for use outside src/json.

#include "json/json_node.h"

#include <QString>

namespace jsonimpl {

// Plain lookup: the node the path names, or null. Never changes the tree.
JsonNode *lookup(JsonNode *root, const QString &path);

// Creating lookup: makes the root (an array when the path starts with an
// index, else an object) and every missing step. A key on a non-object turns
// it into an empty object; an index beyond an array's end pads it with nulls.
// Null for a negative (or absurdly large) index or when memory runs out.
JsonNode *lookupCreating(JsonNode *&root, const QString &path);

// UTF-8 of a key given as UTF-16 (no path escapes).
QByteArray keyBytes(const QString &key);

} // namespace jsonimpl
