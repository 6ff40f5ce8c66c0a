/*
 * Turns an instrument list into a text of ids and such a text back into records, reading each
 * piece as an id first and as a name second.
 */
#include "marketwindows/InstrumentIds.h"

#include "core/ListIndexError.h"

#include <QStringList>

QString InstrumentIdsText(const TInstrumentList &list)
{
    QStringList ids;
    for (const TInstData &record : list)
        ids << QString::number(record.Id);
    return ids.join(u' ');
}

int InstrumentIdOfPiece(const QString &piece, const InstrumentsById &table)
{
    bool isId = false;
    const int id = piece.trimmed().toInt(&isId, 10);
    if (isId)
        return id;
    const TInstData named = FindInstrumentByName(piece, table);
    // An empty Name marks a failed lookup.
    return named.Name.isEmpty() ? 1 : named.Id;
}

const TInstData &CheckedInstrument(int id, const InstrumentsById &table)
{
    if (!table.Contains(id))
        throw ListIndexError(id);
    return table.GetItem(id);
}

// Records added before a piece that throws stay in list, so the windows pass a fresh list and copy
// it over once all pieces are read.
void ParseInstrumentIds(const QString &text, const InstrumentsById &table, TInstrumentList &list)
{
    const QStringList pieces = text.split(u' ', Qt::SkipEmptyParts);
    for (const QString &piece : pieces)
        list.Add(CheckedInstrument(InstrumentIdOfPiece(piece, table), table));
}
