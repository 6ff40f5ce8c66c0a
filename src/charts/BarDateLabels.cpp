/*
 * Turns an x position into the date text of the bar there, formatting a date only when the hash
 * does not hold it.
 */
#include "charts/BarDateLabels.h"

#include "core/Reszveny.h"
#include "platform/HunFormat.h"

#include <cmath>

QString BarDateLabels::labelAt(double x) const
{
    if (!m_instrument || !std::isfinite(x))
        return {};
    const TDataList &bars = m_instrument->DataList;
    // With Count 100 and 80 bars held, x 20 is bar 0.
    const double index = std::round(x) - (m_instrument->Count - bars.count());
    if (index < 0 || index >= double(bars.count()))
        return {};
    const double date = bars.GetDate(qsizetype(index));
    if (const auto known = m_texts.constFind(date); known != m_texts.cend())
        return *known;
    if (m_texts.size() >= MaxTexts)
        m_texts.clear();
    return *m_texts.insert(date, HunFormat::dateTimeToStr(date));
}
