#pragma once

#include "core/InstData.h"
#include "core/InstrumentList.h"
#include "documents/WindowPlacement.h"
#include "platform/FormMagnet.h"
#include "platform/XmlDocument.h"

#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>
#include <optional>

class QMdiArea;
class QMdiSubWindow;
class TQvOfficeMDITabSet;

// The document-window kinds, stored in workbook files as "FormType".
enum TQvFormType : quint8
{
    ftGraf = 0,
    ftKotesList = 1,
    ftBetTabla = 2,
    ftSmallGraf = 3,
    ftAjanlat = 4,
    ftRss = 5,
    ftTeenForgalom = 6,
    ftTeenLegjobb = 7,
    ftTeenLegrosszabb = 8
};

// How a document window lives: an MDI child of the main window, a framed window in a VedAzuv sheet's
// panel, or a floating top-level window.
enum class FormHost
{
    Mdi,
    Panel,
    Floating
};

// The base of every chart and market window: a content widget that is hosted in a sub-window of the
// main window's MDI area, in a VedAzuv sheet's panel, or on its own as a floating window, and moves
// between them. It writes its placement into the workbook and reads it back. Geometry values (Left,
// Top, Width, Height and the normal bounds) are those of the hosting window, in its parent's pixels.
class TQvForm : public QWidget
{
    Q_OBJECT
public:
    TQvForm(int formType, QMdiArea *parentPanel, bool isVedazuv);
    ~TQvForm() override;

    // The MDI area that document windows of the main workbook go into; set by the main window.
    static void SetMdiClientArea(QMdiArea *area);
    static QMdiArea *MdiClientArea();

    TacFormMagnet acFormMagnet1;
    int SheetIndex = 0;
    int MonitorNum = 0;
    int OldHeight = 0, OldWidth = 0, OldLeft = 0, OldTop = 0;
    // Set by the factory that created the window; not read here.
    QPointer<TQvOfficeMDITabSet> TabSet;

    quint8 FormType() const { return m_formType; }
    bool IsVedazuv() const { return m_isVedazuv; }
    // The VedAzuv windows snap to each other and to their panel's edges.
    void SetVedazuv(bool value)
    {
        m_isVedazuv = value;
        acFormMagnet1.SetActive(value);
    }
    bool Highlighted() const { return m_highlighted; }
    // A red frame on the window border while set and the window is not maximised.
    void SetHighlighted(bool value);
    XmlNode FormNode() const { return m_formNode; }

    FormHost Host() const { return m_host; }
    // The window that carries the frame: the MDI sub-window, or the form itself.
    QWidget *HostWindow() const;
    void MakeMdiChild();
    // A top-level window of its own at bounds (where it is when none are given), shown. Only a window
    // not shown yet has its frame put where it is asked to be; once shown, a move puts its client area
    // there until the window manager has framed it.
    void MakeFloating(const std::optional<QRect> &bounds = std::nullopt);
    // A top-level window of its own, left hidden for its placement to be set before it is shown.
    void MakeFloatingHidden();
    // A VedAzuv window sits in its own sizeable frame inside its sheet's panel.
    void MakePanelChild(QMdiArea *panel);

    QRect Bounds() const;
    void SetBounds(const QRect &bounds);
    // The bounds of the window while it is normal: a maximised window stays maximised and restores to them.
    void SetNormalBounds(const QRect &bounds);
    // Gives the window's content this size (its design size); the frame hosting it grows by its own
    // border and caption.
    void SetContentSize(const QSize &size);
    // The size the hosting window opened with: the design size of the content with the frame around it.
    QSize DesignSize() const { return m_designSize; }
    // 0 normal, 1 minimised, 2 maximised.
    int WindowStateCode() const;
    void ShowMinimizedState();
    void ShowMaximizedState();
    void ShowNormalState();

    // Appends "Form"<index> with the placement attributes to parent; overrides append their own elements.
    virtual void ToXML(XmlDocument &doc, XmlNode parent, int index);
    // Restores the placement from a "Form"<i> element; dayShift is for derived windows' dates.
    virtual void FromXML(const XmlNode &node, int dayShift);
    // Re-reads the window's defaults from the settings file.
    virtual void LoadSettings(int restoring) = 0;
    // Takes the source window's position and size, and its maximised state.
    virtual void CopyProp(TQvForm *source);
    // Enables or disables the window's own menu items bound to the main window's detach action.
    virtual void EnableDockMenuItems(bool enabled);
    // Shows or hides the window's own drawing-type selector (chart windows have one).
    virtual void ShowDrawSelector(bool visible);

    // What a window hands to a copy of itself in another workbook: its instrument list (trade list,
    // quote board) or its instrument (small chart, order book).
    virtual TInstrumentList FormInstruments() const { return {}; }
    virtual TInstData FormInstrument() const { return {}; }

    // Closing is refused while the window is disabled.
    virtual bool FormCloseQuery();
    virtual void FormClose();
    // The window's own activation behaviour; runs only while no tab set has taken the window's
    // activation over (a tab set runs its own instead, and after a detach neither runs).
    virtual void FormActivate();
    void SuppressOwnActivate() { m_ownActivate = false; }

    void UpdateTabCaption();
    // Closes the window with its frame; false when the window refuses.
    bool Close();
    // Frees the window with its hosting frame at once.
    void Free();

    // The position a dragged MDI window may take: shifted back inside bounds, the left and top edges
    // winning when the window is larger than the bounds.
    static QRect ClampMovingRect(QRect proposed, const QRect &bounds);

Q_SIGNALS:
    void activated(TQvForm *form);
    void captionChanged(TQvForm *form, const QString &caption);

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void reportActivation();
    bool isActiveInArea() const;
    void sizeChanged();
    // Keeps the normal bounds as they were before this pass of the event loop, once per pass.
    void keepNormalOfPass();
    // Makes a change to the window's normal frame; a maximised window is maximised again after it.
    void changeNormalFrame(const std::function<void()> &change);
    void keepOnScreen(WindowPlacement::Form &placement);
    void clampUserMove();
    void snapUserMove();
    void placeHighlight();
    void setHostWindow(QMdiSubWindow *sub);
    void enterArea(QMdiArea *area, FormHost host);
    void leaveFrame(const QRect &bounds);
    QPointer<QMdiSubWindow> releaseFrame();

    quint8 m_formType = 0;
    QSize m_designSize{400, 300};
    bool m_isVedazuv = false;
    bool m_highlighted = false;
    bool m_ownActivate = true;
    // The left button is down on the frame: only a move the user drags is clamped and snapped, never one
    // a sheet switch or a new window makes while a tab or the tree is being clicked.
    bool m_framePressed = false;
    // The window state the host last announced. While an MDI area resizes a maximised frame, and for as long
    // as a hidden one stays hidden after that, Qt reports it as normal without a notice; the announced state
    // is the one that holds.
    int m_announcedState = 0;
    // A floating window's normal bounds before the window system's geometry changes of this pass of the event
    // loop: a maximise or minimise the window system reports after the geometry it gives the window restores
    // to them.
    std::optional<QRect> m_normalBeforePass;
    FormHost m_host = FormHost::Floating;
    QPointer<QWidget>
        m_subWindow; // the QMdiSubWindow frame; held as a widget so it can be compared while it is torn down
    QPointer<QWidget> m_highlightFrame;
    XmlNode m_formNode;
};
