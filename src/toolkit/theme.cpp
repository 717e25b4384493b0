/*
 * Reads an XML theme into one store of colours, fonts and a style sheet, from which the lookup
 * functions answer. parseTheme fills a separate store and replaces the shared one only after the
 * whole text has been read, so malformed XML leaves the previous theme in force. loadTheme builds
 * on it and then changes the application itself, setting the default font before the style sheet.
 * Lookups made before any theme is loaded get the fallbacks for unknown names.
 */
#include "toolkit/theme.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QHash>
#include <QXmlStreamReader>

#include <algorithm>

namespace {

struct Theme
{
    QHash<QString, QColor> colors;
    QHash<QString, QFont> fonts;
    QString styleSheet;
};

Theme &theme()
{
    static Theme t;
    return t;
}

// Strips a single leading "@", so that a name written as a reference finds the entry stored under
// its plain name.
QString bare(const QString &name)
{
    return name.startsWith(QLatin1Char('@')) ? name.mid(1) : name;
}

// The families of a theme font that the system has, in their order (all of them when it has none).
// Qt looks up the fallback fonts of every family of a list when it loads the font, but those of a
// single family only when a text needs a glyph the family lacks.
QStringList installedFamilies(const QStringList &families)
{
    // Asked of the system once, at the first theme font that names a family; fonts registered
    // after that are not seen here.
    static const QStringList known = QFontDatabase::families();
    QStringList installed;
    for (const QString &family : families)
        if (known.contains(family.trimmed(), Qt::CaseInsensitive))
            installed.append(family.trimmed());
    return installed.isEmpty() ? families : installed;
}

// Starts from the application font and changes only what the attributes state, so a missing or
// unrecognised attribute keeps the value of that font.
QFont readFont(const QXmlStreamAttributes &a)
{
    QFont f = QApplication::font();
    const QString family = a.value(QLatin1String("family")).toString();
    if (!family.isEmpty())
        f.setFamilies(installedFamilies(family.split(QLatin1Char(','), Qt::SkipEmptyParts)));
    bool ok = false;
    const int size = a.value(QLatin1String("size")).toInt(&ok);
    // Sizes are pixels, not points. Zero, negative and non-numeric sizes are ignored, since Qt
    // accepts only positive pixel sizes.
    if (ok && size > 0)
        f.setPixelSize(size);
    const QString weight = a.value(QLatin1String("weight")).toString();
    if (weight == QLatin1String("bold"))
        f.setWeight(QFont::Bold);
    else if (weight == QLatin1String("medium"))
        f.setWeight(QFont::Medium);
    else if (weight == QLatin1String("demibold"))
        f.setWeight(QFont::DemiBold);
    const QString hinting = a.value(QLatin1String("hinting")).toString();
    if (hinting == QLatin1String("none"))
        f.setHintingPreference(QFont::PreferNoHinting);
    else if (hinting == QLatin1String("vertical"))
        f.setHintingPreference(QFont::PreferVerticalHinting);
    else if (hinting == QLatin1String("full"))
        f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

// The sheet with every "@name" of a colour replaced by its value, in one pass; the longest name
// that matches wins, so that "@primaryDark" is not taken for "@primary" + "Dark".
QString withColors(const QString &sheet, const QHash<QString, QColor> &colors)
{
    QStringList names = colors.keys();
    // Longest names first, so the first prefix match found below is also the longest.
    std::sort(names.begin(), names.end(),
              [](const QString &a, const QString &b) { return a.size() > b.size(); });
    const QStringView text(sheet);
    QString out;
    out.reserve(sheet.size() + sheet.size() / 8);
    // Marks where the text not yet copied begins. Each turn moves it past the "@" just handled, so
    // inserted values are never searched again.
    qsizetype from = 0;
    for (qsizetype at = sheet.indexOf(QLatin1Char('@')); at >= 0;
         at = sheet.indexOf(QLatin1Char('@'), from)) {
        out.append(text.mid(from, at - from));
        const QStringView rest = text.mid(at + 1);
        const auto name = std::find_if(names.cbegin(), names.cend(),
                                       [&](const QString &n) { return rest.startsWith(n); });
        // An "@" that starts no known colour name is kept as it stands, and the text after it is
        // copied as ordinary text.
        if (name == names.cend()) {
            out.append(QLatin1Char('@'));
            from = at + 1;
        } else {
            // The value carries its alpha first: "#ff0000" in the theme becomes "#ffff0000" in the
            // sheet, so translucent colours survive.
            out.append(colors.value(*name).name(QColor::HexArgb));
            from = at + 1 + name->size();
        }
    }
    out.append(text.mid(from));
    return out;
}

} // namespace

bool parseTheme(const QByteArray &text)
{
    Theme parsed;
    QXmlStreamReader xml(text);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const auto name = xml.name();
        const QXmlStreamAttributes a = xml.attributes();
        if (name == QLatin1String("color")) {
            // A later colour of the same name replaces the earlier one; fonts behave alike.
            parsed.colors.insert(a.value(QLatin1String("name")).toString(),
                                 QColor(a.value(QLatin1String("value")).toString()));
        } else if (name == QLatin1String("font")) {
            parsed.fonts.insert(a.value(QLatin1String("name")).toString(), readFont(a));
        } else if (name == QLatin1String("style")) {
            // Several style elements add up to one sheet in document order. readElementText
            // accepts text only, so an element nested inside raises an XML error and the whole
            // theme is refused.
            parsed.styleSheet += xml.readElementText();
        }
    }
    if (xml.hasError())
        return false;
    // Done after the whole document is read, so a style may use colours declared further down.
    parsed.styleSheet = withColors(parsed.styleSheet, parsed.colors);
    theme() = parsed;
    return true;
}

bool loadTheme(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    if (!parseTheme(file.readAll()))
        return false;
    // Without this check themeFont would hand back the application font itself, and setting it
    // would be pointless.
    if (hasThemeFont(QStringLiteral("default")))
        QApplication::setFont(themeFont(QStringLiteral("default")));
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
        app->setStyleSheet(theme().styleSheet);
    return true;
}

QFont themeFont(const QString &name)
{
    return theme().fonts.value(bare(name), QApplication::font());
}

bool hasThemeFont(const QString &name)
{
    return theme().fonts.contains(bare(name));
}

QColor themeColor(const QString &name)
{
    return theme().colors.value(bare(name));
}

QString themeStyleSheet()
{
    return theme().styleSheet;
}
