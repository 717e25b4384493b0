/*
 * Walks a path such as "a.b[2]" through a JSON tree, one step at a time. Both lookups share the
 * same loop: nextStep advances the offset i and refills a Step, then the walk moves to the child
 * it names. lookup gives up at the first step that does not fit, while lookupCreating reshapes or
 * extends the node it stands on and so can replace existing content. Keys are converted to UTF-8
 * before they are compared, and the textLen of a container serves as its item count.
 */
#include "json/json_path.h"

#include <QVarLengthArray>

#include <limits>

namespace jsonimpl {

namespace {

// Padding beyond this index is refused rather than exhausting memory.
constexpr int64_t kMaxIndex = (int64_t(1) << 24);

using KeyBuffer = QVarLengthArray<char, 128>;

// The lead byte carries the highest bits and each further byte six more: U+20AC gives E2 82 AC.
// Surrogates are not checked for here; putUnit deals with them first.
void putCodePoint(KeyBuffer &b, uint32_t cp)
{
    if (cp < 0x80) {
        b.append(char(cp));
    } else if (cp < 0x800) {
        b.append(char(0xC0 | (cp >> 6)));
        b.append(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        b.append(char(0xE0 | (cp >> 12)));
        b.append(char(0x80 | ((cp >> 6) & 0x3F)));
        b.append(char(0x80 | (cp & 0x3F)));
    } else {
        b.append(char(0xF0 | (cp >> 18)));
        b.append(char(0x80 | ((cp >> 12) & 0x3F)));
        b.append(char(0x80 | ((cp >> 6) & 0x3F)));
        b.append(char(0x80 | (cp & 0x3F)));
    }
}

// Appends the UTF-16 unit at i (and its low surrogate) as UTF-8; returns the
// units used.
int putUnit(KeyBuffer &b, const QChar *s, qsizetype i, qsizetype n)
{
    const char16_t u = s[i].unicode();
    if (u < 0x80) {
        b.append(char(u));
        return 1;
    }
    if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(s[i + 1].unicode())) {
        putCodePoint(b, QChar::surrogateToUcs4(u, s[i + 1].unicode()));
        return 2;
    }
    // A surrogate without its partner has no UTF-8 form, so U+FFFD takes its place.
    putCodePoint(b, QChar::isSurrogate(u) ? 0xFFFD : u);
    return 1;
}

// Decimal integer with an optional sign; stops at the first other character.
int64_t readIndex(const QChar *s, qsizetype n)
{
    qsizetype i = 0;
    while (i < n && (s[i] == u' ' || s[i] == u'\t'))
        ++i;
    bool neg = false;
    if (i < n && (s[i] == u'-' || s[i] == u'+'))
        neg = s[i++] == u'-';
    int64_t v = 0;
    for (; i < n && s[i] >= u'0' && s[i] <= u'9'; ++i) {
        // Digits stop counting once v reaches kMaxIndex * 4, so v cannot overflow, yet a huge
        // number still ends up beyond kMaxIndex and is refused by lookupCreating. With no digits
        // at all, as in "[]", the index is 0.
        if (v < kMaxIndex * 4)
            v = v * 10 + (s[i].unicode() - u'0');
    }
    return neg ? -v : v;
}

// One path segment: index counts when isIndex is set, key otherwise. A walk reuses one Step, so
// the other half may still hold an earlier value.
struct Step
{
    bool isIndex = false;
    int64_t index = 0;
    KeyBuffer key;
};

// Reads the next segment from i; false at the end of the path.
bool nextStep(const QString &path, qsizetype &i, Step &step)
{
    const QChar *s = path.constData();
    const qsizetype n = path.size();
    // Runs of dots count as one, so "a..b" reads like "a.b" and an empty key cannot be named. This
    // also takes the dot after a bracket, as in "a[0].b".
    while (i < n && s[i] == u'.')
        ++i;
    if (i >= n)
        return false;
    if (s[i] == u'[') {
        const qsizetype start = ++i;
        // The closing bracket may be missing at the end of the path: "[3" reads as index 3.
        while (i < n && s[i] != u']')
            ++i;
        step.isIndex = true;
        step.index = readIndex(s + start, i - start);
        if (i < n)
            ++i;
        return true;
    }
    step.isIndex = false;
    step.key.clear();
    while (i < n && s[i] != u'.' && s[i] != u'[') {
        // The backslash is dropped only before a dot, a bracket or another backslash, so a\.b is
        // the single key "a.b". Before anything else it stays part of the key.
        if (s[i] == u'\\' && i + 1 < n) {
            const QChar x = s[i + 1];
            if (x == u'.' || x == u'[' || x == u']' || x == u'\\') {
                step.key.append(char(x.unicode()));
                i += 2;
                continue;
            }
        }
        i += putUnit(step.key, s, i, n);
    }
    return true;
}

// Skips leading dots as nextStep does, so the kind chosen for a new root fits the first step. An
// empty path counts as no index.
bool firstStepIsIndex(const QString &path)
{
    for (const QChar c : path) {
        if (c != u'.')
            return c == u'[';
    }
    return false;
}

} // namespace

QByteArray keyBytes(const QString &key)
{
    return key.toUtf8();
}

JsonNode *lookup(JsonNode *root, const QString &path)
{
    JsonNode *cur = root;
    qsizetype i = 0;
    Step step;
    while (cur && nextStep(path, i, step)) {
        if (step.isIndex) {
            // Objects accept an index too, counted in the order of their items.
            if (!cur->isContainer() || step.index < 0 || step.index >= cur->textLen)
                return nullptr;
            cur = cur->items[step.index];
        } else {
            if (cur->kind != KObject)
                return nullptr;
            const int64_t at = findMember(cur, step.key.constData(), size_t(step.key.size()));
            cur = at < 0 ? nullptr : cur->items[at];
        }
    }
    return cur;
}

// Steps already made stay in the tree when a later one fails. An empty path returns the root
// itself.
JsonNode *lookupCreating(JsonNode *&root, const QString &path)
{
    if (!root) {
        root = newNode(firstStepIsIndex(path) ? KArray : KObject, nullptr, 0, 0);
        if (!root)
            return nullptr;
    }
    JsonNode *cur = root;
    qsizetype i = 0;
    Step step;
    while (nextStep(path, i, step)) {
        if (step.isIndex) {
            if (step.index < 0 || step.index >= kMaxIndex)
                return nullptr;
            // An index within an object picks an existing member. Beyond its end the object is
            // turned into an array instead and its members are dropped.
            if (cur->kind == KObject && step.index < cur->textLen) {
                cur = cur->items[step.index];
                continue;
            }
            if (cur->kind != KArray) {
                resetContent(cur);
                cur->kind = KArray;
            }
            if (!reserveItems(cur, uint32_t(step.index + 1)))
                return nullptr;
            // Fills up to and including the wanted index: [3] on an array of one item adds three
            // nulls, and the last of them is the result.
            while (cur->textLen <= step.index) {
                JsonNode *pad = newNode(KNull, nullptr, 0, 0);
                if (!pad || !appendChild(cur, pad))
                    return nullptr;
            }
            cur = cur->items[step.index];
        } else {
            if (cur->kind != KObject) {
                resetContent(cur);
                cur->kind = KObject;
            }
            const size_t len = size_t(step.key.size());
            const int64_t at = findMember(cur, step.key.constData(), len);
            if (at >= 0) {
                cur = cur->items[at];
                continue;
            }
            // The member starts as null; if more of the path follows, the next step turns it into
            // an array or object.
            JsonNode *member = newNode(KNull, step.key.constData(), uint32_t(len), 0);
            if (!member || !appendChild(cur, member))
                return nullptr;
            cur = member;
        }
    }
    return cur;
}

} // namespace jsonimpl
