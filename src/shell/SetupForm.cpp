/*
 * Builds a tabbed settings dialog for charts, trade list, quote board, order book and intraday
 * chart, and moves their values between the widgets and GlobalIni. The constructor creates all
 * pages first and then calls readSettings, which needs every widget to exist. Nothing is stored
 * while the user edits; OKBtnClick runs writeSettings, which also saves the indicator file and the
 * drawing page, and then asks whether open windows should follow. That answer is only kept in
 * m_applyRequested, and ApplyToExistingWindows does the loading and refreshing as a separate call.
 * Colours of the market pages live in members of the form, the other values in the widgets
 * themselves.
 */
#include "shell/SetupForm.h"

#include "charts/IndicatorSettingsFile.h"
#include "controls/GradDirectionButton.h"
#include "controls/QvOfficeColorSelector.h"
#include "controls/QvOfficeFontSelector.h"
#include "controls/QvOfficePenStyleSelector.h"
#include "core/DialogForm.h"
#include "core/ProgramState.h"
#include "core/ProgressPanel.h"
#include "core/QvIniFile.h"
#include "core/SupportContact.h"
#include "core/TitleBar.h"
#include "core/XrChangeMgr.h"
#include "documents/QuorvelDoc.h"
#include "documents/QvForm.h"
#include "documents/QvOfficeMDITabSet.h"
#include "documents/QvWorkBook.h"
#include "documents/QvWorkSheet.h"
#include "marketwindows/AjanlatForm.h"
#include "marketwindows/BetTablaForm.h"
#include "marketwindows/KotesListForm.h"
#include "platform/Rounding.h"
#include "shell/SetupDrawPage.h"
#include "shell/SetupIndicatorPage.h"
#include "shell/SetupPickers.h"
#include "shell/SetupPreviewPage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPen>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// These are section names in the ini file, shared by readSettings and writeSettings. The texts
// must stay exactly as they are: a changed spelling would miss the values already saved, and the
// dialog would show the fallbacks instead.
const QString MainChart = QStringLiteral("MainChart");
const QString ChartCont = QStringLiteral("ChartCont");
const QString IntraChart = QStringLiteral("InraChart");
// The market sections come from constants of the window classes, so the dialog and those classes
// cannot drift apart in the name. The trade list uses two sections: its view number is kept apart
// from its colours, grid and font size.
const QString TradeViewSection = QString::fromUtf8(TKotesListForm::ViewSection);
const QString TradeSection = QString::fromUtf8(TKotesListForm::Section);
const QString BoardSection = QString::fromUtf8(TBetTablaForm::Section);
const QString OrderBookSection = QString::fromUtf8(TAjanlatForm::Section);

// Pixel geometry of the direction swatches. The same four numbers size the group box and place the
// buttons in buildBackgroundPage, so a change here moves both together.
constexpr int SwatchColumns = 5;
constexpr int SwatchLeft = 15;
constexpr int SwatchTop = 20;
constexpr int SwatchGap = 10;

// Without a GlobalIni the readers give the fallback, so the dialog still opens with usable values.
// Saving in that state is reported as a failure by IniWriter.
int readInt(const QString &section, const QString &key, int fallback)
{
    return GlobalIni ? GlobalIni->readInteger(section, key, fallback) : fallback;
}

bool readBool(const QString &section, const QString &key, bool fallback)
{
    return GlobalIni ? GlobalIni->readBool(section, key, fallback) : fallback;
}

// Colours are stored as plain integers. The cast here and the one in IniWriter::color mirror each
// other, so special values such as clNone go through the same path as ordinary colours.
TColor readColor(const QString &section, const QString &key, TColor fallback)
{
    return TColor(readInt(section, key, int(fallback)));
}

// Collects the writes of "Alkalmaz": every one is tried, and a failure is remembered.
class IniWriter
{
public:
    void integer(const QString &section, const QString &key, int value)
    {
        // m_ok stands last in the condition on purpose: with it in front, the first failure would
        // short-circuit the later writes. In this order a failed write leaves m_ok false for good,
        // while the following keys are still tried. A null GlobalIni counts as a failure. The
        // other writers use the same order.
        m_ok = GlobalIni && GlobalIni->writeInteger(section, key, value) && m_ok;
    }
    void color(const QString &section, const QString &key, const TQvOfficeColorSelector *picker)
    {
        integer(section, key, int(picker->SelectedColor()));
    }
    void boolean(const QString &section, const QString &key, bool value)
    {
        m_ok = GlobalIni && GlobalIni->writeBool(section, key, value) && m_ok;
    }
    void text(const QString &section, const QString &key, const QString &value)
    {
        m_ok = GlobalIni && GlobalIni->writeString(section, key, value) && m_ok;
    }
    void floating(const QString &section, const QString &key, double value)
    {
        m_ok = GlobalIni && GlobalIni->writeFloat(section, key, value) && m_ok;
    }
    // Takes in the result of a save done elsewhere. The argument is evaluated before the call, so
    // that save runs even when an earlier write has failed.
    void merge(bool ok) { m_ok = ok && m_ok; }
    bool ok() const { return m_ok; }

private:
    bool m_ok = true;
};

// The range is set before the value because QSpinBox clamps to the range in force, which starts as
// 0 to 99. The clamping also applies to values read later: a stored width of 25 in a 1 to 10 box
// shows as 10, and is saved as 10.
QSpinBox *spin(QWidget *parent, int from, int to, int value)
{
    auto *box = new QSpinBox(parent);
    box->setRange(from, to);
    box->setValue(value);
    return box;
}

// The pictures of the cursor buttons: no cursor, a vertical line, a cross.
QIcon cursorIcon(int kind)
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(1, 1, 13, 13);
    painter.setPen(QPen(Qt::blue, 1));
    // The kinds build on each other: 0 leaves the empty frame, 1 adds the vertical line, 2 adds
    // the horizontal one as well. The frame covers pixels 1 to 14, so lines from 2 to 13 stay
    // inside it.
    if (kind >= 1)
        painter.drawLine(8, 2, 8, 13);
    if (kind == 2)
        painter.drawLine(2, 8, 13, 8);
    return QIcon(picture);
}

// The message texts here use a carriage return between lines. An empty item gives a blank line:
// "a", "", "b" becomes a, an empty line, then b.
QString joinLines(const QStringList &lines)
{
    return lines.join(QLatin1Char('\r'));
}

// Loads the sheets of a document that are not loaded yet, by selecting each one and calling
// LoadForms on it. Errors are gathered over all sheets and shown in one dialog at the end, so one
// bad sheet does not stop the others. firstErrorLine is the sentence specific to the document,
// placed after the collected errors. A document without a workbook is left alone.
void loadUnloadedSheets(TQuorvelDoc &doc, bool vedazuv, const QString &firstErrorLine)
{
    TQvWorkBook *book = doc.WorkBook();
    if (!book)
        return;
    if (doc.OwnerForm())
        ShowProgressPanel(doc.OwnerForm());
    // The active sheet is remembered before the loop changes the selection. Suspension stays on
    // for the whole loop, so that selecting a sheet and loading it remain separate steps, with
    // LoadForms called explicitly below.
    const int active = doc.GetActiveSheetIndex();
    doc.SetSuspendSheetLoad(true);
    // Runs on each return from here on, with or without errors. The order matters: the user's
    // sheet is selected again while loading is still suspended, and only then is the suspension
    // lifted. A negative index means there was no active sheet to go back to.
    const auto restore = qScopeGuard([&doc, active] {
        if (active >= 0)
            doc.SelectSheet(active);
        doc.SetSuspendSheetLoad(false);
        HideProgressPanel();
    });
    QStringList errors;
    for (int i = 0; i < book->GetPageCount(); ++i) {
        TQvWorkSheet *sheet = book->GetPage(i);
        if (!sheet || sheet->Loaded())
            continue;
        doc.SelectSheet(i);
        QString sheetErrors;
        sheet->LoadForms(vedazuv, sheetErrors);
        if (!sheetErrors.isEmpty())
            errors << sheetErrors;
    }
    if (errors.isEmpty())
        return;
    ShowDialog(
        joinLines({errors.join(QLatin1Char('\r')), QString(), firstErrorLine,
                   QStringLiteral("Ha ezt a hibaüzenetet nem először látja, akkor a fájl sérült lehet."),
                   SupportContactLine()}),
        dtError, mbOK);
}

// Every window with a tab on a sheet of the document re-reads its settings; floating windows have none.
void reloadWindowSettings(const TQuorvelDoc &doc)
{
    const TQvWorkBook *book = doc.WorkBook();
    if (!book)
        return;
    // The windows are collected before any of them is touched, so the walk over sheets and tabs
    // does not depend on what LoadSettings does to them. QPointer turns null when a form is
    // destroyed, and the check in the second loop then skips it, as it does a tab without a form.
    QList<QPointer<TQvForm>> forms;
    for (int s = 0; s < book->GetPageCount(); ++s) {
        const TQvOfficeMDITabSet *set = book->GetPage(s)->TabSet();
        for (int t = 0; set && t < set->GetTabCount(); ++t)
            forms << TQvOfficeMDITabSet::TabForm(set->GetTab(t));
    }
    for (const QPointer<TQvForm> &form : forms) {
        if (form)
            form->LoadSettings(false);
    }
}

} // namespace

TSetupForm::TSetupForm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Alapbeállítások"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);

    TopPager = new QTabWidget(this);
    ChartPager = new QTabWidget(TopPager);
    ChartPager->setDocumentMode(true);
    GraphPager = new QTabWidget(ChartPager);
    GraphPager->setDocumentMode(true);
    auto *graph = new QWidget(ChartPager);
    auto *graphLayout = new QVBoxLayout(graph);
    graphLayout->setContentsMargins(0, 0, 0, 0);
    graphLayout->addWidget(GraphPager);
    // The build methods return pages without a parent; addTab hands them to the tab widget, which
    // owns them from then on. They also fill the form's widget members, so they must run before
    // readSettings.
    GraphPager->addTab(buildBackgroundPage(), QStringLiteral("Háttér"));
    GraphPager->addTab(buildDiagramPage(), QStringLiteral("Diagram"));
    GraphPager->addTab(buildOtherPage(), QStringLiteral("Egyéb"));

    SchemeGroup = new QGroupBox(QStringLiteral("Színséma"), graph);
    auto *scheme = new QHBoxLayout(SchemeGroup);
    auto *schemes = new QComboBox(SchemeGroup);
    schemes->addItems({QStringLiteral("Quorvel"), QStringLiteral("Klasszikus")});
    auto *save = new QPushButton(QStringLiteral("Mentés"), SchemeGroup);
    save->setAutoDefault(false);
    connect(save, &QPushButton::clicked, this, [] {
        ShowDialog(QStringLiteral("Itt majd el lehet menteni a beállított sémákat"), dtConfirmation, mbOK);
    });
    scheme->addWidget(schemes);
    scheme->addWidget(save);
    graphLayout->addWidget(SchemeGroup);
    SchemeGroup->hide();

    // The two pages keep their own data. readSettings fills the indicator page through
    // ReadIndicatorFile but does not touch the drawing page; at saving, WriteIndicatorFile and
    // DrawPage->SaveAll collect what the user changed in them.
    IndicatorPage = new TSetupIndicatorPage(ChartPager);
    DrawPage = new TSetupDrawPage(ChartPager);
    ChartPager->addTab(graph, QStringLiteral("Grafikon"));
    ChartPager->addTab(IndicatorPage, QStringLiteral("Indikátorok"));
    ChartPager->addTab(DrawPage, QStringLiteral("Rajz elemek"));
    ChartPager->addTab(buildInfoPage(), QStringLiteral("Info Panel"));
    TopPager->addTab(ChartPager, QStringLiteral("Chart"));
    // Adds its three tabs itself, so the place of this call sets the tab order: after "Chart" and
    // before "Intra Chart".
    buildMarketPages();
    TopPager->addTab(buildIntraPage(), QStringLiteral("Intra Chart"));
    layout->addWidget(TopPager, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    OKBtn = new QPushButton(QStringLiteral("Alkalmaz"), this);
    CancelBtn = new QPushButton(QStringLiteral("Mégse"), this);
    for (QPushButton *button : {OKBtn, CancelBtn}) {
        // In a QDialog push buttons are auto-default and Enter would press one of them. Turning
        // this off goes with keyPressEvent, where Enter is swallowed, so settings are not applied
        // by accident.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    connect(OKBtn, &QPushButton::clicked, this, &TSetupForm::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    // Must come after all pages are built, since it writes into their widgets without checking for
    // null. It may open a message about a broken indicator file, so that can appear before the
    // dialog itself is visible.
    readSettings();
    resize(343, 550);
    TitleBar::Fit(this);
}

TSetupForm::~TSetupForm() = default;

// Every colour selector made in this form goes through here and refreshes the direction swatches
// when its callback fires. For selectors outside the gradient this just repaints the same picture,
// because recolorSwatches reads the gradient widgets and ignores the colour it is given.
TQvOfficeColorSelector *TSetupForm::colorPicker(QWidget *parent)
{
    return SetupPickers::ColorPicker(parent, clNone, [this](TColor) { recolorSwatches(); });
}

QWidget *TSetupForm::buildBackgroundPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *back = new QHBoxLayout;
    back->addWidget(new QLabel(QStringLiteral("Szín:"), page));
    BackColor = colorPicker(page);
    back->addWidget(BackColor);
    back->addStretch();
    layout->addLayout(back);

    auto *gradient = new QGroupBox(QStringLiteral("Színátmenet"), page);
    auto *grid = new QGridLayout(gradient);
    GradVisible = new QCheckBox(QStringLiteral("Látszik"), gradient);
    grid->addWidget(GradVisible, 0, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Kezdőszín:"), gradient), 1, 0);
    GradStart = colorPicker(gradient);
    grid->addWidget(GradStart, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Középszín:"), gradient), 2, 0);
    GradMid = colorPicker(gradient);
    grid->addWidget(GradMid, 2, 1);
    MidVisible = new QCheckBox(QStringLiteral("Látszik"), gradient);
    grid->addWidget(MidVisible, 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("Befejező szín:"), gradient), 3, 0);
    GradEnd = colorPicker(gradient);
    grid->addWidget(GradEnd, 3, 1);
    SwapButton = new QPushButton(QStringLiteral("Felcserél"), gradient);
    SwapButton->setAutoDefault(false);
    grid->addWidget(SwapButton, 3, 2);
    layout->addWidget(gradient);

    DirectionGroup = new QGroupBox(QStringLiteral("Kitöltés iránya"), page);
    // The buttons are placed by coordinates and not by a layout, so the box cannot work out its
    // own size. It is made for five columns and two rows; the last column needs no gap after it.
    // With these constants the width is 5 * Size + 70 and the height 2 * Size + 40.
    DirectionGroup->setFixedSize(SwatchLeft * 2 + SwatchColumns * (TGradDirectionButton::Size + SwatchGap) -
                                     SwatchGap,
                                 SwatchTop + 2 * (TGradDirectionButton::Size + SwatchGap));
    Directions =
        new TGradDirectionButtons(true, DirectionGroup, SwatchColumns, SwatchLeft, SwatchTop, SwatchGap);
    layout->addWidget(DirectionGroup);
    layout->addStretch();

    // clicked fires for the user's clicks but not for setChecked, so readSettings can set the
    // boxes without triggering these handlers. It has to call applyGradientRule and
    // recolorSwatches itself.
    connect(GradVisible, &QCheckBox::clicked, this, &TSetupForm::applyGradientRule);
    connect(MidVisible, &QCheckBox::clicked, this, &TSetupForm::midVisibleClicked);
    connect(SwapButton, &QPushButton::clicked, this, &TSetupForm::swapGradientColors);
    return page;
}

QWidget *TSetupForm::buildDiagramPage()
{
    auto *page = new QWidget;
    auto *layout = new QGridLayout(page);
    // Puts a caption in the given column and its field in the next one. The label takes the
    // field's parent, so the field must already have been created inside the right group box.
    const auto labelled = [](QGridLayout *grid, int row, int column, const QString &caption, QWidget *field) {
        grid->addWidget(new QLabel(caption, field->parentWidget()), row, column);
        grid->addWidget(field, row, column + 1);
    };

    auto *line = new QGroupBox(QStringLiteral("Vonal"), page);
    auto *lineGrid = new QGridLayout(line);
    LineColor = colorPicker(line);
    labelled(lineGrid, 0, 0, QStringLiteral("Szín:"), LineColor);
    LineWidth = spin(line, 1, 10, 1);
    labelled(lineGrid, 1, 0, QStringLiteral("Vastagság:"), LineWidth);
    layout->addWidget(line, 0, 0);

    auto *candle = new QGroupBox(QStringLiteral("Gyertya"), page);
    auto *candleGrid = new QGridLayout(candle);
    CandleUp = colorPicker(candle);
    CandleDown = colorPicker(candle);
    CandleBorder = colorPicker(candle);
    labelled(candleGrid, 0, 0, QStringLiteral("Emelkedő:"), CandleUp);
    labelled(candleGrid, 1, 0, QStringLiteral("Csökkenő:"), CandleDown);
    labelled(candleGrid, 2, 0, QStringLiteral("Keret:"), CandleBorder);
    layout->addWidget(candle, 1, 0);

    auto *advanced = new QGroupBox(QStringLiteral("Haladó Gyertya"), page);
    auto *advancedGrid = new QGridLayout(advanced);
    AdvUp = colorPicker(advanced);
    AdvDown = colorPicker(advanced);
    AdvBorder1 = colorPicker(advanced);
    AdvBorder2 = colorPicker(advanced);
    labelled(advancedGrid, 0, 0, QStringLiteral("Emelkedő:"), AdvUp);
    labelled(advancedGrid, 1, 0, QStringLiteral("Keret:"), AdvBorder1);
    labelled(advancedGrid, 2, 0, QStringLiteral("Csökkenő:"), AdvDown);
    labelled(advancedGrid, 3, 0, QStringLiteral("Keret:"), AdvBorder2);
    layout->addWidget(advanced, 2, 0);

    auto *bar = new QGroupBox(QStringLiteral("Bar Chart"), page);
    auto *barGrid = new QGridLayout(bar);
    BarUp = colorPicker(bar);
    BarDown = colorPicker(bar);
    labelled(barGrid, 0, 0, QStringLiteral("Emelkedő:"), BarUp);
    labelled(barGrid, 1, 0, QStringLiteral("Csökkenő:"), BarDown);
    layout->addWidget(bar, 3, 0);

    auto *views = new QGroupBox(QStringLiteral("Alapértelmezett Nézet"), page);
    auto *viewLayout = new QHBoxLayout(views);
    // A QButtonGroup is exclusive by default, which keeps one view selected although the buttons
    // sit in two separate column layouts. The group belongs to the form, not to the page.
    m_viewGroup = new QButtonGroup(this);
    const QStringList captions = {QStringLiteral("Vonal"), QStringLiteral("Gyertya"),
                                  QStringLiteral("Haladó Gyertya"), QStringLiteral("Bar Chart")};
    auto *left = new QVBoxLayout;
    auto *right = new QVBoxLayout;
    for (int i = 0; i < captions.size(); ++i) {
        auto *button = new QRadioButton(captions.at(i), views);
        // The position in captions is the button's id and also the number stored as DiagView, so
        // the order must not change: 1 means "Gyertya", the fallback in readSettings. Ids 0 and 1
        // go to the left column, 2 and 3 to the right.
        m_viewGroup->addButton(button, i);
        ViewButtons << button;
        (i < 2 ? left : right)->addWidget(button);
    }
    viewLayout->addLayout(left);
    viewLayout->addLayout(right);
    layout->addWidget(views, 4, 0);
    layout->setRowStretch(5, 1);
    return page;
}

QWidget *TSetupForm::buildOtherPage()
{
    auto *page = new QWidget;
    auto *layout = new QGridLayout(page);

    auto *price = new QGroupBox(QStringLiteral("Utolsó Ár Szint"), page);
    auto *priceGrid = new QGridLayout(price);
    CPVisible = new QCheckBox(QStringLiteral("Látszik"), price);
    CPColor = colorPicker(price);
    CPPenStyle = SetupPickers::PenStylePicker(price, -1, {});
    CPWidth = spin(price, 1, 10, 1);
    priceGrid->addWidget(CPColor, 0, 0);
    priceGrid->addWidget(CPWidth, 0, 1);
    priceGrid->addWidget(CPPenStyle, 1, 0);
    priceGrid->addWidget(CPVisible, 1, 1);
    layout->addWidget(price, 0, 0, 1, 2);

    auto *gridBox = new QGroupBox(QStringLiteral("Rács"), page);
    auto *gridGrid = new QGridLayout(gridBox);
    GridVisible = new QCheckBox(QStringLiteral("Látszik"), gridBox);
    GridColor = colorPicker(gridBox);
    GridStyle = SetupPickers::PenStylePicker(gridBox, -1, {});
    GridWidth = spin(gridBox, 1, 10, 1);
    gridGrid->addWidget(GridColor, 0, 0);
    gridGrid->addWidget(GridWidth, 0, 1);
    gridGrid->addWidget(GridStyle, 1, 0);
    gridGrid->addWidget(GridVisible, 1, 1);
    layout->addWidget(gridBox, 1, 0, 1, 2);

    auto *axes = new QGroupBox(QStringLiteral("Tengelyek"), page);
    auto *axesGrid = new QGridLayout(axes);
    AxisColor = colorPicker(axes);
    LeftAxis = new QCheckBox(QStringLiteral("Bal"), axes);
    RightAxis = new QCheckBox(QStringLiteral("Jobb"), axes);
    axesGrid->addWidget(AxisColor, 0, 0, 1, 2);
    axesGrid->addWidget(LeftAxis, 1, 0);
    axesGrid->addWidget(RightAxis, 1, 1);
    layout->addWidget(axes, 2, 0);

    auto *cursor = new QGroupBox(QStringLiteral("Kurzor"), page);
    auto *cursorLayout = new QHBoxLayout(cursor);
    m_cursorGroup = new QButtonGroup(this);
    const QStringList hints = {QStringLiteral("Kurzor ki"), QStringLiteral("Függőleges kurzor"),
                               QStringLiteral("Kereszt kurzor")};
    // As with the views, the index is at once the button id, the stored "Kurzor" number and the
    // kind given to cursorIcon. Reordering the hints would change the meaning of saved settings.
    for (int i = 0; i < hints.size(); ++i) {
        auto *button = new QToolButton(cursor);
        button->setCheckable(true);
        button->setToolTip(hints.at(i));
        button->setIcon(cursorIcon(i));
        m_cursorGroup->addButton(button, i);
        CursorButtons << button;
        cursorLayout->addWidget(button);
    }
    layout->addWidget(cursor, 2, 1);

    auto *xAxis = new QGroupBox(QStringLiteral("X tengely"), page);
    auto *xLayout = new QGridLayout(xAxis);
    xLayout->addWidget(new QLabel(QStringLiteral("Itt beállíthatja, hogy az X tengely mennyivel legyen\n"
                                                 "hosszabb a grafikon utolsó eleménél (%):"),
                                  xAxis),
                       0, 0);
    // Whole percents in the box, while the ini file holds a fraction: 15 here is 0.15 there.
    // readSettings and writeSettings do the conversion.
    XAxisEdit = spin(xAxis, 0, 100, 0);
    xLayout->addWidget(XAxisEdit, 1, 0, Qt::AlignLeft);
    layout->addWidget(xAxis, 3, 0, 1, 2);

    auto *title = new QGroupBox(QStringLiteral("Grafikon Cím"), page);
    auto *titleGrid = new QGridLayout(title);
    TitleColor = colorPicker(title);
    TitleFont = SetupPickers::FontPicker(title, QString(), {});
    TitleVisible = new QCheckBox(QStringLiteral("Látszik"), title);
    titleGrid->addWidget(TitleColor, 0, 0);
    titleGrid->addWidget(TitleVisible, 0, 1);
    titleGrid->addWidget(TitleFont, 1, 0, 1, 2);
    layout->addWidget(title, 4, 0, 1, 2);
    layout->setRowStretch(5, 1);
    return page;
}

QWidget *TSetupForm::buildInfoPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *see = new QGroupBox(QStringLiteral("Áttetszőség"), page);
    auto *seeLayout = new QVBoxLayout(see);
    Transparency = new QSlider(Qt::Horizontal, see);
    Transparency->setRange(0, 100);
    TransparencyLabel = new QLabel(see);
    seeLayout->addWidget(Transparency);
    seeLayout->addWidget(TransparencyLabel);
    // valueChanged fires only on a real change. A stored 0 equals the slider's starting value and
    // gives no signal, so readSettings also sets the label directly; otherwise it would stay
    // blank.
    connect(Transparency, &QSlider::valueChanged, this,
            [this](int value) { TransparencyLabel->setText(QStringLiteral("Százalék: %1").arg(value)); });
    layout->addWidget(see);
    auto *back = new QGroupBox(QStringLiteral("Háttér"), page);
    auto *backLayout = new QHBoxLayout(back);
    backLayout->addWidget(new QLabel(QStringLiteral("Szín:"), back));
    InfoColor = colorPicker(back);
    backLayout->addWidget(InfoColor);
    backLayout->addStretch();
    layout->addWidget(back);
    InfoVisible = new QCheckBox(QStringLiteral("Látszik"), page);
    layout->addWidget(InfoVisible);
    layout->addStretch();
    return page;
}

// Each preview page gets its view captions and a function that returns the rows of a view. The
// rows carry the addresses of the form's colour members, not copies, and writeSettings saves those
// same members. The lambdas capture the form, so they are valid only as long as it lives.
void TSetupForm::buildMarketPages()
{
    const QStringList twoViews = {QStringLiteral("1. Nézet"), QStringLiteral("2. Nézet")};
    TradeListPage = new TSetupPreviewPage(
        twoViews,
        [this](int view) {
            QList<PreviewRow> rows = {{QStringLiteral("Nő"), &TradeUp},
                                      {QStringLiteral("Csökken"), &TradeDown}};
            // The second view has no row for the unchanged colour. TradeUn is still read and
            // written whichever view is chosen, so its stored value is kept.
            if (view == 0)
                rows.append({QStringLiteral("Változatlan"), &TradeUn});
            return rows;
        },
        TopPager);
    QuoteBoardPage = new TSetupPreviewPage(
        twoViews,
        [this](int view) -> QList<PreviewRow> {
            // The first view colours the text of rising, falling and unchanged rows, plus the odd
            // and even row backgrounds; the second uses a separate set of three colours. Only the
            // text colours carry the extra true flag. All eight are saved whichever view is
            // active.
            if (view == 0)
                return {{QStringLiteral("Nő"), &BoardFontUp, true},
                        {QStringLiteral("Csökken"), &BoardFontDown, true},
                        {QStringLiteral("Változatlan"), &BoardFontUn, true},
                        {QStringLiteral("Páratlan sor"), &BoardOdd},
                        {QStringLiteral("Páros sor"), &BoardEven}};
            return {{QStringLiteral("Nő"), &BoardUp},
                    {QStringLiteral("Csökken"), &BoardDown},
                    {QStringLiteral("Változatlan"), &BoardUn}};
        },
        TopPager);
    OrderBookPage = new TSetupPreviewPage(
        {QStringLiteral("1. Nézet")},
        [this](int) {
            return QList<PreviewRow>{{QStringLiteral("Háttér"), &OrderBookColor}};
        },
        TopPager);
    TopPager->addTab(TradeListPage, QStringLiteral("Kötéslista"));
    TopPager->addTab(QuoteBoardPage, QStringLiteral("BÉT tábla"));
    TopPager->addTab(OrderBookPage, QStringLiteral("Ajánlati könyv"));
}

QWidget *TSetupForm::buildIntraPage()
{
    auto *page = new QWidget;
    auto *layout = new QGridLayout(page);
    const auto row = [](QGridLayout *grid, int r, const QString &caption, QWidget *field) {
        grid->addWidget(new QLabel(caption, field->parentWidget()), r, 0);
        grid->addWidget(field, r, 1);
    };
    IntraBack = colorPicker(page);
    IntraVolume = colorPicker(page);
    IntraAxis = colorPicker(page);
    row(layout, 0, QStringLiteral("Háttér:"), IntraBack);
    row(layout, 1, QStringLiteral("Forgalom:"), IntraVolume);
    row(layout, 2, QStringLiteral("Tengelyek:"), IntraAxis);

    // Makes one framed row with a colour selector and, on request, a width box and a visibility
    // box. The colour pointer is always filled in, hence the reference; the other two are
    // addresses of members, so nullptr can mean that the group has no such field.
    const auto group = [page, layout, this](int r, const QString &caption, TQvOfficeColorSelector *&color,
                                            QSpinBox **width, QCheckBox **visible) {
        auto *box = new QGroupBox(caption, page);
        auto *boxLayout = new QHBoxLayout(box);
        color = colorPicker(box);
        boxLayout->addWidget(color);
        if (width) {
            *width = spin(box, 1, 10, 1);
            boxLayout->addWidget(*width);
        }
        if (visible) {
            *visible = new QCheckBox(QStringLiteral("Látszik"), box);
            boxLayout->addWidget(*visible);
        }
        boxLayout->addStretch();
        layout->addWidget(box, r, 0, 1, 2);
        return box;
    };
    group(3, QStringLiteral("Rács"), IntraGridColor, &IntraGridWidth, &IntraGridVisible);
    group(4, QStringLiteral("Árfolyam"), IntraArfColor, &IntraArfWidth, nullptr);
    group(5, QStringLiteral("Előző záró"), IntraLastColor, &IntraLastWidth, &IntraLastVisible);
    QGroupBox *title = group(6, QStringLiteral("Grafikon cím"), IntraTitleColor, nullptr, nullptr);
    IntraTitleFont = SetupPickers::FontPicker(title, QString(), {});
    // The group's layout holds the colour selector at index 0 and the stretch at 1. Inserting at 1
    // puts the font selector between them; adding it at the end would push it behind the stretch,
    // to the right edge. The cast holds because the group lambda always installs a QHBoxLayout.
    static_cast<QHBoxLayout *>(title->layout())->insertWidget(1, IntraTitleFont);
    layout->setRowStretch(7, 1);
    return page;
}

// Fills every page except the drawing page from GlobalIni, with a fallback for each key. Keys and
// sections must match those in writeSettings. Some raw numbers are also kept in members, for
// saving when a control cannot express them.
void TSetupForm::readSettings()
{
    BackColor->SetSelectedColor(readColor(MainChart, QStringLiteral("Color"), 0xFFFFFF));
    GradStart->SetSelectedColor(readColor(ChartCont, QStringLiteral("GradientStartColor"), 0x00FFFF));
    GradMid->SetSelectedColor(readColor(ChartCont, QStringLiteral("GradientMidColor"), clNone));
    GradEnd->SetSelectedColor(readColor(ChartCont, QStringLiteral("GradientEndColor"), 0xFFFFFF));
    MidVisible->setChecked(readBool(ChartCont, QStringLiteral("UseMiddleColor"), false));
    GradVisible->setChecked(readBool(ChartCont, QStringLiteral("GradientVisible"), false));
    // setChecked does not fire clicked, so the swatches are painted here explicitly, after all
    // three colours and the middle-colour box are set. applyGradientRule below likewise needs both
    // check boxes in their final state.
    recolorSwatches();
    Directions->SelectDirection(readInt(ChartCont, QStringLiteral("GradientDirection"), 0));
    applyGradientRule();

    LineColor->SetSelectedColor(readColor(ChartCont, QStringLiteral("LineDiagColor"), 0x0000FF));
    LineWidth->setValue(readInt(ChartCont, QStringLiteral("LineDiagWidth"), 1));
    CandleUp->SetSelectedColor(readColor(ChartCont, QStringLiteral("CandleDiagUpColor"), 0xFFFFFF));
    CandleDown->SetSelectedColor(readColor(ChartCont, QStringLiteral("CandleDiagDownColor"), 0x000000));
    CandleBorder->SetSelectedColor(readColor(ChartCont, QStringLiteral("CandleDiagBorderColor"), 0x000000));
    AdvUp->SetSelectedColor(readColor(ChartCont, QStringLiteral("AdvCandleDiagUpColor"), 0x008800));
    AdvDown->SetSelectedColor(readColor(ChartCont, QStringLiteral("AdvCandleDiagDownColor"), 0x0000EE));
    AdvBorder1->SetSelectedColor(readColor(ChartCont, QStringLiteral("AdvCandleDiagBorderColor1"), 0x008800));
    AdvBorder2->SetSelectedColor(readColor(ChartCont, QStringLiteral("AdvCandleDiagBorderColor2"), 0x0000EE));
    BarUp->SetSelectedColor(readColor(ChartCont, QStringLiteral("BarDiagUpColor"), 0x000000));
    BarDown->SetSelectedColor(readColor(ChartCont, QStringLiteral("BarDiagDownColor"), 0x000000));
    m_diagView = readInt(ChartCont, QStringLiteral("DiagView"), 1);
    // A number outside the four views, for example 7, checks no button. The group's checkedId is
    // then -1 and writeSettings leaves the key alone, so the stored number survives until the user
    // picks a view. The cursor buttons follow the same rule.
    if (m_diagView >= 0 && m_diagView < ViewButtons.size())
        ViewButtons.at(m_diagView)->setChecked(true);

    CPVisible->setChecked(readBool(ChartCont, QStringLiteral("CPVisible"), true));
    CPColor->SetSelectedColor(readColor(ChartCont, QStringLiteral("CPColor"), 0x0000FF));
    // The raw code is kept beside the picker because writeSettings passes it to PenStyleCode
    // together with the picker. The grid style is handled in the same way through m_gridStyle.
    m_cpPenStyle = readInt(ChartCont, QStringLiteral("CPPenStyle"), 2);
    SetupPickers::ShowPenStyle(CPPenStyle, m_cpPenStyle);
    CPWidth->setValue(readInt(ChartCont, QStringLiteral("CPWidth"), 2));
    GridVisible->setChecked(readBool(ChartCont, QStringLiteral("GridVisible"), true));
    GridColor->SetSelectedColor(readColor(ChartCont, QStringLiteral("GridColor"), 0xDFDFDF));
    m_gridStyle = readInt(ChartCont, QStringLiteral("GridStyle"), 2);
    SetupPickers::ShowPenStyle(GridStyle, m_gridStyle);
    GridWidth->setValue(readInt(ChartCont, QStringLiteral("GridWidth"), 1));
    AxisColor->SetSelectedColor(readColor(ChartCont, QStringLiteral("AxisColor"), 0x000000));
    LeftAxis->setChecked(readBool(ChartCont, QStringLiteral("LeftAxisVisible"), true));
    RightAxis->setChecked(readBool(ChartCont, QStringLiteral("RightAxisVisible"), true));
    m_cursor = readInt(ChartCont, QStringLiteral("Kurzor"), 0);
    if (m_cursor >= 0 && m_cursor < CursorButtons.size())
        CursorButtons.at(m_cursor)->setChecked(true);
    TitleColor->SetSelectedColor(readColor(ChartCont, QStringLiteral("TitleFontColor"), 0xFF0000));
    TitleFont->SetSelectedFontName(
        GlobalIni ? GlobalIni->readString(ChartCont, QStringLiteral("TitleFontName"), QStringLiteral("Arial"))
                  : QStringLiteral("Arial"));
    TitleVisible->setChecked(readBool(ChartCont, QStringLiteral("TitleVisible"), true));
    const double offset =
        GlobalIni ? GlobalIni->readFloat(ChartCont, QStringLiteral("MaxOffsFactor"), 0.15) : 0.15;
    // Rounding is needed because a stored fraction may not multiply out exactly: 0.29 * 100 is
    // slightly below 29 in a double, and a plain cast would show 28. The box then limits the
    // result to 0 to 100, so a stored 1.5 shows as 100 and is saved as 1.0.
    XAxisEdit->setValue(int(roundHalfEven(offset * 100)));
    Transparency->setValue(readInt(ChartCont, QStringLiteral("InfoShapeTrancparency"), 75));
    TransparencyLabel->setText(QStringLiteral("Százalék: %1").arg(Transparency->value()));
    InfoVisible->setChecked(readBool(ChartCont, QStringLiteral("InfoShapeVisible"), true));
    InfoColor->SetSelectedColor(readColor(ChartCont, QStringLiteral("InfoShapeColor"), 0x808080));

    ReadIndicatorFile();

    // Kept for writeSettings, which falls back to this number when the page reports no view. The
    // colours are read before SetView, so the members the preview rows point to already hold the
    // stored values by then.
    m_tradeView = readInt(TradeViewSection, QStringLiteral("View"), 0);
    TradeUp = readColor(TradeSection, QStringLiteral("UpColor"), 0x80FF80);
    TradeDown = readColor(TradeSection, QStringLiteral("DownColor"), 0x8080FF);
    TradeUn = readColor(TradeSection, QStringLiteral("UnColor"), 0x90FFFF);
    TradeListPage->SetView(m_tradeView);
    TradeListPage->GridCheck->setChecked(readBool(TradeSection, QStringLiteral("Grid"), false));
    TradeListPage->FontSizeEdit->setValue(readInt(TradeSection, QStringLiteral("FontSize"), 8));

    m_boardView = readInt(BoardSection, QStringLiteral("View"), 0);
    BoardUp = readColor(BoardSection, QStringLiteral("UpColor"), 0x80FF80);
    BoardDown = readColor(BoardSection, QStringLiteral("DownColor"), 0x8080FF);
    BoardUn = readColor(BoardSection, QStringLiteral("UnColor"), 0x90FFFF);
    BoardOdd = readColor(BoardSection, QStringLiteral("OddColor"), 0xFFCCCC);
    BoardEven = readColor(BoardSection, QStringLiteral("EvenColor"), 0xFFFFFF);
    BoardFontUp = readColor(BoardSection, QStringLiteral("FontUpColor"), 0x008000);
    BoardFontDown = readColor(BoardSection, QStringLiteral("FontDownColor"), 0x0000FF);
    BoardFontUn = readColor(BoardSection, QStringLiteral("FontUnColor"), 0x000000);
    QuoteBoardPage->SetView(m_boardView);
    QuoteBoardPage->GridCheck->setChecked(readBool(BoardSection, QStringLiteral("Grid"), false));
    QuoteBoardPage->FontSizeEdit->setValue(readInt(BoardSection, QStringLiteral("FontSize"), 8));

    IntraBack->SetSelectedColor(readColor(IntraChart, QStringLiteral("Color"), 0xFFFFFF));
    IntraVolume->SetSelectedColor(readColor(IntraChart, QStringLiteral("VolumeColor"), 0xFF0000));
    IntraAxis->SetSelectedColor(readColor(IntraChart, QStringLiteral("AxisColor"), 0x000000));
    IntraGridColor->SetSelectedColor(readColor(IntraChart, QStringLiteral("GridColor"), 0xC0C0C0));
    IntraGridWidth->setValue(readInt(IntraChart, QStringLiteral("GridWidth"), 1));
    IntraGridVisible->setChecked(readBool(IntraChart, QStringLiteral("GridVisible"), true));
    IntraArfColor->SetSelectedColor(readColor(IntraChart, QStringLiteral("ArfColor"), 0x0000FF));
    IntraArfWidth->setValue(readInt(IntraChart, QStringLiteral("ArfWidth"), 1));
    IntraLastColor->SetSelectedColor(readColor(IntraChart, QStringLiteral("LastCloseColor"), 0x008000));
    IntraLastWidth->setValue(readInt(IntraChart, QStringLiteral("LastCloseWidth"), 1));
    IntraLastVisible->setChecked(readBool(IntraChart, QStringLiteral("LastCloseVisible"), true));
    IntraTitleColor->SetSelectedColor(readColor(IntraChart, QStringLiteral("TitleColor"), 0xFF0000));
    IntraTitleFont->SetSelectedFontName(
        GlobalIni
            ? GlobalIni->readString(IntraChart, QStringLiteral("TitleFontName"), QStringLiteral("Arial"))
            : QStringLiteral("Arial"));

    // The order book has one view, so no view number is read or written for it and view 0 is
    // simply selected. Its background colour is a form member, like the other market colours.
    OrderBookColor = readColor(OrderBookSection, QStringLiteral("Color"), 0xFFFF80);
    OrderBookPage->FontSizeEdit->setValue(readInt(OrderBookSection, QStringLiteral("FontSize"), 8));
    OrderBookPage->GridCheck->setChecked(readBool(OrderBookSection, QStringLiteral("Grid"), false));
    OrderBookPage->SetView(0);
}

// Writes the current state of all pages and returns false if a write to GlobalIni or the drawing
// page failed. A failure does not stop the rest and nothing is rolled back, so the keys that
// succeeded keep their new values.
bool TSetupForm::writeSettings()
{
    IniWriter w;
    w.color(MainChart, QStringLiteral("Color"), BackColor);
    w.color(ChartCont, QStringLiteral("GradientStartColor"), GradStart);
    w.color(ChartCont, QStringLiteral("GradientMidColor"), GradMid);
    w.color(ChartCont, QStringLiteral("GradientEndColor"), GradEnd);
    w.boolean(ChartCont, QStringLiteral("UseMiddleColor"), MidVisible->isChecked());
    w.boolean(ChartCont, QStringLiteral("GradientVisible"), GradVisible->isChecked());
    w.integer(ChartCont, QStringLiteral("GradientDirection"), Directions->Direction());
    w.color(ChartCont, QStringLiteral("LineDiagColor"), LineColor);
    w.integer(ChartCont, QStringLiteral("LineDiagWidth"), LineWidth->value());
    w.color(ChartCont, QStringLiteral("CandleDiagUpColor"), CandleUp);
    w.color(ChartCont, QStringLiteral("CandleDiagDownColor"), CandleDown);
    w.color(ChartCont, QStringLiteral("CandleDiagBorderColor"), CandleBorder);
    w.color(ChartCont, QStringLiteral("AdvCandleDiagUpColor"), AdvUp);
    w.color(ChartCont, QStringLiteral("AdvCandleDiagDownColor"), AdvDown);
    w.color(ChartCont, QStringLiteral("AdvCandleDiagBorderColor1"), AdvBorder1);
    w.color(ChartCont, QStringLiteral("AdvCandleDiagBorderColor2"), AdvBorder2);
    w.color(ChartCont, QStringLiteral("BarDiagUpColor"), BarUp);
    w.color(ChartCont, QStringLiteral("BarDiagDownColor"), BarDown);
    w.boolean(ChartCont, QStringLiteral("CPVisible"), CPVisible->isChecked());
    w.color(ChartCont, QStringLiteral("CPColor"), CPColor);
    w.integer(ChartCont, QStringLiteral("CPPenStyle"), SetupPickers::PenStyleCode(CPPenStyle, m_cpPenStyle));
    w.integer(ChartCont, QStringLiteral("CPWidth"), CPWidth->value());
    w.boolean(ChartCont, QStringLiteral("GridVisible"), GridVisible->isChecked());
    w.color(ChartCont, QStringLiteral("GridColor"), GridColor);
    w.integer(ChartCont, QStringLiteral("GridStyle"), SetupPickers::PenStyleCode(GridStyle, m_gridStyle));
    w.integer(ChartCont, QStringLiteral("GridWidth"), GridWidth->value());
    w.color(ChartCont, QStringLiteral("AxisColor"), AxisColor);
    w.boolean(ChartCont, QStringLiteral("LeftAxisVisible"), LeftAxis->isChecked());
    w.boolean(ChartCont, QStringLiteral("RightAxisVisible"), RightAxis->isChecked());
    w.color(ChartCont, QStringLiteral("TitleFontColor"), TitleColor);
    w.text(ChartCont, QStringLiteral("TitleFontName"), TitleFont->SelectedFontName());
    w.integer(ChartCont, QStringLiteral("InfoShapeTrancparency"), Transparency->value());
    w.boolean(ChartCont, QStringLiteral("InfoShapeVisible"), InfoVisible->isChecked());
    w.color(ChartCont, QStringLiteral("InfoShapeColor"), InfoColor);
    // checkedId is -1 when no button is checked, which happens if readSettings met a number
    // outside the range. Skipping the write keeps the stored number instead of replacing it with
    // -1.
    if (m_viewGroup->checkedId() >= 0)
        w.integer(ChartCont, QStringLiteral("DiagView"), m_viewGroup->checkedId());
    if (m_cursorGroup->checkedId() >= 0)
        w.integer(ChartCont, QStringLiteral("Kurzor"), m_cursorGroup->checkedId());
    // The divisor is a double on purpose: 15 / 100.0 gives 0.15, while an integer division would
    // store 0 for every value below 100.
    w.floating(ChartCont, QStringLiteral("MaxOffsFactor"), XAxisEdit->value() / 100.0);
    w.boolean(ChartCont, QStringLiteral("TitleVisible"), TitleVisible->isChecked());

    // The result is not merged into w, because the method shows its own message with the file name
    // and the reason. A failure here therefore does not lead to the ini error dialog in
    // OKBtnClick.
    WriteIndicatorFile();

    // A negative View() means that no view is selected; the number read at opening is written back
    // in that case.
    w.integer(TradeViewSection, QStringLiteral("View"),
              TradeListPage->View() >= 0 ? TradeListPage->View() : m_tradeView);
    w.integer(TradeSection, QStringLiteral("UpColor"), int(TradeUp));
    w.integer(TradeSection, QStringLiteral("DownColor"), int(TradeDown));
    w.integer(TradeSection, QStringLiteral("UnColor"), int(TradeUn));
    w.boolean(TradeSection, QStringLiteral("Grid"), TradeListPage->GridCheck->isChecked());
    w.integer(TradeSection, QStringLiteral("FontSize"), TradeListPage->FontSizeEdit->value());

    w.integer(BoardSection, QStringLiteral("View"),
              QuoteBoardPage->View() >= 0 ? QuoteBoardPage->View() : m_boardView);
    w.integer(BoardSection, QStringLiteral("UpColor"), int(BoardUp));
    w.integer(BoardSection, QStringLiteral("DownColor"), int(BoardDown));
    w.integer(BoardSection, QStringLiteral("UnColor"), int(BoardUn));
    w.integer(BoardSection, QStringLiteral("OddColor"), int(BoardOdd));
    w.integer(BoardSection, QStringLiteral("EvenColor"), int(BoardEven));
    w.integer(BoardSection, QStringLiteral("FontUpColor"), int(BoardFontUp));
    w.integer(BoardSection, QStringLiteral("FontDownColor"), int(BoardFontDown));
    w.integer(BoardSection, QStringLiteral("FontUnColor"), int(BoardFontUn));
    w.boolean(BoardSection, QStringLiteral("Grid"), QuoteBoardPage->GridCheck->isChecked());
    w.integer(BoardSection, QStringLiteral("FontSize"), QuoteBoardPage->FontSizeEdit->value());

    w.color(IntraChart, QStringLiteral("Color"), IntraBack);
    w.color(IntraChart, QStringLiteral("VolumeColor"), IntraVolume);
    w.color(IntraChart, QStringLiteral("AxisColor"), IntraAxis);
    w.color(IntraChart, QStringLiteral("GridColor"), IntraGridColor);
    w.integer(IntraChart, QStringLiteral("GridWidth"), IntraGridWidth->value());
    w.boolean(IntraChart, QStringLiteral("GridVisible"), IntraGridVisible->isChecked());
    w.color(IntraChart, QStringLiteral("ArfColor"), IntraArfColor);
    w.integer(IntraChart, QStringLiteral("ArfWidth"), IntraArfWidth->value());
    w.color(IntraChart, QStringLiteral("LastCloseColor"), IntraLastColor);
    w.integer(IntraChart, QStringLiteral("LastCloseWidth"), IntraLastWidth->value());
    w.boolean(IntraChart, QStringLiteral("LastCloseVisible"), IntraLastVisible->isChecked());
    w.color(IntraChart, QStringLiteral("TitleColor"), IntraTitleColor);
    w.text(IntraChart, QStringLiteral("TitleFontName"), IntraTitleFont->SelectedFontName());

    w.integer(OrderBookSection, QStringLiteral("Color"), int(OrderBookColor));
    w.integer(OrderBookSection, QStringLiteral("FontSize"), OrderBookPage->FontSizeEdit->value());
    w.boolean(OrderBookSection, QStringLiteral("Grid"), OrderBookPage->GridCheck->isChecked());

    // The drawing page writes its own sections. It goes through merge so that its failure gives
    // the same error message as the other settings.
    w.merge(DrawPage->SaveAll());
    return w.ok();
}

// Saves, reports a failed save, then asks about existing windows. The question comes even after a
// failed save, and the dialog ends as accepted on every path. The form may be destroyed while a
// message box is open, hence the QPointer, which is checked before each later use of the form.
void TSetupForm::OKBtnClick()
{
    QPointer<TSetupForm> guard(this);
    // Closing is left to scope exit so that both returns go through it. It is declared after
    // guard, so it runs while guard is still alive, and it does nothing if the form has already
    // been deleted.
    const auto close = qScopeGuard([&guard] {
        if (guard)
            guard->accept();
    });
    if (!writeSettings()) {
        const QString file = GlobalIni ? GlobalIni->fileName() : QString();
        ShowDialog(QStringLiteral("Nem sikerült menteni a fájlt!\r") + QFileInfo(file).fileName(), dtError,
                   mbOK);
    }
    if (!guard)
        return;
    const int answer = ShowDialog(
        joinLines({QStringLiteral("A már meglévő objektumokra is alkalmazza a beállításokat?"),
                   QStringLiteral("Ez a még be nem töltött lapok betöltését vonja maga után!"),
                   QStringLiteral("A jövőbeli objektumokra ezeket a beállításokat alkalmazza a program.")}),
        dtConfirmation, mbYes | mbNo);
    // Only a "Yes" sets the flag; any other answer leaves the new settings to future windows. The
    // form is hidden at once, and the actual accept follows from the scope guard when the method
    // ends.
    if (guard && answer == mrYes) {
        m_applyRequested = true;
        hide();
    }
}

// Saves copies of the page's lists, since save takes a vector that owns its elements while the
// page keeps its own. On failure it shows the file name and the error text and returns false.
bool TSetupForm::WriteIndicatorFile()
{
    IndicatorSettingsFile file;
    IndDataListVector copies;
    for (const TIndDataList *list : IndicatorPage->ListsInOrder()) {
        auto copy = std::make_unique<TIndDataList>();
        copy->Assign(*list);
        // The proportions are set one by one after Assign, so the saved copy has the page's values
        // for all periods whether or not Assign carries them.
        for (int p = 0; p < TIndDataList::PeriodCount; ++p)
            copy->GetItem(p)->SetProportion(list->GetItem(p)->Proportion());
        copies.push_back(std::move(copy));
    }
    const QString name = IndicatorSettingsFile::defaultFileName();
    if (file.save(name, copies, IndicatorPage->SamePeriod()))
        return true;
    ShowDialog(joinLines({QStringLiteral("Nem sikerült menteni a fájlt!"), name, file.errorString()}),
               dtError, mbOK);
    return false;
}

// Fills the indicator page from the settings file, or with the defaults when it could not be
// loaded. Only a broken file is mentioned to the user, and only if firstReport allows it; any
// other status falls back to the defaults silently.
void TSetupForm::ReadIndicatorFile()
{
    IndicatorSettingsFile file;
    const IndicatorSettingsFile::Status status = file.load(IndicatorSettingsFile::defaultFileName());
    if (status == IndicatorSettingsFile::Status::Loaded) {
        IndicatorPage->SetLists(file.lists(IndicatorSettingsFile::Reader::Dialog));
        return;
    }
    IndicatorPage->FillDefaults();
    if (status == IndicatorSettingsFile::Status::Broken && file.firstReport())
        ShowDialog(file.brokenFileText() + QStringLiteral("\rAz alapértelmezett indikátorok jelennek meg."),
                   dtError, mbOK);
}

// Brings the open documents in line with the saved settings. It reads nothing from the dialog's
// widgets, so it has to run after writeSettings. The change manager's update bracket spans both
// documents and is closed by the scope guard on leaving.
void TSetupForm::ApplyToExistingWindows()
{
    if (ChangeMgr)
        ChangeMgr->BeginUpdate();
    const auto endUpdate = qScopeGuard([] {
        // ChangeMgr is tested again and not remembered, because loading sheets and showing dialogs
        // come in between and the global may no longer be set.
        if (ChangeMgr)
            ChangeMgr->EndUpdate();
    });
    if (MainDoc) {
        // Loading comes before the reload: reloadWindowSettings finds windows through the tabs of
        // the sheets, so windows that appear only when a sheet is loaded are reached as well.
        loadUnloadedSheets(
            *MainDoc, false,
            QStringLiteral("A betöltésekor hiba történt! Zárja be a fájlt, NE mentse, nyissa meg újra!"));
        reloadWindowSettings(*MainDoc);
    }
    // Called before VedazuvDoc is tested, so a document that becomes available through this call
    // is also handled below.
    ProgramState::ShowVedazuvWindow();
    if (VedazuvDoc) {
        loadUnloadedSheets(
            *VedazuvDoc, true,
            QStringLiteral(
                "A VedAzuv betöltésekor hiba történt! Zárja be a fájlt, NE mentse, nyissa meg újra!"));
        reloadWindowSettings(*VedazuvDoc);
    }
}

// Escape drops the edits through reject, and keys not listed here keep QDialog's handling. Both
// Enter keys must be caught here, because QDialog would pass them to a default button.
void TSetupForm::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        event->accept();
        reject();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter stores nothing and closes nothing: edits are kept until "Alkalmaz" or "Mégse".
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

// Enables the gradient controls according to the two check boxes. The middle colour needs both:
// with the gradient on but the middle box off, start, end and swap are usable and the middle
// selector stays grey. The colours themselves are not changed, so switching off and on again loses
// nothing.
void TSetupForm::applyGradientRule()
{
    const bool on = GradVisible->isChecked();
    GradStart->setEnabled(on);
    GradEnd->setEnabled(on);
    MidVisible->setEnabled(on);
    SwapButton->setEnabled(on);
    GradMid->setEnabled(on && MidVisible->isChecked());
}

void TSetupForm::midVisibleClicked()
{
    // Testing this box alone is enough: applyGradientRule disables it while the gradient is off,
    // so a user's click can arrive only when the gradient is on.
    GradMid->setEnabled(MidVisible->isChecked());
    // clNone is the fallback when no middle colour was ever stored. Switching the middle colour on
    // replaces it with white, so the gradient gets a real colour; a colour chosen earlier is kept.
    if (MidVisible->isChecked() && GradMid->SelectedColor() == clNone)
        GradMid->SetSelectedColor(clWhite);
    recolorSwatches();
}

// Exchanges the start and end colours and leaves the middle one as it is. The start colour is
// saved first because the next line overwrites it, and the swatches are refreshed once, when both
// are in place.
void TSetupForm::swapGradientColors()
{
    const TColor start = GradStart->SelectedColor();
    GradStart->SetSelectedColor(GradEnd->SelectedColor());
    GradEnd->SetSelectedColor(start);
    recolorSwatches();
}

void TSetupForm::recolorSwatches()
{
    // The selectors are created one after another in buildBackgroundPage, with the swatches last.
    // The check lets a callback that comes before all five exist pass without effect.
    if (!Directions || !GradStart || !GradMid || !GradEnd || !MidVisible)
        return;
    // The middle colour is passed even when it is not in use; the last argument tells the swatches
    // whether it counts.
    Directions->SetColors(ToQColor(GradStart->SelectedColor()), ToQColor(GradMid->SelectedColor()),
                          ToQColor(GradEnd->SelectedColor()), MidVisible->isChecked());
}
