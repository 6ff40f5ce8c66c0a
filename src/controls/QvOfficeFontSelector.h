#pragma once

#include "controls/FontSource.h"
#include "controls/QvOfficeComboBox.h"

class TQvOfficeFontSizeSelector;

// The font-name picker: the installed fonts allowed by AllowedFontTypes, each row with a glyph of its
// kind and written in its own font. The entries are rebuilt at every opening.
class TQvOfficeFontSelector : public TQvCustomOfficeComboBox
{
    Q_OBJECT
public:
    // Without a source the installed fonts are listed.
    explicit TQvOfficeFontSelector(QWidget *parent = nullptr, TFontSource *source = nullptr);

    QImage FontGlyphTT, FontGlyphPS, FontGlyphPRN, FontGlyphBMP;
    bool ShowFontStyle = true;
    bool ShowFontGlyph = true;
    TQvFontTypes AllowedFontTypes = AllFontTypes;

    TQvOfficeFontSizeSelector *FontSizeSelector() const { return m_sizeSelector; }
    void SetFontSizeSelector(TQvOfficeFontSizeSelector *selector);

    QString SelectedFontName() const;
    // A name that is not installed becomes an entry, and stays one across rebuilds.
    void SetSelectedFontName(const QString &name);

    TQvFontTypes FontKind(const QString &name) const;
    void FillFontList();

    // The glyphs of the four font kinds, 13 by 12 on a see-through ground.
    static QImage DefaultGlyph(TQvFontType kind);

Q_SIGNALS:
    void OnSelectFontName(const QString &name);

protected:
    void DoSelect(int index) override;
    void DoBeforeDropDown() override;
    void DrawListItem(QPainter &painter, int row, const QRect &rect, bool selected) override;

private:
    void loadMissingGlyphs();

    TFontSource *m_source;
    QPointer<TQvOfficeFontSizeSelector> m_sizeSelector;
    QStringList m_addedNames;
};

// The font-size picker: the point sizes of one font family.
class TQvOfficeFontSizeSelector : public TQvCustomOfficeComboBox
{
    Q_OBJECT
public:
    explicit TQvOfficeFontSizeSelector(QWidget *parent = nullptr, TFontSource *source = nullptr);

    QString FontName() const { return m_fontName; }
    // Rebuilds the sizes: the sixteen standard ones of a scalable family, a raster family's own.
    void SetFontName(const QString &name);
    // The current entry as a number; -1 without one or when it is no number.
    int SelectedSize() const;

Q_SIGNALS:
    void OnSelectFontSize(int size);

protected:
    void DoSelect(int index) override;

private:
    TFontSource *m_source;
    QString m_fontName;
};
