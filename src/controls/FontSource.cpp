/*
 * Answers the font pickers' questions from Qt's font database. Kind and Face look in their own
 * cache first and ask the database only for a family not met before, while the family list, raster
 * sizes and screen resolution are fetched anew on each call. One shared object serves all callers,
 * so the caches last as long as the program runs.
 */
#include "controls/FontSource.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace {

QString regularStyle(const QString &family)
{
    const QStringList styles = QFontDatabase::styles(family);
    // The order is the preference: a family with "Bold" and "Book" gives "Book". Without any of
    // these names the first style stands in, and a family with no styles gives an empty string.
    for (const char *name : {"Regular", "Normal", "Book", "Roman", "Medium"}) {
        if (styles.contains(QLatin1String(name)))
            return QLatin1String(name);
    }
    return styles.isEmpty() ? QString() : styles.first();
}

class QtFontSource : public TFontSource
{
public:
    QStringList Families() const override
    {
        QStringList families = QFontDatabase::families();
        std::sort(families.begin(), families.end(),
                  [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        return families;
    }

    TQvFontTypes Kind(const QString &family) const override
    {
        // The database answers slowly for thousands of families; kinds do not change while we run.
        auto found = m_kinds.constFind(family);
        if (found != m_kinds.constEnd())
            return *found;
        // Any scalable family counts as aftTrueType here; the PostScript and printer bits are
        // never set. A scalable proportional font gives 2 + 32 = 34.
        TQvFontTypes kind = FontTypeBit(QFontDatabase::isSmoothlyScalable(family) ? aftTrueType : aftBitmap);
        kind |= FontTypeBit(QFontDatabase::isFixedPitch(family) ? aftFixedPitch : aftProportional);
        m_kinds.insert(family, kind);
        return kind;
    }

    TFontFaceInfo Face(const QString &family) const override
    {
        auto found = m_faces.constFind(family);
        if (found != m_faces.constEnd())
            return *found;
        const QString style = regularStyle(family);
        TFontFaceInfo face;
        // The style examined is the one nearest to regular, so Bold is true only when even that
        // one is bold.
        face.Bold = QFontDatabase::weight(family, style) >= QFont::Bold;
        face.Italic = QFontDatabase::italic(family, style);
        const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(family);
        // A family that reports no writing systems is taken to have Latin letters.
        face.Latin = systems.isEmpty() || systems.contains(QFontDatabase::Latin);
        m_faces.insert(family, face);
        return face;
    }

    QList<int> RasterPixelHeights(const QString &family) const override
    {
        QList<int> heights;
        const double ppi = PixelsPerInch();
        for (int points : QFontDatabase::pointSizes(family))
            heights.append(int(std::lround(points * ppi / 72.0)));
        return heights;
    }

    int PixelsPerInch() const override
    {
        const QScreen *screen = QGuiApplication::primaryScreen();
        // Without a primary screen, 96 is assumed.
        return screen ? int(std::lround(screen->logicalDotsPerInchY())) : 96;
    }

private:
    // Const calls fill these caches without a lock, so they must not run in several threads at
    // once.
    mutable QHash<QString, TQvFontTypes> m_kinds;
    mutable QHash<QString, TFontFaceInfo> m_faces;
};

} // namespace

TFontSource &SystemFontSource()
{
    static QtFontSource source;
    return source;
}
