/*
 * Shows a tool panel that edits a chart container's indicators for one period. FillIndList makes a
 * working copy of each list; rows, m_copies and the container's lists are matched by index, so
 * adding and deleting must change all three at the same position. A control writes to the selected
 * copy's record, whose OnChange runs CopyChanged, and that carries the values to the container's
 * list. When a record is shown in the controls, their signals are blocked so that nothing is
 * written back. Losing activation closes the panel, except while a colour drop-down or colour
 * dialog holds it open.
 */
#include "charts/IndPropForm.h"

#include "charts/GrafForm.h"
#include "charts/IndChart.h"
#include "charts/IndData.h"
#include "charts/IndicatorCatalog.h"
#include "charts/QvChartContainer.h"
#include "controls/DataCheckListBox.h"
#include "controls/MoreColorsDialog.h"
#include "controls/OfficeColor.h"
#include "controls/QvOfficeColorSelector.h"
#include "platform/ProgramActivation.h"
#include "platform/Rounding.h"
#include "platform/ScreenFit.h"
#include "platform/TopmostWindow.h"
#include "platform/WindowsFont.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScopeGuard>
#include <QSpinBox>
#include <QToolButton>
#include <algorithm>
#include <array>
#include <initializer_list>

namespace {

// The add menu in its order: overlay kind, sub-chart kind.
constexpr std::array<std::pair<int, int>, TIndPropForm::MenuItemCount> MenuTable{{
    {isMVA, icNone},     {isEMA, icNone},        {isWMA, icNone},         {isNone, icForg},
    {isBoll, icNone},    {isNone, icRSI},        {isNone, icStoh},        {isNone, icMACD},
    {isNone, icMACDExp}, {isNone, icMACDWeight}, {isNone, icMAHI},        {isNone, icTRIX},
    {isNone, icPPO},     {isNone, icMom},        {isNone, icOBV},         {isNone, icAcc},
    {isNone, icCMF},     {isNone, icPVO},        {isNone, icATR},         {isNone, icCCI},
    {isSar, icNone},     {isNone, icADX},        {isHH, icNone},          {isLL, icNone},
    {isNone, icATRPC},   {isNone, icCandleHist}, {isNone, icTrendCandle},
}};

constexpr int PanelColor = 13616833;
// The designed widths. fitWidth adds its extra to these, not to the current sizes, so repeated
// calls do not add up.
constexpr int ListWidth = 150;
constexpr int MvaTypeWidth = 52;

bool oneOf(int kind, std::initializer_list<int> kinds)
{
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

QIcon addPicture()
{
    QPixmap picture(20, 20);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x1E, 0x8C, 0x2E), 4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(10, 3, 10, 17);
    painter.drawLine(3, 10, 17, 10);
    return QIcon(picture);
}

QIcon deletePicture()
{
    QPixmap picture(20, 20);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0xD0, 0x20, 0x20), 4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(4, 4, 16, 16);
    painter.drawLine(16, 4, 4, 16);
    return QIcon(picture);
}

// The search starts with the widget itself and goes up through its parents; null means it sits in
// no chart window.
TGrafForm *chartWindowOf(QWidget *widget)
{
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *form = qobject_cast<TGrafForm *>(w))
            return form;
    }
    return nullptr;
}

} // namespace

// The period is read once, so the panel goes on editing that period even if the container's
// changes later.
TIndPropForm::TIndPropForm(TQvChartContainer *container, QWidget *owner)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_container(container),
      m_owner(owner), m_period(container ? container->Period() : 0)
{
    setObjectName(QStringLiteral("IndPropForm"));
    // Closing also deletes the panel, so a method that runs a dialog must check that the panel
    // still exists before it touches a member.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(ClientWidth, ClientHeight);
    setFont(WindowsFont::font(QStringLiteral("Tahoma"), 8));
    // Until ShowAt has finished, losing activation must not close the panel.
    SetDeactivateHandlerInstalled(false);
    createControls();
    createMenu();
    // Enter and Esc close the panel whichever control has the keyboard.
    for (QWidget *control : findChildren<QWidget *>()) {
        // The add menu handles its own keys.
        if (!control->isWindow())
            control->installEventFilter(this);
    }
    FillIndList();
}

TIndPropForm::~TIndPropForm() = default;

// A position outside the table gives two empty kinds, which Mozgtlag1Click takes as nothing to
// add.
std::pair<int, int> TIndPropForm::MenuKinds(int position)
{
    if (position < 0 || position >= MenuItemCount)
        return {isNone, icNone};
    return MenuTable[size_t(position)];
}

// An index of -1, meaning no selected row, gives null like any other index out of range; callers
// rely on this as their test for a selection.
TIndDataList *TIndPropForm::WorkingList(int index) const
{
    return index >= 0 && index < int(m_copies.size()) ? m_copies[size_t(index)].get() : nullptr;
}

void TIndPropForm::createControls()
{
    auto *panel1 = new QWidget(this);
    m_panel = panel1;
    panel1->setObjectName(QStringLiteral("QvPanel1"));
    panel1->setGeometry(1, 1, ClientWidth - 2, ClientHeight - 2);
    panel1->setAutoFillBackground(true);
    QPalette look = panel1->palette();
    look.setColor(QPalette::Window, ToQColor(PanelColor));
    panel1->setPalette(look);

    auto *panel2 = new QWidget(panel1);
    panel2->setObjectName(QStringLiteral("QvPanel2"));
    panel2->setGeometry(5, 2, 150, 36);
    IndAddButton = new QToolButton(panel2);
    IndAddButton->setGeometry(9, 5, 40, 26);
    IndAddButton->setIcon(addPicture());
    IndAddButton->setPopupMode(QToolButton::InstantPopup);
    IndDelButton = new QToolButton(panel2);
    IndDelButton->setGeometry(55, 5, 33, 26);
    IndDelButton->setIcon(deletePicture());
    connect(IndDelButton, &QToolButton::clicked, this, &TIndPropForm::IndDelButtonClick);

    IndListBox = new TDataCheckListBox(panel1);
    IndListBox->setGeometry(5, 38, ListWidth, 336);
    IndListBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(IndListBox, &TDataCheckListBox::OnClick, this, &TIndPropForm::IndListBoxClick);
    connect(IndListBox, &TDataCheckListBox::OnClickCheck, this, &TIndPropForm::IndListBoxClickCheck);
    // A new or renamed row may need more room than the list has.
    connect(IndListBox->model(), &QAbstractItemModel::rowsInserted, this, &TIndPropForm::fitWidth);
    connect(IndListBox->model(), &QAbstractItemModel::dataChanged, this, &TIndPropForm::fitWidth);

    ParamBox = new QGroupBox(QStringLiteral("Paraméterek"), panel1);
    ParamBox->setGeometry(5, 376, ListWidth, ClientHeight - 2 - 376 - 3);
    // The boxes start disabled with a minimum of 1; enableParams turns on those the selected
    // indicator uses.
    const auto spin = [this](int left, int top, int maximum) {
        auto *box = new QSpinBox(ParamBox);
        box->setGeometry(left, top, 42, 22);
        box->setRange(1, maximum);
        box->setEnabled(false);
        return box;
    };
    PeriodSet1 = spin(6, 16, 200);
    PeriodSet3 = spin(101, 16, 100);
    IndWidthSet = spin(101, 48, 10);
    PeriodSet2 = new QDoubleSpinBox(ParamBox);
    PeriodSet2->setGeometry(54, 16, 42, 22);
    // The Hungarian locale shows a decimal comma: 2.5 appears as 2,5.
    PeriodSet2->setLocale(QLocale(QLocale::Hungarian, QLocale::Hungary));
    PeriodSet2->setEnabled(false);
    setPeriod2FloatMode(false);
    PeriodSet2->setValue(1);

    ColorSet1 = createColorPicker(8);
    ColorSet1->SetDropDownButton(true);
    ColorSet2 = createColorPicker(56);
    ColorSet2->setEnabled(false);

    ForgMVA = new QCheckBox(QStringLiteral("Mozgóátlag"), ParamBox);
    ForgMVA->setGeometry(6, 78, 85, 22);
    ForgMVA->setEnabled(false);
    MvaType = new QComboBox(ParamBox);
    MvaType->setGeometry(93, 78, MvaTypeWidth, 22);
    MvaType->addItems(
        {QStringLiteral("Close"), QStringLiteral("Open"), QStringLiteral("Min"), QStringLiteral("Max")});
    MvaType->setCurrentIndex(-1);
    MvaType->setEnabled(false);
    // MvaType has its entries by now, so its size hint covers the longest of them.
    fitWidth();

    // Wraps a change so that it goes to the selected row's record for the panel's period, and does
    // nothing without a selection. The connections come after the starting values are set, so
    // those are not taken for edits.
    const auto edit = [this](auto apply) {
        return [this, apply](auto value) {
            if (TIndData *record = selectedRecord())
                apply(*record, value);
        };
    };
    connect(PeriodSet1, &QSpinBox::valueChanged, this, edit([](TIndData &r, int v) { r.SetPeriod1(v); }));
    connect(PeriodSet2, &QDoubleSpinBox::valueChanged, this,
            edit([](TIndData &r, double v) { r.SetPeriod2(v); }));
    connect(PeriodSet3, &QSpinBox::valueChanged, this, edit([](TIndData &r, int v) { r.SetPeriod3(v); }));
    connect(IndWidthSet, &QSpinBox::valueChanged, this, edit([](TIndData &r, int v) { r.SetWidth(v); }));
    // clicked comes from the user only, not from setChecked, so showing a record does not write to
    // it.
    connect(ForgMVA, &QCheckBox::clicked, this, edit([](TIndData &r, bool on) { r.SetMVAVisible(on); }));
    // An index of -1 means no entry is chosen. Without the test the cast to quint8 would store it
    // as 255.
    connect(MvaType, &QComboBox::currentIndexChanged, this, edit([](TIndData &r, int index) {
                if (index >= 0)
                    r.SetMVASeriesType(quint8(index));
            }));
}

TQvOfficeColorSelector *TIndPropForm::createColorPicker(int left)
{
    auto *picker = new TQvOfficeColorSelector(ParamBox);
    picker->setGeometry(left, 48, 40, 22);
    picker->Appearance.SetColor(GlowButtonKeys::BorderColor, clBlue);
    if (TQvSelectorItem *more = picker->Tools.GetItem(TQvCustomOfficeColorSelector::MoreColorsTool))
        more->Caption = QStringLiteral("Több szín...");
    picker->SetSelectedColor(clNone);
    connect(picker, &TQvCustomOfficeSelector::OnSelect, this,
            [this, picker](int index, TQvSelectorItem *) { ColorSelect(picker, index); });
    connect(picker, &TQvCustomOfficeSelector::OnStartDropDown, this,
            [this, picker] { ColorStartDropDown(picker); });
    connect(picker, &TQvCustomOfficeSelector::OnDropDown, this, [this, picker] { ColorDropDown(picker); });
    connect(picker, &TQvCustomOfficeSelector::OnDropDownClose, this,
            [this, picker] { ColorDropDownClose(picker); });
    return picker;
}

// Widens the panel so that the row texts and the combo box fit; it never narrows it again, because
// the search starts from the extra width already given. If the combo box wants 70 against its 52
// and a row needs 15 more than it has, the extra is 18, and the panel, list, group and combo box
// all grow by 18.
void TIndPropForm::fitWidth()
{
    // The room a row's text has at the designed width, with the vertical scroll bar shown.
    const int rowRoom = ListWidth - 2 * IndListBox->frameWidth() -
                        IndListBox->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, IndListBox);
    int extra = std::max(m_extraWidth, MvaType->sizeHint().width() - MvaTypeWidth);
    for (int row = 0; row < IndListBox->count(); ++row)
        extra = std::max(extra,
                         IndListBox->sizeHintForIndex(IndListBox->model()->index(row, 0)).width() - rowRoom);
    if (extra == m_extraWidth)
        return;
    m_extraWidth = extra;
    setFixedSize(ClientWidth + extra, ClientHeight);
    m_panel->resize(ClientWidth - 2 + extra, m_panel->height());
    IndListBox->resize(ListWidth + extra, IndListBox->height());
    ParamBox->resize(ListWidth + extra, ParamBox->height());
    MvaType->resize(MvaTypeWidth + extra, MvaType->height());
}

void TIndPropForm::createMenu()
{
    IndMenu = new QMenu(this);
    for (int position = 0; position < MenuItemCount; ++position) {
        const auto [seriesKind, chartKind] = MenuTable[size_t(position)];
        // Each table row sets just one of its two kinds, so testing the overlay kind is enough to
        // choose the caption.
        const QString caption =
            seriesKind != isNone ? IndSeriesMenuCaption(seriesKind) : IndChartMenuCaption(chartKind);
        // The position is captured by value and remains the index into MenuTable when the entry is
        // picked.
        IndMenu->addAction(caption, this, [this, position] { Mozgtlag1Click(position); });
    }
    IndAddButton->setMenu(IndMenu);
}

void TIndPropForm::ShowAt(const QPoint &screenPoint)
{
    const QRect bounds(screenPoint, size());
    // The panel is moved before it is shown, so it appears at its fitted place at once.
    move(ScreenFit::MoveWithin(bounds, ScreenFit::AvailableFor(bounds)).topLeft());
    show();
    TopmostWindow::Set(m_owner, true);
    raise();
    activateWindow();
    // Set after the activation, so focus changes while the panel is being shown do not close it.
    // updateHold needs the flag to be true before it turns the deactivate handler on.
    m_shown = true;
    updateHold();
}

// All ten records are connected, but CopyChanged acts only on those of the panel's period.
void TIndPropForm::connectRecords(TIndDataList &copy)
{
    for (int p = 0; p < TIndDataList::PeriodCount; ++p)
        connect(copy.GetItem(p), &TIndData::OnChange, this, &TIndPropForm::CopyChanged);
}

// The row and the copy are both added at the end, which keeps their indexes equal. The row's data
// is the copy's address; moving the unique_ptr afterwards does not change it.
void TIndPropForm::addItem(std::unique_ptr<TIndDataList> copy, bool checked)
{
    IndListBox->AddItem(GetIndicatorName(*copy, m_period), quintptr(copy.get()));
    IndListBox->SetChecked(IndListBox->count() - 1, checked);
    m_copies.push_back(std::move(copy));
}

void TIndPropForm::FillIndList()
{
    IndListBox->BeginUpdate();
    IndListBox->clear();
    m_copies.clear();
    if (m_container) {
        for (const auto &list : m_container->IndDataLists().lists()) {
            auto copy = std::make_unique<TIndDataList>();
            copy->Assign(*list);
            // Connected after Assign, so that filling the copy does not send its values back to
            // the container.
            connectRecords(*copy);
            // Read before the move, which leaves copy empty.
            const bool active = copy->GetItem(m_period)->Active();
            addItem(std::move(copy), active);
        }
    }
    IndListBox->EndUpdate();
}

void TIndPropForm::CopyChanged(TIndData *record)
{
    // Finds the copy the record belongs to. A record of another period matches none, and neither
    // does one whose copy has not been added yet; both end here.
    const auto own = std::find_if(m_copies.begin(), m_copies.end(), [this, record](const auto &copy) {
        return copy->GetItem(m_period) == record;
    });
    if (own == m_copies.end() || !m_container)
        return;
    const int row = int(own - m_copies.begin());
    IndicatorLists &lists = m_container->IndDataLists();
    if (row >= lists.count())
        return;
    TIndDataList *list = lists.at(row);
    TIndData *target = list->GetItem(m_period);
    // Active goes first and, when it is false, alone. Edits of an inactive record are not lost: as
    // soon as it turns active the whole record is sent.
    target->SetActive(record->Active());
    if (!record->Active())
        return;
    // The signal does not tell which value changed, so all of them are sent on each change. The
    // target's setters emit too, so whatever is connected to it hears each one.
    target->SetWidth(record->Width());
    target->SetPeriod1(record->Period1());
    target->SetPeriod2(record->Period2());
    target->SetPeriod3(record->Period3());
    target->SetSeriesColor(record->SeriesColor());
    target->SetUpColor(record->UpColor());
    target->SetDownColor(record->DownColor());
    target->SetMVAVisible(record->MVAVisible());
    target->SetMVASeriesType(record->MVASeriesType());
    // The name is made again only after the list has the new values, in case it shows them.
    if (QListWidgetItem *item = IndListBox->item(row))
        item->setText(GetIndicatorName(*list, m_period));
}

TIndData *TIndPropForm::selectedRecord() const
{
    const TIndDataList *copy = WorkingList(IndListBox->ItemIndex());
    return copy ? copy->GetItem(m_period) : nullptr;
}

void TIndPropForm::IndListBoxClickCheck()
{
    const int row = IndListBox->LastCheckedIndex();
    TIndDataList *copy = WorkingList(row);
    if (!copy)
        return;
    // The check box of a row that is not selected can be clicked, so the row is selected first;
    // the controls edit the selected row.
    IndListBox->SetItemIndex(row);
    const bool checked = IndListBox->Checked(row);
    if (checked && m_container && row < m_container->IndDataLists().count()) {
        TIndDataList *list = m_container->IndDataLists().at(row);
        // A list that already has its series or sub-chart keeps it; a second one is not made. This
        // comes before SetActive below, which passes the change to the container's list.
        if (!list->Chart) {
            if (list->IndSeriesType != isNone) {
                m_container->AddIndSeries(list);
            } else if (list->IndChartType != icNone) {
                TIndChart *chart = m_container->AddIndChart(list);
                TGrafForm *window = chartWindowOf(m_container);
                if (chart && window)
                    window->SetCloseButtonImage(chart);
            }
        }
    }
    // Emits even if the value is unchanged, so CopyChanged runs in any case and, for a checked
    // row, sends the full record.
    copy->GetItem(m_period)->SetActive(checked);
    IndListBoxClick();
}

namespace {

// Filling the controls from a record changes nothing.
struct QuietControls
{
    // Covers the controls whose signals also fire when code sets them. ForgMVA needs no blocking,
    // as it is connected through clicked.
    explicit QuietControls(const TIndPropForm &form)
        : period1(form.PeriodSet1), period2(form.PeriodSet2), period3(form.PeriodSet3),
          width(form.IndWidthSet), source(form.MvaType)
    {}
    QSignalBlocker period1, period2, period3, width, source;
};

} // namespace

void TIndPropForm::IndListBoxClick()
{
    const int row = IndListBox->ItemIndex();
    const TIndDataList *copy = WorkingList(row);
    if (!copy)
        return;
    const QuietControls quiet(*this);
    // Resetting comes first, so nothing of the previous row remains, and an unchecked row is left
    // with its settings disabled.
    ResetParams();
    if (IndListBox->Checked(row))
        enableParams(*copy, *copy->GetItem(m_period));
}

void TIndPropForm::ResetParams()
{
    // IndListBoxClick calls this while holding a blocker of its own. A QSignalBlocker puts back
    // the state it found, so the signals stay blocked there after this one ends.
    const QuietControls quiet(*this);
    PeriodSet1->setValue(1);
    PeriodSet3->setValue(1);
    setPeriod2FloatMode(false);
    PeriodSet2->setValue(1);
    MvaType->setCurrentIndex(-1);
    ColorSet2->setEnabled(false);
    ColorSet2->SetSelectedColor(clNone);
    IndWidthSet->setEnabled(false);
    ForgMVA->setChecked(false);
    ForgMVA->setEnabled(false);
    PeriodSet1->setEnabled(false);
    PeriodSet2->setEnabled(false);
    PeriodSet3->setEnabled(false);
    MvaType->setEnabled(false);
}

// Switches the second period between whole numbers from 1 to 100 and steps of 0.5 from 1 to 5. The
// decimals are set first, since the spin box rounds its limits to them. A value outside the new
// range is clamped, 20 becoming 5, so callers set the value after the mode.
void TIndPropForm::setPeriod2FloatMode(bool on)
{
    PeriodSet2->setDecimals(on ? 1 : 0);
    PeriodSet2->setRange(1, on ? 5 : 100);
    PeriodSet2->setSingleStep(on ? 0.5 : 1);
}

// Turns on the controls that the indicator's kind uses and fills them from the record. It expects
// ResetParams to have run and the signals to be blocked, since it only enables the period boxes
// and never disables them.
void TIndPropForm::enableParams(const TIndDataList &list, const TIndData &record)
{
    const int series = list.IndSeriesType;
    const int chart = list.IndChartType;
    const bool volume = chart == icForg;
    bool width = false, period1 = false, period2 = false, period2Float = false, period3 = false;
    if (series >= isMVA && series <= isWMA) {
        MvaType->setEnabled(true);
        // Only 0 to 3 have an entry; for a larger stored value the box shows none and the record
        // keeps it.
        MvaType->setCurrentIndex(record.MVASeriesType() <= 3 ? record.MVASeriesType() : -1);
        width = period1 = true;
    } else if (series == isBoll) {
        width = period1 = period2 = period2Float = true;
    } else if (series == isSar) {
        width = period1 = period2 = true;
    } else if (series == isHH || series == isLL) {
        width = period1 = true;
    }
    // A sub-chart kind decides all the period flags anew. The numbers are kind codes: code 7 is in
    // all three lists and gets three periods, while code 8 is only in the first and gets one.
    if (chart != icNone) {
        width = chart != icForg && chart != icMAHI;
        period1 = oneOf(chart, {1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 14, 15, 16, 17, 18, 20});
        period2 = oneOf(chart, {2, 3, 4, 5, 6, 7, 12, 17, 18});
        period3 = oneOf(chart, {3, 4, 5, 7, 17, 18});
    }
    // For icForg the first picker stands for DownColor and the second for UpColor; for other kinds
    // the first is SeriesColor. ColorSelect stores by the same split, so the two must change
    // together.
    ColorSet1->SetSelectedColor(TColor(volume ? record.DownColor() : record.SeriesColor()));
    if (volume) {
        ColorSet2->setEnabled(true);
        ColorSet2->SetSelectedColor(TColor(record.UpColor()));
        ForgMVA->setEnabled(true);
        ForgMVA->setChecked(record.MVAVisible());
    }
    IndWidthSet->setEnabled(width);
    // The width is shown even where it cannot be edited.
    IndWidthSet->setValue(record.Width());
    if (period1) {
        PeriodSet1->setEnabled(true);
        // A value beyond the box's range is clamped on screen only: 250 shows as 200, and with the
        // signals blocked the record still holds 250.
        PeriodSet1->setValue(record.Period1());
    }
    if (period2) {
        setPeriod2FloatMode(period2Float);
        PeriodSet2->setEnabled(true);
        // Without decimals the box would round by its own rule, so the value is rounded before it
        // gets there.
        PeriodSet2->setValue(period2Float ? record.Period2() : double(roundHalfEven(record.Period2())));
    }
    if (period3) {
        PeriodSet3->setEnabled(true);
        PeriodSet3->setValue(record.Period3());
    }
}

// Adds an indicator as an unchecked row. Its series or sub-chart is made later, when the row is
// checked.
void TIndPropForm::Mozgtlag1Click(int position)
{
    const auto [seriesKind, chartKind] = MenuKinds(position);
    if (!m_container || (seriesKind == isNone && chartKind == icNone))
        return;
    auto copy = NewIndicatorList(seriesKind, chartKind);
    connectRecords(*copy);
    // The container gets a list of its own, because the panel edits the copy. It has to be filled
    // before addItem takes the copy away.
    auto list = std::make_unique<TIndDataList>();
    list->Assign(*copy);
    addItem(std::move(copy), false);
    m_container->IndDataLists().append(std::move(list));
}

void TIndPropForm::IndDelButtonClick()
{
    const int row = IndListBox->ItemIndex();
    TIndDataList *copy = WorkingList(row);
    if (!copy)
        return;
    TIndData *record = copy->GetItem(m_period);
    // Done while the indexes still match, so that CopyChanged can switch off the container's
    // record before its list is removed.
    if (record->Active())
        record->SetActive(false);
    if (m_container)
        m_container->IndDataLists().removeAt(row);
    // takeItem hands the item over to the caller, who has to delete it.
    delete IndListBox->takeItem(row);
    m_copies.erase(m_copies.begin() + row);
    // Removing a row can leave a neighbour selected; with no selection, the cleared controls
    // cannot edit it.
    IndListBox->SetItemIndex(-1);
    ResetParams();
}

void TIndPropForm::ColorSelect(TQvOfficeColorSelector *picker, int toolIndex)
{
    // ResetParams leaves ColorSet1 enabled, so a colour can be picked with no row selected; it
    // ends here.
    if (!selectedRecord())
        return;
    if (toolIndex == TQvCustomOfficeColorSelector::MoreColorsTool) {
        // The panel may be closed and deleted while the dialog runs, so no member may be used
        // until this pointer has been tested.
        const QPointer<TIndPropForm> alive(this);
        runColorDialog(picker);
        if (!alive)
            return;
    }
    // Looked up only now, since the selection or the copies may have changed during the dialog.
    const TIndDataList *copy = WorkingList(IndListBox->ItemIndex());
    if (!copy)
        return;
    // A picker without a colour (nothing shown yet) gives the indicator none.
    const TColor color = picker->SelectedColor();
    if (color == clNone)
        return;
    TIndData *record = copy->GetItem(m_period);
    if (picker == ColorSet2)
        record->SetUpColor(int(color));
    else if (copy->IndChartType == icForg)
        record->SetDownColor(int(color));
    else
        record->SetSeriesColor(int(color));
}

void TIndPropForm::runColorDialog(TQvOfficeColorSelector *picker)
{
    const QPointer<TIndPropForm> alive(this);
    ++m_dialogs;
    updateHold();
    // Runs however the dialog call ends, by an exception too, so the count cannot stay raised and
    // keep the panel from closing. The pointer is tested first because the panel may be gone by
    // then.
    const auto release = qScopeGuard([this, alive] {
        if (!alive)
            return;
        --m_dialogs;
        updateHold();
        reactivate();
    });
    MoreColorsDialog::Run(picker);
}

void TIndPropForm::ColorStartDropDown(TQvOfficeColorSelector *picker)
{
    // ColorDropDown calls this again for a picker already held. A second pass would find the other
    // picker disabled and remember that as its former state, so it would stay disabled after
    // closing.
    if (std::find(m_heldPickers.begin(), m_heldPickers.end(), picker) != m_heldPickers.end())
        return;
    TQvOfficeColorSelector *other = picker == ColorSet1 ? ColorSet2 : ColorSet1;
    m_otherPickerWasEnabled = other->isEnabled();
    other->setEnabled(false);
    m_heldPickers.push_back(picker);
    updateHold();
}

void TIndPropForm::ColorDropDown(TQvOfficeColorSelector *picker)
{
    // Makes sure the hold is in place even if no start was announced; otherwise it does nothing.
    ColorStartDropDown(picker);
    TopmostWindow::Set(m_owner, true);
    activateWindow();
    // The drop-down stays above the panel it belongs to.
    if (QWidget *dropDown = picker->DropDownWindow())
        dropDown->raise();
}

void TIndPropForm::ColorDropDownClose(TQvOfficeColorSelector *picker)
{
    const auto held = std::find(m_heldPickers.begin(), m_heldPickers.end(), picker);
    // A close without a recorded start is ignored, as m_otherPickerWasEnabled would then be left
    // from an earlier drop-down.
    if (held == m_heldPickers.end())
        return;
    m_heldPickers.erase(held);
    TQvOfficeColorSelector *other = picker == ColorSet1 ? ColorSet2 : ColorSet1;
    other->setEnabled(m_otherPickerWasEnabled);
    // Comes before reactivate, which asks whether the deactivate handler is installed.
    updateHold();
    // The colour dialog, when one runs, keeps the keyboard.
    if (m_dialogs == 0)
        reactivate();
}

// Losing activation may close the panel only once it is shown and neither a drop-down nor a dialog
// holds it. This is worked out from the current state each time, so holds may end in any order.
void TIndPropForm::updateHold()
{
    SetDeactivateHandlerInstalled(m_shown && m_heldPickers.empty() && m_dialogs == 0);
}

void TIndPropForm::reactivate()
{
    if (!isVisible())
        return;
    // The program lost activation while the panel was held open: it closes as it would have then, instead of
    // taking the keyboard back from another program.
    if (ProgramActivation::Instance().Lost()) {
        // If something else still holds the panel, it stays open and is not raised.
        if (DeactivateHandlerInstalled())
            FormDeactivate(this);
        return;
    }
    raise();
    activateWindow();
}

void TIndPropForm::FormDeactivate(QObject *)
{
    close();
}

bool TIndPropForm::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::WindowDeactivate:
        // A menu or list dropped from the panel is part of it.
        if (DeactivateHandlerInstalled() && !QApplication::activePopupWidget())
            FormDeactivate(this);
        break;
    case QEvent::Close:
        // Undoes the topmost state that ShowAt and ColorDropDown gave the owner. Keys and
        // deactivation both close through close(), so this one place serves them all.
        TopmostWindow::Set(m_owner, false);
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

bool TIndPropForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            close();
            // Returning true keeps the key from the control, which would otherwise handle it as
            // well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The event filter sits on the child controls only; this handles keys that reach the panel itself.
void TIndPropForm::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}

void TIndPropForm::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(Qt::blue);
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen draws one column and one row beyond the rectangle's size. For a panel 100
    // wide the rectangle is 99, and the frame covers columns 0 to 99, in the margin that
    // createControls leaves around the inner panel.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
