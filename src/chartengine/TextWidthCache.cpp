/*
 * Looks a width up by font, vertical resolution and text, and measures only on a miss.
 */
#include "chartengine/TextWidthCache.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <algorithm>

double TextWidthCache::width(const QFont &font, const QPaintDevice *device, const QString &text)
{
    const int dpi = device ? device->logicalDpiY() : 0;
    auto face = std::find_if(m_faces.begin(), m_faces.end(),
                             [&](const Face &f) { return f.dpi == dpi && f.font == font; });
    if (face == m_faces.end()) {
        // At the limit the face added first makes room, even if it is still in use.
        if (int(m_faces.size()) >= MaxFaces)
            m_faces.erase(m_faces.begin());
        m_faces.push_back({font, dpi, {}});
        face = m_faces.end() - 1;
    }
    if (const auto known = face->widths.constFind(text); known != face->widths.cend())
        return *known;
    // A full table is emptied whole, so its texts are measured again when next asked for.
    if (face->widths.size() >= MaxTexts)
        face->widths.clear();
    const double w = QFontMetricsF(font, device).horizontalAdvance(text);
    face->widths.insert(text, w);
    return w;
}
