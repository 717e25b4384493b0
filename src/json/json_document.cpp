/*
 * Implements a JSON document as a counted handle on a node of a tree, with reads, edits, merges
 * and sorts addressed by path. Copying a handle shares the node, so an edit through one handle
 * shows in the others, and a handle may sit on a node inside a larger tree. Reads resolve their
 * path with find, edits with findOrCreate, and both treat a null node as "not there" or failure.
 * Inserted values are deep-copied first, so the tree does not share nodes with the value passed
 * in. Containers keep their member count in textLen, the field that holds the byte length for
 * strings and numbers.
 */
#include "json/json_document.h"

#include "json/json_node.h"
#include "json/json_parser.h"
#include "json/json_path.h"
#include "json/json_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

using namespace jsonimpl;

namespace {

// The stored text is UTF-8 with an explicit length, so nothing here relies on a terminating zero.
QString textOf(const JsonNode *n)
{
    return QString::fromUtf8(n->text, n->textLen);
}

// Leading white space, an optional sign and decimal digits; 0 otherwise.
int64_t leadingInteger(const char *s, size_t n)
{
    size_t i = 0;
    while (i < n && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r' || s[i] == '\n'))
        ++i;
    bool neg = false;
    if (i < n && (s[i] == '-' || s[i] == '+'))
        neg = s[i++] == '-';
    uint64_t v = 0;
    // The negative range reaches one further: 9223372036854775808 is allowed after a minus sign
    // but not without one.
    const uint64_t limit = neg ? uint64_t(std::numeric_limits<int64_t>::max()) + 1
                               : uint64_t(std::numeric_limits<int64_t>::max());
    for (; i < n && s[i] >= '0' && s[i] <= '9'; ++i) {
        v = v * 10 + uint64_t(s[i] - '0');
        if (v > limit) {
            v = limit;
            for (; i < n && s[i] >= '0' && s[i] <= '9'; ++i) {
            }
            break;
        }
    }
    // Negated as unsigned, since the magnitude of the smallest int64 has no positive int64
    // counterpart.
    return neg ? int64_t(0 - v) : int64_t(v);
}

double leadingDouble(const char *s, size_t n)
{
    size_t i = 0;
    while (i < n && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r' || s[i] == '\n'))
        ++i;
    // from_chars takes a minus sign but not a plus, so the plus is skipped by hand: "+1.5kg" reads
    // as 1.5.
    if (i < n && s[i] == '+')
        ++i;
    double v = 0;
    // On text that is no number, or one out of range, from_chars leaves v alone and the result is
    // 0. It ignores the locale, so the decimal separator is the point everywhere.
    std::from_chars(s + i, s + n, v);
    return v;
}

// Casting a double outside the int64 range is undefined behaviour, so the ends are cut off before
// the cast, which itself drops the fraction: 2.9 gives 2 and -2.9 gives -2.
int64_t clampToInt64(double d)
{
    if (std::isnan(d))
        return 0;
    // The literal rounds to 2^63 as a double, already one past the largest int64, hence ">=" and
    // not ">".
    if (d >= 9223372036854775807.0)
        return std::numeric_limits<int64_t>::max();
    if (d <= -9223372036854775808.0)
        return std::numeric_limits<int64_t>::min();
    return int64_t(d);
}

// Prepares a node for a scalar value: containers lose their members; a text
// buffer is kept for reuse.
void becomeScalar(JsonNode *n, int8_t kind)
{
    // Must run while the node still has its old kind: in a container textLen counts members, and
    // reading it as a text length afterwards would be wrong.
    if (n->isContainer())
        resetContent(n);
    if (!n->hasText() || (kind != KString && kind != KDouble && kind != KInteger))
        n->textLen = 0;
    n->kind = kind;
}

// The node made a scalar of the kind holding the text; a null when the text cannot be stored.
bool setScalarText(JsonNode *n, int8_t kind, const char *text, size_t len)
{
    becomeScalar(n, kind);
    // A half-made number or string must not stay in the tree, so a failed store turns the node
    // into a null.
    if (!setTextBytes(n, text, len)) {
        n->kind = KNull;
        return false;
    }
    return true;
}

// The node made an empty container of the kind, whatever it held before; a
// container of that kind already keeps its members.
bool becomeContainer(JsonNode *n, int8_t kind)
{
    // Accepts null so that makeObject and makeArray can pass on the result of findOrCreate
    // unchecked.
    if (!n)
        return false;
    if (n->kind != kind) {
        resetContent(n);
        n->kind = kind;
    }
    return true;
}

// The node at the path made a container of the kind: a null or an empty
// container of the other kind converts; anything else refuses.
bool ensureContainer(JsonNode *n, int8_t kind)
{
    if (n->kind == kind)
        return true;
    // Stricter than becomeContainer: a string, a number, a boolean or a filled container of the
    // other kind is refused, so an insert cannot wipe out data. An empty array does turn into an
    // object when a key is inserted.
    if (n->kind == KNull || (n->isContainer() && n->textLen == 0)) {
        resetContent(n);
        n->kind = kind;
        return true;
    }
    return false;
}

// Puts the (keyed) copy into the object: an existing member takes its value
// in place, a new one goes last.
bool putMember(JsonNode *obj, JsonNode *copy)
{
    // Takes over the caller's reference to copy; callers must not release it afterwards. An
    // existing member keeps its node and position and only its content changes, so handles on it
    // see the new value.
    const int64_t at = findMember(obj, copy->key(), copy->keyLen);
    if (at >= 0) {
        const bool ok = moveContent(obj->items[at], copy);
        release(copy);
        return ok;
    }
    return appendChild(obj, copy);
}

// Lower case before upper case when keys differ only in case.
int compareKeys(const QString &a, const QString &b)
{
    const int c = a.compare(b, Qt::CaseInsensitive);
    // The operands are swapped on purpose. For "a" and "A" the first comparison gives 0; then "A"
    // against "a" is negative, as U+0041 is below U+0061, so "a" sorts first.
    return c ? c : b.compare(a, Qt::CaseSensitive);
}

} // namespace

// --- handles -------------------------------------------------------------

JsonDocument::JsonDocument() = default;

// Takes over a reference the caller already owns and does not add one; for a node owned elsewhere
// use shared().
JsonDocument::JsonDocument(JsonNode *adopted) : root_(adopted) {}

// Adds a reference of its own, so the handle keeps the node alive by itself. A null node gives an
// empty document, which the queries return for "not found".
JsonDocument JsonDocument::shared(JsonNode *node)
{
    if (node)
        retain(node);
    return JsonDocument(node);
}

JsonDocument::JsonDocument(const JsonDocument &other) : root_(other.root_)
{
    if (root_)
        retain(root_);
}

JsonDocument::JsonDocument(JsonDocument &&other) noexcept : root_(other.root_)
{
    // The source is emptied so that only one of the two destructors releases the node.
    other.root_ = nullptr;
}

JsonDocument &JsonDocument::operator=(const JsonDocument &other)
{
    // Retained before the old root is released: in a self-assignment, or when the other handle
    // sits inside this tree, releasing first could free the very node about to be taken.
    if (other.root_)
        retain(other.root_);
    release(root_);
    root_ = other.root_;
    return *this;
}

JsonDocument &JsonDocument::operator=(JsonDocument &&other) noexcept
{
    // Without this test a self-move would release the node and then lose it.
    if (this != &other) {
        release(root_);
        root_ = other.root_;
        other.root_ = nullptr;
    }
    return *this;
}

JsonDocument::~JsonDocument()
{
    release(root_);
}

// Does not create anything; a null result means that the path leads nowhere.
JsonNode *JsonDocument::find(const QString &path) const
{
    return lookup(root_, path);
}

// Used by the editing methods, removals and clearAt included, so those may add nodes on the way to
// a path that was not there.
JsonNode *JsonDocument::findOrCreate(const QString &path)
{
    return lookupCreating(root_, path);
}

// --- root ----------------------------------------------------------------

void JsonDocument::load()
{
    // Starts a fresh root node and does not empty the old one, so other handles on the old tree
    // keep their content.
    release(root_);
    root_ = newNode(KObject, nullptr, 0, 0);
}

bool JsonDocument::load(const QString &text, bool decodeEscapes, int *errorCode, int *errorPos)
{
    // Unlike parse alone, which fills the current root in place, this first moves to a new root.
    // Handles on the old tree do not see the new text, and an empty text leaves an empty object.
    load();
    return parse(text, decodeEscapes, errorCode, errorPos);
}

bool JsonDocument::load(const QByteArray &utf8, bool decodeEscapes, int *errorCode, int *errorPos)
{
    load();
    return parse(utf8, decodeEscapes, errorCode, errorPos);
}

bool JsonDocument::load(const char *utf8, bool decodeEscapes, int *errorCode, int *errorPos)
{
    load();
    return parse(utf8, decodeEscapes, errorCode, errorPos);
}

void JsonDocument::clear()
{
    release(root_);
    root_ = nullptr;
}

bool JsonDocument::isEmpty() const
{
    return root_ == nullptr;
}

JsonNode *JsonDocument::rootNode() const
{
    return root_;
}

void JsonDocument::attachRoot(JsonNode *node)
{
    // Retained first, as in the copy assignment, so that attaching the present root or one of its
    // descendants works.
    if (node)
        retain(node);
    release(root_);
    root_ = node;
}

JsonDocument JsonDocument::newObject()
{
    return JsonDocument(newNode(KObject, nullptr, 0, 0));
}

JsonDocument JsonDocument::newArray()
{
    return JsonDocument(newNode(KArray, nullptr, 0, 0));
}

JsonDocument JsonDocument::newNull()
{
    return JsonDocument(newNode(KNull, nullptr, 0, 0));
}

JsonDocument JsonDocument::newBool(bool value)
{
    // The root starts as a null and the setter, called with an empty path, turns that same node
    // into the value; the other scalar factories work alike.
    JsonDocument d(newNode(KNull, nullptr, 0, 0));
    d.setBool({}, value);
    return d;
}

JsonDocument JsonDocument::newString(const QString &value)
{
    JsonDocument d(newNode(KNull, nullptr, 0, 0));
    d.setText({}, value);
    return d;
}

JsonDocument JsonDocument::newDouble(double value)
{
    JsonDocument d(newNode(KNull, nullptr, 0, 0));
    // setDouble refuses infinities and NaN, so for those the document stays a JSON null.
    d.setDouble({}, value);
    return d;
}

JsonDocument JsonDocument::newInt64(qint64 value)
{
    JsonDocument d(newNode(KNull, nullptr, 0, 0));
    d.setInt64({}, value);
    return d;
}

// --- text ----------------------------------------------------------------

bool JsonDocument::parseInto(const char *data, qsizetype size, bool decodeEscapes, int *errorCode,
                             int *errorPos)
{
    // A handle without a root gets an empty object to parse into; if even that fails, NoMemory is
    // reported at position 0.
    if (!root_) {
        root_ = newNode(KObject, nullptr, 0, 0);
        if (!root_) {
            if (errorCode)
                *errorCode = NoMemory;
            if (errorPos)
                *errorPos = 0;
            return false;
        }
    }
    ParseResult r = parseUtf8(data, size_t(size), decodeEscapes);
    // An empty text is reported as an error but leaves the present content alone.
    if (r.code != EmptyText) {
        // The parser may return a node together with an error; its content is then taken over
        // although the call returns false. Without a node the root becomes an empty object, so old
        // content does not survive a failed parse.
        if (r.node) {
            // The content moves into the existing root node, so handles sharing that root see the
            // new tree. An earlier parse error is not overwritten by NoMemory.
            if (!moveContent(root_, r.node) && r.code == NoError)
                r.code = NoMemory;
            release(r.node);
            adoptRegion(root_);
        } else {
            resetContent(root_);
            root_->kind = KObject;
        }
    }
    if (errorCode)
        *errorCode = r.code;
    if (errorPos) {
        // Positions count UTF-16 units of the text as given.
        *errorPos = r.code == int(NoError)
                        ? 0
                        : int(QString::fromUtf8(data, qsizetype(r.errorOffset)).size());
    }
    return r.code == NoError;
}

bool JsonDocument::parse(const QString &text, bool decodeEscapes, int *errorCode, int *errorPos)
{
    const QByteArray utf8 = text.toUtf8();
    return parseInto(utf8.constData(), utf8.size(), decodeEscapes, errorCode, errorPos);
}

bool JsonDocument::parse(const QByteArray &utf8, bool decodeEscapes, int *errorCode, int *errorPos)
{
    return parseInto(utf8.constData(), utf8.size(), decodeEscapes, errorCode, errorPos);
}

bool JsonDocument::parse(const char *utf8, bool decodeEscapes, int *errorCode, int *errorPos)
{
    // strlen must not be given a null pointer, so null is passed on with length 0.
    return parseInto(utf8, utf8 ? qsizetype(std::strlen(utf8)) : 0, decodeEscapes, errorCode,
                     errorPos);
}

QByteArray JsonDocument::toJsonUtf8(const QString &path, bool indented, bool escape,
                                    int initialBufferSize) const
{
    const JsonNode *n = find(path);
    // A missing path yields no bytes at all, which differs from the text "null" of an existing
    // null.
    if (!n)
        return {};
    return serialize(n, indented, escape, initialBufferSize < 1 ? 1024 : initialBufferSize);
}

QString JsonDocument::toJson(const QString &path, bool indented, bool escape,
                             int initialBufferSize) const
{
    return QString::fromUtf8(toJsonUtf8(path, indented, escape, initialBufferSize));
}

// --- queries -------------------------------------------------------------

int JsonDocument::kindOf(const QString &path) const
{
    const JsonNode *n = find(path);
    // Missing lets the caller tell an absent node from one that holds a JSON null.
    return n ? int(n->kind) : int(Missing);
}

int JsonDocument::countOf(const QString &path) const
{
    const JsonNode *n = find(path);
    return n ? int(n->count()) : 0;
}

bool JsonDocument::exists(const QString &path) const
{
    return find(path) != nullptr;
}

JsonDocument JsonDocument::parentOf(const QString &path) const
{
    const JsonNode *n = find(path);
    // A handle can sit inside a larger tree, so the parent may lie above this document's own root.
    // A node without a parent gives an empty document.
    return shared(n ? n->parent : nullptr);
}

JsonDocument JsonDocument::memberOf(const QString &path, const QString &key) const
{
    JsonNode *n = find(path);
    if (!n || n->kind != KObject)
        return {};
    // The key is matched as it stands and not read as a path.
    const QByteArray k = keyBytes(key);
    const int64_t at = findMember(n, k.constData(), size_t(k.size()));
    return at < 0 ? JsonDocument() : shared(n->items[at]);
}

JsonDocument JsonDocument::itemOf(const QString &path, int index) const
{
    JsonNode *n = find(path);
    // Objects are accepted too: the index then counts members in their present order. Negative or
    // too large indexes give an empty document.
    if (!n || !n->isContainer() || index < 0 || uint32_t(index) >= n->textLen)
        return {};
    return shared(n->items[index]);
}

QString JsonDocument::keyOf(const QString &path) const
{
    const JsonNode *n = find(path);
    return n ? QString::fromUtf8(n->key(), n->keyLen) : QString();
}

int JsonDocument::keys(const QString &path, QStringList &out) const
{
    out.clear();
    const JsonNode *n = find(path);
    if (!n || n->kind != KObject)
        return 0;
    out.reserve(n->textLen);
    for (uint32_t i = 0; i < n->textLen; ++i)
        out.append(QString::fromUtf8(n->items[i]->key(), n->items[i]->keyLen));
    return int(out.size());
}

QStringList JsonDocument::keys(const QString &path) const
{
    QStringList out;
    keys(path, out);
    return out;
}

int JsonDocument::children(const QString &path, QList<JsonDocument> &out) const
{
    out.clear();
    const JsonNode *n = find(path);
    if (!n || !n->isContainer())
        return 0;
    out.reserve(n->textLen);
    for (uint32_t i = 0; i < n->textLen; ++i)
        out.append(shared(n->items[i]));
    return int(out.size());
}

QList<JsonDocument> JsonDocument::children(const QString &path) const
{
    QList<JsonDocument> out;
    children(path, out);
    return out;
}

QString JsonDocument::rawText(const QString &path) const
{
    const JsonNode *n = find(path);
    if (!n)
        return {};
    switch (n->kind) {
    case KNull:
        return QStringLiteral("null");
    case KBool:
        return n->num.i ? QStringLiteral("true") : QStringLiteral("false");
    case KDouble:
    case KInteger:
        // A number comes back as its stored text and is not formatted again from the value, so it
        // reads as it was written by the setter.
        return n->textLen ? textOf(n) : QStringLiteral("0");
    default:
        // Strings and containers have no raw text here; getText handles strings before it comes to
        // this switch.
        return {};
    }
}

QString JsonDocument::getText(const QString &path) const
{
    const JsonNode *n = find(path);
    if (!n)
        return {};
    if (n->kind == KString)
        return textOf(n);
    // Note the difference: a JSON null reads as the text "null", while a missing path or a
    // container reads as an empty string.
    return rawText(path);
}

qint64 JsonDocument::getInt64(const QString &path) const
{
    const JsonNode *n = find(path);
    if (!n)
        return 0;
    switch (n->kind) {
    case KDouble:
        return clampToInt64(n->num.d);
    case KInteger:
        return n->num.i;
    case KBool:
        return n->num.i ? 1 : 0;
    case KString:
        // Only the leading digits count: "42px" gives 42 and "1e3" gives 1, whereas getDouble
        // reads the latter as 1000.
        return leadingInteger(n->text, n->textLen);
    default:
        return 0;
    }
}

int JsonDocument::getInt(const QString &path) const
{
    const JsonNode *n = find(path);
    if (!n)
        return 0;
    switch (n->kind) {
    case KDouble: {
        // Doubles and strings are cut off at the ends of int: 4294967297.0 gives 2147483647.
        const int64_t v = clampToInt64(n->num.d);
        return int(std::clamp<int64_t>(v, std::numeric_limits<int>::min(),
                                       std::numeric_limits<int>::max()));
    }
    case KInteger:
        // Integers wrap where doubles and strings are cut off: 4294967297 is 2^32 + 1 and gives 1.
        return int(uint32_t(uint64_t(n->num.i))); // the low 32 bits
    case KBool:
        return n->num.i ? 1 : 0;
    case KString: {
        const int64_t v = leadingInteger(n->text, n->textLen);
        return int(std::clamp<int64_t>(v, std::numeric_limits<int>::min(),
                                       std::numeric_limits<int>::max()));
    }
    default:
        return 0;
    }
}

double JsonDocument::getDouble(const QString &path) const
{
    const JsonNode *n = find(path);
    if (!n)
        return 0.0;
    switch (n->kind) {
    case KDouble:
        return n->num.d;
    case KInteger:
        return double(n->num.i);
    case KBool:
        return n->num.i ? 1.0 : 0.0;
    case KString:
        return leadingDouble(n->text, n->textLen);
    default:
        return 0.0;
    }
}

bool JsonDocument::getBool(const QString &path) const
{
    const JsonNode *n = find(path);
    if (!n)
        return false;
    switch (n->kind) {
    case KDouble:
        // Values this close to zero count as false, so rounding residue from a calculation does
        // not read as true.
        return std::fabs(n->num.d) > 0.0000001;
    case KInteger:
        // Looks at the same low 32 bits as getInt, so the two agree: 4294967296 is 0 there and
        // false here.
        return uint32_t(uint64_t(n->num.i)) != 0;
    case KBool:
        return n->num.i != 0;
    // Strings are false whatever they say, "true" and "1" included, as are nulls and containers.
    default:
        return false;
    }
}

// --- setters -------------------------------------------------------------

bool JsonDocument::setText(const QString &path, const QString &value)
{
    JsonNode *n = findOrCreate(path);
    if (!n)
        return false;
    const QByteArray utf8 = value.toUtf8();
    return setScalarText(n, KString, utf8.constData(), size_t(utf8.size()));
}

bool JsonDocument::setNull(const QString &path)
{
    JsonNode *n = findOrCreate(path);
    if (!n)
        return false;
    // becomeScalar drops old members or text before the value is cleared, so a filled container
    // can be overwritten by a null directly.
    becomeScalar(n, KNull);
    n->num.i = 0;
    return true;
}

bool JsonDocument::setBool(const QString &path, bool value)
{
    JsonNode *n = findOrCreate(path);
    if (!n)
        return false;
    becomeScalar(n, KBool);
    n->num.i = value ? 1 : 0;
    return true;
}

bool JsonDocument::setDouble(const QString &path, double value)
{
    // JSON has no notation for NaN or infinity. Tested before the path is resolved, so a refused
    // value creates no nodes.
    if (!std::isfinite(value))
        return false;
    JsonNode *n = findOrCreate(path);
    if (!n)
        return false;
    char text[32];
    // A number is held twice, as text for rawText and as a value for the getters; both must be set
    // together or they would disagree.
    const size_t len = formatDouble(value, text);
    if (!setScalarText(n, KDouble, text, len))
        return false;
    n->num.d = value;
    return true;
}

bool JsonDocument::setInt64(const QString &path, qint64 value)
{
    JsonNode *n = findOrCreate(path);
    if (!n)
        return false;
    // The longest int64, -9223372036854775808, takes 20 characters.
    char text[24];
    const size_t len = formatInt(value, text);
    if (!setScalarText(n, KInteger, text, len))
        return false;
    n->num.i = value;
    return true;
}

bool JsonDocument::setInt(const QString &path, int value)
{
    return setInt64(path, value);
}

bool JsonDocument::makeObject(const QString &path)
{
    // An existing object keeps its members; anything else, a filled array included, is replaced by
    // an empty object.
    return becomeContainer(findOrCreate(path), KObject);
}

bool JsonDocument::makeArray(const QString &path)
{
    return becomeContainer(findOrCreate(path), KArray);
}

JsonDocument JsonDocument::nodeAt(const QString &path)
{
    // The handle shares the node, so edits through it land in this tree.
    return shared(findOrCreate(path));
}

JsonDocument JsonDocument::cloneAt(const QString &path)
{
    const JsonNode *n = findOrCreate(path);
    // The copy has no key and belongs to no parent, so later edits on either side do not reach the
    // other.
    return n ? JsonDocument(deepCopy(n, nullptr, 0)) : JsonDocument();
}

void JsonDocument::clearAt(const QString &path)
{
    JsonNode *n = findOrCreate(path);
    if (!n)
        return;
    // Remembered because resetContent does not keep the kind. Clearing keeps the type: an array
    // becomes [], a string "", a number 0 and true becomes false.
    const int8_t kind = n->kind;
    switch (kind) {
    case KArray:
    case KObject:
        resetContent(n);
        n->kind = kind;
        break;
    case KString:
        n->textLen = 0;
        break;
    case KDouble:
    case KInteger:
        // A number keeps a text so that it still serializes as one.
        setTextBytes(n, "0", 1);
        n->num.i = 0;
        break;
    default:
        n->num.i = 0;
        break;
    }
}

void JsonDocument::detach()
{
    // A document that is already a root of its own has nothing to leave.
    if (!root_ || !root_->parent)
        return;
    // The parent drops its entry while this handle's own reference keeps the node alive, so the
    // subtree lives on as a separate document.
    JsonNode *p = root_->parent;
    for (uint32_t i = 0; i < p->textLen; ++i) {
        if (p->items[i] == root_) {
            removeChildAt(p, i);
            break;
        }
    }
    root_->parent = nullptr;
}

bool JsonDocument::removeKey(const QString &path, const QString &key)
{
    JsonNode *n = findOrCreate(path);
    if (!n || n->kind != KObject)
        return false;
    const QByteArray k = keyBytes(key);
    const int64_t at = findMember(n, k.constData(), size_t(k.size()));
    if (at < 0)
        return false;
    removeChildAt(n, uint32_t(at));
    return true;
}

bool JsonDocument::removeIndex(const QString &path, int index)
{
    JsonNode *n = findOrCreate(path);
    // Works on objects as well, removing the member at that position.
    if (!n || !n->isContainer() || index < 0 || uint32_t(index) >= n->textLen)
        return false;
    removeChildAt(n, uint32_t(index));
    return true;
}

// --- inserters -----------------------------------------------------------

bool JsonDocument::setNode(const QString &path, const QString &key, const JsonDocument &value)
{
    if (!value.root_)
        return false;
    const QByteArray k = keyBytes(key);
    // Copied before the path is resolved, because value may belong to this very tree: the copy is
    // what it held before the edit, and a document can be put inside itself without forming a
    // cycle.
    JsonNode *copy = deepCopy(value.root_, k.constData(), uint32_t(k.size()));
    if (!copy)
        return false;
    JsonNode *n = findOrCreate(path);
    if (!n || !ensureContainer(n, KObject)) {
        release(copy);
        return false;
    }
    return putMember(n, copy);
}

bool JsonDocument::appendNode(const QString &path, const JsonDocument &value)
{
    // The largest int is the mark for "at the end", which insertNode tests for.
    return insertNode(path, std::numeric_limits<int>::max(), value);
}

bool JsonDocument::insertNode(const QString &path, int index, const JsonDocument &value)
{
    if (!value.root_ || index < 0)
        return false;
    JsonNode *copy = deepCopy(value.root_, nullptr, 0);
    if (!copy)
        return false;
    JsonNode *n = findOrCreate(path);
    const bool append = index == std::numeric_limits<int>::max();
    // An index equal to the count is allowed and adds at the end; anything beyond is refused, as
    // no gaps are filled here. setItem does fill them.
    if (!n || !ensureContainer(n, KArray) || (!append && uint32_t(index) > n->textLen)) {
        release(copy);
        return false;
    }
    return append ? appendChild(n, copy) : insertChild(n, uint32_t(index), copy);
}

bool JsonDocument::setItem(const QString &path, int index, const JsonDocument &value)
{
    if (!value.root_ || index < 0)
        return false;
    JsonNode *copy = deepCopy(value.root_, nullptr, 0);
    if (!copy)
        return false;
    JsonNode *n = findOrCreate(path);
    if (!n || !ensureContainer(n, KArray) || !reserveItems(n, uint32_t(index) + 1)) {
        release(copy);
        return false;
    }
    // Fills the gap with nulls: with 2 entries and index 5, nulls go to 2, 3 and 4 and the value
    // becomes entry 5.
    while (n->textLen < uint32_t(index)) {
        JsonNode *pad = newNode(KNull, nullptr, 0, 0);
        if (!pad || !appendChild(n, pad)) {
            release(copy);
            return false;
        }
    }
    if (uint32_t(index) == n->textLen)
        return appendChild(n, copy);
    // An existing entry keeps its node and takes the new content, so handles on it stay attached
    // to the array.
    const bool ok = moveContent(n->items[index], copy);
    release(copy);
    return ok;
}

bool JsonDocument::mergeObject(const QString &path, const JsonDocument &object)
{
    if (!object.root_ || object.root_->kind != KObject)
        return false;
    // Members are taken from a private copy, so the source keeps its own and merging an object
    // into itself works.
    JsonNode *copy = deepCopy(object.root_, nullptr, 0);
    if (!copy)
        return false;
    JsonNode *n = findOrCreate(path);
    bool ok = n && ensureContainer(n, KObject);
    for (uint32_t i = 0; ok && i < copy->textLen; ++i) {
        JsonNode *m = copy->items[i];
        // putMember consumes one reference while the copy still lists the member; the extra one
        // lets the release of the copy below leave the member intact.
        retain(m);
        ok = putMember(n, m);
    }
    release(copy);
    return ok;
}

bool JsonDocument::appendAll(const QString &path, const JsonDocument &array)
{
    if (!array.root_ || array.root_->kind != KArray)
        return false;
    JsonNode *copy = deepCopy(array.root_, nullptr, 0);
    if (!copy)
        return false;
    JsonNode *n = findOrCreate(path);
    // Room for all entries is made up front. The count comes from the copy, so appending [1,2] to
    // itself stops at [1,2,1,2] and does not chase its own growth.
    bool ok = n && ensureContainer(n, KArray) && reserveItems(n, n->textLen + copy->textLen);
    for (uint32_t i = 0; ok && i < copy->textLen; ++i) {
        JsonNode *e = copy->items[i];
        retain(e);
        ok = appendChild(n, e);
    }
    release(copy);
    return ok;
}

bool JsonDocument::insertKey(const QString &path, int position, const QString &key,
                             const JsonDocument &value)
{
    if (!value.root_)
        return false;
    const QByteArray k = keyBytes(key);
    JsonNode *copy = deepCopy(value.root_, k.constData(), uint32_t(k.size()));
    if (!copy)
        return false;
    JsonNode *n = findOrCreate(path);
    if (!n || !ensureContainer(n, KObject)) {
        release(copy);
        return false;
    }
    // A key that is already there keeps its place and only takes the value; position matters for
    // new keys alone.
    if (findMember(n, copy->key(), copy->keyLen) >= 0)
        return putMember(n, copy);
    // Out-of-range positions go to the nearest end: with 2 members, 9 becomes 2 and -1 becomes 0.
    return insertChild(n, uint32_t(std::clamp(position, 0, int(n->textLen))), copy);
}

bool JsonDocument::mergeJson(const QString &path, const QString &text, bool decodeEscapes,
                             bool addMissing)
{
    const QByteArray utf8 = text.toUtf8();
    ParseResult r = parseUtf8(utf8.constData(), size_t(utf8.size()), decodeEscapes);
    // The text is parsed in full before the target is looked up, so a bad text changes nothing.
    if (r.code != NoError) {
        release(r.node);
        return false;
    }
    JsonNode *target = findOrCreate(path);
    if (!target) {
        release(r.node);
        return false;
    }
    bool ok = true;
    struct Pair
    {
        JsonNode *into;
        JsonNode *from;
    };
    // Pairs still to merge wait on an explicit stack, so deeply nested text does not use up the
    // call stack. Merging {"a":{"y":3},"b":[4],"c":5} into {"a":{"x":1},"b":2} descends into a and
    // replaces b by [4]; y and c are added only with addMissing.
    std::vector<Pair> work{{target, r.node}};
    while (!work.empty() && ok) {
        const Pair p = work.back();
        work.pop_back();
        // Only two objects merge member by member. Any other pairing replaces the target's content
        // whole, so arrays are not joined.
        if (p.into->kind != KObject || p.from->kind != KObject) {
            ok = moveContent(p.into, p.from);
            continue;
        }
        for (uint32_t i = 0; i < p.from->textLen; ++i) {
            JsonNode *m = p.from->items[i];
            const int64_t at = findMember(p.into, m->key(), m->keyLen);
            if (at >= 0) {
                work.push_back({p.into->items[at], m});
            } else if (addMissing) {
                // The parsed tree is released at the end, so a member handed to the target needs a
                // reference of its own.
                retain(m);
                if (!(ok = appendChild(p.into, m)))
                    break;
            }
        }
    }
    release(r.node);
    return ok;
}

// --- ordering ------------------------------------------------------------

bool JsonDocument::sortKeys(const QString &path, bool descending)
{
    JsonNode *n = findOrCreate(path);
    if (!n || n->kind != KObject)
        return false;
    // Keys are decoded once here and not in every comparison; the node pointers travel with them.
    std::vector<std::pair<QString, JsonNode *>> members;
    members.reserve(n->textLen);
    for (uint32_t i = 0; i < n->textLen; ++i)
        members.emplace_back(QString::fromUtf8(n->items[i]->key(), n->items[i]->keyLen),
                             n->items[i]);
    std::stable_sort(members.begin(), members.end(), [descending](const auto &a, const auto &b) {
        const int c = compareKeys(a.first, b.first);
        return descending ? c > 0 : c < 0;
    });
    for (uint32_t i = 0; i < n->textLen; ++i)
        n->items[i] = members[i].second;
    // Only the order of the pointers changed, not the nodes, so handles stay valid, but a lookup
    // index built on the old positions would now point to the wrong members.
    dropIndex(n);
    return true;
}

bool JsonDocument::sortBy(const QString &path, const Compare &compare)
{
    JsonNode *n = findOrCreate(path);
    if (!n || !n->isContainer() || !compare)
        return false;
    // Shared handles keep each node alive even if the comparison routine removes it from the
    // container.
    std::vector<JsonDocument> items;
    items.reserve(n->textLen);
    for (uint32_t i = 0; i < n->textLen; ++i)
        items.push_back(shared(n->items[i]));
    // A negative result puts a first; entries that compare equal keep their order.
    std::stable_sort(
        items.begin(), items.end(),
        [&compare](const JsonDocument &a, const JsonDocument &b) { return compare(a, b) < 0; });
    // The comparison routine may have changed the container; write back only
    // what still belongs to it.
    if (n->textLen != items.size())
        return false;
    // The same count is not enough, since an entry may have been swapped for another; each must
    // still name n as its parent. If not, the container is left as the routine made it.
    for (uint32_t i = 0; i < n->textLen; ++i)
        if (items[i].root_->parent != n)
            return false;
    for (uint32_t i = 0; i < n->textLen; ++i)
        n->items[i] = items[i].root_;
    dropIndex(n);
    return true;
}
