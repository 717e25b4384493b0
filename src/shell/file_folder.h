#pragma once
// The folder the program's file dialogs (an export, a payment code's picture) open in: the one
// the user last chose a file in, kept in "config.ini" (section "files", key "folder") while it
// still exists, else the documents folder; never the working directory.
#include <QString>

QString fileDialogFolder();
// Remembers the folder of a file the user has just chosen (nothing for an empty path).
void rememberFileFolder(const QString &chosenFile);
