/*
 * Turns layout XML into a tree of LayoutNode values and that tree into nested widgets. The load
 * functions check the parent, parse the text or fetch the parsed file, and pass the root node to
 * buildLayoutNode, which finds the tag's factory, applies the common attributes, recurses into the
 * children and adds the finished element to its parent last. A LayoutContext, copied for each
 * element, carries the name table and root downwards, while radio groups are also copied back up.
 * The tag registry and the table of parsed files are static and shared by all loads. The last
 * functions change a style property later and make the theme's rules take effect again.
 */
#include "toolkit/layout_loader.h"

#include "toolkit/element.h"
#include "toolkit/element_layout.h"
#include "toolkit/elided_text.h"
#include "toolkit/names.h"
#include "toolkit/theme.h"
#include "toolkit/widgets.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QXmlStreamReader>

// ---- LayoutNode ----

bool LayoutNode::has(const QString &name) const
{
    // An attribute written as "" counts as present. Callers use this to tell it from a missing
    // one, since attr() without a fallback gives an empty string for both.
    for (const auto &a : attributes)
        if (a.first == name)
            return true;
    return false;
}

// The fallback stands in for a missing attribute only; one written as "" comes back empty.
QString LayoutNode::attr(const QString &name, const QString &fallback) const
{
    for (const auto &a : attributes)
        if (a.first == name)
            return a.second;
    return fallback;
}

// The fallback applies only when the attribute is missing. Any other word than true, 1 or yes
// reads as false, whatever the fallback: enabled="on" disables the element.
bool LayoutNode::flag(const QString &name, bool fallback) const
{
    if (!has(name))
        return fallback;
    const QString v = attr(name).trimmed().toLower();
    return v == QLatin1String("true") || v == QLatin1String("1") || v == QLatin1String("yes");
}

// The whole trimmed value must be a decimal integer that fits an int: " 12 " gives 12, while
// "12px", an empty value or a number out of range gives the fallback.
int LayoutNode::number(const QString &name, int fallback) const
{
    bool ok = false;
    const int v = attr(name).trimmed().toInt(&ok);
    return ok ? v : fallback;
}

// ---- registry ----

namespace {

// What the registry keeps for a tag. With loadsOwnChildren set, buildLayoutNode leaves
// node.children alone and the factory has to build them itself.
struct TagEntry
{
    TagFactory factory;
    bool loadsOwnChildren = false;
};

QHash<QString, TagEntry> &registry();

// A missing or unknown value means left. The match is exact, so "Center" also gives left, unlike
// in textAlignment, which ignores case.
Qt::Alignment horizontalAlignment(const QString &v)
{
    if (v == QLatin1String("center"))
        return Qt::AlignHCenter;
    if (v == QLatin1String("right"))
        return Qt::AlignRight;
    return Qt::AlignLeft;
}

Qt::Alignment verticalAlignment(const QString &v)
{
    if (v == QLatin1String("center"))
        return Qt::AlignVCenter;
    if (v == QLatin1String("bottom"))
        return Qt::AlignBottom;
    return Qt::AlignTop;
}

// "left|center|right" plus "top|center|bottom", or the DT_* flags of generated headers.
Qt::Alignment textAlignment(const QString &spec, Qt::Alignment fallback)
{
    if (spec.isEmpty())
        return fallback;
    // Both axes start from the fallback, so a spec that names one axis keeps the other: "right"
    // with a fallback of left and vertically centred gives right and vertically centred.
    Qt::Alignment h = fallback & Qt::AlignHorizontal_Mask;
    Qt::Alignment v = fallback & Qt::AlignVertical_Mask;
    // Split by hand: a regular expression would be compiled to machine code (and that code's pages
    // touched) while the first window is built.
    QStringList parts;
    qsizetype from = 0;
    // The index runs one past the last character, so that the end of the string closes the last
    // part just as a separator does. "DT_CENTER|DT_VCENTER" has 20 characters: i = 9 yields mid(0,
    // 9) and i = 20 yields mid(10, 10).
    for (qsizetype i = 0; i <= spec.size(); ++i) {
        if (i < spec.size() && spec[i] != QLatin1Char(',') && spec[i] != QLatin1Char('|') &&
            spec[i] != QLatin1Char(' '))
            continue;
        // Neighbouring separators, as in "left, top", would otherwise add an empty part.
        if (i > from)
            parts.append(spec.mid(from, i - from));
        from = i + 1;
    }
    // Unknown words are skipped, and of two words for the same axis the later one wins. A bare
    // "center" sets the horizontal axis alone; vertical centring takes "vcenter" or "middle".
    for (QString part : parts) {
        part = part.trimmed().toUpper();
        if (part == QLatin1String("DT_LEFT") || part == QLatin1String("LEFT"))
            h = Qt::AlignLeft;
        else if (part == QLatin1String("DT_CENTER") || part == QLatin1String("CENTER") ||
                 part == QLatin1String("HCENTER"))
            h = Qt::AlignHCenter;
        else if (part == QLatin1String("DT_RIGHT") || part == QLatin1String("RIGHT"))
            h = Qt::AlignRight;
        else if (part == QLatin1String("DT_TOP") || part == QLatin1String("TOP"))
            v = Qt::AlignTop;
        else if (part == QLatin1String("DT_VCENTER") || part == QLatin1String("VCENTER") ||
                 part == QLatin1String("MIDDLE"))
            v = Qt::AlignVCenter;
        else if (part == QLatin1String("DT_BOTTOM") || part == QLatin1String("BOTTOM"))
            v = Qt::AlignBottom;
    }
    return h | v;
}

void configurePanel(LayoutPanel *panel, const LayoutNode &node)
{
    ElementLayout *layout = panel->elementLayout();
    // "stack" wins when both flags are set. With neither, the layout keeps the mode it was made
    // with.
    if (node.flag(QStringLiteral("stack")))
        layout->setMode(ElementLayout::Stack);
    else if (node.flag(QStringLiteral("layout.horizon")))
        layout->setMode(ElementLayout::Row);
    layout->setAlignH(horizontalAlignment(node.attr(QStringLiteral("layout.alignH"))));
    layout->setAlignV(verticalAlignment(node.attr(QStringLiteral("layout.alignV"))));
    layout->setPadding(parsePadding(node.attr(QStringLiteral("layout.padding"))));
    layout->setGap(node.number(QStringLiteral("layout.space")));
}

QWidget *makePanel(const LayoutNode &node, LayoutContext &context)
{
    auto *panel = new LayoutPanel(context.parent);
    configurePanel(panel, node);
    return panel;
}

QWidget *makeWindow(const LayoutNode &node, LayoutContext &context)
{
    auto *panel = new LayoutPanel(context.parent);
    configurePanel(panel, node);
    panel->setWindowTitle(node.attr(QStringLiteral("caption")));
    if (const QString icon = node.attr(QStringLiteral("icon")); !icon.isEmpty())
        panel->setWindowIcon(iconFromFile(resolveViewPath(icon)));
    const int minW = node.number(QStringLiteral("minWidth")),
              minH = node.number(QStringLiteral("minHeight"));
    panel->setMinimumSize(minW, minH);
    // A missing size falls back to the minimum: minWidth 400 and minHeight 300 alone open the
    // window at 400 by 300. If either result is still 0, the window is not resized at all.
    const int w = node.number(QStringLiteral("width"), minW),
              h = node.number(QStringLiteral("height"), minH);
    if (w > 0 && h > 0)
        panel->resize(w, h);
    return panel;
}

// A list cell ("elide", given by the list box, with its "lines") is drawn cut when its column is
// too narrow; anything else is the plain widget.
template <typename Cell, typename Plain> Plain *makeCellOr(const LayoutNode &node, QWidget *parent)
{
    // Cell must derive from Plain, because a cell is returned as a Plain pointer and the caller
    // then sets up both kinds with the same calls.
    if (!node.flag(QStringLiteral("elide")))
        return new Plain(parent);
    auto *cell = new Cell(parent);
    cell->setMaxLines(node.number(QStringLiteral("lines"), 1));
    return cell;
}

QWidget *makeText(const LayoutNode &node, LayoutContext &context)
{
    QLabel *label = makeCellOr<ElidedLabel, QLabel>(node, context.parent);
    label->setAlignment(
        textAlignment(node.attr(QStringLiteral("textAlign")), Qt::AlignLeft | Qt::AlignVCenter));
    label->setWordWrap(node.flag(QStringLiteral("wrap")));
    // By default a QLabel guesses whether its text is rich text; fixed to plain, a content with
    // tags in it shows them as characters.
    label->setTextFormat(Qt::PlainText);
    if (node.flag(QStringLiteral("selectable")))
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    const QString color = node.attr(QStringLiteral("textColor"));
    if (!color.isEmpty()) {
        // "#AARRGGBB" as written by generated headers.
        // (The theme's rules would override a palette colour.)
        const QColor c(color);
        // A value QColor cannot read leaves the theme's colour in place. "#80FF0000" has alpha
        // 0x80 and becomes rgba(255, 0, 0, 128).
        if (c.isValid())
            label->setStyleSheet(QStringLiteral("color: rgba(%1, %2, %3, %4);")
                                     .arg(c.red())
                                     .arg(c.green())
                                     .arg(c.blue())
                                     .arg(c.alpha()));
    }
    return label;
}

QWidget *makeButton(const LayoutNode &node, LayoutContext &context)
{
    const QString type = node.attr(QStringLiteral("type"));
    QAbstractButton *button = nullptr;
    if (type == QLatin1String("check")) {
        button = new QCheckBox(context.parent);
    } else if (type == QLatin1String("radio")) {
        button = new QRadioButton(context.parent);
        const QString group = node.attr(QStringLiteral("group"));
        if (!group.isEmpty()) {
            // A reference into the hash: an unknown group name inserts a null pointer here, and
            // assigning g below stores the new group for later buttons of the same name.
            QButtonGroup *&g = context.radioGroups[group];
            if (!g) {
                // context.root is still null while the root's own factory runs, so a radio button
                // that is itself the root owns its group. Otherwise the layout's root owns it, and
                // the group outlives the branch that happened to name it first.
                g = new QButtonGroup(context.root ? static_cast<QObject *>(context.root) : button);
                g->setExclusive(true);
            }
            g->addButton(button);
        }
    } else {
        QPushButton *push = makeCellOr<ElidedButton, QPushButton>(node, context.parent);
        // In a QDialog, an auto-default button can be pressed by Enter typed in another field.
        push->setAutoDefault(false);
        push->setCheckable(node.flag(QStringLiteral("checkable")));
        push->setCursor(Qt::PointingHandCursor);
        button = push;
    }
    // Has to follow setCheckable, since Qt ignores setChecked on a button that is not checkable.
    // Check boxes and radio buttons are checkable from the start. A radio button has joined its
    // group by now, so checking it unchecks the one checked before.
    if (button->isCheckable())
        button->setChecked(node.flag(QStringLiteral("checked")));
    const QString icon = node.attr(QStringLiteral("icon"));
    if (!icon.isEmpty())
        button->setIcon(iconFromFile(resolveViewPath(icon)));
    // Set on every button, with an icon or without: left unset, a button asks the style sheet for
    // it on every size hint and paint, a lookup of all its rules for a size no icon shows.
    const int size = node.number(QStringLiteral("iconSize"), 16);
    button->setIconSize(QSize(size, size));
    return button;
}

QWidget *makeEdit(const LayoutNode &node, LayoutContext &context)
{
    const bool readOnly = node.flag(QStringLiteral("readOnly"));
    const QString placeholder = node.attr(QStringLiteral("placeholder"));
    if (node.flag(QStringLiteral("multiline"))) {
        auto *edit = new QPlainTextEdit(context.parent);
        edit->setReadOnly(readOnly);
        edit->setPlaceholderText(placeholder);
        // Tab moves on to the next widget, as it does in a single-line edit, instead of typing a
        // tab character.
        edit->setTabChangesFocus(true);
        keepViewportUnstyled(edit);
        return edit;
    }
    auto *edit = new QLineEdit(context.parent);
    edit->setReadOnly(readOnly);
    edit->setPlaceholderText(placeholder);
    if (node.flag(QStringLiteral("password")))
        edit->setEchoMode(QLineEdit::Password);
    const int maxLength = node.number(QStringLiteral("maxLength"));
    // Without the attribute the number is 0, which as a limit would let no character in; QLineEdit
    // then keeps its own default.
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    return edit;
}

QWidget *makePicture(const LayoutNode &node, LayoutContext &context)
{
    auto *picture = new PictureElement(context.parent);
    const QString image = node.attr(QStringLiteral("image"));
    if (!image.isEmpty()) {
        QPixmap pixmap;
        // An image that cannot be loaded does not fail the layout: the element is still returned,
        // just without a picture.
        if (loadPixmapFile(pixmap, resolveViewPath(image)))
            picture->setImage(pixmap);
    }
    return picture;
}

QWidget *makeGif(const LayoutNode &node, LayoutContext &context)
{
    auto *gif = new GifElement(context.parent);
    const QString image = node.attr(QStringLiteral("image"));
    if (!image.isEmpty())
        gif->setFile(resolveViewPath(image));
    return gif;
}

QWidget *makeScrollView(const LayoutNode &node, LayoutContext &context)
{
    auto *view = new ScrollViewElement(context.parent);
    // The layout.* attributes read here describe the panel inside the view, which arranges the
    // children, not the view's own frame.
    if (auto *content = qobject_cast<LayoutPanel *>(view->widget())) {
        ElementLayout *layout = content->elementLayout();
        if (node.flag(QStringLiteral("layout.horizon")))
            layout->setMode(ElementLayout::Row);
        layout->setPadding(parsePadding(node.attr(QStringLiteral("layout.padding"))));
        layout->setGap(node.number(QStringLiteral("layout.space")));
        layout->setAlignH(horizontalAlignment(node.attr(QStringLiteral("layout.alignH"))));
    }
    Qt::Orientations scrolls;
    // Scrolling is on unless the value is exactly "false". This is not flag(): a missing
    // attribute, "0" or "no" all leave the direction scrollable.
    if (node.attr(QStringLiteral("scrollH")) != QLatin1String("false"))
        scrolls |= Qt::Horizontal;
    if (node.attr(QStringLiteral("scrollV")) != QLatin1String("false"))
        scrolls |= Qt::Vertical;
    view->setScrolls(scrolls);
    return view;
}

// Filled on the first call, not at program start, so registerTag can be called from another file's
// static initialiser and still finds the built-in tags in place.
QHash<QString, TagEntry> &registry()
{
    static QHash<QString, TagEntry> tags = [] {
        QHash<QString, TagEntry> t;
        t.insert(QStringLiteral("layoutPanel"), {makePanel, false});
        t.insert(QStringLiteral("layoutEleUI"), {makePanel, false});
        t.insert(QStringLiteral("windowUI"), {makeWindow, false});
        t.insert(QStringLiteral("shapeText"), {makeText, false});
        t.insert(QStringLiteral("buttonUI"), {makeButton, false});
        t.insert(QStringLiteral("editUI"), {makeEdit, false});
        t.insert(QStringLiteral("shapePicture"), {makePicture, false});
        t.insert(QStringLiteral("shapeGif"), {makeGif, false});
        t.insert(QStringLiteral("scrollViewUI"), {makeScrollView, false});
        return t;
    }();
    return tags;
}

void applyCommonAttributes(QWidget *element, const LayoutNode &node, LayoutContext &context)
{
    // Must come before the name is registered: an element carrying both attributes registers under
    // its own table. The context is the element's scoped copy, so its children inherit the table
    // and its siblings do not.
    if (node.has(QStringLiteral("nameTable")))
        context.nameTable = node.attr(QStringLiteral("nameTable"));
    const QString name = node.attr(QStringLiteral("name"));
    if (!name.isEmpty()) {
        element->setObjectName(name);
        // Outside any name table, the name serves as the Qt object name only.
        if (!context.nameTable.isEmpty())
            registerElementName(element, fullElementName(context.nameTable, name));
    }
    if (node.has(QStringLiteral("id")))
        setElementId(element, node.number(QStringLiteral("id")));
    setLayoutWidth(element, node.attr(QStringLiteral("layout.width"), QStringLiteral("auto")));
    setLayoutHeight(element, node.attr(QStringLiteral("layout.height"), QStringLiteral("auto")));
    const QString font = node.attr(QStringLiteral("font"));
    // A font name the theme does not know leaves the font as it was.
    if (!font.isEmpty() && hasThemeFont(font))
        element->setFont(themeFont(font));
    // Tested with has(), so that content="" sets an empty text, while a missing attribute leaves
    // what the factory put there.
    if (node.has(QStringLiteral("content")))
        setElementText(element, node.attr(QStringLiteral("content")));
    const QString tip = node.attr(QStringLiteral("tooltip"));
    if (!tip.isEmpty())
        element->setToolTip(tip);
    if (node.has(QStringLiteral("enabled")))
        element->setEnabled(node.flag(QStringLiteral("enabled"), true));
    const int minW = node.number(QStringLiteral("minWidth")),
              minH = node.number(QStringLiteral("minHeight"));
    // makeWindow has already set a window's minimum, before its resize. For other elements one
    // given side is enough; the missing one is 0, which means no minimum.
    if (node.tag != QLatin1String("windowUI") && (minW > 0 || minH > 0))
        element->setMinimumSize(minW, minH);
    if (node.flag(QStringLiteral("mouseThrough")))
        element->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    if (node.flag(QStringLiteral("topmost")))
        setTopmost(element, true);
    const QString style = node.attr(QStringLiteral("style"));
    if (!style.isEmpty())
        element->setProperty("styleClass", style);
    // Only hiding is done here. An explicit hide() also keeps the child hidden when its parent is
    // shown later.
    if (node.has(QStringLiteral("visible")) && !node.flag(QStringLiteral("visible"), true))
        element->hide();
}

} // namespace

// Registering a tag again replaces its factory, built-in tags included; elements already built are
// not affected.
void registerTag(const QString &tag, TagFactory factory, bool loadsOwnChildren)
{
    registry().insert(tag, {std::move(factory), loadsOwnChildren});
}

bool isTagRegistered(const QString &tag)
{
    return registry().contains(tag);
}

// ---- parsing ----

namespace {

// Expects the reader on a start element and returns with it on the matching end element. As each
// nested call consumes its child's end, the first end element seen in this loop belongs to this
// node.
bool readNode(QXmlStreamReader &xml, LayoutNode &node)
{
    node.tag = xml.name().toString();
    for (const QXmlStreamAttribute &a : xml.attributes())
        node.attributes.append({a.qualifiedName().toString(), a.value().toString()});
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            LayoutNode child;
            if (!readNode(xml, child))
                return false;
            node.children.append(std::move(child));
        } else if (xml.isCharacters() && !xml.isWhitespace()) {
            // Text around children is joined: "a<b/>c" gives "ac". Pieces of pure white space,
            // such as the indentation between elements, are dropped.
            node.text += xml.text();
        } else if (xml.isEndElement()) {
            return true;
        }
    }
    // Reached when the input ends before this element is closed, which the reader reports as an
    // error.
    return !xml.hasError();
}

} // namespace

bool parseLayout(const QByteArray &text, LayoutNode *root, QString *error)
{
    QXmlStreamReader xml(text);
    LayoutNode parsed;
    bool found = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            // readNode has consumed the first element to its end, so another start element at this
            // level is a second root.
            if (found) {
                if (error)
                    *error = QStringLiteral("more than one root element");
                return false;
            }
            // found stays false on this way out, and the check after the loop reports the reader's
            // error with its line.
            if (!readNode(xml, parsed))
                break;
            found = true;
        }
    }
    if (xml.hasError() || !found) {
        if (error)
            *error =
                xml.hasError()
                    ? QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString())
                    : QStringLiteral("no root element");
        return false;
    }
    // Written on success only, so a failed parse leaves the caller's tree as it was. A null root
    // just checks the text.
    if (root)
        *root = std::move(parsed);
    return true;
}

QWidget *buildLayoutNode(const LayoutNode &node, QWidget *parent, LayoutContext &context,
                         QString *error)
{
    const auto it = registry().constFind(node.tag);
    // An unknown tag fails the whole load instead of being skipped, so a component's tags have to
    // be registered before its layouts are loaded.
    if (it == registry().constEnd()) {
        if (error)
            *error = QStringLiteral("unknown element <%1>").arg(node.tag);
        return nullptr;
    }
    // Copied, because a factory that calls registerTag could make the table grow and leave a
    // reference into it dangling.
    const TagEntry entry = *it;
    LayoutContext scoped = context; // a nameTable attribute holds for the element's subtree only
    scoped.parent = parent ? contentOf(parent) : nullptr;
    QWidget *element = entry.factory(node, scoped);
    if (!element) {
        if (error && error->isEmpty())
            *error = QStringLiteral("element <%1> could not be created").arg(node.tag);
        return nullptr;
    }
    // The first element built becomes the root for everything below it. Only the copy is changed:
    // the caller's context.root stays null, which the hideRoot test further down relies on.
    if (!scoped.root)
        scoped.root = element;
    // Attributes first: the style class must be in place before the element is first polished.
    applyCommonAttributes(element, node, scoped);
    if (!entry.loadsOwnChildren) {
        for (const LayoutNode &child : node.children) {
            // Each child adds itself to element inside its own call. When one fails, destroying
            // element takes the finished siblings with it, and every level above does the same up
            // to the root.
            if (!buildLayoutNode(child, element, scoped, error)) {
                destroyElement(element);
                return nullptr;
            }
        }
    }
    // Asks context, not scoped, whose root is set by now: context.root is null for the outermost
    // element alone, so its descendants are not hidden one by one.
    if (context.hideRoot && !context.root)
        element->hide();
    // Shown once its subtree is complete: a child shown inside a shown panel would lay out every
    // shown ancestor again, once per element.
    if (parent)
        addChildElement(parent, element);
    // Handed back so that equal group names in different branches share one group: with a radio of
    // group "size" in each of two sibling panels, the second finds the group the first made. The
    // name table is deliberately left behind.
    context.radioGroups = scoped.radioGroups;
    return element;
}

QWidget *loadLayoutString(const QByteArray &xml, QWidget *parent, QString *error)
{
    if (parent && !isLive(parent)) {
        if (error)
            *error = QStringLiteral("parent element is gone");
        return nullptr;
    }
    LayoutNode root;
    if (!parseLayout(xml, &root, error))
        return nullptr;
    LayoutContext context;
    // Starts empty, because buildLayoutNode writes its general message only into an empty string;
    // old text in the caller's *error would suppress it.
    QString reason;
    QWidget *element = buildLayoutNode(root, parent, context, &reason);
    if (!element) {
        if (error)
            *error = reason;
        return nullptr;
    }
    return element;
}

namespace {

// A layout file as parsed, kept while the file stays as it was read (same time and size).
struct ParsedFile
{
    QDateTime modified;
    qint64 size = -1;
    LayoutNode root;
};

QHash<QString, ParsedFile> &parsedFiles()
{
    static QHash<QString, ParsedFile> files;
    return files;
}

} // namespace

const LayoutNode *parsedLayoutFile(const QString &path, QString *error)
{
    const QFileInfo info(path);
    const auto it = parsedFiles().constFind(path);
    // The cached tree counts only while the file exists with the same size and time. A deleted
    // file goes on to the open below and fails there, even if its tree is still in the table.
    if (it != parsedFiles().constEnd() && info.exists() && it->size == info.size() &&
        it->modified == info.lastModified())
        return &it->root;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot read %1").arg(path);
        return nullptr;
    }
    // Time and size are taken before the content is read. If the file is written in between, the
    // next call sees a difference and parses again, instead of keeping an old tree under the new
    // time.
    ParsedFile parsed{info.lastModified(), info.size(), {}};
    if (!parseLayout(file.readAll(), &parsed.root, error)) {
        // Drops the tree of the file's earlier content, which no longer matches what is on disk.
        parsedFiles().remove(path);
        return nullptr;
    }
    // Points into the table, replacing any older entry for the path; a later insert may move it.
    return &parsedFiles().insert(path, std::move(parsed))->root;
}

QWidget *loadLayoutFile(const QString &path, QWidget *parent, QString *error, bool hidden)
{
    if (parent && !isLive(parent)) {
        if (error)
            *error = QStringLiteral("parent element is gone");
        return nullptr;
    }
    const LayoutNode *root = parsedLayoutFile(path, error);
    if (!root)
        return nullptr;
    // A copy: a factory may load another file meanwhile, which may grow the table.
    const LayoutNode tree = *root;
    LayoutContext context;
    // Only showing is affected: the elements are built, named and added to the parent as in a
    // visible load.
    context.hideRoot = hidden;
    QString reason;
    QWidget *element = buildLayoutNode(tree, parent, context, &reason);
    // parsedLayoutFile writes its own reason, so *error is set here only when building fails, and
    // stays untouched on success.
    if (!element && error)
        *error = reason;
    return element;
}

void setStyleProperty(QWidget *element, const char *name, const QVariant &value)
{
    if (!element)
        return;
    // An unchanged value changes no rule.
    if (element->property(name) == value)
        return;
    element->setProperty(name, value);
    // A widget not yet polished takes its rules when it is (before it is first shown).
    if (element->testAttribute(Qt::WA_WState_Polished)) {
        // Opaque, or a cell drawing its text alone, only while a rule says so (polishing sets
        // it again).
        if (auto *panel = qobject_cast<LayoutPanel *>(element))
            panel->setOpaque(false);
        if (auto *cell = qobject_cast<ElidedButton *>(element))
            cell->setTextOnly(false);
        // Qt does not look at property selectors again when a property changes. Taking the style
        // off and putting it on again makes the rules match against the new value, so the property
        // has to be set before this.
        element->style()->unpolish(element);
        element->style()->polish(element);
        // A shown text takes a new padding or font only when told that its style changed.
        QEvent changed(QEvent::StyleChange);
        // Sent, not posted: the event lives on the stack and is handled before the geometry is
        // announced below.
        QCoreApplication::sendEvent(element, &changed);
    }
    // Its panels measure it again only when told that its size may have changed.
    element->updateGeometry();
    // updateGeometry only concerns the layout; a rule that changes just a colour needs this
    // repaint to show.
    element->update();
}

void setStyleClass(QWidget *element, const QString &styleClass)
{
    setStyleProperty(element, "styleClass", styleClass);
}
