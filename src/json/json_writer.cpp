/*
 * Turns a node tree into JSON bytes in one growing buffer. serialize walks containers with its own
 * stack of frames instead of recursion, so deep nesting costs heap memory and not call stack. It
 * hands each piece to Writer, which reserves room first and then writes at d_ + pos_. finish trims
 * the buffer and moves it out, so it must be the last call on a Writer.
 */
#include "json/json_writer.h"

#include <vector>

namespace jsonimpl {

namespace {

// What follows the backslash for a byte that must be escaped; 'u' for \u00XX.
struct EscapeTable
{
    char c[256] = {};
    constexpr EscapeTable()
    {
        // The order matters: the whole control range gets 'u' first, then the characters with a
        // short form override it. Bytes from 0x80 up stay 0, so UTF-8 sequences pass unchanged.
        for (int i = 0; i < 0x20; ++i)
            c[i] = 'u';
        c[uint8_t('\b')] = 'b';
        c[uint8_t('\t')] = 't';
        c[uint8_t('\n')] = 'n';
        c[uint8_t('\r')] = 'r';
        c[uint8_t('\f')] = 'f';
        c[uint8_t('"')] = '"';
        c[uint8_t('\\')] = '\\';
        c[uint8_t('/')] = '/';
    }
};
constexpr EscapeTable kEscape;

class Writer
{
  public:
    Writer(int initial, bool escape) : escape_(escape)
    {
        out_.resize(initial > 0 ? initial : 1024);
        d_ = out_.data();
    }

    void put(const char *s, size_t n)
    {
        reserve(n);
        std::memcpy(d_ + pos_, s, n);
        pos_ += n;
    }
    void put(char c)
    {
        reserve(1);
        d_[pos_++] = c;
    }
    void tabs(size_t n)
    {
        reserve(n);
        std::memset(d_ + pos_, '\t', n);
        pos_ += n;
    }
    void quoted(const char *s, size_t n);
    void scalar(const JsonNode *n);
    QByteArray finish()
    {
        out_.resize(qsizetype(pos_));
        return std::move(out_);
    }

  private:
    void reserve(size_t n)
    {
        if (pos_ + n > size_t(out_.size())) {
            // Doubling keeps many small appends cheap. A request that needs more gets just enough:
            // a buffer of 1024 with 1000 used and 5000 more wanted grows to 6000.
            size_t cap = size_t(out_.size()) * 2;
            if (cap < pos_ + n)
                cap = pos_ + n;
            out_.resize(qsizetype(cap));
            d_ = out_.data();
        }
    }

    QByteArray out_;
    // Points into out_, so it has to be fetched again after a resize, which may move the data.
    char *d_ = nullptr;
    // Bytes written so far; until finish, the size of out_ is the room available and not the
    // length of the text.
    size_t pos_ = 0;
    bool escape_;
};

void Writer::quoted(const char *s, size_t n)
{
    // Worst case every byte becomes \u00XX.
    reserve(n * 6 + 2);
    // From here on bytes go through o with no further checks, relying on the room reserved above;
    // pos_ catches up only at the end.
    char *o = d_ + pos_;
    *o++ = '"';
    if (!escape_) {
        std::memcpy(o, s, n);
        o += n;
    } else {
        static const char hex[] = "0123456789abcdef";
        const unsigned char *p = reinterpret_cast<const unsigned char *>(s);
        const unsigned char *e = p + n;
        while (p < e) {
            // Bytes that need no escape are copied as a run, and only the byte that ends the run
            // is handled singly.
            const unsigned char *run = p;
            while (p < e && !kEscape.c[*p])
                ++p;
            const size_t len = size_t(p - run);
            std::memcpy(o, run, len);
            o += len;
            if (p == e)
                break;
            const char x = kEscape.c[*p];
            *o++ = '\\';
            *o++ = x;
            if (x == 'u') {
                *o++ = '0';
                *o++ = '0';
                *o++ = hex[*p >> 4];
                *o++ = hex[*p & 15];
            }
            ++p;
        }
    }
    *o++ = '"';
    pos_ = size_t(o - d_);
}

void Writer::scalar(const JsonNode *n)
{
    switch (n->kind) {
    case KNull:
        put("null", 4);
        break;
    case KBool:
        if (n->num.i)
            put("true", 4);
        else
            put("false", 5);
        break;
    case KDouble:
    case KInteger:
        // Numbers are copied from their stored text and not formatted from num; one without text
        // is written as 0.
        if (n->textLen)
            put(n->text, n->textLen);
        else
            put('0');
        break;
    case KString:
        quoted(n->text, n->textLen);
        break;
    default:
        break;
    }
}

} // namespace

QByteArray serialize(const JsonNode *node, bool indented, bool escape, int initialBufferSize)
{
    Writer w(initialBufferSize, escape);
    if (!node->isContainer()) {
        w.scalar(node);
        return w.finish();
    }
    // A container being written and the index of its next item.
    struct Frame
    {
        const JsonNode *c;
        uint32_t next;
    };
    std::vector<Frame> stack;
    stack.reserve(32);
    auto open = [&](const JsonNode *c) {
        const bool object = c->kind == KObject;
        w.put(object ? '{' : '[');
        if (object && indented)
            w.put("\r\n", 2);
        stack.push_back({c, 0});
    };
    open(node);
    while (!stack.empty()) {
        Frame &f = stack.back();
        const JsonNode *c = f.c;
        const bool object = c->kind == KObject;
        if (f.next == c->textLen) {
            if (object) {
                if (indented) {
                    // open has already ended the line after the brace, so an empty object needs no
                    // second line break.
                    if (c->textLen)
                        w.put("\r\n", 2);
                    // The frame is still on the stack here, so the brace gets one tab fewer than
                    // the members. Enclosing arrays count as levels: in [{"a":1}] the member gets
                    // two tabs and the closing brace one.
                    w.tabs(stack.size() - 1);
                }
                w.put('}');
            } else {
                w.put(']');
            }
            stack.pop_back();
            continue;
        }
        const JsonNode *child = c->items[f.next];
        // next has to move on before the child is opened, since the push in open can reallocate
        // the stack and leave f dangling.
        if (f.next++ > 0) {
            w.put(',');
            if (object && indented)
                w.put("\r\n", 2);
        }
        if (object) {
            if (indented)
                w.tabs(stack.size());
            w.quoted(child->key(), child->keyLen);
            w.put(':');
        }
        if (child->isContainer())
            open(child); // invalidates f
        else
            w.scalar(child);
    }
    return w.finish();
}

} // namespace jsonimpl
