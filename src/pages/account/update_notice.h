#pragma once
// The update notice ("mainUpdate.xml" over "@main:body"): the service's release text and
// a button that offers the download address. Single-instance; it survives navigation,
// logout included, until its close button is pressed or a newer notice replaces it.
#include "json/json_document.h"

#include <QString>
#include <QWidget>

void openUpdateNotice(const QString &releaseText);
void closeUpdateNotice();
QWidget *updateNotice(); // the open notice, else nullptr

// Asks the service for the current client version ("getClientInfo", no loading layer):
// another version opens the update notice, the same one says so.
void checkVersion();
// The body both version checks send: { "ver": the client's version }.
JsonDocument versionCheckBody();

// What the two version checks do with their reply's "data.ver" and "data.data": true when the
// notice was opened. The login page's check stays silent when nothing is newer.
bool offerUpdate(const JsonDocument &reply, bool sayWhenCurrent);
