#pragma once

#include "controls/QvSelectorItem.h"
#include "controls/SelectorAppearance.h"
#include "controls/SelectorLayout.h"

#include <QImage>
#include <QList>
#include <QWidget>

class QPainter;

// The images of a selector's tools, all of one size.
using TQvImageList = QList<QImage>;

// The background, frame, drag grip, floating caption and close button of a selector's drop-down panel,
// and floating: a press on the grip tears the panel off as a small tool window the user moves.
class TQvCustomSelectorPanel : public QWidget
{
    Q_OBJECT
public:
    explicit TQvCustomSelectorPanel(QWidget *parent = nullptr);

    TColor Color = 0xF7F8F9;
    TColor ColorTo = clNone;
    TQvGradientDirection GradientDirection = gdHorizontal;
    TColor WindowBorderColor = clGray;
    TColor ColorFloating = 0xF9DBC4;
    TColor ColorFloatingTo = clNone;
    bool AllowFloating = false;
    TQvGripPosition GripPosition = gpTop;
    TQvVistaBackgroundHot DragGripAppearance;
    TQvGradientCaption CaptionAppearance;
    // The caption of the floating panel.
    QString Text;
    // The window that shows the panel; none while the panel sits elsewhere.
    QWidget *DropDownWindow = nullptr;

    bool Floating() const { return m_floating; }
    bool GripHot() const { return m_gripHot; }
    bool CloseHot() const { return m_closeHot; }
    bool CloseDown() const { return m_closeDown; }

    virtual void ResetMouseState() {}
    virtual int GetPanelHeight() const { return height(); }
    virtual void SetFloating(bool value);
    void ResetFloatState();

    QRect GripRect() const;
    QRect CloseButtonRect() const;

Q_SIGNALS:
    void OnCloseRequest();
    void OnFloating();
    void OnCloseBtnClick();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

    void PaintBase(QPainter &painter);
    // Left of the close button in the caption strip of a floating panel.
    bool InCaptionStrip(QPoint pos) const;

private:
    void paintCloseButton(QPainter &painter);
    void startMove();

    bool m_floating = false;
    bool m_gripHot = false;
    bool m_closeHot = false;
    bool m_closeDown = false;
};

// The tool panel: the tools laid out as rows of equal buttons, full-width buttons and caption rows, with
// hot tracking, pressing and selection.
class TQvSelectorPanel : public TQvCustomSelectorPanel
{
    Q_OBJECT
public:
    explicit TQvSelectorPanel(QWidget *parent = nullptr);

    TQvSelectorItems Items;
    TQvSelectionAppearance SelectionAppearance;
    TQvImageList Images;
    int ButtonMargin = 3;
    int MinButtonWidth = 16;
    int MinButtonHeight = 16;
    bool PrerenderImages = false;

    int ItemIndex() const { return m_itemIndex; }
    int HotIndex() const { return m_hotIndex; }
    int DownIndex() const { return m_downIndex; }
    int ButtonsPerRow() const { return m_buttonsPerRow; }
    int CaptionColumnWidth() const { return m_captionColumnWidth; }

    void SetButtonsPerRow(int value);
    void SetItemIndex(int index);
    void LayoutItems();
    int ItemAtPos(QPoint pos) const { return SelectorItemAtPos(Items, pos); }
    void ResetMouseState() override;

Q_SIGNALS:
    void OnSelect();
    void OnHotTool(int hotItemIndex);
    // Connected, the owner draws each item's contents over its state background.
    void OnDrawItem(QPainter &painter, int index, const QRect &rect);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void drawItem(QPainter &painter, int index);
    void drawContents(QPainter &painter, const TQvSelectorItem &item, int index, TColor textColor);
    void drawStateFace(QPainter &painter, const QRect &r, TGlowButtonAppearance::ColorKey first,
                       TGlowButtonAppearance::ColorKey border, TGlowButtonAppearance::GradientKey gradient);
    void updateItem(int index);
    bool drawsItems() const;

    int m_itemIndex = -1;
    int m_hotIndex = -1;
    int m_downIndex = -1;
    int m_buttonsPerRow = 1;
    int m_captionColumnWidth = 0;
    bool m_mouseInside = false;
};
