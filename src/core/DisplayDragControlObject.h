#pragma once

#include <QCursor>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <memory>

class QLabel;
class QWidget;

// The picture shown at the mouse cursor while something is dragged, and the cursor point inside it.
struct DragImage
{
    QPixmap pixmap;
    QPoint hotSpot;
};

// A small frameless window showing the drag picture; it takes no input or focus. Its "hotSpot" property
// holds the cursor point inside the picture.
std::unique_ptr<QLabel> CreateDragImageWindow(const DragImage &image);

// A drag of a part of a control: a picture of the capture rectangle (control client coordinates)
// follows the cursor. The starting control stores where the cursor took the control with SetHotSpot.
class TCustomDisplayDragControlObject
{
public:
    TCustomDisplayDragControlObject(QWidget *control, int left, int top, int width, int height);
    virtual ~TCustomDisplayDragControlObject() = default;

    QWidget *Control() const { return m_control; }
    void SetHotSpot(const QPoint &point) { m_hotSpot = point; }
    QPoint HotSpot() const { return m_hotSpot; }
    QRect CaptureRect() const { return m_capture; }

    // The control painted from its capture rectangle, with button-face pixels left transparent.
    virtual DragImage GetDragImages() const;
    // The drag cursor while a target accepts the drop, the "no" cursor otherwise. Linux desktops have
    // no task bar window to treat apart.
    virtual QCursor GetDragCursor(bool accepted) const;

protected:
    virtual QPoint imageHotSpot() const = 0;
    QPixmap capture(const QRect &rect) const;

private:
    QPointer<QWidget> m_control;
    QRect m_capture;
    QPoint m_hotSpot;
};

// A window tab of a sheet's tab set.
class TBSDisplayDragControlObject : public TCustomDisplayDragControlObject
{
public:
    using TCustomDisplayDragControlObject::TCustomDisplayDragControlObject;

protected:
    QPoint imageHotSpot() const override;
};

// A sheet tab of the workbook control.
class TWBDisplayDragControlObject : public TCustomDisplayDragControlObject
{
public:
    using TCustomDisplayDragControlObject::TCustomDisplayDragControlObject;

protected:
    QPoint imageHotSpot() const override;
};

// An indicator sub-chart: the whole control.
class TChartDragControlObject : public TCustomDisplayDragControlObject
{
public:
    explicit TChartDragControlObject(QWidget *chart);

    DragImage GetDragImages() const override;

protected:
    QPoint imageHotSpot() const override;
};

// The main price chart: the charted instrument's name in bold, the cursor under its bottom centre.
class TMainChartDragControlObject : public TCustomDisplayDragControlObject
{
public:
    TMainChartDragControlObject(QWidget *chart, const QString &text);

    QString Text() const { return m_text; }
    DragImage GetDragImages() const override;

protected:
    QPoint imageHotSpot() const override;

private:
    QString m_text;
};
