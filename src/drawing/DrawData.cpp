#include "drawing/DrawData.h"

#include "core/QvIniFile.h"
#include "drawing/DrawComponent.h"
#include "drawing/FiboLevels.h"

#include <array>
#include <cmath>

const QString TDrawData::DefaultLevels = QStringLiteral("23,6 38,2 50,0 61,8 161,8 261,8 423,6");

namespace {

const QString KeyPerCentList = QStringLiteral("PerCentList");
const QString KeyPenColor = QStringLiteral("PenColor");
const QString KeyPenWidth = QStringLiteral("PenWidth");
const QString KeyPenStyle = QStringLiteral("PenStyle");
const QString KeyFontColor = QStringLiteral("FontColor");
const QString KeyFontSize = QStringLiteral("FontSize");
const QString KeyFontName = QStringLiteral("FontName");
const QString KeyFontStyle = QStringLiteral("FontStyle");
const QString KeyValueTypes = QStringLiteral("ValueTypes");
const QString KeyTextSide = QStringLiteral("TextSide");

struct NamedKind
{
    quint8 code;
    const char *name;
};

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
    const TDrawData defaults;
    if (!GlobalIni) {
        Levels = TextToPercentList(DefaultLevels);
        return;
    }
    const QString section = SectionName(drawType);
    Levels = TextToPercentList(GlobalIni->readString(section, KeyPerCentList, DefaultLevels));
    PenColor = GlobalIni->readInteger(section, KeyPenColor, defaults.PenColor);
    PenWidth = GlobalIni->readInteger(section, KeyPenWidth, defaults.PenWidth);
    PenStyle = quint8(GlobalIni->readInteger(section, KeyPenStyle, defaults.PenStyle));
    FontColor = GlobalIni->readInteger(section, KeyFontColor, defaults.FontColor);
    FontSize = GlobalIni->readInteger(section, KeyFontSize, defaults.FontSize);
    FontName = GlobalIni->readString(section, KeyFontName, defaults.FontName);
    FontStyle = quint8(GlobalIni->readInteger(section, KeyFontStyle, defaults.FontStyle));
    ValueTypes = quint8(GlobalIni->readInteger(section, KeyValueTypes, defaults.ValueTypes));
    TextSide = quint8(GlobalIni->readInteger(section, KeyTextSide, defaults.TextSide));
}

bool TDrawData::SaveToIni() const
{
    if (!GlobalIni)
        return false;
    const QString section = SectionName(DrawType);
    bool ok = GlobalIni->writeString(section, KeyPerCentList, PercentListToText(Levels));
    ok = GlobalIni->writeInteger(section, KeyPenColor, PenColor) && ok;
    ok = GlobalIni->writeInteger(section, KeyPenWidth, PenWidth) && ok;
    ok = GlobalIni->writeInteger(section, KeyPenStyle, PenStyle) && ok;
    ok = GlobalIni->writeInteger(section, KeyFontColor, FontColor) && ok;
    ok = GlobalIni->writeString(section, KeyFontName, FontName) && ok;
    ok = GlobalIni->writeInteger(section, KeyFontStyle, FontStyle) && ok;
    ok = GlobalIni->writeInteger(section, KeyFontSize, FontSize) && ok;
    ok = GlobalIni->writeInteger(section, KeyValueTypes, ValueTypes) && ok;
    ok = GlobalIni->writeInteger(section, KeyTextSide, TextSide) && ok;
    return ok;
}

bool TDrawData::InsertLevel(double value)
{
    const double x = tenths(value);
    if (!std::isfinite(x) || x == 0 || x == 1000)
        return false;
    const QString text = FiboLevels::ValueText(x / 10);
    for (int i = 0; i < Levels.size(); ++i) {
        const std::optional<double> level = FiboLevels::Percent(Levels.at(i));
        if (!level)
            continue;
        if (tenths(*level) == x)
            return false;
        if (tenths(*level) > x) {
            Levels.insert(i, text);
            return true;
        }
    }
    Levels.append(text);
    return true;
}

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
