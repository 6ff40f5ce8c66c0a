#pragma once

#include <QString>

// The Yahoo symbol of an instrument found by the symbol search: the data of a node of the Yahoo tree.
struct TYahooData
{
    QString Symbol;
};
