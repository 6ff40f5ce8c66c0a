#pragma once

#include "controls/QvSelectorPanel.h"

// The colour picker's honeycomb of 127 colour cells. A press on a cell selects its colour at once.
class TQvColorCubePanel : public TQvCustomSelectorPanel
{
    Q_OBJECT
public:
    explicit TQvColorCubePanel(QWidget *parent = nullptr);

    TColor SelectedColor() const { return m_selectedColor; }
    // Selects the first cell of exactly that colour, or none.
    void SetSelectedColor(TColor color);
    int SelectedCell() const { return m_selectedCell; }
    int HotCell() const { return m_hotCell; }
    bool ShowRGBHint() const { return m_showRGBHint; }
    void SetShowRGBHint(bool value);
    void ForgetHotCell() { m_hotCell = -1; }
    // 182 wide; 160 high, 8 more with a grip, 20 more while floating.
    void SizeCube();

    // The hint over a cell of that colour.
    static QString RgbHint(TColor color);

Q_SIGNALS:
    void OnSelect();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void updateCell(int cell);

    TColor m_selectedColor = clNone;
    int m_selectedCell = -1;
    int m_hotCell = -1;
    bool m_showRGBHint = true;
};

// The colour picker's 128 by 128 spectrum: hue from left to right, white at the top, black at the bottom.
// The colour under the mouse shows in the hover swatch; a press takes it.
class TQvColorSpectrumPanel : public TQvCustomSelectorPanel
{
    Q_OBJECT
public:
    explicit TQvColorSpectrumPanel(QWidget *parent = nullptr);

    TColor SelectedColor() const { return m_selectedColor; }
    void SetSelectedColor(TColor color);
    TColor HoverColor() const { return m_hoverColor; }
    QRect ImageRect() const { return m_imageRect; }
    QRect SelectedSwatch() const { return m_selectedSwatch; }
    QRect HoverSwatch() const { return m_hoverSwatch; }
    void LayoutSpectrum();

    // The spectrum picture; the colours that can be picked are its pixels.
    static const QImage &SpectrumImage();

Q_SIGNALS:
    void OnSelect();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void takeHoverColor(QPoint pos);

    TColor m_hoverColor = clNone;
    TColor m_selectedColor = clWhite;
    QRect m_imageRect;
    QRect m_selectedSwatch;
    QRect m_hoverSwatch;
};
