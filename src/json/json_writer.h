#pragma once

// The serializer behind JsonDocument::toJson. Not for use outside src/json.

#include "json/json_node.h"

#include <QByteArray>

namespace jsonimpl {

// UTF-8 JSON text of the node. Indented puts object members on their own
// lines, each after as many tabs as its depth, lines ending in CR LF; arrays
// stay on one line. With escape off, strings and keys are written raw.
QByteArray serialize(const JsonNode *node, bool indented, bool escape, int initialBufferSize);

} // namespace jsonimpl
