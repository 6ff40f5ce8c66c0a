#pragma once

#include "controls/ColorPickerPanels.h"
#include "controls/QvOfficeSelector.h"

enum TQvColorSelectionStyle
{
    csDiscrete,
    csColorCube,
    csSpectrum
};

// The colour picker: its face shows the selected colour as a bar; its drop-down offers a palette of
// swatches, a honeycomb of colour cells or a colour spectrum.
class TQvCustomOfficeColorSelector : public TQvCustomOfficeSelector
{
    Q_OBJECT
public:
    explicit TQvCustomOfficeColorSelector(QWidget *parent = nullptr);

    TQvColorSelectionStyle SelectionStyle() const { return m_selectionStyle; }
    // Takes effect at the next opening.
    void SetSelectionStyle(TQvColorSelectionStyle style) { m_selectionStyle = style; }
    bool ShowSelectedColor() const { return m_showSelectedColor; }
    void SetShowSelectedColor(bool value);
    TColor SelectedColor() const { return m_selectedColor; }
    void SetSelectedColor(TColor color);
    bool ShowRGBHint() const { return m_showRGBHint; }
    void SetShowRGBHint(bool value) { m_showRGBHint = value; }

    TQvColorCubePanel *CubePanel() const { return m_cubePanel; }
    TQvColorSpectrumPanel *SpectrumPanel() const { return m_spectrumPanel; }

    // The tool that opens the colour dialog when no one handles OnSelect.
    static constexpr int MoreColorsTool = 41;

Q_SIGNALS:
    void OnSelectColor(TColor color);

protected:
    virtual void BuildColorTools() {}
    QImage ProvideGlyph() override;
    void SelectFromPanel() override;
    void PrepareToolPanel() override;
    void DoSelect(int index, TQvSelectorItem *item) override;
    void DropDownWindowClose() override;

private:
    void prepareDiscrete();
    void prepareCube();
    void prepareSpectrum();
    void preparePanelLook(TQvCustomSelectorPanel *panel);
    void drawColorItem(QPainter &painter, int index, const QRect &rect);
    void runColorDialog();
    void panelColorSelected(TColor color);

    QPointer<TQvColorCubePanel> m_cubePanel;
    QPointer<TQvColorSpectrumPanel> m_spectrumPanel;
    TQvColorSelectionStyle m_selectionStyle = csDiscrete;
    TColor m_selectedColor = clNone;
    bool m_showSelectedColor = true;
    bool m_showRGBHint = true;
};

// The colour picker with its forty swatches between "Automatic" and "More Colors...".
class TQvOfficeColorSelector : public TQvCustomOfficeColorSelector
{
    Q_OBJECT
public:
    explicit TQvOfficeColorSelector(QWidget *parent = nullptr);

    // The swatch colours of tools 1 to 40, eight to a row.
    static const TColor Palette[40];

protected:
    void BuildColorTools() override;
};
