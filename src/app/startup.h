#pragma once
// Start-up: settings, routes, theme, the main window from "main.xml", the first page.
#include <QPointer>
#include <QStringList>
#include <QWidget>

// Everything before the event loop. false: "main.xml" could not be loaded; the message box
// "资源文件丢失,请重新下载." has been shown and closed, and the program should end.
// Tests may leave the first page out and open what they need themselves.
bool openMainWindow(const QStringList &arguments, bool openFirstPage = true);
// The main window (null before openMainWindow and after it closed).
QWidget *mainWindow();
// The text "--version" or "--help" prints (then the program ends), else empty.
QString commandLineAnswer(const QStringList &arguments);
// Installs Qt's own Chinese texts (context menus, file dialogs) when the system has Qt's
// catalogue; false when it has none (the texts stay English).
bool loadQtTranslations();
// openMainWindow, then the event loop; the process exit code.
int startup(int argc, char *argv[]);
// Closes the main window and forgets it (tests).
void closeMainWindow();
// Registers the layout tags that live in the toolkit library (list boxes, combo boxes, ...): a
// static library drops self-registering objects that nothing references.
void registerAppTags();
