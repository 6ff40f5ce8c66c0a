#pragma once

#include "controls/OfficeColor.h"
#include "platform/XmlDocument.h"

// The previous-close line of a small intraday chart: the level and how it is drawn. Kept in the workbook
// as the element "LastZaro" and defaulted from [InraChart].
class TLastZaro
{
public:
    static constexpr TColor DefaultPenColor = 0x008000;

    double Value = 0;
    TColor PenColor = DefaultPenColor;
    int PenWidth = 1;
    bool Visible = true;

    // The look, not the level.
    void Assign(const TLastZaro &other);
    void ToXML(XmlNode parent) const;
    void FromXML(const XmlNode &element);
    void LoadFromIni();
};
