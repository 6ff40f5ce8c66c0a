/*
 * Runs an edit box whose pop-up list is drawn by the edit itself. FillList copies the model's rows
 * into m_rows and the list widget together, so a row number means the same entry in both, and the
 * delegate hands it back for painting. Recent entries come first, so a row number is not an item
 * index; rows are mapped to indices by their text. Keys reach the edit and move the list's current
 * row, while mouse releases in the list come through the pop-up's event filter to listReleased.
 * Browsing changes the text, confirming also calls RememberSelection, and Escape returns to the
 * confirmed text.
 */
#include "controls/QvOfficeComboBox.h"

#include "platform/DropDownWatch.h"
#include "platform/DropDownWindowHints.h"
#include "platform/ScreenFit.h"
#include "platform/WindowsFont.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QWindow>

// Rows are drawn by the combo box itself.
class TComboRowDelegate : public QStyledItemDelegate
{
public:
    TComboRowDelegate(TQvCustomOfficeComboBox *combo, QObject *parent)
        : QStyledItemDelegate(parent), m_combo(combo)
    {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (!m_combo)
            return;
        // DrawListItem changes the painter's pen and font, so the state is saved here to keep one
        // row's settings from reaching the next.
        painter->save();
        m_combo->DrawListItem(*painter, index.row(), option.rect, option.state & QStyle::State_Selected);
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        // The width is nominal, since the list view stretches its rows to the viewport. The height
        // is read from the combo box, so ToggleDropDown has to compute m_rowHeight before it fills
        // the list.
        return QSize(1, m_combo ? m_combo->RowHeight() : 15);
    }

private:
    QPointer<TQvCustomOfficeComboBox> m_combo;
};

TComboDropDownWindow::TComboDropDownWindow(TQvCustomOfficeComboBox *combo)
    : QWidget(combo,
              Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      m_combo(combo), m_list(new QListWidget(this)), m_watch(new DropDownWatch(this))
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    new DropDownWindowHints(this, DropDownWindowHints::ComboList);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    // A provisional size; ToggleDropDown sets the real geometry before each showing.
    resize(combo->width(), 20);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setFrameShape(QFrame::NoFrame);
    // The view may ask for one size hint and use it for all rows, which holds because RowHeight
    // does not depend on the row.
    m_list->setUniformItemSizes(true);
    m_list->setMouseTracking(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setItemDelegate(new TComboRowDelegate(combo, this));
    m_list->viewport()->installEventFilter(this);
    // Installed on the application as well, because a press in another widget of the program has
    // to close the list and the viewport's filter would not see it.
    qApp->installEventFilter(this);
    connect(m_watch, &DropDownWatch::dismissed, this, [this] {
        if (isVisible() && m_combo)
            m_combo->CloseUp();
    });
}

// Takes over the mouse in the list: hovering moves the current row, a press is swallowed, and the
// release makes the choice. Returning true keeps QListWidget's own selection handling out of it.
// Events of other objects are only watched and pass on to their targets.
bool TComboDropDownWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_combo)
        return QWidget::eventFilter(watched, event);
    if (watched == m_list->viewport()) {
        if (event->type() == QEvent::MouseMove) {
            const QPoint pos = static_cast<QMouseEvent *>(event)->position().toPoint();
            const QModelIndex index = m_list->indexAt(pos);
            if (index.isValid() && index.row() != m_list->currentRow())
                m_list->setCurrentRow(index.row());
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress)
            return true;
        if (event->type() == QEvent::MouseButtonRelease) {
            const QModelIndex index =
                m_list->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
            // A release that hits no row is reported as -1, which closes the list without choosing
            // anything.
            m_combo->listReleased(index.isValid() ? index.row() : -1);
            return true;
        }
    }
    // The application filter also receives events for objects that are not widgets, such as
    // QWindow, so the type is checked before the cast below.
    if (isVisible() && event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
        // A press outside the list and its combo box ends the list, as losing the focus would.
        auto *widget = static_cast<QWidget *>(watched);
        // A press on the combo box itself is left to its own mousePressEvent, which looks at
        // whether the list was open.
        if (widget->window() != this && widget != m_combo)
            m_combo->CloseUp();
    }
    return QWidget::eventFilter(watched, event);
}

void TComboDropDownWindow::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // The resize grip is the bottom right corner, measured as in mousePressEvent: in a window 120
    // pixels wide it starts at x = 111. Both tests must stay the same, or the cursor would promise
    // a resize that a press does not start.
    setCursor(pos.x() > width() - 10 && pos.y() > height() - 10 ? Qt::SizeFDiagCursor : Qt::ArrowCursor);
}

void TComboDropDownWindow::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (pos.x() > width() - 10 && pos.y() > height() - 10)
        m_watch->StartCornerResize();
}

// The list fills the window inside its one-pixel border, also while the user resizes it by its corner.
void TComboDropDownWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_list->setGeometry(1, 1, width() - 2, height() - 2);
}

TQvCustomOfficeComboBox::TQvCustomOfficeComboBox(QWidget *parent) : QLineEdit(parent)
{
    // Eight points keep the 15-pixel rows whatever the desktop's font is.
    QFont pinned = font();
    pinned.setPixelSize(WindowsFont::pixelSize(8));
    setFont(pinned);
    // paintEvent draws the border, so the line edit's own frame is switched off.
    setFrame(false);
    setMouseTracking(true);
    m_window = new TComboDropDownWindow(this);
    m_window->hide();
    connect(&Button, &TQvComboBtn::changed, this, qOverload<>(&QWidget::update));
    connect(&Button, &TQvComboBtn::widthChanged, this, &TQvCustomOfficeComboBox::updateEditRect);
    // Setting the text from code raises this flag too, not just typing; keyReleaseEvent reads it
    // and clears it.
    connect(this, &QLineEdit::textChanged, this, [this] { m_textChanged = true; });
    updateEditRect();
}

TQvCustomOfficeComboBox::~TQvCustomOfficeComboBox()
{
    // The list may be in the middle of one of its own handlers (a pick that closed our dialog).
    if (m_window) {
        m_window->hide();
        m_window->deleteLater();
    }
}

void TQvCustomOfficeComboBox::SetBorderColor(TColor color)
{
    m_frame.BorderColor = color;
    update();
}

void TQvCustomOfficeComboBox::SetBorderHotColor(TColor color)
{
    m_frame.BorderHotColor = color;
    update();
}

void TQvCustomOfficeComboBox::SetAntiAlias(TAntiAlias value)
{
    m_antiAlias = value;
    update();
}

void TQvCustomOfficeComboBox::SetStyle(TComboStyle style)
{
    if (style == m_style)
        return;
    m_style = style;
    // Read-only stops typing into the text but not setText, through which selectByCharacter and
    // the arrow keys still change it.
    setReadOnly(style == csDropDownList);
}

void TQvCustomOfficeComboBox::ApplyStyle(int styleCode)
{
    ApplyComboStyle(styleCode, Button, SelectionAppearance, m_frame);
    update();
}

// Selects an entry from code or for listReleased, without calling DoSelect. With no items the
// index becomes -1 and the text stays; an index past the end is ignored; a negative one clears the
// text. The text has to be set before RememberSelection, which reads it back.
void TQvCustomOfficeComboBox::SetItemIndex(int index)
{
    if (m_model.Items.isEmpty()) {
        m_model.SetItemIndex(-1);
        return;
    }
    if (index >= m_model.Items.size())
        return;
    m_model.SetItemIndex(index);
    if (index >= 0) {
        setText(m_model.Items.at(index));
        // The index is already set, so selectRow is told to leave it alone. An entry that is also
        // among the recent ones is found at its first row, in the recent part.
        if (m_window->isVisible())
            selectRow(int(m_rows.indexOf(text())), false);
    } else {
        clear();
    }
    RememberSelection();
}

void TQvCustomOfficeComboBox::RememberSelection()
{
    m_model.Remember(text());
}

void TQvCustomOfficeComboBox::FillList()
{
    // m_rows and the widget must be refilled together, because painting and picking look up the
    // widget's row number in m_rows. Clearing also drops the widget's current row.
    m_rows = m_model.Rows();
    QListWidget *list = m_window->List();
    list->clear();
    list->addItems(m_rows);
}

QRect TQvCustomOfficeComboBox::ButtonRect() const
{
    // QRect takes inclusive corners. For a control of 100 by 22 with a 15-pixel button this gives
    // x 84 to 98 and y 1 to 19, leaving the last column to the border.
    return QRect(QPoint(width() - Button.Width() - 1, 1), QPoint(width() - 2, height() - 3));
}

void TQvCustomOfficeComboBox::updateEditRect()
{
    // The right margin keeps the text and caret clear of the button, so it has to be set again
    // whenever the button's width changes.
    setTextMargins(2, 0, Button.Width() + 4, 0);
    update();
}

void TQvCustomOfficeComboBox::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    updateEditRect();
}

bool TQvCustomOfficeComboBox::hot() const
{
    return m_mouseInside || hasFocus() || m_window->isVisible();
}

void TQvCustomOfficeComboBox::paintEvent(QPaintEvent *event)
{
    // The line edit paints its text first; the button and border then go over it.
    QLineEdit::paintEvent(event);
    QPainter painter(this);
    QRect button = ButtonRect();
    const int arrowX = button.left() + (button.width() - 5) / 2 + 1;
    const int arrowY = button.top() + (button.height() - 3) / 2 + 1;
    // The face reaches one pixel lower than ButtonRect, down to the border: row 20 in a control 22
    // pixels high. The arrow position above is computed from the shorter rectangle.
    button.setBottom(button.bottom() + 1);

    TColor from = Button.Color, to = Button.ColorTo, mirror = Button.ColorMirror,
           mirrorTo = Button.ColorMirrorTo;
    TGDIPGradient gradient = Button.Gradient, gradientMirror = Button.GradientMirror;
    TColor arrow = Button.ArrowColor;
    const QImage *glyph = &Button.Glyph;
    // An open list takes precedence over hover and focus, so the button keeps its pressed look
    // while the mouse is over it.
    if (m_window->isVisible()) {
        from = Button.ColorDown, to = Button.ColorDownTo, mirror = Button.ColorMirrorDown;
        mirrorTo = Button.ColorMirrorDownTo, gradient = Button.GradientDown,
        gradientMirror = Button.GradientMirrorDown;
        arrow = Button.ArrowColorDown, glyph = &Button.GlyphDown;
    } else if (m_mouseInside || hasFocus()) {
        from = Button.ColorHot, to = Button.ColorHotTo, mirror = Button.ColorMirrorHot;
        mirrorTo = Button.ColorMirrorHotTo, gradient = Button.GradientHot,
        gradientMirror = Button.GradientMirrorHot;
        arrow = Button.ArrowColorHot, glyph = &Button.GlyphHot;
    }
    if (from != clNone)
        DrawOfficeFace(painter, button, from, to, mirror, mirrorTo, clNone, gradient, gradientMirror, false);
    if (!glyph->isNull())
        painter.drawImage(button.left() + (button.width() - glyph->width()) / 2,
                          button.top() + (button.height() - glyph->height()) / 2 + 1, *glyph);
    else
        DrawDropArrow(painter, arrowX, arrowY, arrow);

    // Without a hot colour the normal border colour also serves the hot state. If the result is
    // clNone, the border is drawn in the edit's base colour and blends into the background.
    TColor frame = hot() && m_frame.BorderHotColor != clNone ? m_frame.BorderHotColor : m_frame.BorderColor;
    const QColor pen = frame == clNone ? palette().color(QPalette::Base) : ToQColor(frame);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.drawLine(ButtonRect().left() - 1, ButtonRect().top(), ButtonRect().left() - 1,
                     ButtonRect().bottom() + 2);
}

void TQvCustomOfficeComboBox::DoSelect(int)
{
    // The signal carries no index; an override of DoSelect does receive it.
    Q_EMIT OnSelect();
}

void TQvCustomOfficeComboBox::DoBeforeDropDown()
{
    Q_EMIT OnBeforeDropDown();
}

// Opens the list, or closes it if it is visible. Handlers run at two points and may destroy the
// combo box, so the guard is tested after each. DoBeforeDropDown comes before the rows are read,
// so entries changed there appear in this opening; by OnDropDown the rows and geometry are fixed,
// though the window is not yet shown.
void TQvCustomOfficeComboBox::ToggleDropDown()
{
    if (m_window->isVisible()) {
        CloseUp();
        return;
    }
    QPointer<TQvCustomOfficeComboBox> guard(this);
    DoBeforeDropDown();
    if (!guard)
        return;
    const QFont rowFont = WindowsFont::font(QStringLiteral("Tahoma"), FontSize);
    // Two pixels are added to the font's height, with 15 as the minimum: a font 12 pixels high
    // gives 15, one of 16 gives 18.
    m_rowHeight = std::max(QFontMetrics(rowFont).height() + 2, 15);

    const int height = TComboListModel::PopupHeight(int(m_model.Items.size()), DropDownCount(), m_rowHeight);
    FillList();
    QListWidget *list = m_window->List();
    int current = -1;
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).compare(text(), Qt::CaseInsensitive) == 0) {
            current = i;
            break;
        }
    }
    // The first row matching the text regardless of case becomes current; without a match it is
    // the top row.
    list->setCurrentRow(current >= 0 ? current : 0);

    const QFontMetrics metrics(m_window->font());
    int widest = 0;
    for (const QString &text : std::as_const(m_rows))
        widest = std::max(widest, metrics.horizontalAdvance(text));
    const QSize listSize(TComboListModel::PopupWidth(width(), DropDownWidth, widest), height);
    const QRect control(mapToGlobal(QPoint(0, 0)), size());
    const QPoint pos = TComboListModel::PopupPos(control, listSize, ScreenFit::AvailableFor(control));
    m_window->setGeometry(QRect(pos, listSize));

    Q_EMIT OnDropDown();
    if (!guard)
        return;
    QWidget *form = window();
    m_window->show();
    m_window->raise();
    // The list never keeps the activation: the keys belong to the edit.
    if (form && QApplication::activeWindow() != form)
        form->activateWindow();
    list->scrollToItem(list->currentItem());
    m_droppedDown = true;
    selectAll();
    update();
}

void TQvCustomOfficeComboBox::CloseUp()
{
    // Read before hiding, so that closing a list that is already closed emits no OnDropDownClose.
    // The text is neither confirmed nor restored here.
    const bool wasOpen = m_droppedDown || m_window->isVisible();
    m_window->hide();
    m_droppedDown = false;
    if (wasOpen)
        Q_EMIT OnDropDownClose();
    update();
}

// Moves to a row and shows its text without confirming it, so Escape can still go back. With
// setIndex the item index follows, as for Up and Down; the paging keys pass false and change just
// the row and the text. Rows out of range are ignored.
void TQvCustomOfficeComboBox::selectRow(int row, bool setIndex)
{
    if (row < 0 || row >= m_rows.size())
        return;
    m_window->List()->setCurrentRow(row);
    if (setIndex)
        m_model.SetItemIndex(m_model.IndexOf(m_rows.at(row)));
    setText(m_rows.at(row));
}

void TQvCustomOfficeComboBox::pressEnter()
{
    const int index = m_model.IndexOf(text());
    // Text that matches no entry is not confirmed: it stays as typed, and an open list stays open.
    if (index < 0)
        return;
    QPointer<TQvCustomOfficeComboBox> guard(this);
    setText(m_model.Items.at(index));
    setCursorPosition(0);
    RememberSelection();
    if (m_window->isVisible())
        CloseUp();
    if (guard)
        DoSelect(index);
}

// Picks the first entry starting with the character, ignoring case. The search starts at the top
// each time, so with "Bold" and "Book" a second B stays on "Bold". The text is remembered at once,
// but DoSelect is not called.
void TQvCustomOfficeComboBox::selectByCharacter(const QString &character)
{
    const QString key = character.toUpper();
    for (int i = 0; i < m_model.Items.size(); ++i) {
        if (!m_model.Items.at(i).toUpper().startsWith(key))
            continue;
        if (m_window->isVisible())
            m_window->List()->setCurrentRow(int(m_rows.indexOf(m_model.Items.at(i))));
        m_model.SetItemIndex(i);
        setText(m_model.Items.at(i));
        selectAll();
        break;
    }
    if (!m_model.Items.isEmpty())
        RememberSelection();
}

void TQvCustomOfficeComboBox::keyPressEvent(QKeyEvent *event)
{
    // The list widget holds the current row even while hidden, so the arrow keys also walk the
    // entries of a closed list, using the rows loaded by focusInEvent.
    const int current = m_window->List()->currentRow();
    const int rows = int(m_rows.size());
    const bool alt = event->modifiers() & Qt::AltModifier;
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        // Checking the released key is not enough: if A is still held when Backspace goes down,
        // the later release of A would otherwise complete the text just erased.
        m_completionArmed = false;
        QLineEdit::keyPressEvent(event);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        pressEnter();
        return;
    case Qt::Key_Escape: {
        // Read before the list is closed, because Escape has two uses. With the list open it is
        // used up here; otherwise it is ignored after restoring the text, so a surrounding dialog
        // can act on it.
        const bool open = m_window->isVisible();
        setText(m_model.ConfirmedText);
        m_model.SetItemIndex(m_model.ConfirmedIndex);
        if (open) {
            CloseUp();
            setFocus();
            return;
        }
        event->ignore();
        return;
    }
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        const int row =
            TComboListModel::PageRow(current, rows, DropDownCount() - 1, event->key() == Qt::Key_PageDown);
        if (row != current)
            selectRow(row, false);
        return;
    }
    case Qt::Key_Up:
        if (const int row = TComboListModel::PreviousRow(current, rows); row != current)
            selectRow(row, true);
        return;
    case Qt::Key_Down:
        if (alt) {
            ToggleDropDown();
        } else if (const int row = TComboListModel::NextRow(current, rows); row != current) {
            selectRow(row, true);
        }
        return;
    case Qt::Key_F4:
        if (!alt)
            ToggleDropDown();
        return;
    default:
        m_completionArmed = true;
        break;
    }
    // Control combinations carry no printable text and go on to the line edit, so copying still
    // works in the read-only style.
    if (m_style == csDropDownList && !event->text().isEmpty() && event->text().at(0).isPrint()) {
        selectByCharacter(event->text().left(1));
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// Completes on release, when the line edit has already taken the typed character. The part added
// is left selected, so the next character typed replaces it.
void TQvCustomOfficeComboBox::keyReleaseEvent(QKeyEvent *event)
{
    const bool erase = event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete;
    if (m_textChanged && LookUp && !erase && m_completionArmed) {
        // With a selection the cursor may stand at its end, so its start is taken as the place
        // where the typed part ends.
        const int caret = hasSelectedText() ? selectionStart() : cursorPosition();
        if (const auto completion = TComboListModel::Complete(m_model.Items, text(), caret)) {
            if (m_window->isVisible())
                m_window->List()->setCurrentRow(int(m_rows.indexOf(completion->Entry)));
            setText(completion->Text);
            // The length runs to the end of the text: for "Arial" with a selection start of 2 it
            // is 3, selecting "ial".
            setSelection(completion->SelectionStart,
                         int(completion->Text.size()) - completion->SelectionStart);
        }
    }
    // Cleared after the completion, whose own setText raises the flag again.
    m_textChanged = false;
    QLineEdit::keyReleaseEvent(event);
}

void TQvCustomOfficeComboBox::mousePressEvent(QMouseEvent *event)
{
    // Taken before the line edit handles the press, so the decision rests on the state the user
    // clicked on. In the csDropDown style a press beside the button only serves the text; in
    // csDropDownList the whole control acts as the button.
    const bool open = m_droppedDown && m_window->isVisible();
    QLineEdit::mousePressEvent(event);
    if (m_style != csDropDownList && !ButtonRect().contains(event->position().toPoint()))
        return;
    if (!open)
        ToggleDropDown();
}

void TQvCustomOfficeComboBox::mouseMoveEvent(QMouseEvent *event)
{
    const bool overButton = m_style == csDropDownList || ButtonRect().contains(event->position().toPoint());
    setCursor(overButton ? Qt::ArrowCursor : Qt::IBeamCursor);
    QLineEdit::mouseMoveEvent(event);
}

void TQvCustomOfficeComboBox::enterEvent(QEnterEvent *event)
{
    QLineEdit::enterEvent(event);
    // With AutoFocus, hovering is enough to take the keyboard focus, and focusInEvent then reloads
    // the rows if the list is closed.
    if (AutoFocus)
        setFocus();
    if (!m_mouseInside && isEnabled()) {
        m_mouseInside = true;
        update();
    }
    Q_EMIT OnMouseEnter();
}

void TQvCustomOfficeComboBox::leaveEvent(QEvent *event)
{
    QLineEdit::leaveEvent(event);
    if (m_mouseInside && isEnabled()) {
        m_mouseInside = false;
        update();
    }
    Q_EMIT OnMouseLeave();
}

void TQvCustomOfficeComboBox::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // The focus comes back to the edit while its list is open at the end of a resize by the list's corner:
    // the rows on the screen stay, and so does the current one, from which the arrow keys walk on.
    if (!m_window->isVisible())
        FillList();
    update();
}

void TQvCustomOfficeComboBox::focusOutEvent(QFocusEvent *event)
{
    // The window manager holding the keyboard while it resizes the list by its corner takes the focus from
    // no one: the list stays.
    const bool resizing = event->reason() == Qt::ActiveWindowFocusReason && m_window->Watch().Resizing();
    if (m_window->isVisible() && QApplication::activeWindow() != m_window && !resizing)
        CloseUp();
    QLineEdit::focusOutEvent(event);
}

// Finishes a mouse pick; -1 just closes the list. A recent row is mapped to the index of its
// entry. DoSelect runs before CloseUp, so its handlers find the list still open, the reverse of
// pressEnter. Text and selection handlers may destroy the combo box, hence the guard after each
// step.
void TQvCustomOfficeComboBox::listReleased(int row)
{
    QPointer<TQvCustomOfficeComboBox> guard(this);
    if (row >= 0 && row < m_rows.size()) {
        const int index = m_model.IndexOf(m_rows.at(row));
        SetItemIndex(index);
        if (!guard)
            return;
        DoSelect(index);
        if (!guard)
            return;
    }
    CloseUp();
    if (guard && AutoResetFocus)
        setFocus();
}

TColor TQvCustomOfficeComboBox::DrawRowBackground(QPainter &painter, const QRect &rect, bool selected)
{
    const TSelectionAppearance &s = SelectionAppearance;
    // Without a second colour the selected row is filled flat with Color; otherwise it gets the
    // gradient face, whose two bottom corner pixels are then painted white.
    if (!selected || s.ColorTo == clNone) {
        painter.fillRect(rect, selected ? ToQColor(s.Color) : QColor(Qt::white));
    } else {
        DrawOfficeFace(painter, rect, s.Color, s.ColorTo, s.ColorMirror, s.ColorMirrorTo, s.BorderColor,
                       s.Gradient, s.GradientMirror, s.Rounded);
        painter.fillRect(QRect(rect.left(), rect.bottom(), 1, 1), Qt::white);
        painter.fillRect(QRect(rect.right(), rect.bottom(), 1, 1), Qt::white);
    }
    return selected ? s.TextColor : ColorToRGB(clBlack);
}

void TQvCustomOfficeComboBox::DrawRecentSeparator(QPainter &painter, int row, const QRect &rect)
{
    if (!m_model.IsLastRecentRow(row))
        return;
    painter.setPen(ToQColor(clGray));
    const int right = m_window->List()->viewport()->width() - 1;
    // Two lines with one pixel between them: a row whose bottom is 44 gets them at 42 and 44. They
    // span the viewport rather than the row's rectangle.
    painter.drawLine(1, rect.bottom() + 1 - 3, right - 1, rect.bottom() + 1 - 3);
    painter.drawLine(1, rect.bottom(), right - 1, rect.bottom());
}

void TQvCustomOfficeComboBox::DrawListItem(QPainter &painter, int row, const QRect &rect, bool selected)
{
    if (row < 0 || row >= m_rows.size())
        return;
    const TColor textColor = DrawRowBackground(painter, rect, selected);
    QRect textRect = rect.adjusted(4, 0, 0, 0);
    if (m_model.IsLastRecentRow(row))
        textRect.setBottom(textRect.bottom() - 3);
    QFont rowFont = font();
    rowFont.setPixelSize(WindowsFont::pixelSize(FontSize));
    painter.setFont(rowFont);
    DrawSmoothText(painter, taLeftJustify, textRect, m_rows.at(row), rowFont, textColor, isEnabled(),
                   m_antiAlias);
    // Drawn last, so the lines stay visible over a selected row's background.
    DrawRecentSeparator(painter, row, rect);
}
