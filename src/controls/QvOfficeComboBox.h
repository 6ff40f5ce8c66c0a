#pragma once

#include "controls/ComboListModel.h"
#include "controls/ComboLook.h"
#include "controls/OfficeDraw.h"

#include <QLineEdit>
#include <QPointer>

class DropDownWatch;
class QListWidget;
class TQvCustomOfficeComboBox;

enum TComboStyle
{
    csDropDown,
    csDropDownList
};

// The pop-up that holds the combo box's list. It never takes the keyboard focus: keys stay in the edit,
// which walks the rows.
class TComboDropDownWindow : public QWidget
{
    Q_OBJECT
public:
    explicit TComboDropDownWindow(TQvCustomOfficeComboBox *combo);

    QListWidget *List() const { return m_list; }
    const DropDownWatch &Watch() const { return *m_watch; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<TQvCustomOfficeComboBox> m_combo;
    QListWidget *m_list;
    DropDownWatch *m_watch;
};

// An edit box with a drop-down button in the office look. The list shows the recently confirmed entries
// first, set off by a double grey line, then every entry; typing completes the text from the entries.
class TQvCustomOfficeComboBox : public QLineEdit
{
    Q_OBJECT
public:
    explicit TQvCustomOfficeComboBox(QWidget *parent = nullptr);
    ~TQvCustomOfficeComboBox() override;

    TQvComboBtn Button;
    TSelectionAppearance SelectionAppearance;
    bool AutoFocus = false;
    bool AutoResetFocus = false;
    bool LookUp = true;
    int DropDownWidth = 0;
    // Point size of the list rows.
    int FontSize = 8;

    QStringList &Items() { return m_model.Items; }
    const TComboListModel &Model() const { return m_model; }
    int ItemIndex() const { return m_model.ItemIndex(); }
    void SetItemIndex(int index);
    int DropDownCount() const { return m_model.DropDownCount(); }
    void SetDropDownCount(int value) { m_model.SetDropDownCount(value); }
    bool DisplayRecentSelection() const { return m_model.DisplayRecentSelection; }
    void SetDisplayRecentSelection(bool value) { m_model.DisplayRecentSelection = value; }
    TColor BorderColor() const { return m_frame.BorderColor; }
    void SetBorderColor(TColor color);
    TColor BorderHotColor() const { return m_frame.BorderHotColor; }
    void SetBorderHotColor(TColor color);
    TAntiAlias AntiAlias() const { return m_antiAlias; }
    void SetAntiAlias(TAntiAlias value);
    TComboStyle Style() const { return m_style; }
    void SetStyle(TComboStyle style);

    bool DroppedDown() const { return m_droppedDown; }
    TComboDropDownWindow *DropDownWindow() const { return m_window; }
    // The list rows as last filled.
    const QStringList &Rows() const { return m_rows; }
    int RowHeight() const { return m_rowHeight; }

    void ToggleDropDown();
    void CloseUp();
    void ApplyStyle(int styleCode);
    QString Version() const { return QStringLiteral("1.0.4.2"); }
    QRect ButtonRect() const;

Q_SIGNALS:
    void OnSelect();
    void OnBeforeDropDown();
    void OnDropDown();
    void OnDropDownClose();
    void OnMouseEnter();
    void OnMouseLeave();

protected:
    virtual void DoSelect(int index);
    virtual void DoBeforeDropDown();
    virtual void DrawListItem(QPainter &painter, int row, const QRect &rect, bool selected);
    void RememberSelection();
    void FillList();
    // The current entry without touching the text or the recent list.
    void SetItemIndexQuietly(int index) { m_model.SetItemIndex(index); }
    // Draws a row's background and the double line under the last recent row; answers the text colour.
    TColor DrawRowBackground(QPainter &painter, const QRect &rect, bool selected);
    void DrawRecentSeparator(QPainter &painter, int row, const QRect &rect);

    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class TComboDropDownWindow;
    friend class TComboRowDelegate;

    void updateEditRect();
    void selectRow(int row, bool setIndex);
    void selectByCharacter(const QString &character);
    void listReleased(int row);
    void pressEnter();
    bool hot() const;

    TComboListModel m_model;
    TComboFrameColors m_frame;
    QPointer<TComboDropDownWindow> m_window;
    QStringList m_rows;
    int m_rowHeight = 15;
    TAntiAlias m_antiAlias = aaClearType;
    TComboStyle m_style = csDropDown;
    bool m_mouseInside = false;
    bool m_droppedDown = false;
    bool m_textChanged = false;
    bool m_completionArmed = true;
};
