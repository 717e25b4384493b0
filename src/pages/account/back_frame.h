#pragma once
// The back-office frame (route "main"/"back", "back.xml"): the menu built from the route
// table with the agent's powers, and "@back:body", where every page under "back" opens.
#include <QString>
#include <QWidget>

class ViewPage;

ViewPage &backFrameView();
QWidget *backFrame(); // the open frame, else nullptr

// The frame's menu entry of a page under "back" (path), else nullptr.
QWidget *menuEntryOf(const QString &path);
// Opens a page under "back" as its menu entry does, the entry shown as the selected one; false
// (after the error toast) when the page does not open.
bool openMenuPage(const QString &path);
