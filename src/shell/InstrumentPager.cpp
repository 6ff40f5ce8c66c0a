/*
 * Keeps a row of panels of which at most one is open, and places the open one by its lock state.
 * OpenPanel closes the old panel, records the new index in m_open and calls placeOpenPanel, which
 * either puts the panel in the pager's own row or hands it to the pager's parent and slides it
 * out. A change of lock or width on the open panel runs placeOpenPanel again, without the slide.
 * While an unlocked panel is out, a timer checks the cursor and closes the panel once it has been
 * left.
 */
#include "shell/InstrumentPager.h"

#include "shell/InstrumentPage.h"
#include "shell/InstrumentPagerTabs.h"

#include <QApplication>
#include <QCursor>
#include <QHBoxLayout>
#include <QTimer>
#include <QTreeView>
#include <QVariantAnimation>
#include <utility>

namespace {

constexpr int SlideMs = 120;
constexpr int LeaveCheckMs = 400;

} // namespace

TInstrumentPager::TInstrumentPager(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("IPager"));
    m_tabs = new TInstrumentPagerTabs(this);
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(0);
    m_row->addWidget(m_tabs);
    setFixedWidth(TInstrumentPagerTabs::StripWidth);
    connect(m_tabs, &TInstrumentPagerTabs::TabClicked, this, &TInstrumentPager::OpenPanel);

    m_slide = new QVariantAnimation(this);
    m_slide->setDuration(SlideMs);
    // Each step sets the whole geometry from the animated width. The lock is checked because only
    // an unlocked panel is placed by hand; the row places a locked one.
    connect(m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant &width) {
        if (TInstrumentPage *panel = OpenedPanel(); panel && !panel->Locked())
            panel->setGeometry(slideRect(width.toInt()));
    });
    m_leaveCheck = new QTimer(this);
    m_leaveCheck->setInterval(LeaveCheckMs);
    connect(m_leaveCheck, &QTimer::timeout, this, &TInstrumentPager::closeWhenLeft);
}

TInstrumentPager::~TInstrumentPager()
{
    // Panels that slide live in the pager's parent; they go with the pager.
    for (TInstrumentPage *panel : std::as_const(m_panels)) {
        // Panels that are still the pager's children are deleted by QWidget's destructor.
        if (panel->parent() != this)
            delete panel;
    }
}

TInstrumentPage *TInstrumentPager::AddPage(const QString &caption, const QString &componentName)
{
    auto *page = new TInstrumentPage(this);
    page->setObjectName(componentName);
    page->SetCaption(caption);
    page->SetLocked(true);
    m_treeList.append(page->Tree());
    AddPanel(page);
    return page;
}

// Tabs and panels are appended together, so a tab's index is its panel's index and TabClicked can
// go straight to OpenPanel.
void TInstrumentPager::AddPanel(TInstrumentPage *panel)
{
    panel->hide();
    panel->setParent(this);
    m_panels.append(panel);
    QStringList captions = m_tabs->Captions();
    captions.append(panel->Caption());
    m_tabs->SetCaptions(captions);
    // A closed panel needs no placing now; its lock and width are read when it is opened.
    connect(panel, &TInstrumentPage::LockChanged, this, [this, panel] {
        if (panel == OpenedPanel())
            placeOpenPanel(false);
    });
    connect(panel, &TInstrumentPage::OpenWidthChanged, this, [this, panel] {
        if (panel == OpenedPanel())
            placeOpenPanel(false);
    });
}

QTreeView *TInstrumentPager::GetTree(int index) const
{
    return m_treeList.value(index);
}

// Looks the panel up by its tree because the two lists are numbered apart: with the Yahoo panel at
// 0, the first tree belongs to panel 1.
void TInstrumentPager::RestorePanels()
{
    for (int i = 0; i < m_panels.size() && !m_treeList.isEmpty(); ++i) {
        if (m_panels[i]->Tree() == m_treeList.first()) {
            OpenPanel(i);
            return;
        }
    }
}

void TInstrumentPager::ResetPanelWidths()
{
    for (TInstrumentPage *panel : std::as_const(m_panels))
        panel->SetOpenWidth(RestoredOpenWidth);
}

TInstrumentPage *TInstrumentPager::OpenedPanel() const
{
    // With m_open at -1, value() gives nullptr, which is how the other methods see that no panel
    // is open.
    return m_panels.value(m_open);
}

void TInstrumentPager::OpenPanel(int index)
{
    if (index < 0 || index >= m_panels.size())
        return;
    if (index == m_open) {
        if (!OpenedPanel()->Locked())
            ClosePanel();
        return;
    }
    ClosePanel();
    // m_open must be set before placeOpenPanel, which finds its panel through OpenedPanel.
    m_open = index;
    m_tabs->SetCurrent(index);
    placeOpenPanel(true);
}

void TInstrumentPager::ClosePanel()
{
    m_slide->stop();
    m_leaveCheck->stop();
    if (TInstrumentPage *panel = OpenedPanel()) {
        panel->hide();
        m_row->removeWidget(panel);
        // Back under the pager, a closed panel is deleted with it.
        panel->setParent(this);
    }
    m_open = -1;
    m_tabs->SetCurrent(-1);
    setFixedWidth(TInstrumentPagerTabs::StripWidth);
}

// A locked panel stands in the pager's row; an unlocked one lies over the windows left of the pager.
void TInstrumentPager::placeOpenPanel(bool slide)
{
    TInstrumentPage *panel = OpenedPanel();
    if (!panel)
        return;
    m_slide->stop();
    if (panel->Locked()) {
        m_leaveCheck->stop();
        if (panel->parentWidget() != this)
            panel->setParent(this);
        // The panel may already be in the row after a change of width, so it is taken out first
        // and not entered twice. Index 0 puts it left of the tabs.
        m_row->removeWidget(panel);
        m_row->insertWidget(0, panel, 1);
        setFixedWidth(panel->OpenWidth() + TInstrumentPagerTabs::StripWidth);
        panel->show();
        return;
    }
    m_row->removeWidget(panel);
    setFixedWidth(TInstrumentPagerTabs::StripWidth);
    // As a child of the pager the panel would be clipped to the strip; as its sibling it can lie
    // over the windows.
    if (parentWidget() && panel->parentWidget() != parentWidget())
        panel->setParent(parentWidget());
    panel->setGeometry(slideRect(slide ? 0 : panel->OpenWidth()));
    // setParent hides a widget, so show must come after it, and raise puts the panel above its
    // siblings.
    panel->show();
    panel->raise();
    if (slide) {
        m_slide->setStartValue(0);
        m_slide->setEndValue(panel->OpenWidth());
        m_slide->start();
    }
    m_leaveCheck->start();
}

// In the coordinates of the pager's parent, with the right edge fixed to the pager: for a pager at
// x 800, width 160 starts at x 640.
QRect TInstrumentPager::slideRect(int width) const
{
    return QRect(x() - width, y(), width, height());
}

void TInstrumentPager::closeWhenLeft()
{
    TInstrumentPage *panel = OpenedPanel();
    // A held button may be dragging the panel's edge or a tree row, and a popup may lie outside
    // the panel, so neither counts as leaving.
    if (!panel || panel->Locked() || QApplication::mouseButtons() != Qt::NoButton ||
        QApplication::activePopupWidget())
        return;
    const QPoint cursor = QCursor::pos();
    const QRect panelArea(panel->mapToGlobal(QPoint(0, 0)), panel->size());
    const QRect strip(m_tabs->mapToGlobal(QPoint(0, 0)), m_tabs->size());
    if (!panelArea.contains(cursor) && !strip.contains(cursor))
        ClosePanel();
}

void TInstrumentPager::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // During a slide the next animation step places the panel, so setting the full width here
    // would make it jump.
    if (TInstrumentPage *panel = OpenedPanel();
        panel && !panel->Locked() && m_slide->state() != QVariantAnimation::Running)
        panel->setGeometry(slideRect(panel->OpenWidth()));
}

// An unlocked panel is not the pager's child, so it does not move along by itself.
void TInstrumentPager::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (TInstrumentPage *panel = OpenedPanel();
        panel && !panel->Locked() && m_slide->state() != QVariantAnimation::Running)
        panel->setGeometry(slideRect(panel->OpenWidth()));
}
