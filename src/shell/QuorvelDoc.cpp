/*
 * Defines the global main document pointer, null at start, and the document's constructor.
 */
#include "shell/QuorvelDoc.h"

TQuorvelDoc *MainDoc = nullptr;

TQuorvelDoc::TQuorvelDoc(QObject *owner) : QObject(owner) {}
