#pragma once
// The theme (views/resource.res): named colours, named fonts and one Qt style sheet in which
// "@name" stands for a named colour. The font named "default" becomes the application font.
#include <QColor>
#include <QFont>
#include <QString>

// Loads and applies the theme to the application. Returns false (and applies nothing) when the
// file is missing or unreadable.
bool loadTheme(const QString &path);
// Parses theme text without applying it (for tests and tools); false on malformed XML.
bool parseTheme(const QByteArray &text);

// Named fonts ("ID_FONT_2", with or without a leading "@"); the application font when unknown.
QFont themeFont(const QString &name);
bool hasThemeFont(const QString &name);
// Named colours ("primary"); an invalid colour when unknown.
QColor themeColor(const QString &name);
// The style sheet with colour names substituted.
QString themeStyleSheet();
