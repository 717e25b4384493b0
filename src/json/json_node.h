#pragma once

// Node storage behind JsonDocument. Not for use outside src/json.
//
// Texts are kept as UTF-8 so that replies parse and requests serialize without
// a round trip through UTF-16. A node is one allocation: the header, then its
// key, then room for its first text (string value or number text), so a
// parsed member costs a single allocation. Containers keep their children in
// an array in order; objects larger than a few members get a hash index built
// on first lookup.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace jsonimpl {

enum Kind : int8_t {
    KNull = 0,
    KDouble = 1,
    KInteger = 2,
    KBool = 3,
    KString = 4,
    KArray = 5,
    KObject = 6
};

enum NodeFlags : uint8_t {
    TextOnHeap = 1, // text points to its own allocation
};

struct MemberIndex; // hash index of an object's members
struct Chunk;       // block of nodes carved by a NodeArena

} // namespace jsonimpl

struct JsonNode
{
    std::atomic<int32_t> refs;
    int8_t kind;
    uint8_t flags;
    uint16_t spare;
    uint32_t keyLen;
    uint32_t textLen; // string value or number text; container: child count
    uint32_t textCap; // container: child capacity
    JsonNode *parent;
    jsonimpl::Chunk *chunk; // the block the node was carved from; null when allocated alone
    union {
        char *text;
        JsonNode **items;
    };
    union {
        int64_t i;
        double d;
    } num;
    jsonimpl::MemberIndex *index; // objects only, may be null

    // The key lives right after the header.
    const char *key() const { return reinterpret_cast<const char *>(this + 1); }
    bool isContainer() const { return kind == jsonimpl::KArray || kind == jsonimpl::KObject; }
    uint32_t count() const { return isContainer() ? textLen : 0; }
    bool hasText() const
    {
        return kind == jsonimpl::KString || kind == jsonimpl::KDouble || kind == jsonimpl::KInteger;
    }
};

namespace jsonimpl {

// Carves the nodes of one parse out of large blocks: one allocation per block
// instead of one per node. A block is freed when its last node is.
class NodeArena
{
  public:
    explicit NodeArena(size_t firstBlock) : next_(firstBlock) {}
    ~NodeArena();
    NodeArena(const NodeArena &) = delete;
    NodeArena &operator=(const NodeArena &) = delete;
    void *allocate(size_t bytes, Chunk **chunk);

  private:
    void closeBlock();
    Chunk *chunk_ = nullptr;
    char *p_ = nullptr;
    char *end_ = nullptr;
    int64_t count_ = 0;
    size_t next_;
};

// A new node with one reference, the given key and room for textCap bytes of
// text right after the key. Returns null when memory runs out.
JsonNode *newNode(int8_t kind, const char *key, uint32_t keyLen, uint32_t textCap);
// Room for a key written in place: the caller fills keyRoom bytes and then
// sets keyLen.
JsonNode *newNodeKeyRoom(int8_t kind, uint32_t keyRoom, uint32_t textCap, char **keyOut,
                         NodeArena *arena = nullptr);
uint32_t hashKey(const char *s, size_t len);

inline void retain(JsonNode *n)
{
    n->refs.fetch_add(1, std::memory_order_relaxed);
}
void destroy(JsonNode *n); // frees n and every child no one else holds; no recursion
inline void release(JsonNode *n)
{
    if (n && n->refs.fetch_sub(1, std::memory_order_acq_rel) == 1)
        destroy(n);
}

// Frees the node's content (children, heap text, index) and makes it a null
// with no text. Key, parent and identity stay.
void resetContent(JsonNode *n);
// Moves src's content into dst (dst's old content is freed); src becomes null.
bool moveContent(JsonNode *dst, JsonNode *src);

// Text of strings and numbers.
bool setTextBytes(JsonNode *n, const char *s, size_t len);
inline void setKindScalar(JsonNode *n, int8_t kind)
{
    n->kind = kind;
}

// Containers.
bool reserveItems(JsonNode *c, uint32_t cap);
bool appendChild(JsonNode *c, JsonNode *child);               // takes the caller's reference
bool insertChild(JsonNode *c, uint32_t pos, JsonNode *child); // takes the caller's reference
void removeChildAt(JsonNode *c, uint32_t pos);                // releases the container's reference
void replaceChildAt(JsonNode *c, uint32_t pos, JsonNode *child); // takes the caller's reference
void dropIndex(JsonNode *c);                                     // after reordering members

// Object members by exact key bytes; -1 when absent.
int64_t findMember(JsonNode *obj, const char *key, size_t keyLen);

// Deep copy of src under a new key (no recursion). Null when memory runs out.
JsonNode *deepCopy(const JsonNode *src, const char *key, uint32_t keyLen);

// Number texts made from values.
size_t formatInt(int64_t v, char *out);   // out: at least 24 bytes
size_t formatDouble(double v, char *out); // out: at least 32 bytes; "%.13g"

} // namespace jsonimpl
