#include "json/json_node.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <new>
#include <vector>

namespace jsonimpl {

namespace {

// Objects up to this many members are searched linearly.
constexpr uint32_t kLinearMembers = 8;

} // namespace

// 32-bit FNV-1a. Callers keep only the low bits of the result, so their tables must have a
// power-of-two size.
uint32_t hashKey(const char *s, size_t len)
{
    uint32_t h = 2166136261u;
    for (size_t i = 0; i < len; ++i) {
        h ^= static_cast<unsigned char>(s[i]);
        h *= 16777619u;
    }
    return h;
}

struct Block
{
    Block *next;
};

namespace {

constexpr int64_t kArenaBias = int64_t(1) << 40;
constexpr size_t kBlockHeader = 16;
constexpr size_t kMaxBlock = size_t(1) << 20;

void freeRegion(Chunk *c)
{
    Block *b = c->blocks;
    while (b) {
        Block *next = b->next;
        std::free(b);
        b = next;
    }
}

inline void dropLive(Chunk *c, int64_t count)
{
    if (c->live.fetch_sub(count, std::memory_order_acq_rel) == count)
        freeRegion(c);
}

} // namespace

NodeArena::NodeArena(size_t firstBlock) : next_(std::clamp<size_t>(firstBlock / 4, 4096, kMaxBlock))
{
    const size_t size = firstBlock + kBlockHeader + sizeof(Chunk);
    auto *b = static_cast<Block *>(std::malloc(size));
    if (!b)
        return;
    b->next = nullptr;
    auto *c = reinterpret_cast<Chunk *>(reinterpret_cast<char *>(b) + kBlockHeader);
    new (&c->live) std::atomic<int64_t>(kArenaBias);
    new (&c->touched) std::atomic<bool>(false);
    c->blocks = b;
    c->owner = nullptr;
    chunk_ = c;
    p_ = reinterpret_cast<char *>(c) + ((sizeof(Chunk) + 7) & ~size_t(7));
    end_ = reinterpret_cast<char *>(b) + size;
}

NodeArena::~NodeArena()
{
    if (chunk_)
        dropLive(chunk_, kArenaBias - count_);
}

void *NodeArena::grow(size_t n)
{
    if (!chunk_)
        return nullptr;
    // A large piece gets a block of its own; the current block goes on.
    const bool alone = n > next_ / 2;
    const size_t size = (alone ? n : next_) + kBlockHeader;
    auto *b = static_cast<Block *>(std::malloc(size));
    if (!b)
        return nullptr;
    b->next = chunk_->blocks;
    chunk_->blocks = b;
    char *mem = reinterpret_cast<char *>(b) + kBlockHeader;
    if (alone)
        return mem;
    next_ = std::min(next_ * 2, kMaxBlock);
    p_ = mem + n;
    end_ = reinterpret_cast<char *>(b) + size;
    return mem;
}

// Open addressing over member positions; slots hold position + 1 (0 = free).
struct MemberIndex
{
    uint32_t mask;
    uint32_t used;
    uint32_t slots[1];
};

namespace {

// cap must be a power of two, since mask wraps the slot numbers. calloc leaves the slots at 0,
// which means free.
MemberIndex *allocIndex(uint32_t cap)
{
    auto *ix = static_cast<MemberIndex *>(
        std::calloc(1, sizeof(MemberIndex) + sizeof(uint32_t) * (cap - 1)));
    if (ix)
        ix->mask = cap - 1;
    return ix;
}

// Linear probing, which ends because the callers keep at least half of the slots free. It does not
// look for an equal key.
void indexInsert(MemberIndex *ix, JsonNode *const *items, uint32_t pos)
{
    const JsonNode *m = items[pos];
    uint32_t s = hashKey(m->key(), m->keyLen) & ix->mask;
    while (ix->slots[s])
        s = (s + 1) & ix->mask;
    ix->slots[s] = pos + 1;
    ++ix->used;
}

bool buildIndex(JsonNode *obj, uint32_t atLeast)
{
    touch(obj);
    uint32_t cap = 16;
    while (cap < atLeast * 2)
        cap <<= 1;
    MemberIndex *ix = allocIndex(cap);
    if (!ix)
        return false;
    for (uint32_t p = 0; p < obj->textLen; ++p)
        indexInsert(ix, obj->items, p);
    std::free(obj->index);
    obj->index = ix;
    return true;
}

} // namespace

JsonNode *newNodeKeyRoom(int8_t kind, uint32_t keyRoom, uint32_t textCap, char **keyOut)
{
    const size_t bytes = sizeof(JsonNode) + keyRoom + textCap;
    void *mem = std::malloc(bytes);
    if (!mem)
        return nullptr;
    auto *n = static_cast<JsonNode *>(mem);
    char *tail = reinterpret_cast<char *>(n + 1);
    initNode(n, kind, tail, textCap ? tail + keyRoom : nullptr, textCap, nullptr, nullptr);
    if (keyOut)
        *keyOut = tail;
    return n;
}

JsonNode *newNode(int8_t kind, const char *key, uint32_t keyLen, uint32_t textCap)
{
    char *k = nullptr;
    JsonNode *n = newNodeKeyRoom(kind, keyLen, textCap, &k);
    if (n && keyLen) {
        std::memcpy(k, key, keyLen);
        n->keyLen = keyLen;
    }
    return n;
}

void resetContent(JsonNode *n)
{
    touch(n);
    if (n->isContainer()) {
        JsonNode **items = n->items;
        const uint32_t count = n->textLen;
        const bool ownItems = !(n->flags & ItemsInArena);
        std::free(n->index);
        n->index = nullptr;
        n->items = nullptr;
        n->textLen = 0;
        n->textCap = 0;
        n->kind = KNull;
        n->flags &= ~ItemsInArena;
        for (uint32_t i = 0; i < count; ++i) {
            if (items[i]->parent == n)
                items[i]->parent = nullptr;
            release(items[i]);
        }
        if (ownItems)
            std::free(items);
    } else {
        if (n->flags & TextOnHeap)
            std::free(n->text);
        n->flags &= ~TextOnHeap;
        n->text = nullptr;
        n->textLen = 0;
        n->textCap = 0;
        n->kind = KNull;
    }
    n->num.i = 0;
}

namespace {

// Frees the nodes of a tree; releases to the same region are counted and
// handed back in one step.
class Reaper
{
  public:
    ~Reaper() { flush(); }
    // Frees a node whose children (if any) are already dealt with.
    void free(JsonNode *n)
    {
        if (n->isContainer()) {
            if (!(n->flags & ItemsInArena))
                std::free(n->items);
            if (n->index)
                std::free(n->index);
        } else if (n->flags & TextOnHeap) {
            std::free(n->text);
        }
        Chunk *c = n->chunk;
        if (!c) {
            std::free(n);
            return;
        }
        if (c != chunk_) {
            flush();
            chunk_ = c;
        }
        ++count_;
    }

  private:
    void flush()
    {
        if (chunk_)
            dropLive(chunk_, count_);
        chunk_ = nullptr;
        count_ = 0;
    }
    Chunk *chunk_ = nullptr;
    int64_t count_ = 0;
};

} // namespace

void destroy(JsonNode *root)
{
    // A parsed tree that is still as the parse left it lies wholly in its region: the
    // region goes in one step and only the nodes outside it are visited.
    Chunk *whole = nullptr;
    if (root->isContainer() && root->textLen) {
        Chunk *c = root->items[0]->chunk;
        if (c && c->owner == root && !c->touched.load(std::memory_order_relaxed))
            whole = c;
    }
    Reaper reaper;
    // Not kept between calls: documents held in statics are freed after the thread's own
    // objects are gone.
    std::vector<JsonNode *> pending;
    JsonNode *n = root;
    for (;;) {
        if (n->isContainer()) {
            JsonNode **items = n->items;
            const uint32_t count = n->textLen;
            for (uint32_t i = 0; i < count; ++i) {
                // Children are mostly out of cache by now: fetch ahead.
                if (i + 6 < count)
                    __builtin_prefetch(items[i + 6], 1);
                JsonNode *c = items[i];
                if (whole && c->chunk == whole)
                    continue;
                // The only holder frees the child as it is (no atomic read-modify-write: no one
                // else can add a reference); a child held elsewhere too loses its parent
                // before the reference goes (after that it may go at any moment).
                bool last = c->refs.load(std::memory_order_acquire) == 1;
                if (!last) {
                    if (c->parent == n)
                        c->parent = nullptr;
                    last = c->refs.fetch_sub(1, std::memory_order_acq_rel) == 1;
                }
                if (last) {
                    if (c->isContainer() && c->textLen)
                        pending.push_back(c);
                    else
                        reaper.free(c);
                }
            }
        }
        reaper.free(n);
        if (pending.empty())
            break;
        n = pending.back();
        pending.pop_back();
    }
    if (whole)
        freeRegion(whole);
}

void adoptRegion(JsonNode *owner)
{
    if (!owner->isContainer() || !owner->textLen)
        return;
    Chunk *c = owner->items[0]->chunk;
    if (!c || owner->chunk == c)
        return;
    c->owner = owner;
    c->touched.store(false, std::memory_order_relaxed);
}

bool setTextBytes(JsonNode *n, const char *s, size_t len)
{
    if (len > 0xFFFFFFF0u)
        return false;
    touch(n);
    if (len > n->textCap || !n->text) {
        char *buf = static_cast<char *>(std::malloc(len ? len : 1));
        if (!buf)
            return false;
        if (n->flags & TextOnHeap)
            std::free(n->text);
        n->text = buf;
        n->textCap = static_cast<uint32_t>(len ? len : 1);
        n->flags |= TextOnHeap;
    }
    if (len)
        std::memmove(n->text, s, len);
    n->textLen = static_cast<uint32_t>(len);
    return true;
}

bool moveContent(JsonNode *dst, JsonNode *src)
{
    if (dst == src)
        return true;
    touch(src);
    resetContent(dst);
    dst->kind = src->kind;
    dst->num = src->num;
    if (src->isContainer()) {
        if ((src->flags & ItemsInArena) && !src->textLen) {
            dst->items = nullptr;
            dst->textCap = 0;
        } else if (src->flags & ItemsInArena) {
            // The region's array stays with the region: the node takes a copy.
            auto *items = static_cast<JsonNode **>(std::malloc(sizeof(JsonNode *) * src->textLen));
            if (!items) {
                dst->kind = KNull;
                dst->num.i = 0;
                return false;
            }
            std::memcpy(items, src->items, sizeof(JsonNode *) * src->textLen);
            dst->items = items;
            dst->textCap = src->textLen;
        } else {
            dst->items = src->items;
            dst->textCap = src->textCap;
        }
        src->flags &= ~ItemsInArena;
        dst->textLen = src->textLen;
        dst->index = src->index;
        for (uint32_t i = 0; i < dst->textLen; ++i) {
            touch(dst->items[i]);
            dst->items[i]->parent = dst;
        }
        src->items = nullptr;
        src->textLen = src->textCap = 0;
        src->index = nullptr;
        src->kind = KNull;
        return true;
    }
    if (src->hasText()) {
        if (src->flags & TextOnHeap) {
            dst->text = src->text;
            dst->textLen = src->textLen;
            dst->textCap = src->textCap;
            dst->flags |= TextOnHeap;
            src->flags &= ~TextOnHeap;
            src->text = nullptr;
            src->textLen = src->textCap = 0;
        } else if (!setTextBytes(dst, src->text, src->textLen)) {
            dst->kind = KNull;
            return false;
        }
    }
    src->kind = KNull;
    return true;
}

bool reserveItems(JsonNode *c, uint32_t cap)
{
    if (cap <= c->textCap)
        return true;
    touch(c);
    uint32_t grown = c->textCap ? c->textCap * 2 + 1 : 8;
    if (grown < cap)
        grown = cap;
    if (grown > (1u << 28))
        return false;
    if (c->flags & ItemsInArena) {
        // The region's array cannot grow in place: the node takes its own.
        auto *items = static_cast<JsonNode **>(std::malloc(sizeof(JsonNode *) * grown));
        if (!items)
            return false;
        if (c->textLen)
            std::memcpy(items, c->items, sizeof(JsonNode *) * c->textLen);
        c->items = items;
        c->flags &= ~ItemsInArena;
        c->textCap = grown;
        return true;
    }
    auto *items = static_cast<JsonNode **>(std::realloc(c->items, sizeof(JsonNode *) * grown));
    if (!items)
        return false;
    c->items = items;
    c->textCap = grown;
    return true;
}

bool appendChild(JsonNode *c, JsonNode *child)
{
    touch(c);
    touch(child);
    if (c->textLen == c->textCap && !reserveItems(c, c->textLen + 1)) {
        release(child);
        return false;
    }
    const uint32_t pos = c->textLen++;
    c->items[pos] = child;
    child->parent = c;
    if (c->index) {
        if ((c->index->used + 1) * 2 > c->index->mask + 1) {
            if (!buildIndex(c, c->textLen))
                dropIndex(c);
        } else {
            indexInsert(c->index, c->items, pos);
        }
    }
    return true;
}

bool insertChild(JsonNode *c, uint32_t pos, JsonNode *child)
{
    touch(c);
    touch(child);
    if (pos >= c->textLen)
        return appendChild(c, child);
    if (c->textLen == c->textCap && !reserveItems(c, c->textLen + 1)) {
        release(child);
        return false;
    }
    std::memmove(c->items + pos + 1, c->items + pos, sizeof(JsonNode *) * (c->textLen - pos));
    c->items[pos] = child;
    ++c->textLen;
    child->parent = c;
    dropIndex(c);
    return true;
}

void removeChildAt(JsonNode *c, uint32_t pos)
{
    JsonNode *child = c->items[pos];
    touch(c);
    touch(child);
    std::memmove(c->items + pos, c->items + pos + 1, sizeof(JsonNode *) * (c->textLen - pos - 1));
    --c->textLen;
    dropIndex(c);
    if (child->parent == c)
        child->parent = nullptr;
    release(child);
}

void replaceChildAt(JsonNode *c, uint32_t pos, JsonNode *child)
{
    JsonNode *old = c->items[pos];
    touch(c);
    touch(child);
    touch(old);
    c->items[pos] = child;
    child->parent = c;
    if (old->parent == c)
        old->parent = nullptr;
    release(old);
    // Keys of replaced members are equal, so the index stays valid.
}

void dropIndex(JsonNode *c)
{
    std::free(c->index);
    c->index = nullptr;
}

// Small objects are scanned; larger ones use the index, built here when absent, so a lookup may
// write to obj. Without memory for an index it falls back to the scan.
int64_t findMember(JsonNode *obj, const char *key, size_t keyLen)
{
    const uint32_t count = obj->textLen;
    JsonNode *const *items = obj->items;
    if (count <= kLinearMembers) {
        for (uint32_t i = 0; i < count; ++i) {
            const JsonNode *m = items[i];
            if (m->keyLen == keyLen && std::memcmp(m->key(), key, keyLen) == 0)
                return i;
        }
        return -1;
    }
    if (!obj->index && !buildIndex(obj, count)) {
        for (uint32_t i = 0; i < count; ++i) {
            const JsonNode *m = items[i];
            if (m->keyLen == keyLen && std::memcmp(m->key(), key, keyLen) == 0)
                return i;
        }
        return -1;
    }
    const MemberIndex *ix = obj->index;
    uint32_t s = hashKey(key, keyLen) & ix->mask;
    // Equal keys share a probe chain and were inserted in position order, so the first match has
    // the lowest position, as in the scans.
    while (uint32_t p = ix->slots[s]) {
        const JsonNode *m = items[p - 1];
        if (m->keyLen == keyLen && std::memcmp(m->key(), key, keyLen) == 0)
            return p - 1;
        s = (s + 1) & ix->mask;
    }
    return -1;
}

namespace {

JsonNode *copyShallow(const JsonNode *src, const char *key, uint32_t keyLen)
{
    const uint32_t textCap = src->hasText() ? src->textLen : 0;
    JsonNode *n = newNode(src->kind, key, keyLen, textCap);
    if (!n)
        return nullptr;
    n->num = src->num;
    if (textCap) {
        std::memcpy(n->text, src->text, textCap);
        n->textLen = textCap;
    }
    if (src->isContainer()) {
        n->textCap = 0;
        n->items = nullptr;
        n->index = nullptr;
        if (src->textLen && !reserveItems(n, src->textLen)) {
            n->kind = KNull;
            release(n);
            return nullptr;
        }
    }
    return n;
}

} // namespace

// Each copy is hung into its parent at once and the parent's count raised with it, so on failure
// releasing top frees all that was made. Indexes are not copied; a later lookup builds them.
JsonNode *deepCopy(const JsonNode *src, const char *key, uint32_t keyLen)
{
    JsonNode *top = copyShallow(src, key, keyLen);
    if (!top)
        return nullptr;
    struct Frame
    {
        const JsonNode *from;
        JsonNode *to;
    };
    std::vector<Frame> stack;
    if (src->isContainer() && src->textLen)
        stack.push_back({src, top});
    while (!stack.empty()) {
        const Frame f = stack.back();
        stack.pop_back();
        for (uint32_t i = 0; i < f.from->textLen; ++i) {
            const JsonNode *child = f.from->items[i];
            JsonNode *copy = copyShallow(child, child->key(), child->keyLen);
            if (!copy) {
                release(top);
                return nullptr;
            }
            f.to->items[f.to->textLen++] = copy;
            copy->parent = f.to;
            if (child->isContainer() && child->textLen)
                stack.push_back({child, copy});
        }
    }
    return top;
}

// The digits are not null-terminated; the returned length marks the end. The longest value, the
// minimum, takes 20 characters.
size_t formatInt(int64_t v, char *out)
{
    auto r = std::to_chars(out, out + 24, v);
    return static_cast<size_t>(r.ptr - out);
}

size_t formatDouble(double v, char *out)
{
    auto r = std::to_chars(out, out + 32, v, std::chars_format::general, 13);
    return static_cast<size_t>(r.ptr - out);
}

} // namespace jsonimpl
