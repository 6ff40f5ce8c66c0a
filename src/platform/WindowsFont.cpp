#include "platform/WindowsFont.h"

#include "platform/Rounding.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHash>
#include <QRawFont>
#include <QtEndian>
#include <algorithm>
#include <array>

namespace {

struct StandIn
{
    QString face;
    // Installed faces, the closest first.
    QStringList families;
    // A font file outside the system's font folders that holds the face itself.
    QString file;
};

const std::array<StandIn, 5> &standIns()
{
    static const std::array<StandIn, 5> table{{
        {QStringLiteral("Arial"), {QStringLiteral("Liberation Sans")}, {}},
        {QStringLiteral("Times New Roman"), {QStringLiteral("Liberation Serif")}, {}},
        {QStringLiteral("Courier New"), {QStringLiteral("Liberation Mono")}, {}},
        // Wine's bold Tahoma draws thin strokes on wide advances: only the regular face is taken, and
        // bold text is emboldened from it.
        {QStringLiteral("Tahoma"),
         {QStringLiteral("DejaVu Sans Condensed")},
         QStringLiteral("/usr/share/wine/fonts/tahoma.ttf")},
        {QStringLiteral("Verdana"), {QStringLiteral("DejaVu Sans Condensed")}, {}},
    }};
    return table;
}

bool installed(const QString &family)
{
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

QString resolve(const StandIn &standIn)
{
    if (installed(standIn.face))
        return standIn.face;
    if (!standIn.file.isEmpty() && QFile::exists(standIn.file) &&
        QFontDatabase::addApplicationFont(standIn.file) >= 0 && installed(standIn.face))
        return standIn.face;
    for (const QString &family : standIn.families)
        if (installed(family))
            return family;
    return standIn.face;
}

// Each face resolved once, by its lower-case name. A face drawn by a stand-in is also made a substitution,
// so text that names the face itself (a style sheet, a stored font name) is drawn with the stand-in too.
const QHash<QString, QString> &resolved()
{
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> result;
        for (const StandIn &standIn : standIns()) {
            const QString family = resolve(standIn);
            if (family != standIn.face)
                QFont::insertSubstitution(standIn.face, family);
            result.insert(standIn.face.toLower(), family);
        }
        return result;
    }();
    return table;
}

} // namespace

namespace WindowsFont {

int pixelSize(int points)
{
    return mulDiv(points, 96, 72);
}

int points(int pixelSize)
{
    return mulDiv(pixelSize, 72, 96);
}

QString family(const QString &face)
{
    return resolved().value(face.toLower(), face);
}

QFont font(const QString &face, int points)
{
    QFont result(family(face));
    result.setPixelSize(std::max(1, pixelSize(points)));
    return result;
}

int pointsOf(const QFont &font)
{
    return font.pixelSize() > 0 ? points(font.pixelSize()) : qRound(font.pointSizeF());
}

QFont defaultFont()
{
    return font(QStringLiteral("Tahoma"), 8);
}

int lineSpacing(const QFont &font)
{
    const QFontMetrics metrics(font);
    const int own = std::max(metrics.height(), metrics.lineSpacing());
    const QRawFont raw = QRawFont::fromFont(font);
    // usWinAscent and usWinDescent of the OS/2 table, in font units.
    constexpr int winAscentOffset = 74;
    const QByteArray os2 = raw.isValid() ? raw.fontTable("OS/2") : QByteArray();
    if (os2.size() < winAscentOffset + 4 || raw.unitsPerEm() <= 0)
        return own;
    const qreal scale = raw.pixelSize() / raw.unitsPerEm();
    const int ascent = qRound(qFromBigEndian<quint16>(os2.constData() + winAscentOffset) * scale);
    const int descent = qRound(qFromBigEndian<quint16>(os2.constData() + winAscentOffset + 2) * scale);
    return std::max(own, ascent + descent);
}

} // namespace WindowsFont
