#pragma once

#include <QList>
#include <QStringList>

enum TQvFontType
{
    aftBitmap,
    aftTrueType,
    aftPostScript,
    aftPrinter,
    aftFixedPitch,
    aftProportional
};
// A set of font types, one bit per member.
using TQvFontTypes = unsigned;
constexpr TQvFontTypes FontTypeBit(TQvFontType type)
{
    return 1u << unsigned(type);
}
constexpr TQvFontTypes AllFontTypes = 0x3F;

// How a font family's regular face looks.
struct TFontFaceInfo
{
    bool Bold = false;
    bool Italic = false;
    // False for symbol fonts and others without the Latin letters.
    bool Latin = true;
};

// The fonts the pickers list; the system's by default, a fixed set in tests.
class TFontSource
{
public:
    virtual ~TFontSource() = default;
    // Alphabetical.
    virtual QStringList Families() const = 0;
    // One kind member and one pitch member.
    virtual TQvFontTypes Kind(const QString &family) const = 0;
    virtual TFontFaceInfo Face(const QString &family) const = 0;
    // Of a family that is not scalable: the pixel height (cell height less internal leading) of each
    // size it comes in, in the order enumerated.
    virtual QList<int> RasterPixelHeights(const QString &family) const = 0;
    virtual int PixelsPerInch() const = 0;
};

// The installed fonts, through the font database.
TFontSource &SystemFontSource();
