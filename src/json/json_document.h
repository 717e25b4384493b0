#pragma once

// The one JSON tree of the program: every request body and every reply goes
// through a JsonDocument.
//
// A document is a handle to a root node (or to none). Copying a handle gives a
// second handle to the same root; nodes are reference counted and live while a
// handle or a container holds them. Handles returned for nodes inside a tree
// (memberOf, itemOf, nodeAt, parentOf, children) share those nodes: changes made
// through them show in the tree. Operations that take another document's value
// (setNode, appendNode, insertNode, setItem, mergeObject, appendAll, insertKey)
// insert a deep copy.
//
// Paths: keys separated by "." ("data.user"), array indexes in brackets
// ("data.info[3].cdkey", "[0].id"); on an object an index addresses the member
// at that position. A backslash before ".", "[", "]" or "\" makes that
// character part of the key. Empty key segments are skipped; the empty path is
// the root. Getters and queries use a plain lookup and never change the
// document; setters create what the path names (a key on a non-object turns it
// into an object, an index on a non-array into an array padded with nulls).
//
// Objects keep their members in insertion order; replacing a member keeps its
// place. Numbers keep their text as written ("1.50" stays "1.50").
//
// A document is used by one thread at a time; handles sharing nodes may be
// released on different threads.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

struct JsonNode;

class JsonDocument
{
  public:
    // kindOf() codes.
    enum Kind {
        Missing = -1,
        Null = 0,
        Double = 1,  // number with a fraction or an exponent
        Integer = 2, // signed 64-bit number
        Bool = 3,
        String = 4,
        Array = 5,
        Object = 6,
    };

    // Parse error codes; the error position counts UTF-16 units from 0.
    enum ParseError {
        NoError = 0,
        EmptyText = -2, // empty text or no document
        NoMemory = -3,
        MalformedObject = -4, // missing or misplaced key, colon or value
        Unclosed = -5,        // a container left open at the end
        MalformedValue =
            -6, // bad literal or number, unterminated string, bracket in the wrong place
    };

    JsonDocument();
    JsonDocument(const JsonDocument &other);
    JsonDocument(JsonDocument &&other) noexcept;
    JsonDocument &operator=(const JsonDocument &other);
    JsonDocument &operator=(JsonDocument &&other) noexcept;
    ~JsonDocument();

    // --- root -------------------------------------------------------------

    // Replaces the root by a new empty object (the start of a request body).
    void load();
    // Replaces the root by a new empty object and parses the text into it.
    bool load(const QString &text, bool decodeEscapes = false, int *errorCode = nullptr,
              int *errorPos = nullptr);
    bool load(const QByteArray &utf8, bool decodeEscapes = false, int *errorCode = nullptr,
              int *errorPos = nullptr);
    bool load(const char *utf8, bool decodeEscapes = false, int *errorCode = nullptr,
              int *errorPos = nullptr);

    // Lets go of the root; the document is then empty.
    void clear();
    // True when the document has no root.
    bool isEmpty() const;

    // The root node (borrowed; identifies the tree) and sharing a node as root.
    JsonNode *rootNode() const;
    void attachRoot(JsonNode *node);

    static JsonDocument newObject();
    static JsonDocument newArray();
    static JsonDocument newNull();
    static JsonDocument newBool(bool value);
    static JsonDocument newString(const QString &value);
    static JsonDocument newDouble(double value);
    static JsonDocument newInt64(qint64 value);

    // --- text -------------------------------------------------------------

    // Parses the text into the root (an empty object root is made when there is
    // none), replacing the root's content. True when the error code is 0. With
    // decodeEscapes, \uXXXX escapes become characters (surrogate pairs one
    // character, a lone surrogate U+FFFD); otherwise they stay as six
    // characters. After a failure the root holds what was built before it.
    bool parse(const QString &text, bool decodeEscapes = false, int *errorCode = nullptr,
               int *errorPos = nullptr);
    bool parse(const QByteArray &utf8, bool decodeEscapes = false, int *errorCode = nullptr,
               int *errorPos = nullptr);
    bool parse(const char *utf8, bool decodeEscapes = false, int *errorCode = nullptr,
               int *errorPos = nullptr);

    // Serializes the node at the path (the whole document for the empty path);
    // empty when the path does not exist. Indented puts object members on
    // their own lines (tabs, CR LF); arrays stay on one line.
    QString toJson(const QString &path = {}, bool indented = false, bool escape = true,
                   int initialBufferSize = 1024) const;
    QByteArray toJsonUtf8(const QString &path = {}, bool indented = false, bool escape = true,
                          int initialBufferSize = 1024) const;

    // --- queries (plain lookup) ------------------------------------------

    int kindOf(const QString &path = {}) const;  // Kind; Missing when the path does not exist
    int countOf(const QString &path = {}) const; // members or elements; 0 otherwise
    bool exists(const QString &path) const;
    JsonDocument parentOf(const QString &path = {}) const; // empty when none
    JsonDocument memberOf(const QString &path, const QString &key) const;
    JsonDocument itemOf(const QString &path, int index) const;
    QString keyOf(const QString &path = {}) const;
    int keys(const QString &path, QStringList &out) const;
    QStringList keys(const QString &path = {}) const;
    int children(const QString &path, QList<JsonDocument> &out) const;
    QList<JsonDocument> children(const QString &path = {}) const;

    // The scalar text of a null, boolean or number; empty otherwise.
    QString rawText(const QString &path = {}) const;
    // null "null", booleans "true"/"false", numbers their text, strings their
    // text; containers and missing paths the empty text.
    QString getText(const QString &path = {}) const;
    // Doubles truncate toward zero; integers give their low 32 bits; booleans
    // 0/1; strings their leading decimal digits (with a sign); others 0.
    int getInt(const QString &path = {}) const;
    qint64 getInt64(const QString &path = {}) const;
    double getDouble(const QString &path = {}) const;
    // Doubles beyond 1e-7 in magnitude, non-zero low 32 bits of integers, true.
    bool getBool(const QString &path = {}) const;

    // --- setters (creating lookup) ----------------------------------------

    bool setText(const QString &path, const QString &value);
    bool setNull(const QString &path);
    bool setBool(const QString &path, bool value);
    bool setDouble(const QString &path, double value); // false for NaN and infinities
    bool setInt64(const QString &path, qint64 value);
    bool setInt(const QString &path, int value);
    bool makeObject(const QString &path);
    bool makeArray(const QString &path);
    // Shares the node at the path, creating the path as needed.
    JsonDocument nodeAt(const QString &path);
    // A new document holding a deep copy of the node at the path (created when missing).
    JsonDocument cloneAt(const QString &path);
    // Objects and arrays lose their members, strings become empty, numbers 0,
    // booleans false; the kind stays.
    void clearAt(const QString &path = {});

    // Removes the root from the container that holds it.
    void detach();
    bool removeKey(const QString &path, const QString &key);
    bool removeIndex(const QString &path, int index);

    // Inserters take a deep copy of the other document's root.
    bool setNode(const QString &path, const QString &key, const JsonDocument &value);
    bool appendNode(const QString &path, const JsonDocument &value);
    bool insertNode(const QString &path, int index, const JsonDocument &value);
    bool setItem(const QString &path, int index, const JsonDocument &value);
    bool mergeObject(const QString &path, const JsonDocument &object);
    bool appendAll(const QString &path, const JsonDocument &array);
    bool insertKey(const QString &path, int position, const QString &key,
                   const JsonDocument &value);
    // Parses the text and merges it deeply into the node at the path: objects
    // merge member by member (keys missing from the node are added only with
    // addMissing); anything else replaces the node's value in place.
    bool mergeJson(const QString &path, const QString &text, bool decodeEscapes = false,
                   bool addMissing = true);

    // --- ordering ---------------------------------------------------------

    // Orders the object's members by key (case-insensitive first, lower case
    // before upper case on ties).
    bool sortKeys(const QString &path = {}, bool descending = false);
    // Negative, zero or positive for two members or elements; the sort is stable.
    using Compare = std::function<int(const JsonDocument &a, const JsonDocument &b)>;
    bool sortBy(const QString &path, const Compare &compare);

  private:
    explicit JsonDocument(JsonNode *adopted);
    static JsonDocument shared(JsonNode *node);
    JsonNode *find(const QString &path) const;
    JsonNode *findOrCreate(const QString &path);
    bool parseInto(const char *data, qsizetype size, bool decodeEscapes, int *errorCode,
                   int *errorPos);

    JsonNode *root_ = nullptr;
};
