/*
 * Remembers text widths, line heights and static texts, so repeated labels are measured once. Each
 * public method first finds the face for its font and vertical resolution, then looks in that face
 * and fills in what is lacking. Both the faces and the texts in each are limited in number.
 */
#include "chartengine/TextCache.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <algorithm>

TextCache::Face &TextCache::face(const QFont &font, const QPaintDevice *device)
{
    const int dpi = device ? device->logicalDpiY() : 0;
    auto face = std::find_if(m_faces.begin(), m_faces.end(),
                             [&](const Face &f) { return f.dpi == dpi && f.font == font; });
    if (face != m_faces.end())
        return *face;
    // The face added first goes, however recently it was used. Erasing or adding moves the others,
    // so a Face reference must not be kept across calls.
    if (int(m_faces.size()) >= MaxFaces)
        m_faces.erase(m_faces.begin());
    m_faces.push_back({font, dpi, -1, {}, {}});
    return m_faces.back();
}

double TextCache::width(const QFont &font, const QPaintDevice *device, const QString &text)
{
    Face &f = face(font, device);
    if (const auto known = f.widths.constFind(text); known != f.widths.cend())
        return *known;
    if (f.widths.size() >= MaxTexts)
        f.widths.clear();
    const double w = QFontMetricsF(font, device).horizontalAdvance(text);
    f.widths.insert(text, w);
    return w;
}

double TextCache::lineHeight(const QFont &font, const QPaintDevice *device)
{
    Face &f = face(font, device);
    // Negative means not yet measured.
    if (f.lineHeight < 0)
        f.lineHeight = QFontMetricsF(font, device).height();
    return f.lineHeight;
}

const QStaticText &TextCache::laidOut(const QFont &font, const QPaintDevice *device, const QString &text)
{
    Face &f = face(font, device);
    if (const auto known = f.texts.constFind(text); known != f.texts.cend())
        return *known;
    if (f.texts.size() >= MaxTexts)
        f.texts.clear();
    QStaticText laid(text);
    // Without this, text that looks like markup would be laid out as rich text.
    laid.setTextFormat(Qt::PlainText);
    return *f.texts.insert(text, laid);
}
