#include "json/json_parser.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace jsonimpl {

namespace {

enum Code { Ok = 0, EmptyText = -2, NoMemory = -3, BadObject = -4, Unclosed = -5, BadValue = -6 };

// Character classes for the scanner.
enum : uint8_t { CWs = 1, CDelim = 2, CStrStop = 4 };

struct Classes
{
    uint8_t c[256] = {};
    constexpr Classes()
    {
        c[uint8_t(' ')] = c[uint8_t('\t')] = c[uint8_t('\r')] = c[uint8_t('\n')] = c[0] = CWs | CDelim;
        c[uint8_t(',')] = c[uint8_t(']')] = c[uint8_t('}')] = CDelim;
        c[uint8_t('"')] = c[uint8_t('\'')] = c[uint8_t('\\')] = CStrStop;
        for (int i = 0x80; i < 0x100; ++i)
            c[i] = CStrStop;
    }
};
constexpr Classes kClass;

inline bool isWs(unsigned char ch) { return kClass.c[ch] & CWs; }

// Length of the valid UTF-8 sequence at s, 0 when it is not one.
inline int utf8SequenceLength(const unsigned char *s, const unsigned char *e)
{
    const unsigned c = s[0];
    const ptrdiff_t room = e - s;
    if (c < 0xC2)
        return 0;
    if (c < 0xE0)
        return (room >= 2 && (s[1] & 0xC0) == 0x80) ? 2 : 0;
    if (c < 0xF0) {
        if (room < 3 || (s[1] & 0xC0) != 0x80 || (s[2] & 0xC0) != 0x80)
            return 0;
        if ((c == 0xE0 && s[1] < 0xA0) || (c == 0xED && s[1] >= 0xA0))
            return 0;
        return 3;
    }
    if (c < 0xF5) {
        if (room < 4 || (s[1] & 0xC0) != 0x80 || (s[2] & 0xC0) != 0x80 || (s[3] & 0xC0) != 0x80)
            return 0;
        if ((c == 0xF0 && s[1] < 0x90) || (c == 0xF4 && s[1] >= 0x90))
            return 0;
        return 4;
    }
    return 0;
}

inline int hexValue(unsigned char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

inline int readHex4(const unsigned char *s, const unsigned char *e)
{
    if (e - s < 4)
        return -1;
    int v = 0;
    for (int i = 0; i < 4; ++i) {
        const int h = hexValue(s[i]);
        if (h < 0)
            return -1;
        v = v * 16 + h;
    }
    return v;
}

inline char *putUtf8(char *o, uint32_t cp)
{
    if (cp < 0x80) {
        *o++ = char(cp);
    } else if (cp < 0x800) {
        *o++ = char(0xC0 | (cp >> 6));
        *o++ = char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        *o++ = char(0xE0 | (cp >> 12));
        *o++ = char(0x80 | ((cp >> 6) & 0x3F));
        *o++ = char(0x80 | (cp & 0x3F));
    } else {
        *o++ = char(0xF0 | (cp >> 18));
        *o++ = char(0x80 | ((cp >> 12) & 0x3F));
        *o++ = char(0x80 | ((cp >> 6) & 0x3F));
        *o++ = char(0x80 | (cp & 0x3F));
    }
    return o;
}

// A quoted or bare text in the input, before unescaping.
struct RawText
{
    const unsigned char *begin = nullptr;
    uint32_t len = 0;
    bool escaped = false;  // holds a backslash
    bool badUtf8 = false;  // holds bytes that are not UTF-8
    // Bytes needed for the unescaped text: escapes never grow it; each bad
    // byte becomes a three-byte U+FFFD.
    uint32_t room() const { return badUtf8 ? len * 3 : len; }
};

class Parser
{
public:
    Parser(const char *data, size_t size, bool decode)
        : m_begin(reinterpret_cast<const unsigned char *>(data)), m_s(m_begin), m_e(m_begin + size),
          m_decode(decode)
    {
    }

    ParseResult run();

private:
    void skipWs()
    {
        while (m_s < m_e && isWs(*m_s))
            ++m_s;
    }
    ParseResult fail(int code, const unsigned char *at)
    {
        ParseResult r;
        r.code = code;
        r.errorOffset = size_t(at - m_begin);
        r.node = m_root;
        return r;
    }
    // Scans a quoted text starting at the quote; false when unterminated.
    bool scanQuoted(RawText &out);
    // Writes the unescaped text; returns its length.
    uint32_t unescape(const RawText &raw, char *out) const;
    // A new node carrying the pending key (inside an object) with text room.
    JsonNode *makeNode(int8_t kind, uint32_t textRoom);
    bool attach(JsonNode *n);
    // Classifies a bare token into a new node; null with m_error set on failure.
    JsonNode *bareValue(const unsigned char *t, const unsigned char *te);

    const unsigned char *m_begin;
    const unsigned char *m_s;
    const unsigned char *m_e;
    bool m_decode;
    int m_error = Ok;
    JsonNode *m_root = nullptr;
    std::vector<JsonNode *> m_stack;
    RawText m_key;
};

bool Parser::scanQuoted(RawText &out)
{
    const unsigned char quote = *m_s;
    const unsigned char *s = m_s + 1;
    const unsigned char *e = m_e;
    bool escaped = false;
    bool bad = false;
    for (;;) {
        while (s < e && !(kClass.c[*s] & CStrStop))
            ++s;
        if (s >= e)
            return false;
        const unsigned char c = *s;
        if (c == quote)
            break;
        if (c == '\\') {
            escaped = true;
            s += 2;
            continue;
        }
        if (c >= 0x80) {
            const int n = utf8SequenceLength(s, e);
            if (n) {
                s += n;
            } else {
                bad = true;
                ++s;
            }
            continue;
        }
        ++s; // the other quote character
    }
    out.begin = m_s + 1;
    out.len = uint32_t(s - out.begin);
    out.escaped = escaped;
    out.badUtf8 = bad;
    m_s = s + 1;
    return true;
}

uint32_t Parser::unescape(const RawText &raw, char *out) const
{
    if (raw.len == 0)
        return 0;
    if (!raw.escaped && !raw.badUtf8) {
        std::memcpy(out, raw.begin, raw.len);
        return raw.len;
    }
    const unsigned char *s = raw.begin;
    const unsigned char *e = raw.begin + raw.len;
    char *o = out;
    while (s < e) {
        const unsigned char c = *s;
        if (c >= 0x80) {
            const int n = utf8SequenceLength(s, e);
            if (n) {
                std::memcpy(o, s, size_t(n));
                o += n;
                s += n;
            } else {
                o = putUtf8(o, 0xFFFD);
                ++s;
            }
            continue;
        }
        if (c != '\\' || s + 1 >= e) {
            *o++ = char(c);
            ++s;
            continue;
        }
        const unsigned char x = s[1];
        switch (x) {
        case '\\': case '/': case '"': case '\'':
            *o++ = char(x);
            s += 2;
            continue;
        case 'b': *o++ = '\b'; s += 2; continue;
        case 't': *o++ = '\t'; s += 2; continue;
        case 'r': *o++ = '\r'; s += 2; continue;
        case 'f': *o++ = '\f'; s += 2; continue;
        case 'n': *o++ = '\n'; s += 2; continue;
        case 'u':
            if (m_decode) {
                const int u = readHex4(s + 2, e);
                if (u >= 0) {
                    uint32_t cp = uint32_t(u);
                    s += 6;
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        const int lo = (e - s >= 6 && s[0] == '\\' && s[1] == 'u') ? readHex4(s + 2, e) : -1;
                        if (lo >= 0xDC00 && lo <= 0xDFFF) {
                            cp = 0x10000 + ((cp - 0xD800) << 10) + (uint32_t(lo) - 0xDC00);
                            s += 6;
                        } else {
                            cp = 0xFFFD;
                        }
                    } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                        cp = 0xFFFD;
                    }
                    o = putUtf8(o, cp);
                    continue;
                }
            }
            break;
        default:
            break;
        }
        // Kept as written: the backslash, then the next character as usual.
        *o++ = '\\';
        ++s;
    }
    return uint32_t(o - out);
}

JsonNode *Parser::makeNode(int8_t kind, uint32_t textRoom)
{
    const bool inObject = !m_stack.empty() && m_stack.back()->kind == KObject;
    if (!inObject)
        return newNodeKeyRoom(kind, 0, textRoom, nullptr);
    char *k = nullptr;
    JsonNode *n = newNodeKeyRoom(kind, m_key.room(), textRoom, &k);
    if (!n)
        return nullptr;
    n->keyLen = unescape(m_key, k);
    if (textRoom)
        n->text = k + n->keyLen; // the text follows the key tightly
    return n;
}

bool Parser::attach(JsonNode *n)
{
    if (m_stack.empty()) {
        m_root = n;
        return true;
    }
    JsonNode *c = m_stack.back();
    if (c->kind == KObject && c->textLen) {
        const int64_t at = findMember(c, n->key, n->keyLen);
        if (at >= 0) {
            // A repeated key: the later value wins, in the first one's place.
            replaceChildAt(c, uint32_t(at), n);
            return true;
        }
    }
    return appendChild(c, n);
}

JsonNode *Parser::bareValue(const unsigned char *t, const unsigned char *te)
{
    const size_t len = size_t(te - t);
    if (len == 4 && std::memcmp(t, "null", 4) == 0)
        return makeNode(KNull, 0);
    if (len == 4 && std::memcmp(t, "true", 4) == 0) {
        JsonNode *n = makeNode(KBool, 0);
        if (n)
            n->num.i = 1;
        return n;
    }
    if (len == 5 && std::memcmp(t, "false", 5) == 0)
        return makeNode(KBool, 0);

    // A number: optional sign, digits, optional fraction, optional exponent.
    const unsigned char *q = t;
    const bool plus = q < te && *q == '+';
    if (q < te && (*q == '+' || *q == '-'))
        ++q;
    const unsigned char *intStart = q;
    while (q < te && unsigned(*q - '0') < 10)
        ++q;
    const size_t intDigits = size_t(q - intStart);
    bool dot = false, exp = false;
    size_t fracDigits = 0, expDigits = 0;
    if (q < te && *q == '.') {
        dot = true;
        const unsigned char *f = ++q;
        while (q < te && unsigned(*q - '0') < 10)
            ++q;
        fracDigits = size_t(q - f);
    }
    if (q < te && (*q == 'e' || *q == 'E')) {
        exp = true;
        ++q;
        if (q < te && (*q == '+' || *q == '-'))
            ++q;
        const unsigned char *x = q;
        while (q < te && unsigned(*q - '0') < 10)
            ++q;
        expDigits = size_t(q - x);
    }
    if (q != te || intDigits + fracDigits == 0 || (exp && expDigits == 0) || len > 0xFFFF) {
        m_error = BadValue;
        return nullptr;
    }
    // Texts that are valid JSON are kept as written; lenient forms (+1, .5,
    // 5., 007) are written back from their value.
    const bool strict = !plus && intDigits > 0 && !(intDigits > 1 && *intStart == '0')
                        && (!dot || fracDigits > 0);
    const char *from = reinterpret_cast<const char *>(plus ? t + 1 : t);
    const char *to = reinterpret_cast<const char *>(te);
    char made[40];
    const char *text = reinterpret_cast<const char *>(t);
    size_t textLen = len;
    JsonNode *n;
    if (dot || exp) {
        double v = 0;
        auto r = std::from_chars(from, to, v);
        if (r.ec == std::errc::result_out_of_range) {
            // from_chars leaves v alone; overflow gives infinity, underflow 0.
            const bool tiny = [&] {
                for (const char *p = from; p < to; ++p)
                    if (*p == 'e' || *p == 'E')
                        return p + 1 < to && p[1] == '-';
                return false;
            }();
            const bool neg = *from == '-';
            v = tiny ? (neg ? -0.0 : 0.0)
                     : (neg ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity());
        }
        if (!strict) {
            if (std::isfinite(v)) {
                auto w = std::to_chars(made, made + sizeof made, v);
                textLen = size_t(w.ptr - made);
            } else {
                std::memcpy(made, v < 0 ? "-1e999" : "1e999", v < 0 ? 6 : 5);
                textLen = v < 0 ? 6 : 5;
            }
            text = made;
        }
        n = makeNode(KDouble, uint32_t(textLen));
        if (n)
            n->num.d = v;
    } else {
        int64_t v = 0;
        auto r = std::from_chars(from, to, v);
        if (r.ec == std::errc::result_out_of_range)
            v = *from == '-' ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
        if (!strict) {
            textLen = formatInt(v, made);
            text = made;
        }
        n = makeNode(KInteger, uint32_t(textLen));
        if (n)
            n->num.i = v;
    }
    if (!n)
        return nullptr;
    std::memcpy(n->text, text, textLen);
    n->textLen = uint32_t(textLen);
    return n;
}

ParseResult Parser::run()
{
    if (m_e - m_s >= 3 && m_s[0] == 0xEF && m_s[1] == 0xBB && m_s[2] == 0xBF)
        m_s += 3;
    skipWs();
    if (m_s == m_e)
        return fail(EmptyText, m_s);
    m_stack.reserve(64);

value:
    // A value is expected at m_s.
    skipWs();
    if (m_s == m_e)
        return fail(Unclosed, m_s);
    {
        const unsigned char c = *m_s;
        if (c == '{' || c == '[') {
            JsonNode *n = makeNode(c == '{' ? KObject : KArray, 0);
            if (!n)
                return fail(NoMemory, m_s);
            if (!attach(n))
                return fail(NoMemory, m_s);
            m_stack.push_back(n);
            ++m_s;
            if (c == '{')
                goto objectKey;
            goto arrayFirst;
        }
        if (c == '"' || c == '\'') {
            const unsigned char *at = m_s;
            RawText raw;
            if (!scanQuoted(raw))
                return fail(BadValue, at);
            JsonNode *n = makeNode(KString, raw.room());
            if (!n)
                return fail(NoMemory, at);
            n->textLen = unescape(raw, n->text);
            if (!attach(n))
                return fail(NoMemory, at);
            goto afterValue;
        }
        if (kClass.c[c] & CDelim) {
            // "," or a closing bracket where a value belongs.
            const bool inObject = !m_stack.empty() && m_stack.back()->kind == KObject;
            return fail(inObject ? BadObject : BadValue, m_s);
        }
        const unsigned char *t = m_s;
        while (m_s < m_e && !(kClass.c[*m_s] & CDelim))
            ++m_s;
        JsonNode *n = bareValue(t, m_s);
        if (!n)
            return fail(m_error ? m_error : NoMemory, t);
        if (!attach(n))
            return fail(NoMemory, t);
        goto afterValue;
    }

arrayFirst:
    // After "[" or a comma inside an array.
    skipWs();
    if (m_s < m_e && *m_s == ']') {
        ++m_s;
        goto close;
    }
    goto value;

objectKey:
    // After "{" or a comma inside an object.
    skipWs();
    if (m_s == m_e)
        return fail(Unclosed, m_s);
    {
        const unsigned char c = *m_s;
        if (c == '}') {
            ++m_s;
            goto close;
        }
        if (c == '"' || c == '\'') {
            const unsigned char *at = m_s;
            if (!scanQuoted(m_key))
                return fail(BadObject, at);
            skipWs();
            if (m_s == m_e)
                return fail(Unclosed, m_s);
            if (*m_s != ':')
                return fail(BadObject, m_s);
            ++m_s;
            goto value;
        }
        // An unquoted key runs to the colon.
        const unsigned char *k = m_s;
        bool escaped = false, bad = false;
        while (m_s < m_e && *m_s != ':') {
            const unsigned char ch = *m_s;
            if (ch == ',' || ch == '{' || ch == '}' || ch == '[' || ch == ']' || ch == '"' || ch == '\'')
                return fail(BadObject, m_s);
            if (ch == '\\') {
                escaped = true;
                m_s += (m_e - m_s >= 2) ? 2 : 1;
                continue;
            }
            if (ch >= 0x80) {
                const int n = utf8SequenceLength(m_s, m_e);
                bad |= n == 0;
                m_s += n ? n : 1;
                continue;
            }
            ++m_s;
        }
        if (m_s >= m_e)
            return fail(Unclosed, m_e);
        const unsigned char *ke = m_s;
        while (ke > k && isWs(ke[-1]))
            --ke;
        if (ke == k)
            return fail(BadObject, m_s);
        m_key.begin = k;
        m_key.len = uint32_t(ke - k);
        m_key.escaped = escaped;
        m_key.badUtf8 = bad;
        ++m_s;
        goto value;
    }

afterValue:
    if (m_stack.empty())
        goto done;
    skipWs();
    if (m_s == m_e)
        return fail(Unclosed, m_s);
    {
        const unsigned char c = *m_s;
        const bool inObject = m_stack.back()->kind == KObject;
        if (c == ',') {
            ++m_s;
            if (inObject)
                goto objectKey;
            goto arrayFirst;
        }
        if ((c == ']' && !inObject) || (c == '}' && inObject)) {
            ++m_s;
            goto close;
        }
        return fail(BadValue, m_s);
    }

close:
    m_stack.pop_back();
    goto afterValue;

done:
    skipWs();
    if (m_s != m_e)
        return fail(BadValue, m_s);
    ParseResult r;
    r.node = m_root;
    return r;
}

} // namespace

ParseResult parseUtf8(const char *data, size_t size, bool decodeEscapes)
{
    if (!data || size == 0) {
        ParseResult r;
        r.code = EmptyText;
        return r;
    }
    if (size > 0xFFFFFFF0u) {
        ParseResult r;
        r.code = NoMemory;
        return r;
    }
    Parser p(data, size, decodeEscapes);
    return p.run();
}

} // namespace jsonimpl
