#pragma once
// The update notice ("mainUpdate.xml" over "@main:body"): the service's release text and
// a button that offers the download address. Single-instance; it survives navigation,
// logout included, until its close button is pressed or a newer notice replaces it.
#include <QString>
#include <QWidget>

void openUpdateNotice(const QString &releaseText);
void closeUpdateNotice();
QWidget *updateNotice(); // the open notice, else nullptr
