#pragma once

// Node storage behind JsonDocument. Not for use outside src/json.
//
// Texts are kept as UTF-8 so that replies parse and requests serialize without
// a round trip through UTF-16. A node made by the program is one allocation:
// the header, then its key, then room for its first text. A parse copies the
// reply once into a region and carves every node, child array and decoded text
// of the tree from it, one after the other: keys and texts that need no
// decoding point into the copy. The region is freed with its last node.
// Containers keep their children in an array in order; objects larger than a
// few members get a hash index built on first lookup.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>

struct JsonNode;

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
    TextOnHeap = 1,   // text points to its own allocation
    ItemsInArena = 2, // the child array is carved from the node's region (not freed alone)
};

struct MemberIndex; // hash index of an object's members
struct Block;       // one block of a region

// The region of one parse: a list of blocks, the first of which holds this
// header. Freed, every block with it, when its last node is.
struct Chunk
{
    std::atomic<int64_t> live;
    Block *blocks;
    // The node whose tree holds every live node of the region (set after a parse
    // into a document); null when none does.
    ::JsonNode *owner;
    // Set once a node of the region is held on its own, changed in shape or given
    // memory outside the region. Until then the owner's tree can drop the region
    // in one step instead of visiting its nodes.
    std::atomic<bool> touched;
};

} // namespace jsonimpl

struct JsonNode
{
    std::atomic<int32_t> refs;
    int8_t kind;
    uint8_t flags;
    uint16_t spare;
    uint32_t keyLen;
    uint32_t textLen; // string value or number text; container: child count
    uint32_t textCap; // container: child capacity; text: bytes the node may write (0: borrowed)
    const char *keyText;
    JsonNode *parent;
    jsonimpl::Chunk *chunk; // the region the node was carved from; null when allocated alone
    union {
        char *text;
        JsonNode **items;
    };
    union {
        union {
            int64_t i;
            double d;
        } num;                        // scalars
        jsonimpl::MemberIndex *index; // containers (objects only), may be null
    };

    const char *key() const { return keyText; }
    bool isContainer() const { return kind == jsonimpl::KArray || kind == jsonimpl::KObject; }
    uint32_t count() const { return isContainer() ? textLen : 0; }
    bool hasText() const
    {
        return kind == jsonimpl::KString || kind == jsonimpl::KDouble || kind == jsonimpl::KInteger;
    }
};

namespace jsonimpl {

// The region of one parse, carved front to back: the copy of the text, then
// nodes, child arrays and decoded texts as the parse meets them. While the
// arena carves, the region's live count carries a large bias so that nodes
// released during the parse cannot free it early.
class NodeArena
{
  public:
    // firstBlock: bytes of the first block (the text's copy and the nodes it is
    // expected to make).
    explicit NodeArena(size_t firstBlock);
    ~NodeArena();
    NodeArena(const NodeArena &) = delete;
    NodeArena &operator=(const NodeArena &) = delete;

    // Bytes that live as long as the region (8-aligned); null when memory runs out.
    void *bytes(size_t n)
    {
        n = (n + 7) & ~size_t(7);
        if (size_t(end_ - p_) < n)
            return grow(n);
        void *mem = p_;
        p_ += n;
        return mem;
    }
    // Room for one node of the region (counted live); null when memory runs out.
    JsonNode *node()
    {
        void *mem = bytes(sizeof(JsonNode));
        if (mem)
            ++count_;
        return static_cast<JsonNode *>(mem);
    }
    Chunk *region() const { return chunk_; }

  private:
    void *grow(size_t n);
    Chunk *chunk_ = nullptr;
    char *p_ = nullptr;
    char *end_ = nullptr;
    int64_t count_ = 0;
    size_t next_;
};

// Sets up a node's header: one reference, no key yet (keyText: where one would
// be), no text yet, textCap bytes of its own at text (0: none).
inline void initNode(JsonNode *n, int8_t kind, const char *keyText, char *text, uint32_t textCap,
                     JsonNode *parent, Chunk *chunk)
{
    n->refs.store(1, std::memory_order_relaxed);
    n->kind = kind;
    n->flags = 0;
    n->spare = 0;
    n->keyLen = 0;
    n->textLen = 0;
    n->textCap = textCap;
    n->keyText = keyText;
    n->parent = parent;
    n->chunk = chunk;
    n->text = text;
    n->num.i = 0;
}

// A new node with one reference, the given key and room for textCap bytes of
// text right after the key. Returns null when memory runs out.
JsonNode *newNode(int8_t kind, const char *key, uint32_t keyLen, uint32_t textCap);
// Room for a key written in place: the caller fills keyRoom bytes and then
// sets keyLen.
JsonNode *newNodeKeyRoom(int8_t kind, uint32_t keyRoom, uint32_t textCap, char **keyOut);
uint32_t hashKey(const char *s, size_t len);

// Marks the node's region as no longer a plain parsed tree (see Chunk::touched).
inline void touch(const JsonNode *n)
{
    if (n->chunk)
        n->chunk->touched.store(true, std::memory_order_relaxed);
}

inline void retain(JsonNode *n)
{
    touch(n);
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

// After a parse's tree was moved into owner (and the parse's own root released):
// every live node of the region is now below owner, which may drop the region in
// one step as long as the region is not touched.
void adoptRegion(JsonNode *owner);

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
