/*
 * Copies, saves and restores how a chart line is drawn. Workbook XML and ini settings share the
 * same fallbacks (DefaultPenColor, width 1, shown), so a missing entry gives the same look from
 * either source. Value takes no part in any of this and has to be set separately.
 */
#include "marketwindows/LastZaro.h"

#include "core/QvIniFile.h"
#include "core/XmlAttr.h"

namespace {

const QString Section = QStringLiteral("InraChart");

} // namespace

void TLastZaro::Assign(const TLastZaro &other)
{
    PenColor = other.PenColor;
    PenWidth = other.PenWidth;
    Visible = other.Visible;
}

void TLastZaro::ToXML(XmlNode parent) const
{
    XmlNode element = parent.appendChild(QStringLiteral("LastZaro"));
    SetAttrInt(element, QStringLiteral("PenColor"), int(PenColor));
    SetAttrInt(element, QStringLiteral("PenWidth"), PenWidth);
    SetAttrBool(element, QStringLiteral("Visible"), Visible);
}

void TLastZaro::FromXML(const XmlNode &element)
{
    PenColor = TColor(GetAttrInt(element, QStringLiteral("PenColor"), int(DefaultPenColor)));
    PenWidth = GetAttrInt(element, QStringLiteral("PenWidth"), 1);
    Visible = GetAttrBool(element, QStringLiteral("Visible"), true);
}

void TLastZaro::LoadFromIni()
{
    // Without an ini file every field returns to its default except Value, which is passed through
    // so a level already set survives.
    if (!GlobalIni) {
        *this = TLastZaro{Value};
        return;
    }
    PenColor =
        TColor(GlobalIni->readInteger(Section, QStringLiteral("LastCloseColor"), int(DefaultPenColor)));
    PenWidth = GlobalIni->readInteger(Section, QStringLiteral("LastCloseWidth"), 1);
    Visible = GlobalIni->readBool(Section, QStringLiteral("LastCloseVisible"), true);
}
