#include "documents/QvWorkBook.h"

#include "core/DisplayDragControlObject.h"
#include "documents/QvForm.h"
#include "documents/QvWorkSheet.h"
#include "documents/WorkBookTabLayout.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QScopeGuard>

namespace {

constexpr int kDragThreshold = 4;
constexpr int kBookHeight = 56;
constexpr int kEditorHeight = 14;

const QColor kBackground(0x3c, 0x3c, 0x3c);
const QColor kActiveFace(0xf2, 0xf2, 0xf2);
const QColor kHotFace(0xb4, 0xb4, 0xb4);
const QColor kFace(0x8c, 0x8c, 0x8c);
const QColor kBorder(0x20, 0x20, 0x20);

// Hides the windows of a sheet's tab set; the MDI area first drops its active window so that hiding
// does not activate another sheet's window.
void hideSheetWindows(const TQvOfficeMDITabSet *tabSet)
{
    for (int i = 0; i < tabSet->GetTabCount(); ++i) {
        TQvForm *form = TQvOfficeMDITabSet::TabForm(tabSet->GetTab(i));
        if (!form)
            continue;
        if (auto *sub = qobject_cast<QMdiSubWindow *>(form->HostWindow());
            sub && sub->mdiArea() && sub->mdiArea()->activeSubWindow() == sub)
            sub->mdiArea()->setActiveSubWindow(nullptr);
        form->HostWindow()->hide();
    }
}

} // namespace

TQvWorkBook::TQvWorkBook(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setMinimumHeight(kBookHeight);
    resize(400, kBookHeight);
}

TQvWorkBook::~TQvWorkBook()
{
    m_destroying = true;
    // The sheets go with the widget tree; none may call back into a book that is going.
    for (TQvWorkSheet *sheet : std::as_const(m_sheets))
        sheet->m_book = nullptr;
    m_sheets.clear();
}

WorkBookTabLayout TQvWorkBook::layout() const
{
    QList<int> widths;
    const QFontMetrics metrics(font());
    for (const TQvWorkSheet *sheet : m_sheets)
        widths.append(sheet->TabVisible() ? metrics.horizontalAdvance(sheet->Caption()) : -1);
    return WorkBookTabLayout(size(), widths, m_closeButton);
}

int TQvWorkBook::AddPage(const QString &caption, QMenu *menu)
{
    auto *sheet = new TQvWorkSheet(this);
    ++m_sheetNameCounter;
    sheet->SetCaption(caption.isEmpty() ? QStringLiteral("Munka%1").arg(m_sheetNameCounter) : caption);
    sheet->TabSet()->SetPopupMenu(menu);
    addSheet(sheet);
    Q_EMIT pageAdded(sheet);
    SetActivePage(sheet);
    return IndexOfSheet(sheet);
}

void TQvWorkBook::addSheet(TQvWorkSheet *sheet)
{
    if (m_sheets.contains(sheet))
        return;
    m_sheets.append(sheet);
    sheet->setParent(this);
    sheet->m_book = this;
    sheet->setGeometry(layout().pageArea());
    sheet->setVisible(sheet == ActivePage());
    if (ActivePage())
        ActivePage()->raise();
    update();
}

void TQvWorkBook::removeSheet(TQvWorkSheet *sheet)
{
    const int index = IndexOfSheet(sheet);
    if (index < 0)
        return;
    if (index == m_activeIndex)
        SelectNextPage(true);
    // The sheet that stays active is kept by object: the indexes after the removed one shift down.
    TQvWorkSheet *remembered = index == m_activeIndex ? nullptr : ActivePage();
    m_sheets.removeAt(index);
    sheet->m_book = nullptr;
    m_activeIndex = IndexOfSheet(remembered);
    update();
}

TQvWorkSheet *TQvWorkBook::GetPage(int index) const
{
    return index >= 0 && index < m_sheets.size() ? m_sheets.at(index) : nullptr;
}

int TQvWorkBook::IndexOfSheet(const TQvWorkSheet *sheet) const
{
    return sheet ? int(m_sheets.indexOf(sheet)) : -1;
}

void TQvWorkBook::SetActivePage(TQvWorkSheet *sheet)
{
    const int index = IndexOfSheet(sheet);
    if (index >= 0)
        ChangeActivePage(index);
}

void TQvWorkBook::SelectPage(int index)
{
    ChangeActivePage(index);
    update();
}

void TQvWorkBook::ChangeActivePage(int index)
{
    if (index < 0 || index >= GetPageCount())
        return;
    if (index == m_activeIndex && GetPageCount() != 1)
        return;
    if (OnChanging && !m_destroying) {
        bool allow = true;
        OnChanging(m_activeIndex, index, allow);
        if (!allow)
            return;
    }
    if (TQvWorkSheet *old = ActivePage()) {
        hideSheetWindows(old->TabSet());
        old->hide();
        Q_EMIT old->hidden();
    }
    m_activeIndex = index;
    TQvWorkSheet *sheet = ActivePage();
    sheet->setGeometry(layout().pageArea());
    sheet->show();
    sheet->raise();
    const TQvOfficeMDITabSet *tabSet = sheet->TabSet();
    for (int i = 0; i < tabSet->GetTabCount(); ++i) {
        TQvForm *form = TQvOfficeMDITabSet::TabForm(tabSet->GetTab(i));
        if (form && form->WindowStateCode() != 1)
            form->HostWindow()->show();
    }
    if (tabSet->GetActiveTabIndex() >= 0)
        sheet->TabSet()->ActivateTabForm();
    Q_EMIT sheet->shown();
    if (!m_destroying)
        Q_EMIT changed();
    update();
}

void TQvWorkBook::SelectNextPage(bool forward)
{
    if (m_activeIndex < 0)
        return;
    const int count = GetPageCount();
    int index = m_activeIndex;
    for (int step = 0; step < count; ++step) {
        index = forward ? (index + 1) % count : (index - 1 + count) % count;
        const TQvWorkSheet *sheet = m_sheets.at(index);
        if (index != m_activeIndex && sheet->TabVisible() && sheet->TabEnabled()) {
            SelectPage(index);
            return;
        }
    }
}

void TQvWorkBook::MoveSheet(int from, int to)
{
    if (from < 0 || to < 0 || from >= GetPageCount() || to >= GetPageCount())
        return;
    TQvWorkSheet *active = ActivePage();
    m_sheets.move(from, to);
    m_activeIndex = IndexOfSheet(active);
    renumberAfterMove(from, to);
    if (active)
        active->raise();
    update();
    Q_EMIT tabMoved(from, to);
}

void TQvWorkBook::renumberAfterMove(int from, int to)
{
    forEachForm([from, to](TQvForm *form) {
        const int s = form->SheetIndex;
        if (s == from)
            form->SheetIndex = to;
        else if (from < to && s > from && s <= to)
            form->SheetIndex = s - 1;
        else if (from > to && s >= to && s < from)
            form->SheetIndex = s + 1;
    });
}

void TQvWorkBook::forEachForm(const std::function<void(TQvForm *)> &fn) const
{
    for (const TQvWorkSheet *sheet : m_sheets) {
        const TQvOfficeMDITabSet *tabSet = sheet->TabSet();
        for (int i = 0; i < tabSet->GetTabCount(); ++i) {
            if (TQvForm *form = TQvOfficeMDITabSet::TabForm(tabSet->GetTab(i)))
                fn(form);
        }
    }
}

void TQvWorkBook::CloseActivePage()
{
    if (m_activeIndex < 0 || m_closing)
        return;
    m_closing = true;
    const auto done = qScopeGuard([this] { m_closing = false; });
    bool allow = true;
    if (OnClosePage)
        OnClosePage(m_activeIndex, allow);
    if (!allow)
        return;
    const int closingIndex = m_activeIndex;
    TQvWorkSheet *closing = ActivePage();
    SelectNextPage(true);
    TQvWorkSheet *next = ActivePage();
    if (m_freeOnClose) {
        TQvOfficeMDITabSet *tabSet = closing->TabSet();
        while (tabSet->GetTabCount() > 0) {
            if (TQvForm *form = TQvOfficeMDITabSet::TabForm(tabSet->GetTab(0)))
                form->Free();
            else
                tabSet->DeleteTab(0);
        }
        forEachForm([closingIndex](TQvForm *form) {
            if (form->SheetIndex > closingIndex)
                --form->SheetIndex;
        });
        std::unique_ptr<TQvWorkSheet>{closing};
        m_activeIndex = -1;
        if (next != closing)
            SetActivePage(next);
    } else {
        closing->SetTabVisible(false);
        closing->hide();
    }
    update();
    Q_EMIT closedPage(closingIndex);
}

void TQvWorkBook::FreeAllPages()
{
    while (!m_sheets.isEmpty())
        std::unique_ptr<TQvWorkSheet>{m_sheets.first()};
}

int TQvWorkBook::TabAtPoint(int x, int y) const
{
    return layout().tabAt(QPoint(x, y));
}

QRect TQvWorkBook::TabRect(int index) const
{
    return layout().tabRect(index);
}

QRect TQvWorkBook::CloseButtonRect() const
{
    return layout().closeButtonRect();
}

void TQvWorkBook::SetCloseButton(bool value)
{
    m_closeButton = value;
    update();
}

void TQvWorkBook::ToXML(XmlDocument &doc, XmlNode parent)
{
    for (TQvWorkSheet *sheet : std::as_const(m_sheets))
        sheet->ToXML(doc, parent);
}

void TQvWorkBook::EditPageCaption(bool start)
{
    if (!start) {
        if (m_editor) {
            // Often called from the editor's own key handler.
            m_editor->hide();
            m_editor->deleteLater();
        }
        m_editor = nullptr;
        m_renaming = false;
        update();
        return;
    }
    if (!ActivePage())
        return;
    EditPageCaption(false);
    m_editor = new QLineEdit(ActivePage()->Caption(), this);
    m_editor->setFrame(false);
    m_editor->installEventFilter(this);
    connect(m_editor, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (TQvWorkSheet *sheet = ActivePage())
            sheet->SetCaption(text);
    });
    m_renaming = true;
    placeEditor();
    m_editor->show();
    m_editor->setFocus();
}

void TQvWorkBook::placeEditor()
{
    if (!m_editor)
        return;
    const QRect caption = layout().captionRect(m_activeIndex);
    m_editor->setGeometry(caption.x(), caption.y() + (caption.height() - kEditorHeight) / 2,
                          std::max(0, caption.width()), kEditorHeight);
}

bool TQvWorkBook::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_editor.data()) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
                EditPageCaption(false);
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            // The editor's window goes at once; the rename ends at the next press on the tabs.
            m_editor->hide();
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool TQvWorkBook::DragOverFrom(TQvCustomButtonSet *source, const QPoint &pos) const
{
    // Only a tab of this book's shown sheet: the drop moves that sheet's active window.
    const TQvWorkSheet *active = ActivePage();
    return active && source == active->TabSet() && TabAtPoint(pos.x(), pos.y()) >= 0;
}

void TQvWorkBook::DragDropFrom(TQvCustomButtonSet *source, const QPoint &pos)
{
    const int target = TabAtPoint(pos.x(), pos.y());
    if (!DragOverFrom(source, pos) || target == m_activeIndex)
        return;
    TQvOfficeMDITabSet *from = ActivePage()->TabSet();
    TQvForm *form = TQvOfficeMDITabSet::TabForm(from->GetTab(from->GetActiveTabIndex()));
    if (!form)
        return;
    form->SheetIndex = target;
    from->ReleaseForm(form);
    TQvWorkSheet *sheet = GetPage(target);
    if (form->IsVedazuv())
        form->MakePanelChild(sheet->Panel());
    sheet->TabSet()->AddForm(form);
    SelectPage(target);
}

void TQvWorkBook::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QRect area = layout().pageArea();
    for (TQvWorkSheet *sheet : std::as_const(m_sheets))
        sheet->setGeometry(area);
    placeEditor();
}

void TQvWorkBook::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);
    const WorkBookTabLayout tabs = layout();
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < GetPageCount(); ++i) {
        const QRect r = tabs.tabRect(i);
        if (r.isNull())
            continue;
        const TQvWorkSheet *sheet = m_sheets.at(i);
        const bool active = i == m_activeIndex;
        painter.setPen(kBorder);
        painter.setBrush(active ? kActiveFace : i == m_hotIndex ? kHotFace : kFace);
        painter.drawRoundedRect(QRectF(r).adjusted(0.5, -3.5, -0.5, -0.5), 3, 3);
        painter.setPen(!sheet->TabEnabled() ? Qt::gray : active ? Qt::black : Qt::white);
        if (!(active && m_renaming && m_editor && m_editor->isVisible()))
            painter.drawText(r, Qt::AlignCenter | Qt::TextShowMnemonic, sheet->Caption());
    }
    const QRect close = tabs.closeButtonRect();
    if (!close.isNull() && m_activeIndex >= 0) {
        painter.setPen(QPen(Qt::white, 2));
        painter.drawLine(close.adjusted(4, 4, -4, -4).topLeft(), close.adjusted(4, 4, -4, -4).bottomRight());
        painter.drawLine(close.adjusted(4, 4, -4, -4).topRight(), close.adjusted(4, 4, -4, -4).bottomLeft());
    }
}

void TQvWorkBook::mousePressEvent(QMouseEvent *event)
{
    if (m_renaming)
        EditPageCaption(false);
    m_pressedIndex = -1;
    m_dragArmed = false;
    const QPoint pos = event->position().toPoint();
    const WorkBookTabLayout tabs = layout();
    if (event->button() == Qt::LeftButton && tabs.closeButtonRect().contains(pos)) {
        CloseActivePage();
        return;
    }
    const int index = tabs.tabAt(pos);
    if (index < 0)
        return;
    const TQvWorkSheet *sheet = m_sheets.at(index);
    if (index != m_activeIndex && sheet->TabEnabled()) {
        ChangeActivePage(index);
        update();
        return;
    }
    m_pressedIndex = index;
    update();
    if (event->button() == Qt::LeftButton && sheet->TabEnabled() && m_tabReorder) {
        m_dragArmed = true;
        m_pressPos = pos;
    }
}

void TQvWorkBook::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (m_dragObject) {
        m_dragImage->move(event->globalPosition().toPoint() - m_dragImage->property("hotSpot").toPoint());
        m_dragImage->show();
        return;
    }
    if (m_dragArmed && (event->buttons() & Qt::LeftButton) &&
        (pos - m_pressPos).manhattanLength() >= kDragThreshold) {
        m_dragArmed = false;
        startSheetDrag(m_pressPos);
        return;
    }
    const int hot = TabAtPoint(pos.x(), pos.y());
    if (hot != m_hotIndex) {
        m_hotIndex = hot;
        m_pressedIndex = -1;
        update();
    }
}

void TQvWorkBook::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    m_pressedIndex = -1;
    m_dragArmed = false;
    if (m_dragObject)
        endSheetDrag(pos);
    if (event->button() == Qt::RightButton && TabAtPoint(pos.x(), pos.y()) >= 0)
        Q_EMIT tabRightClick(pos.x(), pos.y());
    update();
}

void TQvWorkBook::startSheetDrag(const QPoint &pos)
{
    const QRect tab = TabRect(m_activeIndex);
    if (tab.isNull())
        return;
    m_dragObject = std::make_unique<TWBDisplayDragControlObject>(this, tab.x(), tab.y(), tab.width() + 3,
                                                                 tab.height() + 2);
    m_dragObject->SetHotSpot(pos);
    m_dragImage = CreateDragImageWindow(m_dragObject->GetDragImages());
}

void TQvWorkBook::endSheetDrag(const QPoint &pos)
{
    m_dragObject.reset();
    m_dragImage.reset();
    const int target = TabAtPoint(pos.x(), pos.y());
    if (m_activeIndex >= 0 && target >= 0 && target != m_activeIndex)
        MoveSheet(m_activeIndex, target);
}

void TQvWorkBook::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        SelectNextPage(false);
        return;
    case Qt::Key_Right:
    case Qt::Key_Down:
        SelectNextPage(true);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}
