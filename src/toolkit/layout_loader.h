#pragma once
// The layout loader: our XML dialect -> element trees (see src/toolkit/README.md).
// Tags are made by factories from a registry, so components add their own tags
// (registerTag("listBoxUI", ...)) from their own files.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <utility>

class QButtonGroup;

// One element of a layout file, as written.
struct LayoutNode
{
    QString tag;
    QList<std::pair<QString, QString>> attributes; // in file order
    QList<LayoutNode> children;
    QString text; // character data directly inside the element

    bool has(const QString &name) const;
    QString attr(const QString &name, const QString &fallback = QString()) const;
    bool flag(const QString &name, bool fallback = false) const; // "true"/"1" vs "false"/"0"
    int number(const QString &name, int fallback = 0) const;
};

// State of one load: the name table in force and the radio groups of the layout.
struct LayoutContext
{
    QString nameTable;
    QWidget *root = nullptr;
    QHash<QString, QButtonGroup *> radioGroups;
    // Where the new element goes (the parent's content; nullptr for a top-level window). A
    // factory makes its element there: an element made in its parent takes the theme's rules
    // once, when first shown, instead of once when moved into the parent and again when shown.
    QWidget *parent = nullptr;
    // The root is made hidden (built ahead of its showing, see toolkit/parking.h).
    bool hideRoot = false;
};

// Creates the element for a node, in context.parent (a factory that makes it parentless leaves
// the loader to move it there). The loader then applies the common attributes (name, id,
// layout.*, style, font, content, visible, ...), puts it into its parent's layout and, unless
// the tag loads its own children, loads the node's children into contentOf(element).
// Returning nullptr fails the whole load.
using TagFactory = std::function<QWidget *(const LayoutNode &node, LayoutContext &context)>;
void registerTag(const QString &tag, TagFactory factory, bool loadsOwnChildren = false);
bool isTagRegistered(const QString &tag);

// Loads a layout into a parent element (nullptr: the root becomes a top-level window).
// Returns the root element, or nullptr with a reason in *error (nothing is left behind).
// hidden: the root stays hidden until shown (its names are registered all the same).
QWidget *loadLayoutFile(const QString &path, QWidget *parent, QString *error = nullptr,
                        bool hidden = false);
QWidget *loadLayoutString(const QByteArray &xml, QWidget *parent, QString *error = nullptr);

// The tree of a layout file, parsed once and kept while the file is unchanged (nullptr with a
// reason in *error when it cannot be read or parsed). Valid until the next call.
const LayoutNode *parsedLayoutFile(const QString &path, QString *error = nullptr);

// Parses layout text without creating anything.
bool parseLayout(const QByteArray &xml, LayoutNode *root, QString *error = nullptr);

// Builds one node (and its children) into a parent; for factories that load their own children.
QWidget *buildLayoutNode(const LayoutNode &node, QWidget *parent, LayoutContext &context,
                         QString *error = nullptr);

// Sets a property that the theme's style rules select on ("styleClass", "gap", ...) and re-applies
// them to the element, shown or not.
void setStyleProperty(QWidget *element, const char *name, const QVariant &value);
// setStyleProperty(element, "styleClass", styleClass).
void setStyleClass(QWidget *element, const QString &styleClass);
