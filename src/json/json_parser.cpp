#include "json/json_parser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace jsonimpl {

namespace {

enum Code { Ok = 0, EmptyText = -2, NoMemory = -3, BadObject = -4, Unclosed = -5, BadValue = -6 };

// Character classes for the scanner.
enum : uint8_t { CWs = 1, CDelim = 2 };

struct Classes
{
    uint8_t c[256] = {};
    constexpr Classes()
    {
        c[uint8_t(' ')] = c[uint8_t('\t')] = c[uint8_t('\r')] = c[uint8_t('\n')] = c[0] =
            CWs | CDelim;
        c[uint8_t(',')] = c[uint8_t(']')] = c[uint8_t('}')] = CDelim;
    }
};
constexpr Classes kClass;

inline bool isWs(unsigned char ch)
{
    return kClass.c[ch] & CWs;
}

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

// Bytes after the copy of the text: no UTF-8, no white space, no digit, so that
// every scan stops at the end without checking for it (a string's scan stops
// there as at any other non-ASCII byte), and sixteen-byte loads stay inside the
// copy.
constexpr size_t kPadding = 64;

// A quoted or bare text in the input, before unescaping.
struct RawText
{
    const unsigned char *begin = nullptr;
    uint32_t len = 0;
    bool escaped = false; // holds a backslash
    bool badUtf8 = false; // holds bytes that are not UTF-8
    bool plain() const { return !escaped && !badUtf8; }
    // Bytes needed for the unescaped text: escapes never grow it; each bad
    // byte becomes a three-byte U+FFFD.
    uint32_t room() const { return badUtf8 ? len * 3 : len; }
};

inline bool isDelimiter(unsigned char c)
{
    return kClass.c[c] & CDelim;
}

// A cheap tag of a key for the repeated-key filter (0..127).
inline uint32_t keyTag(const char *k, uint32_t len)
{
    if (!len)
        return 0;
    return (uint32_t(uint8_t(k[0])) * 5 + uint32_t(uint8_t(k[len - 1])) * 3 + len * 17) & 127;
}

// A valid three-byte UTF-8 sequence (no overlong form, no surrogate) in the
// low three bytes of w (little-endian).
inline bool isUtf8Three(uint32_t w)
{
    if ((w & 0xC0C0F0u) != 0x8080E0u)
        return false;
    // E0 needs a second byte from A0, ED one below A0.
    const uint32_t t = w & 0x200Fu;
    return t != 0x0000u && t != 0x200Du;
}

// Repeated keys in a large object: the later value wins, in the first one's
// place.
void removeRepeatedKeys(JsonNode *obj)
{
    const uint32_t count = obj->textLen;
    uint32_t cap = 64;
    while (cap < count * 2)
        cap <<= 1;
    std::vector<uint32_t> slots(cap, 0); // position + 1
    JsonNode **items = obj->items;
    uint32_t kept = 0;
    for (uint32_t i = 0; i < count; ++i) {
        JsonNode *n = items[i];
        uint32_t s = hashKey(n->key(), n->keyLen) & (cap - 1);
        for (;;) {
            const uint32_t p = slots[s];
            if (!p) {
                slots[s] = kept + 1;
                items[kept++] = n;
                break;
            }
            JsonNode *m = items[p - 1];
            if (m->keyLen == n->keyLen && std::memcmp(m->key(), n->key(), n->keyLen) == 0) {
                items[p - 1] = n;
                if (m->parent == obj)
                    m->parent = nullptr;
                release(m);
                break;
            }
            s = (s + 1) & (cap - 1);
        }
    }
    obj->textLen = kept;
}

#ifdef __SSE2__
// Five valid three-byte characters at s (the sixteenth byte is not looked at).
inline bool utf8ThreeRun(const unsigned char *s)
{
    // Lead bytes at 0, 3, 6, 9 and 12, continuation bytes between them.
    const __m128i lead = _mm_setr_epi8(-1, 0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0, 0);
    const __m128i shapeMask =
        _mm_setr_epi8(char(0xF0), char(0xC0), char(0xC0), char(0xF0), char(0xC0), char(0xC0),
                      char(0xF0), char(0xC0), char(0xC0), char(0xF0), char(0xC0), char(0xC0),
                      char(0xF0), char(0xC0), char(0xC0), 0);
    const __m128i shape =
        _mm_setr_epi8(char(0xE0), char(0x80), char(0x80), char(0xE0), char(0x80), char(0x80),
                      char(0xE0), char(0x80), char(0x80), char(0xE0), char(0x80), char(0x80),
                      char(0xE0), char(0x80), char(0x80), 0);
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s));
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(v, shapeMask), shape)) != 0xFFFF)
        return false;
    // E0 needs a second byte from A0, ED one below A0 (no overlong form, no surrogate).
    const __m128i next = _mm_srli_si128(v, 1);
    const __m128i t = _mm_or_si128(_mm_and_si128(v, _mm_set1_epi8(0x0F)),
                                   _mm_and_si128(next, _mm_set1_epi8(0x20)));
    const __m128i bad = _mm_or_si128(_mm_cmpeq_epi8(t, _mm_setzero_si128()),
                                     _mm_cmpeq_epi8(t, _mm_set1_epi8(0x2D)));
    return _mm_movemask_epi8(_mm_and_si128(bad, lead)) == 0;
}
#endif

class Parser
{
  public:
    Parser(const char *data, size_t size, bool decode)
        : decode_(decode),
          arena_(size + kPadding + std::clamp<size_t>(size * 4, 4096, size_t(4) << 20))
    {
        auto *copy = static_cast<unsigned char *>(arena_.bytes(size + kPadding));
        if (copy) {
            std::memcpy(copy, data, size);
            std::memset(copy + size, 0xFF, kPadding);
            begin_ = copy;
            e_ = copy + size;
        }
    }

    ParseResult run();

  private:
    static void skipWs(const unsigned char *&s)
    {
        // The padding after the end is no white space.
        while (isWs(*s))
            ++s;
    }
    ParseResult fail(int code, const unsigned char *at)
    {
        // What was built so far stays a consistent tree.
        while (!frames_.empty())
            closeFrame();
        ParseResult r;
        r.code = code;
        r.errorOffset = size_t(at - begin_);
        r.node = root_;
        return r;
    }
    // Scans a quoted text starting at the quote; false when unterminated.
    [[gnu::always_inline]] bool scanQuoted(const unsigned char *&cursor, RawText &out);
    // The key at the quote at cursor when it is written exactly as the key in the same place of
    // the previous object of the array (rows of a list share their keys): no scan needed.
    [[gnu::always_inline]] bool knownKey(const unsigned char *&cursor);
    // Writes the unescaped text; returns its length.
    uint32_t unescape(const RawText &raw, char *out) const;
    // The text as stored: the input's own bytes when nothing needs decoding.
    bool textOf(const RawText &raw, const char **text, uint32_t *len)
    {
        if (raw.plain()) {
            *text = reinterpret_cast<const char *>(raw.begin);
            *len = raw.len;
            return true;
        }
        return decodedText(raw, text, len);
    }
    bool decodedText(const RawText &raw, const char **text, uint32_t *len);
    // A new node in the open container, carrying the pending key inside an object.
    [[gnu::always_inline]] JsonNode *makeNode(int8_t kind);
    [[gnu::always_inline]] void attach(JsonNode *n);
    bool closeFrame();
    // Classifies a bare token into a new node; null with error_ set on failure.
    JsonNode *bareValue(const unsigned char *t, const unsigned char *te);

    const unsigned char *begin_ = nullptr;
    const unsigned char *e_ = nullptr;
    bool decode_;
    int error_ = Ok;
    JsonNode *root_ = nullptr;
    NodeArena arena_;
    // Open containers; their members wait in items_ until the container
    // closes and gets an array of the exact size.
    struct Frame
    {
        JsonNode *c;
        size_t start;
        uint64_t keyBits[2]; // a cheap filter for repeated keys
        bool manyKeys;       // too many members for the filter: checked at the end
        // An object's previous sibling in its array: its members, whose keys this one likely
        // repeats in the same order.
        JsonNode *const *sibling;
        uint32_t siblingCount;
    };
    std::vector<Frame> frames_;
    std::vector<JsonNode *> items_;
    JsonNode *open_ = nullptr; // the innermost open container
    bool inObject_ = false;    // open_ is an object
    RawText key_;
};

inline bool Parser::knownKey(const unsigned char *&cursor)
{
#ifdef __SSE2__
    const Frame &f = frames_.back();
    const size_t at = items_.size() - f.start;
    if (at >= f.siblingCount)
        return false;
    const JsonNode *m = f.sibling[at];
    const auto *k = reinterpret_cast<const unsigned char *>(m->keyText);
    const uint32_t len = m->keyLen;
    // A key kept in the copy behind a quote was scanned plain from the same bytes: the same bytes
    // here, closing quote included, scan the same way. Decoded keys live outside the copy, and an
    // unquoted one has no quote before it.
    if (len > 14 || k <= begin_ || k + len >= e_)
        return false;
    const __m128i mine = _mm_loadu_si128(reinterpret_cast<const __m128i *>(cursor));
    const __m128i theirs = _mm_loadu_si128(reinterpret_cast<const __m128i *>(k - 1));
    const unsigned same = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(mine, theirs)));
    const unsigned wanted = (2u << (len + 1)) - 1; // the quotes and the key between them
    if ((same & wanted) != wanted)
        return false;
    key_.begin = cursor + 1;
    key_.len = len;
    key_.escaped = false;
    key_.badUtf8 = false;
    cursor += len + 2;
    return true;
#else
    (void)cursor;
    return false;
#endif
}

inline bool Parser::scanQuoted(const unsigned char *&cursor, RawText &out)
{
    const unsigned char quote = *cursor;
    const unsigned char *s = cursor + 1;
    bool escaped = false;
    bool bad = false;
    for (;;) {
#ifdef __SSE2__
        // Sixteen bytes at a time to the closing quote, a backslash or a non-ASCII byte.
        const __m128i q = _mm_set1_epi8(char(quote)), bs = _mm_set1_epi8('\\');
        int quotes, slashes, mask;
        for (;;) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s));
            quotes = _mm_movemask_epi8(_mm_cmpeq_epi8(v, q));
            slashes = _mm_movemask_epi8(_mm_cmpeq_epi8(v, bs));
            mask = quotes | slashes | _mm_movemask_epi8(v);
            if (mask)
                break;
            s += 16;
        }
        const int first = mask & -mask;
        s += __builtin_ctz(unsigned(mask));
        if (quotes & first)
            break; // never the padding
        if (slashes & first) {
#else
        while (*s != quote && *s != '\\' && *s < 0x80)
            ++s;
        if (*s == quote)
            break;
        if (*s == '\\') {
#endif
            escaped = true;
            // The escaped character is skipped (it may be a quote), except a
            // multi-byte one, which is checked like any other.
            s += s[1] >= 0x80 ? 1 : 2;
            continue;
        }
        if (s >= e_)
            return false; // the padding
                          // Non-ASCII: runs of three-byte characters (CJK) are the common case.
#ifdef __SSE2__
        while (utf8ThreeRun(s))
            s += 15;
#endif
        while (*s >= 0x80 && s < e_) {
            uint32_t w;
            std::memcpy(&w, s, 4); // the padding keeps this inside the copy
            if (isUtf8Three(w)) {
                s += 3;
                continue;
            }
            const int n = utf8SequenceLength(s, e_);
            if (n) {
                s += n;
            } else {
                bad = true;
                ++s;
            }
        }
    }
    out.begin = cursor + 1;
    out.len = uint32_t(s - out.begin);
    out.escaped = escaped;
    out.badUtf8 = bad;
    cursor = s + 1;
    return true;
}

uint32_t Parser::unescape(const RawText &raw, char *out) const
{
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
        case '\\':
        case '/':
        case '"':
        case '\'':
            *o++ = char(x);
            s += 2;
            continue;
        case 'b':
            *o++ = '\b';
            s += 2;
            continue;
        case 't':
            *o++ = '\t';
            s += 2;
            continue;
        case 'r':
            *o++ = '\r';
            s += 2;
            continue;
        case 'f':
            *o++ = '\f';
            s += 2;
            continue;
        case 'n':
            *o++ = '\n';
            s += 2;
            continue;
        case 'u':
            if (decode_) {
                const int u = readHex4(s + 2, e);
                if (u >= 0) {
                    uint32_t cp = uint32_t(u);
                    s += 6;
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        const int lo =
                            (e - s >= 6 && s[0] == '\\' && s[1] == 'u') ? readHex4(s + 2, e) : -1;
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

bool Parser::decodedText(const RawText &raw, const char **text, uint32_t *len)
{
    char *out = static_cast<char *>(arena_.bytes(raw.room()));
    if (!out)
        return false;
    *text = out;
    *len = unescape(raw, out);
    return true;
}

inline JsonNode *Parser::makeNode(int8_t kind)
{
    JsonNode *n = arena_.node();
    if (!n)
        return nullptr;
    // Texts point into the region: a change gets its own buffer (no room of its own).
    initNode(n, kind, reinterpret_cast<const char *>(begin_), nullptr, 0, open_, arena_.region());
    if (inObject_ && !textOf(key_, &n->keyText, &n->keyLen)) {
        release(n);
        return nullptr;
    }
    return n;
}

inline void Parser::attach(JsonNode *n)
{
    if (!open_) {
        root_ = n;
        return;
    }
    Frame &f = frames_.back();
    if (inObject_ && !f.manyKeys) {
        const size_t count = items_.size() - f.start;
        if (count >= 32) {
            f.manyKeys = true;
        } else {
            const char *k = n->key();
            const uint32_t len = n->keyLen;
            const uint32_t tag = keyTag(k, len);
            const uint64_t bit = uint64_t(1) << (tag & 63);
            uint64_t &bits = f.keyBits[tag >> 6];
            if (bits & bit) {
                for (size_t i = f.start; i < items_.size(); ++i) {
                    JsonNode *m = items_[i];
                    if (m->keyLen == len && std::memcmp(m->key(), k, len) == 0) {
                        // A repeated key: the later value wins, in the first one's place.
                        items_[i] = n;
                        m->parent = nullptr;
                        release(m);
                        return;
                    }
                }
            }
            bits |= bit;
        }
    }
    items_.push_back(n);
}

bool Parser::closeFrame()
{
    const Frame f = frames_.back();
    frames_.pop_back();
    open_ = frames_.empty() ? nullptr : frames_.back().c;
    inObject_ = open_ && open_->kind == KObject;
    JsonNode *c = f.c;
    const size_t count = items_.size() - f.start;
    bool ok = true;
    if (count) {
        auto *items = static_cast<JsonNode **>(arena_.bytes(sizeof(JsonNode *) * count));
        if (items) {
            std::memcpy(items, items_.data() + f.start, sizeof(JsonNode *) * count);
            c->items = items;
            c->textLen = uint32_t(count);
            c->textCap = uint32_t(count);
            c->flags |= ItemsInArena;
        } else {
            for (size_t i = f.start; i < items_.size(); ++i) {
                items_[i]->parent = nullptr;
                release(items_[i]);
            }
            ok = false;
        }
    }
    items_.resize(f.start);
    if (ok && f.manyKeys)
        removeRepeatedKeys(c);
    return ok;
}

JsonNode *Parser::bareValue(const unsigned char *t, const unsigned char *te)
{
    const size_t len = size_t(te - t);
    if (len == 4 && std::memcmp(t, "null", 4) == 0)
        return makeNode(KNull);
    if (len == 4 && std::memcmp(t, "true", 4) == 0) {
        JsonNode *n = makeNode(KBool);
        if (n)
            n->num.i = 1;
        return n;
    }
    if (len == 5 && std::memcmp(t, "false", 5) == 0)
        return makeNode(KBool);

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
        error_ = BadValue;
        return nullptr;
    }
    // Texts that are valid JSON are kept as written (in the copy); lenient
    // forms (+1, .5, 5., 007) are written back from their value.
    const bool strict =
        !plus && intDigits > 0 && !(intDigits > 1 && *intStart == '0') && (!dot || fracDigits > 0);
    const char *from = reinterpret_cast<const char *>(plus ? t + 1 : t);
    const char *to = reinterpret_cast<const char *>(te);
    char made[40];
    size_t madeLen = 0;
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
                     : (neg ? -std::numeric_limits<double>::infinity()
                            : std::numeric_limits<double>::infinity());
        }
        if (!strict) {
            if (std::isfinite(v)) {
                auto w = std::to_chars(made, made + sizeof made, v);
                madeLen = size_t(w.ptr - made);
            } else {
                std::memcpy(made, v < 0 ? "-1e999" : "1e999", v < 0 ? 6 : 5);
                madeLen = v < 0 ? 6 : 5;
            }
        }
        n = makeNode(KDouble);
        if (n)
            n->num.d = v;
    } else {
        int64_t v = 0;
        auto r = std::from_chars(from, to, v);
        if (r.ec == std::errc::result_out_of_range)
            v = *from == '-' ? std::numeric_limits<int64_t>::min()
                             : std::numeric_limits<int64_t>::max();
        if (!strict)
            madeLen = formatInt(v, made);
        n = makeNode(KInteger);
        if (n)
            n->num.i = v;
    }
    if (!n)
        return nullptr;
    if (strict) {
        n->text = const_cast<char *>(reinterpret_cast<const char *>(t));
        n->textLen = uint32_t(len);
        return n;
    }
    char *text = static_cast<char *>(arena_.bytes(madeLen));
    if (!text) {
        release(n);
        return nullptr;
    }
    std::memcpy(text, made, madeLen);
    n->text = text;
    n->textLen = uint32_t(madeLen);
    return n;
}

ParseResult Parser::run()
{
    if (!begin_) {
        ParseResult r;
        r.code = NoMemory;
        return r;
    }
    // The cursor stays a local: kept in a register across the stores into the tree.
    const unsigned char *s = begin_;
    if (e_ - s >= 3 && s[0] == 0xEF && s[1] == 0xBB && s[2] == 0xBF)
        s += 3;
    skipWs(s);
    if (s == e_)
        return fail(EmptyText, s);
    frames_.reserve(64);
    items_.reserve(256);

value:
    // A value is expected at s. The checks for white space and for the end come where they are
    // due: the padding after the end matches no other case.
    if (isWs(*s))
        skipWs(s);
    {
        const unsigned char c = *s;
        if (c == '"' || c == '\'') {
            const unsigned char *at = s;
            RawText raw;
            if (!scanQuoted(s, raw))
                return fail(BadValue, at);
            JsonNode *n = makeNode(KString);
            const char *text = nullptr;
            if (!n || !textOf(raw, &text, &n->textLen)) {
                if (n)
                    release(n);
                return fail(NoMemory, at);
            }
            n->text = const_cast<char *>(text);
            attach(n);
            goto afterValue;
        }
        if (c == '{' || c == '[') {
            JsonNode *n = makeNode(c == '{' ? KObject : KArray);
            if (!n)
                return fail(NoMemory, s);
            JsonNode *const *sibling = nullptr;
            uint32_t siblingCount = 0;
            if (c == '{' && open_ && !inObject_ && items_.size() > frames_.back().start &&
                items_.back()->kind == KObject) {
                sibling = items_.back()->items;
                siblingCount = items_.back()->textLen;
            }
            attach(n);
            frames_.push_back({n, items_.size(), {0, 0}, false, sibling, siblingCount});
            open_ = n;
            inObject_ = c == '{';
            ++s;
            if (c == '{')
                goto objectKey;
            goto arrayFirst;
        }
        if (isDelimiter(c)) {
            // "," or a closing bracket where a value belongs.
            return fail(inObject_ ? BadObject : BadValue, s);
        }
        const unsigned char *t = s;
        if (c == 'n' || c == 't' || c == 'f') {
            // The literals as JSON writes them.
            const int8_t kind = c == 'n' ? KNull : KBool;
            const size_t len = c == 'f' ? 5 : 4;
            if (std::memcmp(s,
                            c == 'n'   ? "null"
                            : c == 't' ? "true"
                                       : "false",
                            len) == 0 &&
                (s + len == e_ || isDelimiter(s[len]))) {
                JsonNode *n = makeNode(kind);
                if (!n)
                    return fail(NoMemory, t);
                n->num.i = c == 't';
                s += len;
                attach(n);
                goto afterValue;
            }
        }
        {
            // The common number: an integer of up to 18 digits, as JSON writes it.
            const unsigned char *q = t + (c == '-');
            const unsigned char *d = q;
            uint64_t v = 0;
            while (unsigned(*q - '0') < 10) // the padding stops it
                v = v * 10 + unsigned(*q++ - '0');
            const size_t digits = size_t(q - d);
            if (digits && digits <= 18 && !(digits > 1 && *d == '0')) {
                if (q == e_ || isDelimiter(*q)) {
                    JsonNode *n = makeNode(KInteger);
                    if (!n)
                        return fail(NoMemory, t);
                    n->num.i = c == '-' ? -int64_t(v) : int64_t(v);
                    n->text = const_cast<char *>(reinterpret_cast<const char *>(t));
                    n->textLen = uint32_t(q - t);
                    s = q;
                    attach(n);
                    goto afterValue;
                }
                // A decimal of at most 15 digits in all: the digits as an integer
                // and a power of ten are exact doubles, so one division gives the
                // correctly rounded value.
                if (*q == '.') {
                    const unsigned char *f = ++q;
                    while (unsigned(*q - '0') < 10)
                        v = v * 10 + unsigned(*q++ - '0');
                    const size_t fraction = size_t(q - f);
                    if (fraction && digits + fraction <= 15 && (q == e_ || isDelimiter(*q))) {
                        static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3, 1e4,  1e5,
                                                             1e6,  1e7,  1e8,  1e9, 1e10, 1e11,
                                                             1e12, 1e13, 1e14, 1e15};
                        JsonNode *n = makeNode(KDouble);
                        if (!n)
                            return fail(NoMemory, t);
                        const double x = double(v) / kPowers[fraction];
                        n->num.d = c == '-' ? -x : x;
                        n->text = const_cast<char *>(reinterpret_cast<const char *>(t));
                        n->textLen = uint32_t(q - t);
                        s = q;
                        attach(n);
                        goto afterValue;
                    }
                }
            }
        }
        if (s == e_)
            return fail(Unclosed, s);
        while (s < e_ && !isDelimiter(*s))
            ++s;
        JsonNode *n = bareValue(t, s);
        if (!n)
            return fail(error_ ? error_ : NoMemory, t);
        attach(n);
        goto afterValue;
    }

arrayFirst:
    // After "[" or a comma inside an array.
    if (isWs(*s))
        skipWs(s);
    if (*s == ']') {
        ++s;
        goto close;
    }
    goto value;

objectKey:
    // After "{" or a comma inside an object; the end is met by the unquoted key's scan.
    if (isWs(*s))
        skipWs(s);
    {
        const unsigned char c = *s;
        if (c == '"' || c == '\'') {
            const unsigned char *at = s;
            if (!knownKey(s) && !scanQuoted(s, key_))
                return fail(BadObject, at);
            if (*s != ':') {
                skipWs(s);
                if (s == e_)
                    return fail(Unclosed, s);
                if (*s != ':')
                    return fail(BadObject, s);
            }
            ++s;
            goto value;
        }
        if (c == '}') {
            ++s;
            goto close;
        }
        // An unquoted key runs to the colon.
        const unsigned char *k = s;
        bool escaped = false, bad = false;
        while (s < e_ && *s != ':') {
            const unsigned char ch = *s;
            if (ch == ',' || ch == '{' || ch == '}' || ch == '[' || ch == ']' || ch == '"' ||
                ch == '\'')
                return fail(BadObject, s);
            if (ch == '\\') {
                escaped = true;
                s += (e_ - s >= 2 && s[1] < 0x80) ? 2 : 1;
                continue;
            }
            if (ch >= 0x80) {
                const int n = utf8SequenceLength(s, e_);
                bad |= n == 0;
                s += n ? n : 1;
                continue;
            }
            ++s;
        }
        if (s >= e_)
            return fail(Unclosed, e_);
        const unsigned char *ke = s;
        while (ke > k && isWs(ke[-1]))
            --ke;
        if (ke == k)
            return fail(BadObject, s);
        key_.begin = k;
        key_.len = uint32_t(ke - k);
        key_.escaped = escaped;
        key_.badUtf8 = bad;
        ++s;
        goto value;
    }

afterValue:
    if (!open_)
        goto done;
    if (isWs(*s))
        skipWs(s);
    {
        const unsigned char c = *s;
        if (c == ',') {
            ++s;
            if (inObject_)
                goto objectKey;
            goto arrayFirst;
        }
        if ((c == ']' && !inObject_) || (c == '}' && inObject_)) {
            ++s;
            goto close;
        }
        return fail(s == e_ ? Unclosed : BadValue, s);
    }

close:
    if (!closeFrame())
        return fail(NoMemory, s);
    goto afterValue;

done:
    skipWs(s);
    if (s != e_)
        return fail(BadValue, s);
    ParseResult r;
    r.node = root_;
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
    if (size > 0xFFFFFFF0u - kPadding) {
        ParseResult r;
        r.code = NoMemory;
        return r;
    }
    Parser p(data, size, decodeEscapes);
    return p.run();
}

} // namespace jsonimpl
