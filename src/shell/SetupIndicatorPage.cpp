/*
 * Lets the user edit a list of indicators, where each row stands for one TIndDataList that holds a
 * separate TIndData record per period. m_lists owns the lists, while the rows of List carry only
 * raw pointers to them, so rows must go before the lists they point to. A selection or period
 * change runs showSelected, which fills the fields from the record of the current period, and an
 * edit in a field goes straight back into that same record. m_filling is the shared flag that
 * stops the page's own filling from being taken for user edits.
 */
#include "shell/SetupIndicatorPage.h"

#include "charts/IndicatorCatalog.h"
#include "controls/DataCheckListBox.h"
#include "controls/QvOfficeColorSelector.h"
#include "platform/Rounding.h"
#include "shell/SetupPickers.h"

#include <QCheckBox>
#include <QCollator>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidgetItem>
#include <QMenu>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <initializer_list>

namespace {

// In each row of the table one of the two kinds is a literal 0. A nonzero seriesKind makes
// buildAddMenu take the series caption; with 0 the chart caption is used.
struct AddEntry
{
    int seriesKind;
    int chartKind;
};

// The add menu's order; the captions are the catalogue's.
constexpr std::array<AddEntry, 27> AddMenu{{
    {isMVA, 0},   {isEMA, 0},        {isWMA, 0},         {0, icForg},       {isBoll, 0}, {0, icRSI},
    {0, icStoh},  {0, icMACD},       {0, icMACDExp},     {0, icMACDWeight}, {0, icMAHI}, {0, icTRIX},
    {0, icPPO},   {0, icMom},        {0, icOBV},         {0, icAcc},        {0, icCMF},  {0, icPVO},
    {0, icATR},   {0, icCCI},        {isSar, 0},         {0, icADX},        {isHH, 0},   {isLL, 0},
    {0, icATRPC}, {0, icCandleHist}, {0, icTrendCandle},
}};

// The position in this list is the index given to GetItem: with "5 perc" chosen the combo index is
// 2, and record 2 of every list is shown and edited. Reordering the names would therefore point
// them at other records.
const QStringList PeriodNames = {QStringLiteral("Mind"),    QStringLiteral("1 perc"),
                                 QStringLiteral("5 perc"),  QStringLiteral("10 perc"),
                                 QStringLiteral("15 perc"), QStringLiteral("30 perc"),
                                 QStringLiteral("60 perc"), QStringLiteral("Napi"),
                                 QStringLiteral("Heti"),    QStringLiteral("Havi")};

bool isAnyOf(int kind, std::initializer_list<int> kinds)
{
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

} // namespace

TSetupIndicatorPage::TSetupIndicatorPage(QWidget *parent) : QWidget(parent)
{
    // The order matters: buildAddMenu hangs its menu on the AddButton created by buildControls,
    // and resetFields touches the fields. No row exists yet, so the change signals find no record
    // and store nothing.
    buildControls();
    buildAddMenu();
    resetFields();
}

TSetupIndicatorPage::~TSetupIndicatorPage()
{
    // The items point into the lists: they go first, and the list reports nothing more.
    List->disconnect(this);
    // List is a child widget, which QWidget deletes only after the members of this class are gone,
    // so without this early clear the rows would outlive the lists they point to.
    const QSignalBlocker quiet(List);
    List->clear();
}

// Ranges, items and the default period are set before the connect calls at the end, so the setup
// itself triggers none of the handlers.
void TSetupIndicatorPage::buildControls()
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    List = new TDataCheckListBox(this);
    List->setUniformItemSizes(true);
    List->setMinimumWidth(140);
    layout->addWidget(List, 1);

    auto *right = new QVBoxLayout;
    layout->addLayout(right);
    auto *colors = new QGridLayout;
    right->addLayout(colors);
    colors->addWidget(new QLabel(QStringLiteral("Szín:"), this), 0, 0);
    // For icForg the first picker holds the down colour and the second the up colour. Every other
    // kind has one colour, set by the first picker, and showSelected leaves the second disabled.
    ColorPicker1 = SetupPickers::ColorPicker(this, clNone, [this](TColor color) {
        TIndData *record = selectedRecord();
        if (!record)
            return;
        if (selectedList()->IndChartType == icForg)
            record->SetDownColor(int(color));
        else
            record->SetSeriesColor(int(color));
    });
    colors->addWidget(ColorPicker1, 0, 1);
    ColorPicker2 = SetupPickers::ColorPicker(this, clNone, [this](TColor color) {
        if (TIndData *record = selectedRecord())
            record->SetUpColor(int(color));
    });
    colors->addWidget(ColorPicker2, 1, 1);
    WidthLabel = new QLabel(QStringLiteral("Vastagság:"), this);
    colors->addWidget(WidthLabel, 2, 0);
    WidthEdit = new QSpinBox(this);
    WidthEdit->setRange(1, 10);
    colors->addWidget(WidthEdit, 2, 1);
    MvaCheck = new QCheckBox(QStringLiteral("Mozgóátlag"), this);
    right->addWidget(MvaCheck);
    right->addWidget(new QLabel(QStringLiteral("Magasság az Y tengely százalékában:"), this));
    auto *height = new QHBoxLayout;
    HeightEdit = new QSpinBox(this);
    HeightEdit->setRange(0, 50);
    height->addWidget(HeightEdit);
    height->addWidget(new QLabel(QStringLiteral("%"), this));
    height->addStretch();
    right->addLayout(height);

    auto *buttons = new QHBoxLayout;
    AddButton = new QToolButton(this);
    AddButton->setText(QStringLiteral("+"));
    AddButton->setToolTip(QStringLiteral("Új indikátor"));
    AddButton->setPopupMode(QToolButton::InstantPopup);
    DeleteButton = new QToolButton(this);
    DeleteButton->setText(QStringLiteral("−"));
    DeleteButton->setToolTip(QStringLiteral("Töröl"));
    buttons->addWidget(AddButton);
    buttons->addWidget(DeleteButton);
    buttons->addStretch();
    right->addLayout(buttons);

    auto *params = new QGroupBox(QStringLiteral("Paraméterek"), this);
    auto *grid = new QGridLayout(params);
    Param1 = new QSpinBox(params);
    Param1->setRange(1, 200);
    Param2 = new QDoubleSpinBox(params);
    Param3 = new QSpinBox(params);
    Param3->setRange(1, 100);
    grid->addWidget(Param1, 0, 0);
    grid->addWidget(Param2, 0, 1);
    grid->addWidget(Param3, 0, 2);
    PeriodCombo = new QComboBox(params);
    PeriodCombo->addItems(PeriodNames);
    PeriodCombo->setCurrentIndex(DefaultPeriod);
    grid->addWidget(PeriodCombo, 1, 0, 1, 3);
    AllPeriodsCheck = new QCheckBox(QStringLiteral("Az összes intervallumon ezt alkalmazza!"), params);
    grid->addWidget(AllPeriodsCheck, 2, 0, 1, 3);
    SourceCombo = new QComboBox(params);
    SourceCombo->addItems(
        {QStringLiteral("Close"), QStringLiteral("Open"), QStringLiteral("Min"), QStringLiteral("Max")});
    grid->addWidget(SourceCombo, 3, 0, 1, 3);
    right->addWidget(params);
    right->addStretch();

    // The handlers below write only when a row is selected and m_filling is false. The fields are
    // reused for whichever row is selected, so a write during filling would put one indicator's
    // values into another.
    connect(List, &QListWidget::itemSelectionChanged, this, &TSetupIndicatorPage::showSelected);
    connect(List, &QListWidget::itemChanged, this, &TSetupIndicatorPage::itemChanged);
    connect(DeleteButton, &QToolButton::clicked, this, &TSetupIndicatorPage::DeleteSelected);
    connect(PeriodCombo, &QComboBox::currentIndexChanged, this, &TSetupIndicatorPage::periodChanged);
    connect(WidthEdit, &QSpinBox::valueChanged, this, [this](int value) {
        if (TIndData *record = selectedRecord(); record && !m_filling)
            record->SetWidth(value);
    });
    // The box shows whole percents and the record keeps a fraction: 25 is stored as 0.25, and the
    // upper limit of 50 as 0.5.
    connect(HeightEdit, &QSpinBox::valueChanged, this, [this](int value) {
        if (TIndData *record = selectedRecord(); record && !m_filling)
            record->SetProportion(value / 100.0);
    });
    connect(MvaCheck, &QCheckBox::toggled, this, [this](bool on) {
        if (TIndData *record = selectedRecord(); record && !m_filling)
            record->SetMVAVisible(on);
    });
    // Index -1 is the empty state that resetFields sets for kinds without a source; it must not
    // reach the quint8 cast, which would turn it into 255.
    connect(SourceCombo, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (TIndData *record = selectedRecord(); record && !m_filling && index >= 0)
            record->SetMVASeriesType(quint8(index));
    });
    // Shared by the three parameter fields. The row text is rebuilt after the store because
    // GetIndicatorName works from the list's data. Setting the text also fires itemChanged, which
    // finds the check state equal to the record and does nothing.
    const auto paramEdited = [this](const std::function<void(TIndData &)> &store) {
        TIndData *record = selectedRecord();
        if (!record || m_filling)
            return;
        store(*record);
        const int row = List->ItemIndex();
        List->item(row)->setText(itemText(*selectedList()));
    };
    connect(Param1, &QSpinBox::valueChanged, this,
            [paramEdited](int value) { paramEdited([value](TIndData &r) { r.SetPeriod1(value); }); });
    connect(Param2, &QDoubleSpinBox::valueChanged, this,
            [paramEdited](double value) { paramEdited([value](TIndData &r) { r.SetPeriod2(value); }); });
    connect(Param3, &QSpinBox::valueChanged, this,
            [paramEdited](int value) { paramEdited([value](TIndData &r) { r.SetPeriod3(value); }); });
}

void TSetupIndicatorPage::buildAddMenu()
{
    // QToolButton does not take ownership of its menu, so the button is given as parent to have
    // the menu deleted with it.
    auto *menu = new QMenu(AddButton);
    for (const AddEntry &entry : AddMenu) {
        const QString caption =
            entry.seriesKind ? IndSeriesMenuCaption(entry.seriesKind) : IndChartMenuCaption(entry.chartKind);
        // AddIndicator only inserts the row and returns its number; selecting it afterwards is
        // what brings the new indicator into the fields.
        menu->addAction(caption, this,
                        [this, entry] { SelectItem(AddIndicator(entry.seriesKind, entry.chartKind)); });
    }
    AddButton->setMenu(menu);
}

void TSetupIndicatorPage::FillDefaults()
{
    SetLists(DefaultIndicatorLists());
}

// Takes over ownership of the given lists and replaces everything shown. Nothing is selected at
// the end, so the fields go back to their empty state.
void TSetupIndicatorPage::SetLists(IndDataListVector lists)
{
    {
        // The rows are removed before m_lists frees what they point to, and silently, so that no
        // handler reads a list halfway through the exchange.
        const QSignalBlocker quiet(List);
        List->clear();
    }
    m_lists.clear();
    List->BeginUpdate();
    for (auto &list : lists) {
        // The pointer is taken before the move, since the unique_ptr is null afterwards. It stays
        // valid when m_lists grows, because only the unique_ptrs are relocated and not the lists.
        TIndDataList *raw = list.get();
        m_lists.push_back(std::move(list));
        insertSorted(raw);
    }
    List->EndUpdate();
    showSelected();
}

// Follows the rows on screen, which can differ from m_lists, where new lists go to the end. The
// page keeps ownership, so the pointers last only until the list is deleted or SetLists runs.
std::vector<const TIndDataList *> TSetupIndicatorPage::ListsInOrder() const
{
    std::vector<const TIndDataList *> lists;
    for (int row = 0; row < List->count(); ++row)
        lists.push_back(ListAt(row));
    return lists;
}

// Gives the shown period when the box is ticked and -1 otherwise. The page itself copies nothing
// between periods; that is left to whoever asks.
int TSetupIndicatorPage::SamePeriod() const
{
    return AllPeriodsCheck->isChecked() ? Period() : -1;
}

int TSetupIndicatorPage::AddIndicator(int seriesKind, int chartKind)
{
    m_lists.push_back(NewIndicatorList(seriesKind, chartKind));
    return insertSorted(m_lists.back().get());
}

// Does nothing without a selection. Signals are blocked because removing a row can move the
// selection to a neighbour; the index is then cleared, so one row is deleted per selection. The
// list is freed only after its row is gone.
void TSetupIndicatorPage::DeleteSelected()
{
    TIndDataList *list = selectedList();
    if (!list)
        return;
    {
        const QSignalBlocker quiet(List);
        delete List->takeItem(List->ItemIndex());
        List->SetItemIndex(-1);
    }
    m_lists.erase(
        std::find_if(m_lists.begin(), m_lists.end(),
                     [list](const std::unique_ptr<TIndDataList> &own) { return own.get() == list; }));
    showSelected();
}

void TSetupIndicatorPage::SelectItem(int row)
{
    List->SetItemIndex(row);
}

void TSetupIndicatorPage::SetPeriod(int period)
{
    PeriodCombo->setCurrentIndex(period);
}

// An empty combo selection (-1) counts as period 0, so the result can always be used as a record
// index from below.
int TSetupIndicatorPage::Period() const
{
    return std::max(PeriodCombo->currentIndex(), 0);
}

TIndDataList *TSetupIndicatorPage::ListAt(int row) const
{
    return reinterpret_cast<TIndDataList *>(List->GetItemData(row));
}

// Inserts after rows that compare equal, so indicators with the same name keep the order in which
// they were added. The list must already be in m_lists, because the row does not own it.
int TSetupIndicatorPage::insertSorted(TIndDataList *list)
{
    static const QCollator collator{QLocale(QLocale::Hungarian, QLocale::Hungary)};
    const QString text = itemText(*list);
    int row = 0;
    while (row < List->count() && collator.compare(List->item(row)->text(), text) <= 0)
        ++row;
    // Inserting and ticking the row can fire itemChanged, which would otherwise treat the initial
    // check state as a click by the user.
    const QScopedValueRollback guard(m_filling, true);
    List->InsertItem(row, text, reinterpret_cast<quintptr>(list));
    List->SetChecked(row, list->GetItem(Period())->Active());
    return row;
}

QString TSetupIndicatorPage::itemText(const TIndDataList &list) const
{
    return GetIndicatorName(list, Period());
}

TIndDataList *TSetupIndicatorPage::selectedList() const
{
    const int row = List->ItemIndex();
    return row >= 0 ? ListAt(row) : nullptr;
}

// The record depends on both the row and the period combo, so it is looked up again at each edit
// instead of being kept. Null means that no row is selected.
TIndData *TSetupIndicatorPage::selectedRecord() const
{
    TIndDataList *list = selectedList();
    return list ? list->GetItem(Period()) : nullptr;
}

// Brings Param2 back to whole numbers before its value is set, because the previous indicator may
// have left it in the one-decimal mode.
void TSetupIndicatorPage::resetFields()
{
    Param1->setValue(1);
    setParam2Mode(false);
    Param2->setValue(1);
    Param3->setValue(1);
    SourceCombo->setCurrentIndex(-1);
    WidthLabel->setEnabled(false);
    ColorPicker2->SetSelectedColor(clNone);
    ColorPicker2->setEnabled(false);
    WidthEdit->setEnabled(false);
    MvaCheck->setChecked(false);
    MvaCheck->setEnabled(false);
    Param1->setEnabled(false);
    Param2->setEnabled(false);
    Param3->setEnabled(false);
    HeightEdit->setEnabled(false);
}

// Must run before the value is set, since the spin box rounds to its decimals and clamps to its
// range: 2.5 can be shown only in the floating mode, and 14 only in the whole-number mode.
void TSetupIndicatorPage::setParam2Mode(bool floating)
{
    if (floating) {
        Param2->setDecimals(1);
        Param2->setRange(1.0, 5.0);
        Param2->setSingleStep(0.5);
    } else {
        Param2->setDecimals(0);
        Param2->setRange(1, 100);
        Param2->setSingleStep(1);
    }
}

void TSetupIndicatorPage::showSelected()
{
    // The selection has already moved when this runs. Without the guard, the reset of Param2 from
    // 14 to 1 would store 1 as Period2 of the newly selected indicator before its own value was
    // read.
    const QScopedValueRollback guard(m_filling, true);
    resetFields();
    const TIndDataList *list = selectedList();
    if (!list)
        return;
    const TIndData &record = *list->GetItem(Period());
    const int series = list->IndSeriesType;
    const int chart = list->IndChartType;
    const auto enableWidth = [this] {
        WidthLabel->setEnabled(true);
        WidthEdit->setEnabled(true);
    };
    const auto showParam2 = [this, &record](bool floating) {
        setParam2Mode(floating);
        Param2->setEnabled(true);
        Param2->setValue(floating ? record.Period2() : double(roundHalfEven(record.Period2())));
    };
    if (series != isNone) {
        enableWidth();
        Param1->setEnabled(true);
        // The combo has four entries, 0 to 3; a larger stored value leaves it empty instead of
        // choosing a wrong source.
        if (isAnyOf(series, {isMVA, isEMA, isWMA}))
            SourceCombo->setCurrentIndex(record.MVASeriesType() <= 3 ? record.MVASeriesType() : -1);
        if (series == isBoll)
            showParam2(true);
        if (series == isSar)
            showParam2(false);
    } else if (chart != icNone) {
        HeightEdit->setEnabled(true);
        // Rounding is needed because the product can fall just below the whole number: in double
        // arithmetic 0.29 * 100 gives 28.999999999999996, which a bare int cast would show as 28.
        HeightEdit->setValue(int(roundHalfEven(record.Proportion() * 100)));
        if (chart == icForg) {
            ColorPicker2->setEnabled(true);
            MvaCheck->setEnabled(true);
        } else if (chart != icMAHI) {
            enableWidth();
        }
        // These sets decide by chart kind number which parameters can be edited: 1 gets only the
        // first, 12 the first two and 17 all three. A new chart kind has no editable parameter
        // until its number is added here.
        if (isAnyOf(chart, {1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 14, 15, 16, 17, 18, 20}))
            Param1->setEnabled(true);
        if (isAnyOf(chart, {2, 3, 4, 5, 6, 7, 12, 17, 18}))
            showParam2(false);
        if (isAnyOf(chart, {3, 4, 5, 7, 17, 18})) {
            Param3->setEnabled(true);
            Param3->setValue(record.Period3());
        }
    }
    // A kind without a first parameter keeps the disabled 1 from resetFields, so its stored
    // Period1 is not shown.
    if (Param1->isEnabled())
        Param1->setValue(record.Period1());
    if (chart == icForg) {
        ColorPicker1->SetSelectedColor(TColor(record.DownColor()));
        ColorPicker2->SetSelectedColor(TColor(record.UpColor()));
        MvaCheck->setChecked(record.MVAVisible());
    } else {
        ColorPicker1->SetSelectedColor(TColor(record.SeriesColor()));
        WidthEdit->setValue(record.Width());
    }
}

// Qt reports text changes here as well as ticks, so the record is written only when the check
// state really differs. The tick belongs to the shown period; other periods keep their own.
void TSetupIndicatorPage::itemChanged(QListWidgetItem *item)
{
    if (m_filling)
        return;
    TIndDataList *list = ListAt(List->row(item));
    if (!list)
        return;
    TIndData *record = list->GetItem(Period());
    const bool checked = item->checkState() == Qt::Checked;
    if (record->Active() != checked) {
        record->SetActive(checked);
        List->viewport()->update();
    }
}

// Captions and ticks are rewritten in place for the new period, without sorting the rows again.
// The selected row stays the same, so no selection signal comes and showSelected has to be called
// directly.
void TSetupIndicatorPage::periodChanged()
{
    {
        const QScopedValueRollback guard(m_filling, true);
        List->BeginUpdate();
        for (int row = 0; row < List->count(); ++row) {
            const TIndDataList *list = ListAt(row);
            List->item(row)->setText(itemText(*list));
            List->SetChecked(row, list->GetItem(Period())->Active());
        }
        List->EndUpdate();
    }
    showSelected();
}
