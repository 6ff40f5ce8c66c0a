#pragma once

#include "controls/QvOfficePenStyleSelector.h"
#include "core/DeactivatingForm.h"
#include "drawing/PricePoints.h"

#include <QPointer>
#include <QSet>
#include <QWidget>

class DrawingSurface;
class TDrawComponent;
class TFloatEdit;
class TQvOfficeColorSelector;
class TQvOfficeFontSelector;
class TQvSelectorItem;
class QColorDialog;
class QSpinBox;

// The base of the small borderless windows that edit one drawing in place: the price values of its
// points, its pen and, by kind, its font, text or Fibonacci levels. Look changes show on the chart at
// once; typed prices go into the drawing when the window closes. It closes on Esc, when another window
// of the program becomes active and, through the main window, when the program loses activation; it is
// held open while a picker's drop-down or the colour dialog is up. It frees itself when it closes.
class TBasePropForm : public QWidget, public TDeactivatingForm
{
    Q_OBJECT
public:
    // Kept free on the right of a popup pulled in from the screen's edge, and below it.
    static constexpr int RightGap = 5;
    static constexpr int BottomGap = 33;

    // ownerWnd: the window that was active when the popup was made; it parents the popup.
    TBasePropForm(QWidget *ownerWnd, const QString &componentName, const QSize &clientSize);
    ~TBasePropForm() override;

    QWidget *OwnerWnd() const { return m_ownerWnd; }
    TDrawComponent *DrawObject() const { return m_drawObject; }
    DrawingSurface *Chart() const { return m_chart; }
    void SetDrawObject(TDrawComponent *object, DrawingSurface *chart);

    TQvOfficePenStyleSelector *PenStyleSelector = nullptr;
    TQvOfficeColorSelector *ColorSelector = nullptr;
    TQvOfficeFontSelector *FontSelector = nullptr;

    // Places the popup at a screen point, pulled in from the right and bottom edges, and shows it.
    void ShowAt(QPoint screenPoint);
    // Where a popup of the size goes for the point on a screen of that geometry.
    static QPoint Placement(QPoint point, QSize size, const QRect &screen);

    // True when the drawing has points and a value differs from its compared point's price.
    bool ValuesChanged(double y1, double y2, double y3) const;

    // The price fields, "Y1" to "Y3"; fewer for the kinds with fewer.
    const QList<TFloatEdit *> &PriceFields() const { return m_priceFields; }
    // True while a picker's drop-down or the colour dialog holds the popup open.
    bool HeldOpen() const { return !m_holders.isEmpty(); }

    void ColorSelect(int index, TQvSelectorItem *item);
    void PenStyleSelect(TPenStyle style);
    void PickerStartDropDown();
    void PickerDropDown();
    void PickerDropDownClose();
    void ColorDialogShow(QColorDialog *dialog);
    void FormDeactivate(QObject *sender) override;

protected:
    // The pickers, at (left, top) of their parent.
    TQvOfficeColorSelector *CreateColorSelector(QWidget *parent, int left, int top);
    TQvOfficePenStyleSelector *CreatePenStyleSelector(QWidget *parent, int left, int top);
    TQvOfficeFontSelector *CreateFontSelector(QWidget *parent, int left, int top);
    // A pen width field, 1 to 10, that restyles the drawing as it changes.
    QSpinBox *CreateWidthSet(QWidget *parent, int left, int top);
    // A font size field, 1 to 30, that resizes the drawing's text as it changes.
    QSpinBox *CreateFontSizeSet(QWidget *parent, const QRect &geometry);
    // A price field with its label on parent; registered as the next of "Y1" to "Y3".
    TFloatEdit *CreatePriceField(QWidget *parent, const QString &label, QPoint labelAt, QPoint fieldAt,
                                 int width);
    // Pressing and moving on this widget moves the window.
    void AddFace(QWidget *face);

    // Fills the controls from the drawing; runs once, when the popup is first shown.
    virtual void FormShow() = 0;
    // Takes what the popup owes the drawing as it closes (a drawing is set and still exists).
    virtual void FormClose() = 0;

    // The price fields from the drawing, as the kind's table shows them.
    void FillPrices();
    // The typed prices into the drawing: an undo snapshot first when one differs, then only the fields
    // the user changed; the chart repaints.
    void StorePrices();
    // The drawing's pen width set from the field, clamped to its range.
    void FillWidth(QSpinBox *field);
    // The drawing is set and still on the chart of the popup.
    bool DrawingAlive() const;
    // Snapshot before a change, through the chart's active tool.
    void DoChange();
    // Repaints the chart.
    void Redraw();

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    QWidget *Face = nullptr;
    PricePoints Table;

private:
    void hold(QObject *holder);
    void release(QObject *holder);
    void activatePopup();
    void runColorDialog();
    std::optional<double> typedPrice(int field) const;

    QPointer<QWidget> m_ownerWnd;
    TDrawComponent *m_drawObject = nullptr;
    DrawingSurface *m_chart = nullptr;
    QPointer<QWidget> m_chartWidget;
    QList<TFloatEdit *> m_priceFields;
    QStringList m_filledTexts;
    QSet<QObject *> m_holders;
    QList<QWidget *> m_faces;
    QPoint m_dragOffset;
    bool m_dragging = false;
    bool m_movedByWindowManager = false;
    bool m_shown = false;
    bool m_closed = false;
};
