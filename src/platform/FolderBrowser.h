#pragma once

#include <QString>

class QWidget;

// The folder browser: a modal dialog over the whole application that lets the user choose a folder of the
// file system, starting with folder selected when it exists (a folder that does not exist is cleared first).
// True when a folder was chosen; it then replaces folder. On cancel folder keeps its value after the
// clearing. editBox shows a field to type a path into; includeFiles lists files too (they cannot be
// chosen); newFolderButton offers making a new folder.
bool BrowseForFolder(QWidget *owner, const QString &title, QString &folder, bool editBox, bool includeFiles,
                     bool newFolderButton);
