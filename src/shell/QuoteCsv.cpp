/*
 * Splits a CSV line in one pass with a flag for being inside quotes, so that "a ""b"", c",5 gives
 * the two fields a "b", c and 5.
 */
#include "shell/QuoteCsv.h"

QStringList ReadQuoteCsvLine(const QString &line)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c != u'"')
                field += c;
            else if (i + 1 < line.size() && line[i + 1] == u'"')
                field += line[++i];
            else
                quoted = false;
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            fields.append(field);
            field.clear();
        } else {
            field += c;
        }
    }
    // No comma follows the last field; an empty line therefore gives one empty field.
    fields.append(field);
    return fields;
}
