#pragma once

#include "controls/QvOfficeGlowButton.h"
#include "controls/QvSelectorPanel.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

class DropDownWatch;
class TQvCustomSelectorPanel;

// The borderless, stay-on-top window a selector drops its panel into. It hides itself when the user
// works elsewhere (a press outside it, the program losing activation, the window manager taking the keyboard
// for anything but the window's own resize) unless its panel floats; it is closed and deleted through a
// queued close after every hide.
class TQvSelectorDropDownWindow : public QWidget
{
    Q_OBJECT
public:
    explicit TQvSelectorDropDownWindow(QWidget *owner);
    ~TQvSelectorDropDownWindow() override;

    TQvCustomSelectorPanel *SelectorPanel() const { return m_panel; }
    void SetSelectorPanel(TQvCustomSelectorPanel *panel);
    // Height from the panel's own answer, width from the panel.
    void FitToPanel();

    bool AutoHide = true;
    bool OpenedUpward = false;
    bool RightAligned = false;

Q_SIGNALS:
    void OnHide();
    void OnClose();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void deactivated();

    QPointer<TQvCustomSelectorPanel> m_panel;
    QPointer<QWidget> m_owner;
    QTimer m_hideTimer;
    DropDownWatch *m_watch;
};

// Where a drop-down of the given size goes under (or above) a button, inside the work area.
struct TDropDownPlacement
{
    QPoint TopLeft;
    bool OpenedUpward = false;
    bool RightAligned = false;
};
TDropDownPlacement PlaceDropDown(const QRect &buttonOnScreen, QSize windowSize, const QRect &workArea);

// The base of the colour and pen-style pickers: a button that shows the current value and opens a
// drop-down panel of tools, reporting the chosen tool with its events.
class TQvCustomOfficeSelector : public TQvOfficeGlowButton
{
    Q_OBJECT
public:
    explicit TQvCustomOfficeSelector(QWidget *parent = nullptr);
    ~TQvCustomOfficeSelector() override;

    TQvSelectorItems Tools;
    TQvImageList ToolImages;
    TQvSelectionAppearance SelectionAppearance;
    TQvVistaBackgroundHot DragGripAppearance;
    TQvGradientCaption CaptionAppearance;
    TColor ColorDropDown = 0xF7F8F9;
    TColor ColorDropDownTo = clNone;
    TColor ColorDropDownFloating = 0xF9DBC4;
    TColor ColorDropDownFloatingTo = clNone;
    TColor BorderDropDownColor = clGray;
    bool AllowFloating = false;
    bool CloseOnSelect = false;
    TQvGripPosition DragGripPosition = gpTop;
    int DropDownArrowWidth = 12;

    int SelectedIndex() const { return m_selectedIndex; }
    // An index at or past the tools is not shown but kept and tried again by Loaded; -1 selects none.
    void SetSelectedIndex(int index);
    int PendingSelectedIndex() const { return m_pendingSelectedIndex; }
    int ButtonsPerRow() const { return m_buttonsPerRow; }
    void SetButtonsPerRow(int value);
    bool DropDowned() const { return m_dropDowned; }

    TQvSelectorDropDownWindow *DropDownWindow() const { return m_window; }
    TQvSelectorPanel *ToolPanel() const { return m_toolPanel; }

    // Opens the drop-down, or closes an open one (a floating panel docks again instead).
    void OpenDropDown();
    void HideDropDown();
    // Applies a selected index given before the tools existed.
    void Loaded();
    void ApplyStyle(int styleCode);
    QString Version() const { return QStringLiteral("1.8.2.1"); }

Q_SIGNALS:
    void OnSelect(int index, TQvSelectorItem *item);
    void OnHotTool(int hotItemIndex);
    void OnClick();
    void OnDrawTool(QPainter &painter, int itemIndex, const QRect &rect);
    void OnStartDropDown();
    void OnDropDown();
    void OnDropDownClose();
    void OnDropDownFloat();
    void onDropDownWindowDestroy();

protected:
    virtual void SelectFromPanel();
    virtual void PrepareToolPanel();
    virtual void DoSelect(int index, TQvSelectorItem *item);
    virtual void DropDownWindowClose();

    QImage ProvideGlyph() override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

    // The tool images recoloured from their black originals into the pen colour.
    void SetRecolorImages(bool value) { m_recolorImages = value; }
    bool RecolorImages() const { return m_recolorImages; }
    void SetToolImageOriginals(const TQvImageList &originals);
    TColor PenColor() const { return m_penColor; }
    void SetPenColor(TColor color);

    // Installs the selector's hooks on a panel it shows in its window.
    void HookPanel(TQvCustomSelectorPanel *panel);
    bool Connected(const QMetaMethod &signal) const { return isSignalConnected(signal); }
    // A stored index, shown without the setter's bookkeeping.
    void StoreSelectedIndex(int index) { m_selectedIndex = index; }
    void FitWindow();

    void PanelCloseRequest();

private:
    void MainAreaClick();
    void PanelSelect();
    void PanelFloating();
    void PanelCloseButton();
    void DropDownWindowHide();
    void recolorToolImages();

    QPointer<TQvSelectorDropDownWindow> m_window;
    QPointer<TQvSelectorPanel> m_toolPanel;
    TQvImageList m_originals;
    int m_selectedIndex = -1;
    int m_pendingSelectedIndex = -1;
    int m_buttonsPerRow = 1;
    bool m_dropDowned = false;
    bool m_recolorImages = false;
    TColor m_penColor = clBlack;
};
