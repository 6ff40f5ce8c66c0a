/*
 * Implements a drop-down colour picker that keeps one selected colour and can paint it as a bar on
 * its button. PrepareToolPanel fills the drop-down window with a grid of tools, a colour cube or a
 * spectrum, depending on the selection style. A pick in the grid goes through SelectFromPanel, a
 * pick in the cube or spectrum through panelColorSelected, and a pick in the colour dialog through
 * runColorDialog. All three store the colour before OnSelectColor is emitted, so handlers receive
 * the new value. The cube and spectrum panels last no longer than one opening of the drop-down.
 */
#include "controls/QvOfficeColorSelector.h"

#include "platform/AboveKeptOnTop.h"

#include <QColorDialog>
#include <QMetaMethod>
#include <QPainter>

// The order is the grid order: at eight buttons per row the 40 entries fill five rows.
// BuildColorTools puts one tool ahead of them, so entry i becomes tool i + 1.
const TColor TQvOfficeColorSelector::Palette[40] = {
    0x00000000, 0x00003399, 0x00003333, 0x00003300, 0x00663300, 0x00800000, 0x00353333, 0x00333333,
    0x00000080, 0x000066FF, 0x00008080, 0x00008000, 0x00808000, 0x00FF0000, 0x00996666, 0x00808080,
    0x000000FF, 0x000099FF, 0x0000CC99, 0x00669933, 0x00CCCC33, 0x00FF6633, 0x00800080, 0x00999999,
    0x00FF00FF, 0x0000CCFF, 0x0000FFFF, 0x0000FF00, 0x00FFFF00, 0x00FFCC00, 0x00663399, 0x00C0C0C0,
    0x00CC99FF, 0x0099CCFF, 0x0099FFFF, 0x00CCFFCC, 0x00FFFFCC, 0x00FFCC99, 0x00FF99CC, 0x00FFFFFF,
};

TQvCustomOfficeColorSelector::TQvCustomOfficeColorSelector(QWidget *parent) : TQvCustomOfficeSelector(parent)
{
    SetButtonsPerRow(8);
}

void TQvCustomOfficeColorSelector::SetShowSelectedColor(bool value)
{
    m_showSelectedColor = value;
    update();
}

void TQvCustomOfficeColorSelector::SetSelectedColor(TColor color)
{
    m_selectedColor = color;
    update();
}

// Returns a null image when there is no bar to show. Otherwise the bar goes under the button's
// picture or, without a picture, fills the button face.
QImage TQvCustomOfficeColorSelector::ProvideGlyph()
{
    if (!m_showSelectedColor || m_selectedColor == clNone)
        return QImage();
    const QColor bar = ToQColor(m_selectedColor);
    const QImage picture = Picture();
    if (!picture.isNull()) {
        // Four rows are added below the picture for the bar, limited by the control size. A 16x16
        // picture on a 23x22 control gives a 16x20 glyph with the picture unscaled and the bar in
        // rows 16 to 19. At a control height of 18 the glyph is 16 high and the picture is
        // squeezed into 12 rows.
        const int w = std::min(picture.width(), width() - 3);
        const int h = std::min(picture.height() + 4, height() - 2);
        QImage glyph(std::max(w, 1), std::max(h, 1), QImage::Format_ARGB32_Premultiplied);
        glyph.fill(Qt::transparent);
        QPainter painter(&glyph);
        if (w == picture.width() && h == picture.height() + 4)
            painter.drawImage(0, 0, picture);
        else
            painter.drawImage(QRect(0, 0, w, h - 4), picture);
        painter.fillRect(QRect(1, h - 4, w - 2, 4), bar);
        return glyph;
    }
    // The glyph is four pixels smaller than the face each way, so a face of four pixels or less
    // has no room for one.
    const QRect face = FaceRect();
    if (face.width() <= 4 || face.height() <= 4)
        return QImage();
    // The bar on a see-through bitmap: no key colour is needed, so a fuchsia colour shows as it is.
    QImage glyph(face.width() - 4, face.height() - 4, QImage::Format_ARGB32_Premultiplied);
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    painter.fillRect(QRect(2, 2, glyph.width() - 4, glyph.height() - 4), bar);
    return glyph;
}

// A tool without a colour leaves the selection as it was. The colour dialog opens only when
// nothing is connected to OnSelect; with a handler connected, the click takes the ordinary base
// class path.
void TQvCustomOfficeColorSelector::SelectFromPanel()
{
    const TQvSelectorItem *tool = Tools.GetItem(SelectedIndex());
    if (tool && tool->BackGroundColor != clNone)
        SetSelectedColor(tool->BackGroundColor);
    if (SelectedIndex() == MoreColorsTool && tool && tool->ItemType == itFullWidthButton &&
        !Connected(QMetaMethod::fromSignal(&TQvCustomOfficeSelector::OnSelect))) {
        runColorDialog();
        return;
    }
    TQvCustomOfficeSelector::SelectFromPanel();
}

void TQvCustomOfficeColorSelector::runColorDialog()
{
    // The dialog runs its own event loop, in which the control or the drop-down may be destroyed,
    // so both are watched through guarded pointers.
    QPointer<TQvCustomOfficeColorSelector> guard(this);
    QPointer<TQvSelectorDropDownWindow> dropDown = DropDownWindow();
    // Without this the drop-down could hide itself as the dialog takes the focus.
    if (dropDown)
        dropDown->AutoHide = false;
    {
        QColorDialog dialog(window());
        // The drop-down, kept on top, stays open meanwhile.
        AboveKeptOnTop::Follow(&dialog);
        if (dialog.exec() == QDialog::Accepted && guard) {
            const QColor c = dialog.selectedColor();
            SetSelectedColor(RGBColor(c.red(), c.green(), c.blue()));
        }
    }
    if (!guard)
        return;
    // A handler may delete the control, so after this signal only the local pointer is used.
    Q_EMIT OnSelectColor(m_selectedColor);
    if (dropDown)
        dropDown->AutoHide = true;
}

void TQvCustomOfficeColorSelector::DoSelect(int index, TQvSelectorItem *item)
{
    // Handlers run by the base class may delete the control; the guard is checked before the
    // member is read.
    QPointer<TQvCustomOfficeColorSelector> guard(this);
    TQvCustomOfficeSelector::DoSelect(index, item);
    if (guard)
        Q_EMIT OnSelectColor(m_selectedColor);
}

void TQvCustomOfficeColorSelector::DropDownWindowClose()
{
    TQvCustomOfficeSelector::DropDownWindowClose();
    // Both panels are created as children of the drop-down window, which owns them, so the
    // pointers are only cleared here. The next opening then creates a fresh panel.
    m_cubePanel = nullptr;
    m_spectrumPanel = nullptr;
}

void TQvCustomOfficeColorSelector::PrepareToolPanel()
{
    switch (m_selectionStyle) {
    case csColorCube:
        prepareCube();
        break;
    case csSpectrum:
        prepareSpectrum();
        break;
    default:
        prepareDiscrete();
        break;
    }
}

void TQvCustomOfficeColorSelector::prepareDiscrete()
{
    if (m_cubePanel)
        m_cubePanel->hide();
    if (m_spectrumPanel)
        m_spectrumPanel->hide();
    TQvCustomOfficeSelector::PrepareToolPanel();
    TQvSelectorPanel *panel = ToolPanel();
    if (!panel)
        return;
    connect(panel, &TQvSelectorPanel::OnDrawItem, this, &TQvCustomOfficeColorSelector::drawColorItem);
    panel->MinButtonWidth = 18;
    panel->MinButtonHeight = 18;
    // The first tool of the colour is checked; a colour no tool carries checks none.
    int checked = -1;
    // The search stops at the first match. Black is carried by both the Automatic tool at index 0
    // and the first palette entry at index 1, so Automatic gets the check. With clNone the loop
    // does not run at all.
    for (int i = 0; m_selectedColor != clNone && i < panel->Items.Count(); ++i) {
        if (panel->Items.GetItem(i)->BackGroundColor == m_selectedColor) {
            checked = i;
            break;
        }
    }
    panel->SetItemIndex(checked);
    // The index is read back from the panel, so the stored value is the one the panel really
    // holds.
    StoreSelectedIndex(panel->ItemIndex());
    panel->SetButtonsPerRow(ButtonsPerRow());
    panel->LayoutItems();
    panel->show();
}

// Shared set-up for the cube and spectrum panels. The drop-down window must exist, which both
// callers check first. Reparenting a widget hides it, so the callers show the panel once it is
// laid out.
void TQvCustomOfficeColorSelector::preparePanelLook(TQvCustomSelectorPanel *panel)
{
    if (ToolPanel())
        ToolPanel()->hide();
    if (panel->parentWidget() != DropDownWindow())
        panel->setParent(DropDownWindow());
    panel->WindowBorderColor = BorderDropDownColor;
    HookPanel(panel);
    connect(panel, &TQvCustomSelectorPanel::OnCloseRequest, this,
            &TQvCustomOfficeColorSelector::PanelCloseRequest);
    DropDownWindow()->SetSelectorPanel(panel);
    panel->Color = ColorDropDown;
    panel->ColorTo = ColorDropDownTo;
    panel->ColorFloating = ColorDropDownFloating;
    panel->ColorFloatingTo = ColorDropDownFloatingTo;
    panel->DragGripAppearance = DragGripAppearance;
    panel->GripPosition = DragGripPosition;
    panel->CaptionAppearance.Assign(CaptionAppearance);
    panel->AllowFloating = AllowFloating;
    panel->Text = Caption();
    panel->move(0, 0);
}

// These colours belong to no tool, hence index -1 and a null item. DoSelect then emits
// OnSelectColor with the colour stored just before.
void TQvCustomOfficeColorSelector::panelColorSelected(TColor color)
{
    SetSelectedColor(color);
    DoSelect(-1, nullptr);
}

void TQvCustomOfficeColorSelector::prepareCube()
{
    if (m_spectrumPanel)
        m_spectrumPanel->hide();
    if (!DropDownWindow())
        return;
    if (!m_cubePanel)
        m_cubePanel = new TQvColorCubePanel(DropDownWindow());
    TQvColorCubePanel *cube = m_cubePanel;
    preparePanelLook(cube);
    connect(cube, &TQvColorCubePanel::OnSelect, this,
            [this, cube] { panelColorSelected(cube->SelectedColor()); });
    // Switching to floating changes the space the panel needs, so the cube is sized again before
    // the window is fitted round it.
    connect(cube, &TQvCustomSelectorPanel::OnFloating, this, [this, cube] {
        cube->ForgetHotCell();
        cube->SizeCube();
        FitWindow();
    });
    cube->SetShowRGBHint(m_showRGBHint);
    cube->SetSelectedColor(m_selectedColor);
    cube->ForgetHotCell();
    cube->SizeCube();
    cube->show();
}

void TQvCustomOfficeColorSelector::prepareSpectrum()
{
    if (m_cubePanel)
        m_cubePanel->hide();
    if (!DropDownWindow())
        return;
    if (!m_spectrumPanel)
        m_spectrumPanel = new TQvColorSpectrumPanel(DropDownWindow());
    TQvColorSpectrumPanel *spectrum = m_spectrumPanel;
    preparePanelLook(spectrum);
    connect(spectrum, &TQvColorSpectrumPanel::OnSelect, this,
            [this, spectrum] { panelColorSelected(spectrum->SelectedColor()); });
    connect(spectrum, &TQvCustomSelectorPanel::OnFloating, this, [this, spectrum] {
        spectrum->LayoutSpectrum();
        FitWindow();
    });
    // The float state is reset before LayoutSpectrum, so that each opening is laid out afresh.
    spectrum->ResetFloatState();
    spectrum->SetSelectedColor(m_selectedColor);
    spectrum->LayoutSpectrum();
    spectrum->show();
}

void TQvCustomOfficeColorSelector::drawColorItem(QPainter &painter, int index, const QRect &rect)
{
    const TQvSelectorItem *tool = ToolPanel() ? ToolPanel()->Items.GetItem(index) : nullptr;
    if (!tool)
        return;
    // In an 18 pixel button the inset of 3 centres the 12 pixel swatch: 3 + 12 + 3.
    const int inset = tool->ItemType == itAutoSizeButton ? 3 : 4;
    if (tool->BackGroundColor != clNone) {
        const QRect swatch(rect.left() + inset, rect.top() + inset, 12, 12);
        painter.fillRect(swatch, ToQColor(tool->BackGroundColor));
        painter.save();
        painter.setPen(ToQColor(clGray));
        painter.setBrush(Qt::NoBrush);
        // A one pixel pen draws one pixel beyond the rectangle's width and height, so it is shrunk
        // by one to keep the outline on the swatch's own edge.
        painter.drawRect(swatch.adjusted(0, 0, -1, -1));
        painter.restore();
    }
    if (tool->ItemType == itAutoSizeButton || tool->Caption.isEmpty())
        return;
    const int flags = Qt::TextSingleLine | Qt::AlignVCenter;
    if (tool->CaptionAlignment == taCenter)
        painter.drawText(rect, flags | Qt::AlignHCenter, tool->Caption);
    else if (tool->CaptionAlignment == taRightJustify)
        painter.drawText(rect, flags | Qt::AlignLeft, tool->Caption);
}

TQvOfficeColorSelector::TQvOfficeColorSelector(QWidget *parent) : TQvCustomOfficeColorSelector(parent)
{
    BuildColorTools();
}

// Clearing first lets the list be rebuilt without duplicates. The order matters: Automatic is tool
// 0, the palette takes 1 to 40 and the last tool lands at 41, the position SelectFromPanel
// compares with MoreColorsTool.
void TQvOfficeColorSelector::BuildColorTools()
{
    Tools.Clear();
    TQvSelectorItem *automatic = Tools.Add();
    automatic->ItemType = itFullWidthButton;
    automatic->Caption = automatic->Hint = QStringLiteral("Automatic");
    automatic->BackGroundColor = clBlack;
    for (TColor color : Palette)
        Tools.Add()->BackGroundColor = color;
    TQvSelectorItem *more = Tools.Add();
    more->ItemType = itFullWidthButton;
    more->Caption = QStringLiteral("More Colors...");
    more->Hint = QStringLiteral("More Colors");
}
