#pragma once
// The software messages ("back"/"soft/", "softAppMessage.xml", power "msg"): what end users wrote
// through the agent's software, by software; a read-only viewer and deletes of a row or of the
// checked rows.
class ListPage;
class QWidget;

ListPage &messagesPage();
QWidget *messageViewer(); // the open viewer, else nullptr
