/*
 * Runs two linked combo boxes: one lists the font families a source reports, the other the point
 * sizes of one family. Opening the font list rebuilds its entries, and a change of its edit text
 * hands the new name to the linked size list, which then rebuilds its own. Both read a source that
 * they do not delete, so a source passed in must outlive them; the system one stands in for null.
 * On a pick the base class acts first, and then the picker's own signal carries the chosen name or
 * size.
 */
#include "controls/QvOfficeFontSelector.h"

#include "platform/WindowsFont.h"

#include <QPainter>
#include <cmath>

namespace {

// The fill is needed: a new QImage holds undefined pixels, and the drawing that follows leaves
// part of the ground uncovered.
QImage blankGlyph()
{
    QImage glyph(13, 12, QImage::Format_ARGB32_Premultiplied);
    glyph.fill(Qt::transparent);
    return glyph;
}

void letterT(QPainter &p, int x, int y, const QColor &c)
{
    p.fillRect(QRect(x, y, 7, 2), c);
    p.fillRect(QRect(x + 2, y, 3, 8), c);
}

void letterA(QPainter &p, int x, int y, const QColor &c)
{
    p.fillRect(QRect(x + 2, y, 2, 2), c);
    p.fillRect(QRect(x + 1, y + 2, 2, 6), c);
    p.fillRect(QRect(x + 4, y + 2, 2, 6), c);
    p.fillRect(QRect(x + 1, y + 5, 5, 1), c);
}

} // namespace

// The overlapped letters are placed to fit the 13 by 12 image: a T is 7 by 8, so the one at (5, 4)
// covers columns 5 to 11 and rows 4 to 11. The default branch serves the bitmap kind and whatever
// value has no case of its own.
QImage TQvOfficeFontSelector::DefaultGlyph(TQvFontType kind)
{
    QImage glyph = blankGlyph();
    QPainter p(&glyph);
    switch (kind) {
    case aftTrueType:
        letterT(p, 0, 0, QColor(128, 128, 128));
        letterT(p, 5, 4, Qt::black);
        break;
    case aftPostScript:
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(160, 160, 160), 2));
        p.drawLine(QPointF(3.5, 11), QPointF(10, 1.5));
        p.setPen(QPen(QColor(200, 0, 0), 1.5));
        p.drawLine(QPointF(2.5, 10), QPointF(9, 0.5));
        break;
    case aftPrinter:
        p.fillRect(QRect(3, 0, 7, 4), Qt::white);
        p.setPen(Qt::black);
        // With a one-pixel pen drawRect covers one pixel more than its size each way, so a width
        // of 6 frames columns 3 to 9, the same seven columns the white fill covers.
        p.drawRect(QRect(3, 0, 6, 4));
        p.fillRect(QRect(0, 4, 13, 6), QColor(160, 160, 160));
        p.drawRect(QRect(0, 4, 12, 6));
        p.fillRect(QRect(4, 2, 5, 1), QColor(128, 128, 128));
        p.fillRect(QRect(9, 6, 2, 1), QColor(0, 192, 0));
        break;
    default:
        letterA(p, 0, 0, QColor(128, 0, 0));
        letterA(p, 6, 4, QColor(255, 0, 0));
        break;
    }
    return glyph;
}

TQvOfficeFontSelector::TQvOfficeFontSelector(QWidget *parent, TFontSource *source)
    : TQvCustomOfficeComboBox(parent), m_source(source ? source : &SystemFontSource())
{
    FontSize = 12;
    loadMissingGlyphs();
    // The size list follows the text itself, so typing a name and picking one have the same effect
    // on it. The link is a QPointer and may be unset or already deleted, hence the test.
    connect(this, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (m_sizeSelector)
            m_sizeSelector->SetFontName(text);
    });
}

void TQvOfficeFontSelector::SetFontSizeSelector(TQvOfficeFontSizeSelector *selector)
{
    m_sizeSelector = selector;
}

// Fills in null glyphs only, so a glyph set by the caller survives. It runs in the constructor and
// again at every opening, which brings back the default for a glyph that was set to null in
// between.
void TQvOfficeFontSelector::loadMissingGlyphs()
{
    if (FontGlyphTT.isNull())
        FontGlyphTT = DefaultGlyph(aftTrueType);
    if (FontGlyphPS.isNull())
        FontGlyphPS = DefaultGlyph(aftPostScript);
    if (FontGlyphPRN.isNull())
        FontGlyphPRN = DefaultGlyph(aftPrinter);
    if (FontGlyphBMP.isNull())
        FontGlyphBMP = DefaultGlyph(aftBitmap);
}

QString TQvOfficeFontSelector::SelectedFontName() const
{
    const int index = ItemIndex();
    return index < 0 || index >= Model().Items.size() ? QString() : Model().Items.at(index);
}

// Before the first FillFontList even an installed name is missing from the entries and so lands in
// m_addedNames. That does no harm: the next rebuild appends a remembered name only if the source's
// families did not already supply it.
void TQvOfficeFontSelector::SetSelectedFontName(const QString &name)
{
    int index = Model().IndexOf(name);
    if (index < 0) {
        Items().append(name);
        index = int(Items().size()) - 1;
        if (!m_addedNames.contains(name, Qt::CaseInsensitive))
            m_addedNames.append(name);
    }
    SetItemIndex(index);
}

TQvFontTypes TQvOfficeFontSelector::FontKind(const QString &name) const
{
    return m_source->Kind(name);
}

void TQvOfficeFontSelector::FillFontList()
{
    QStringList &items = Items();
    items.clear();
    for (const QString &family : m_source->Families()) {
        if (family.toUpper() == QLatin1String("DEFAULT") || family.startsWith(QLatin1Char('@')))
            continue;
        // One kind bit outside AllowedFontTypes is enough to drop a family, even if it also has an
        // allowed one. With only TrueType allowed, a family marked TrueType and printer is left
        // out, while a family with no kind bits passes.
        if ((FontKind(family) & ~AllowedFontTypes) != 0)
            continue;
        items.append(family);
    }
    // Names a dialog gave that are not installed stay choosable.
    for (const QString &name : std::as_const(m_addedNames)) {
        if (Model().IndexOf(name) < 0)
            items.append(name);
    }
    // The rebuild may have moved the rows, so the index is found again from the edit text; a text
    // that is no entry leaves nothing selected.
    SetItemIndexQuietly(Model().IndexOf(text()));
}

void TQvOfficeFontSelector::DoBeforeDropDown()
{
    TQvCustomOfficeComboBox::DoBeforeDropDown();
    loadMissingGlyphs();
    FillFontList();
}

// Handlers run by the base call may delete this picker, so the guard is asked before any member is
// used again.
void TQvOfficeFontSelector::DoSelect(int index)
{
    QPointer<TQvOfficeFontSelector> guard(this);
    TQvCustomOfficeComboBox::DoSelect(index);
    if (guard)
        Q_EMIT OnSelectFontName(SelectedFontName());
}

void TQvOfficeFontSelector::DrawListItem(QPainter &painter, int row, const QRect &rect, bool selected)
{
    if (row < 0 || row >= Rows().size() || Rows().at(row).isEmpty())
        return;
    const QString name = Rows().at(row);
    const QString family = ShowFontStyle ? name : font().family();
    const TQvFontTypes kind = m_source->Kind(family);
    const TFontFaceInfo face = m_source->Face(family);
    const TColor textColor = DrawRowBackground(painter, rect, selected);

    QRect textRect = rect;
    if (ShowFontGlyph) {
        // A family can carry several kind bits; the first match in the order TrueType, PostScript,
        // printer decides, and bitmap is what remains.
        const QImage *glyph = &FontGlyphBMP;
        if (kind & FontTypeBit(aftTrueType))
            glyph = &FontGlyphTT;
        else if (kind & FontTypeBit(aftPostScript))
            glyph = &FontGlyphPS;
        else if (kind & FontTypeBit(aftPrinter))
            glyph = &FontGlyphPRN;
        painter.drawImage(rect.left() + 2, rect.top() + 2, *glyph);
        textRect.setLeft(textRect.left() + 16);
    }
    // With the glyph shown the text starts 20 pixels in: the glyph takes columns 2 to 14, then 16
    // and 4 are added. Without it the text starts at 4.
    textRect.setLeft(textRect.left() + 4);
    // Three pixels are kept free below the last recent row for the separator drawn at the end.
    if (Model().IsLastRecentRow(row))
        textRect.setBottom(textRect.bottom() - 3);

    // A face not marked Latin is written in the control's own font instead of its own.
    QFont rowFont(ShowFontStyle && face.Latin ? name : font().family());
    rowFont.setPixelSize(WindowsFont::pixelSize(FontSize));
    if (kind & FontTypeBit(aftTrueType)) {
        rowFont.setItalic(face.Italic);
        rowFont.setBold(face.Bold);
    }
    painter.setFont(rowFont);
    DrawSmoothText(painter, taLeftJustify, textRect, name, rowFont, textColor, isEnabled(),
                   kind & FontTypeBit(aftTrueType) ? AntiAlias() : aaNone);
    DrawRecentSeparator(painter, row, rect);
}

TQvOfficeFontSizeSelector::TQvOfficeFontSizeSelector(QWidget *parent, TFontSource *source)
    : TQvCustomOfficeComboBox(parent), m_source(source ? source : &SystemFontSource())
{
    resize(42, height());
    SetDisplayRecentSelection(false);
    SetFontName(QStringLiteral("Tahoma"));
}

// An empty name leaves the list empty. Otherwise the entry equal to the current edit text is
// selected again, so a size both families offer survives a change of font.
void TQvOfficeFontSizeSelector::SetFontName(const QString &name)
{
    m_fontName = name;
    QStringList &items = Items();
    items.clear();
    if (name.isEmpty())
        return;
    if (m_source->Kind(name) & FontTypeBit(aftTrueType)) {
        for (int size : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
            items.append(QString::number(size));
    } else {
        QList<int> sizes;
        const int ppi = m_source->PixelsPerInch();
        for (int pixels : m_source->RasterPixelHeights(name)) {
            // Pixel heights become points at the source's resolution. At 96 pixels per inch 13
            // gives 9.75 and 14 gives 10.5; under the default rounding to even both become 10, and
            // the second is dropped below.
            const int size = int(std::nearbyint(pixels * 72.0 / ppi));
            // The insertion point keeps the sizes ascending and shows whether the size is already
            // there, whatever order the source reports its heights in.
            const auto at = std::lower_bound(sizes.begin(), sizes.end(), size);
            if (at == sizes.end() || *at != size)
                sizes.insert(at, size);
        }
        for (int size : std::as_const(sizes))
            items.append(QString::number(size));
    }
    SetItemIndex(Model().IndexOf(text()));
}

int TQvOfficeFontSizeSelector::SelectedSize() const
{
    const int index = ItemIndex();
    if (index < 0 || index >= Model().Items.size())
        return -1;
    bool ok = false;
    const int size = Model().Items.at(index).toInt(&ok);
    return ok ? size : -1;
}

void TQvOfficeFontSizeSelector::DoSelect(int index)
{
    QPointer<TQvOfficeFontSizeSelector> guard(this);
    TQvCustomOfficeComboBox::DoSelect(index);
    if (guard)
        Q_EMIT OnSelectFontSize(SelectedSize());
}
