#pragma once

#include <QString>
#include <QStringList>

// One line of the quote service's CSV reply: fields split at commas outside double quotes; a quoted field
// loses its enclosing quotes and reads a doubled quote as one.
QStringList ReadQuoteCsvLine(const QString &line);
