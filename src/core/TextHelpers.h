#pragma once

#include <QString>

// Every occurrence of the character replaced by a carriage return, so that the text splits into fields
// at "\r".
QString ReplaceCharWithCR(const QString &text, QChar character);

// The file name part of a path: what follows the last "/", "\" or drive colon.
QString FileNameOf(const QString &path);
