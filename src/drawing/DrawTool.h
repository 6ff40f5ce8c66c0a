#pragma once

#include "drawing/DrawCodes.h"
#include "drawing/DrawObjects.h"
#include "drawing/DrawingSurface.h"
#include "drawing/GripList.h"
#include "drawing/SelectList.h"
#include "platform/XmlDocument.h"

#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QWidget>
#include <functional>

class QPainter;
class TDrawComponent;
class TGrip;

// What a drawing's property popup is opened with.
struct DrawPopupRequest
{
    // 0 line, 1 Fibonacci, 2 text box, 3 triangle.
    int kind = 0;
    TDrawComponent *object = nullptr;
    DrawingSurface *chart = nullptr;
    // The press, in screen coordinates.
    QPoint screenPos;
    // The line popup's "Párhuzamos létrehozása" shows only for a plain line.
    bool parallelButton = false;
};

// The drawing controller of one chart for one period: it holds that period's drawings, turns presses,
// drags and releases into new drawings, selection, moves, grip reshaping and parallel copies, deletes
// on the Delete key, asks for the property popup on a right click and for an undo snapshot before
// each change, and writes and reads its drawings as one XML element.
class TDrawTool : public QObject
{
    Q_OBJECT
public:
    static constexpr quint8 Idle = DrawCodes::Idle;
    static constexpr quint8 GripDrag = DrawCodes::GripDrag;
    static constexpr quint8 SelectionDrag = DrawCodes::SelectionDrag;
    static constexpr quint8 CopyPlacing = DrawCodes::CopyPlacing;

    // The property popups register how they open; the popup opened, or none.
    using PopupFactory = std::function<QWidget *(const DrawPopupRequest &request)>;
    static void RegisterPopupFactory(PopupFactory factory);
    // The popup kind of a drawing's class; -1 for none.
    static int PopupKindOf(const TDrawComponent *object);

    explicit TDrawTool(DrawingSurface *chart);
    ~TDrawTool() override;

    DrawingSurface *Chart() const { return m_chart; }
    quint8 DrawType() const { return m_drawType; }
    void SetDrawType(quint8 code) { m_drawType = code; }

    TDrawObjects &Objects() { return m_objects; }
    const TDrawObjects &Objects() const { return m_objects; }
    int ObjectCount() const { return m_objects.Count(); }
    TDrawComponent *GetObject(int index) const { return m_objects.At(index); }
    TSelectList &Selection() { return m_selection; }
    TGripList &Grips() { return m_grips; }

    // The drawing and the grip under the mouse, found while idle.
    TDrawComponent *HitObject() const { return m_hitObject; }
    void SetHitObject(TDrawComponent *object) { m_hitObject = object; }
    TGrip *HitGrip() const { return m_hitGrip; }
    bool HasHitGrip() const { return m_hitGrip != nullptr; }
    bool HasHitObject() const { return m_hitObject != nullptr; }
    bool SecondPhase() const { return m_secondPhase; }
    // Drawings made outside the mouse (an import) leave no third point pending.
    void ClearSecondPhase() { m_secondPhase = false; }
    int CopyCount() const { return m_copyCount; }
    QWidget *Popup() const { return m_popup; }

    // Called by the chart after the engine's own handling of each event; pixels are the chart's.
    void MouseDown(Qt::MouseButton button, Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x,
                   int y);
    void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x, int y);
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    // May change key.
    void KeyDown(int &key, Qt::KeyboardModifiers shift);
    // Every drawing in list order, then the grips.
    void Paint(QPainter &painter);

    // Fires OnChange (an undo snapshot before a change).
    void DoChange();
    // Parallel copies of the selected lines; state 17 when any was made.
    void Copy();
    void MoveCopies(int dx, int dy);
    void DeleteObject(TDrawComponent *object);
    // Frees every drawing; an extension waiting for its third point is given up with them.
    void DeleteAll();
    void ShowPopup(int kind, TDrawComponent *object, QPoint pixel);

    // The source's drawings, added after this tool's own.
    void CopyFrom(const TDrawTool &source);
    // Adds "DrawTool<number>" under parent with one child per drawing.
    void ToXML(XmlNode parent, int number) const;
    // The drawings of a "DrawTool" element, added after this tool's own; children naming no kind are
    // skipped.
    void FromXML(const XmlNode &node);
    // Drawings take their look from the settings file again.
    void ReloadDefaults();

Q_SIGNALS:
    void OnChange(TDrawTool *sender);
    void OnDrawOut(TDrawTool *sender);
    void OnVertLineCreated(DrawingSurface *chart, QPointF value);
    void OnVertLineMoved(QPointF value, int id);

private:
    friend class TDrawObjects;
    friend class TGripList;
    friend class TSelectList;

    void reset();
    void createAt(QPointF value);
    void dragNewest(QPointF value, Qt::KeyboardModifiers shift);
    void dragGrip(Qt::KeyboardModifiers shift, int x, int y);
    void dragSelection(int x, int y);
    void hover(int x, int y);
    void popupMenu(Qt::MouseButton button, int x, int y);
    // Whatever frees a drawing or a grip first makes the tool forget it.
    void forgetObject(const TDrawComponent *object);
    void forgetGrips();

    DrawingSurface *m_chart;
    quint8 m_drawType = Idle;
    TDrawObjects m_objects;
    TSelectList m_selection;
    TGripList m_grips;
    TDrawComponent *m_hitObject = nullptr;
    TGrip *m_hitGrip = nullptr;
    bool m_snapshotTaken = false;
    bool m_secondPhase = false;
    int m_downX = 0, m_downY = 0;
    int m_lastX = 0, m_lastY = 0;
    int m_scrollDownX = 0, m_scrollDownY = 0;
    int m_copyCount = 0;
    QPointer<QWidget> m_popup;
};
