/*
 * Looks up a chart period code in a fixed table, after a bounds check on both sides.
 */
#include "core/PeriodLabel.h"

#include <iterator>

QString PeriodLabel(int period)
{
    static const char *const labels[] = {"", "1", "5", "10", "15", "30", "60", " NAPI", " HETI", " HAVI"};
    if (period < 0 || period >= int(std::size(labels)))
        return QString();
    return QString::fromLatin1(labels[period]);
}
