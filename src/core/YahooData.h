#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>

// The Yahoo symbol of an instrument found by the symbol search: the data of a node of the Yahoo tree,
// held in the node's YahooDataRole.
struct TYahooData
{
    QString Symbol;

    static constexpr int YahooDataRole = Qt::UserRole + 3;
};

Q_DECLARE_METATYPE(TYahooData)
