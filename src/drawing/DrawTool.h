#pragma once

#include "drawing/DrawingSurface.h"
#include "platform/XmlDocument.h"

#include <QObject>
#include <QPointF>

class QPainter;

// The drawing controller of one chart for one period. This is the part its chart and the chart
// container work with: the draw type, the mouse, key and paint entry points, the events, and the
// drawings as one XML element. The drawing object kinds are not here yet: the tool keeps the
// drawings it reads as they were written, so they survive a save, a copy and an undo step, and
// draws nothing, hits nothing and creates nothing.
class TDrawTool : public QObject
{
    Q_OBJECT
public:
    // Draw-type states beside the object kinds.
    static constexpr quint8 Idle = 0;
    static constexpr quint8 GripDrag = 15;
    static constexpr quint8 SelectionDrag = 16;
    static constexpr quint8 CopyPlacing = 17;

    explicit TDrawTool(DrawingSurface *chart);

    DrawingSurface *Chart() const { return m_chart; }
    quint8 DrawType() const { return m_drawType; }
    void SetDrawType(quint8 code) { m_drawType = code; }
    // A grip or a drawing object under the mouse, found while idle.
    bool HasHitGrip() const { return false; }
    bool HasHitObject() const { return false; }
    int ObjectCount() const;

    // Called by the chart after the engine's own handling of each event; pixels are the chart's.
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void MouseMove(Qt::KeyboardModifiers shift, int x, int y);
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    // May change key.
    void KeyDown(int &key, Qt::KeyboardModifiers shift);
    // Every drawing, then the grips.
    void Paint(QPainter &painter);

    // Fires OnChange (an undo snapshot before a change).
    void DoChange();
    void DeleteAll();
    // The source's drawings, added after this tool's own.
    void CopyFrom(const TDrawTool &source);
    // Adds "DrawTool<number>" under parent with one child per drawing.
    void ToXML(XmlNode parent, int number) const;
    // The drawings of a "DrawTool" element, added after this tool's own.
    void FromXML(const XmlNode &node);
    // Drawings take their look from the settings file again.
    void ReloadDefaults();

Q_SIGNALS:
    void OnChange(TDrawTool *sender);
    void OnDrawOut(TDrawTool *sender);
    void OnVertLineCreated(DrawingSurface *chart, QPointF value);
    void OnVertLineMoved(QPointF value, int id);

private:
    DrawingSurface *m_chart;
    quint8 m_drawType = Idle;
    // The drawings as read or copied: the children of the element "Objects".
    XmlDocument m_objects;
};
