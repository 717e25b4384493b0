#pragma once

// The lenient parser behind JsonDocument::parse. Not for use outside src/json.

#include "json/json_node.h"

#include <cstddef>

namespace jsonimpl {

struct ParseResult
{
    int code = 0;           // JsonDocument::ParseError
    size_t errorOffset = 0; // bytes into the input where scanning stopped
    JsonNode *node =
        nullptr; // the parsed value (keyless, one reference), or what was built before an error
};

// Parses UTF-8 text. Accepts, beyond strict JSON: single-quoted strings and
// keys, unquoted keys, a comma before a closing bracket, a leading "+" or "."
// in numbers, a byte-order mark. Nesting depth is bounded only by memory.
ParseResult parseUtf8(const char *data, size_t size, bool decodeEscapes);

} // namespace jsonimpl
