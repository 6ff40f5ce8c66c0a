/*
 * Loads, saves and edits the default settings of a drawing kind, and holds the table of kind
 * names. LoadFromIni fixes the kind first, and SaveToIni later writes to the section of that same
 * kind. Levels stay as text in the list; the editing methods parse them when they need to compare.
 * Loading and saving both go through the shared GlobalIni, which may be null.
 */
#include "drawing/DrawData.h"

#include "core/QvIniFile.h"
#include "drawing/DrawComponent.h"
#include "drawing/FiboLevels.h"

#include <array>
#include <cmath>

namespace {

struct NamedKind
{
    quint8 code;
    const char *name;
};

// Codes 15 to 17 have no entry, so DrawTypeName returns an empty string for them and
// NamedDrawTypes leaves them out.
constexpr std::array<NamedKind, 15> Names{{
    {1, "Vonal"},
    {2, "Függőleges Vonal"},
    {3, "Vízszintes Vonal"},
    {4, "Vízszintes Párhuzamos"},
    {5, "Függőleges Párhuzamos"},
    {6, "Fibonacci"},
    {7, "Függőleges Fibonacci"},
    {8, "Fibonacci Legyező"},
    {9, "Fibonacci Körök"},
    {10, "Fibonacci Időzónák"},
    {11, "Téglalap"},
    {12, "Ellipszis"},
    {13, "Szöveg"},
    {14, "Háromszög"},
    {18, "Fibonacci Extension"},
}};

// Levels compare in tenths, as they are stored with one decimal.
double tenths(double value)
{
    // Rounding to a whole number makes equality tests exact: 23.6 and 23.58 both give 236.
    return std::round(value * 10);
}

} // namespace

QString TDrawData::SectionName(int drawType)
{
    return QStringLiteral("DrawObject") + QString::number(drawType);
}

void TDrawData::LoadFromIni(quint8 drawType)
{
    DrawType = drawType;
    // A fresh object supplies the fallbacks, so a missing key does not keep the value of a kind
    // loaded earlier.
    const TDrawData defaults;
    if (!GlobalIni) {
        // Without a settings file only the levels are reset; pen, font and label fields keep what
        // they held.
        Levels = TextToPercentList(DefaultPercentText);
        return;
    }
    const QString section = SectionName(drawType);
    Levels = TextToPercentList(GlobalIni->readString(section, DrawKeys::PerCentList, DefaultPercentText));
    PenColor = GlobalIni->readInteger(section, DrawKeys::PenColor, defaults.PenColor);
    PenWidth = GlobalIni->readInteger(section, DrawKeys::PenWidth, defaults.PenWidth);
    PenStyle = quint8(GlobalIni->readInteger(section, DrawKeys::PenStyle, defaults.PenStyle));
    FontColor = GlobalIni->readInteger(section, DrawKeys::FontColor, defaults.FontColor);
    FontSize = GlobalIni->readInteger(section, DrawKeys::FontSize, defaults.FontSize);
    FontName = GlobalIni->readString(section, DrawKeys::FontName, defaults.FontName);
    FontStyle = quint8(GlobalIni->readInteger(section, DrawKeys::FontStyle, defaults.FontStyle));
    ValueTypes = quint8(GlobalIni->readInteger(section, DrawKeys::ValueTypes, defaults.ValueTypes));
    TextSide = quint8(GlobalIni->readInteger(section, DrawKeys::TextSide, defaults.TextSide));
}

bool TDrawData::SaveToIni() const
{
    if (!GlobalIni)
        return false;
    const QString section = SectionName(DrawType);
    bool ok = GlobalIni->writeString(section, DrawKeys::PerCentList, PercentListToText(Levels));
    // The write stands left of && so that it runs even after an earlier one failed. The other way
    // round, the first failure would skip all later keys.
    ok = GlobalIni->writeInteger(section, DrawKeys::PenColor, PenColor) && ok;
    ok = GlobalIni->writeInteger(section, DrawKeys::PenWidth, PenWidth) && ok;
    ok = GlobalIni->writeInteger(section, DrawKeys::PenStyle, PenStyle) && ok;
    ok = GlobalIni->writeInteger(section, DrawKeys::FontColor, FontColor) && ok;
    ok = GlobalIni->writeString(section, DrawKeys::FontName, FontName) && ok;
    ok = GlobalIni->writeInteger(section, DrawKeys::FontStyle, FontStyle) && ok;
    ok = GlobalIni->writeInteger(section, DrawKeys::FontSize, FontSize) && ok;
    ok = GlobalIni->writeInteger(section, DrawKeys::ValueTypes, ValueTypes) && ok;
    ok = GlobalIni->writeInteger(section, DrawKeys::TextSide, TextSide) && ok;
    return ok;
}

bool TDrawData::InsertLevel(double value)
{
    const double x = tenths(value);
    // The test is made after rounding: 0.04 becomes 0 and 99.96 becomes 1000 tenths, so both are
    // refused like 0 and 100. NaN and infinity are refused as well.
    if (!std::isfinite(x) || x == 0 || x == 1000)
        return false;
    const QString text = FiboLevels::ValueText(x / 10);
    for (int i = 0; i < Levels.size(); ++i) {
        const std::optional<double> level = FiboLevels::Percent(Levels.at(i));
        if (!level)
            continue;
        if (tenths(*level) == x)
            return false;
        // Relies on the list being in ascending order, since the search ends at the first larger
        // level. Adding 45 to 23,6 38,2 50,0 passes 236 and 382, stops at 500 and inserts at index
        // 2.
        if (tenths(*level) > x) {
            Levels.insert(i, text);
            return true;
        }
    }
    Levels.append(text);
    return true;
}

// The results are indexes into Levels, not positions among the shown rows, so they can be given to
// DeleteLevel. A deletion shifts the later ones, and the list must then be fetched again.
QList<int> TDrawData::LevelsAboveZero() const
{
    QList<int> rows;
    for (int i = 0; i < Levels.size(); ++i) {
        const std::optional<double> level = FiboLevels::Percent(Levels.at(i));
        if (level && *level > 0)
            rows.append(i);
    }
    return rows;
}

void TDrawData::DeleteLevel(int index)
{
    if (index >= 0 && index < Levels.size())
        Levels.removeAt(index);
}

QString DrawTypeName(int drawType)
{
    for (const NamedKind &kind : Names) {
        if (kind.code == drawType)
            return QString::fromUtf8(kind.name);
    }
    return {};
}

QList<quint8> NamedDrawTypes()
{
    QList<quint8> codes;
    for (const NamedKind &kind : Names)
        codes.append(kind.code);
    return codes;
}
