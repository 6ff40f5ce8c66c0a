/*
 * Edits the look of a chart container and its main chart live: a change goes straight to the
 * chart, with no step to accept or cancel it. The constructor builds the parts that need no chart;
 * the first show fills the controls from the chart, makes the pickers and only then connects the
 * remaining signals. Each colour picker has a function of its own in m_colorRoutes, which
 * ColorSelect reaches through ApplyColor. The container can go while the dialog is open, so the
 * handlers test m_container before they use it.
 */
#include "charts/ChartPropForm.h"

#include "chartengine/ChartAxis.h"
#include "chartengine/ChartColor.h"
#include "chartengine/ChartGradient.h"
#include "charts/CurrentPrice.h"
#include "charts/GrafForm.h"
#include "charts/InfoShape.h"
#include "charts/QuorvelView.h"
#include "charts/QvChart.h"
#include "charts/QvChartContainer.h"
#include "controls/GradDirectionButton.h"
#include "controls/QvOfficeColorSelector.h"
#include "controls/QvOfficeFontSelector.h"
#include "core/CloseKeys.h"
#include "core/ProgramState.h"
#include "core/TitleBar.h"
#include "documents/FormHighlight.h"
#include "platform/ScreenFit.h"
#include "platform/TopmostWindow.h"
#include "platform/WindowsFont.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QCursor>
#include <QEvent>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <utility>

namespace {

constexpr int ClientWidth = 337;
constexpr int ClientHeight = 485;
constexpr int GroupWidth = 319;
constexpr int PickerHeight = 21;
// Index of the tool that PlacePenStyleSelector removes from the pen style picker.
constexpr int MoreStylesTool = 8;

// The stored numbers hold red in the lowest byte, so 0x0000FF is red, not blue.
QColor bgr(int value)
{
    return ChartColor::fromBgr(quint32(value));
}

int bgrOf(const QColor &color)
{
    return int(ChartColor::toBgr(color));
}

QColor colorOf(const TQvOfficeColorSelector *picker)
{
    return ChartColor::fromBgr(picker->SelectedColor());
}

// Brings a stored width into the range of the width fields; FormShow compares the result with the
// chart and writes it back when they differ.
int clampWidth(int width)
{
    return std::clamp(width, TChartPropForm::MinWidth, TChartPropForm::MaxWidth);
}

// Every group has the same left edge and width, so only top and height are given. Controls inside
// are placed relative to the box, not to the page.
QGroupBox *group(QWidget *parent, const QString &title, int top, int height)
{
    auto *box = new QGroupBox(title, parent);
    box->setGeometry(3, top, GroupWidth, height);
    return box;
}

// A caption left of a picker whose top is at top.
void label(QWidget *parent, const QString &text, int left, int top)
{
    auto *caption = new QLabel(text, parent);
    caption->move(left, top + 3);
}

QCheckBox *check(QWidget *parent, const QString &text, int left, int top)
{
    auto *box = new QCheckBox(text, parent);
    box->move(left, top);
    return box;
}

// The range makes the field hold a value between the two bounds, whatever is typed or set.
QSpinBox *widthEdit(QWidget *parent, int left, int top)
{
    auto *edit = new QSpinBox(parent);
    edit->setRange(TChartPropForm::MinWidth, TChartPropForm::MaxWidth);
    edit->setGeometry(left, top, 50, PickerHeight);
    return edit;
}

} // namespace

TChartPropForm::TChartPropForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ChartPropForm"));
    setWindowTitle(QStringLiteral("Chart Tulajdonságok"));
    // CustomizeWindowHint turns off the default title bar hints, so the title and the close button
    // are asked for by name.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint);
    setFixedSize(ClientWidth, ClientHeight);
    TitleBar::Fit(this);
    setFont(WindowsFont::defaultFont());
    new CloseKeys(this);

    PageControl = new QTabWidget(this);
    PageControl->setGeometry(2, 2, ClientWidth - 4, 436);
    auto *chartPage = new QWidget;
    PageControl->addTab(chartPage, QStringLiteral("Grafikon"));
    auto *chartLayout = new QVBoxLayout(chartPage);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    ChartPages = new QTabWidget(chartPage);
    chartLayout->addWidget(ChartPages);
    // The pages are made without a parent; addTab hands them to the tab widget, which owns them
    // from then on.
    BackPage = new QWidget;
    DiagramPage = new QWidget;
    InfoPage = new QWidget;
    OtherPage = new QWidget;
    ChartPages->addTab(BackPage, QStringLiteral("Háttér"));
    ChartPages->addTab(DiagramPage, QStringLiteral("Diagram"));
    ChartPages->addTab(InfoPage, QStringLiteral("Info Panel"));
    ChartPages->addTab(OtherPage, QStringLiteral("Egyéb"));
    // These calls build only the fixed parts. The pickers need the chart's colours and wait for
    // FormShow.
    buildBackPage();
    buildDiagramPage();
    buildInfoPage();
    buildOtherPage();

    CloseButton = new QPushButton(QStringLiteral("Bezár"), this);
    CloseButton->setGeometry(130, 444, 78, 32);
    connect(CloseButton, &QPushButton::clicked, this, &QWidget::close);
}

TChartPropForm::~TChartPropForm() = default;

// Binds the dialog to a container and closes it when that container is destroyed. The connections
// from the former container are dropped first, so its end no longer closes this dialog. Call it
// before the dialog is shown, because the show event is what fills the controls; null is accepted
// and leaves them unfilled.
void TChartPropForm::SetContainer(TQvChartContainer *container)
{
    if (m_container)
        disconnect(m_container, nullptr, this, nullptr);
    m_container = container;
    if (container)
        connect(container, &QObject::destroyed, this, &QWidget::close);
}

// The free space right of the captions, and the whole of DirectionsBox, is for what fillBackPage
// places later, so the coordinates in the two methods belong together.
void TChartPropForm::buildBackPage()
{
    label(BackPage, QStringLiteral("Szín:"), 10, 16);
    GradBox = group(BackPage, QStringLiteral("Színátmenet"), 45, 135);
    GradientCheck = check(GradBox, QStringLiteral("Látszik"), 14, 24);
    ChangeColorButton = new QPushButton(QStringLiteral("Felcserél"), GradBox);
    ChangeColorButton->setGeometry(112, 21, 75, 23);
    label(GradBox, QStringLiteral("Kezdőszín:"), 14, 49);
    label(GradBox, QStringLiteral("Középszín:"), 14, 76);
    MiddleColorCheck = check(GradBox, QStringLiteral("Látszik"), 214, 76);
    label(GradBox, QStringLiteral("Befejező szín:"), 14, 103);
    DirectionsBox = group(BackPage, QStringLiteral("Kitöltés iránya"), 186, 145);
}

// The colour captions stand at the same tops (16, 43 and 70) as their pickers in fillDiagramPage.
// The boxes are stacked three pixels apart: 3 + 76 + 3 = 82, 82 + 100 + 3 = 185 and 185 + 74 + 3 =
// 262. A box that changes its height moves those below it.
void TChartPropForm::buildDiagramPage()
{
    LineBox = group(DiagramPage, QStringLiteral("Vonal"), 3, 76);
    label(LineBox, QStringLiteral("Szín:"), 10, 16);
    label(LineBox, QStringLiteral("Vastagság:"), 10, 46);
    WidthSet = widthEdit(LineBox, 83, 46);
    CandleBox = group(DiagramPage, QStringLiteral("Gyertya"), 82, 100);
    label(CandleBox, QStringLiteral("Emelkedő:"), 10, 16);
    label(CandleBox, QStringLiteral("Csökkenő:"), 10, 43);
    label(CandleBox, QStringLiteral("Keret:"), 10, 70);
    AdvCandleBox = group(DiagramPage, QStringLiteral("Haladó Gyertya"), 185, 74);
    label(AdvCandleBox, QStringLiteral("Emelkedő:"), 10, 16);
    label(AdvCandleBox, QStringLiteral("Csökkenő:"), 10, 43);
    label(AdvCandleBox, QStringLiteral("Keret:"), 175, 16);
    label(AdvCandleBox, QStringLiteral("Keret:"), 175, 43);
    BarBox = group(DiagramPage, QStringLiteral("Bar Chart"), 262, 74);
    label(BarBox, QStringLiteral("Emelkedő:"), 10, 16);
    label(BarBox, QStringLiteral("Csökkenő:"), 10, 43);
}

void TChartPropForm::buildInfoPage()
{
    ShapeBox = group(InfoPage, QStringLiteral("Áttetszőség"), 3, 70);
    ShapeTrack = new QSlider(Qt::Horizontal, ShapeBox);
    // The slider's position is the transparency itself, unscaled, and is also the number
    // ShapeLabel shows.
    ShapeTrack->setRange(0, 100);
    ShapeTrack->setGeometry(10, 20, GroupWidth - 20, 24);
    ShapeLabel = new QLabel(ShapeBox);
    ShapeLabel->setGeometry(10, 46, GroupWidth - 20, 16);
    InfoBackBox = group(InfoPage, QStringLiteral("Háttér"), 78, 50);
    label(InfoBackBox, QStringLiteral("Szín:"), 10, 16);
    InfoVisible = check(InfoPage, QStringLiteral("Látszik"), 18, 136);
}

// Stacked like the diagram page: 3 + 100 + 3 = 106, 106 + 100 + 3 = 209 and 209 + 48 + 3 = 260.
// The pickers for colours, pen styles and the title font are added by fillOtherPage.
void TChartPropForm::buildOtherPage()
{
    PriceLineBox = group(OtherPage, QStringLiteral("Utolsó Ár Szint"), 3, 100);
    LastPriceCheck = check(PriceLineBox, QStringLiteral("Látszik"), 16, 19);
    PriceLineWidth = widthEdit(PriceLineBox, 79, 71);
    GridBox = group(OtherPage, QStringLiteral("Rács"), 106, 100);
    GridCheck = check(GridBox, QStringLiteral("Látszik"), 16, 19);
    GridWidthSet = widthEdit(GridBox, 79, 71);
    AxesBox = group(OtherPage, QStringLiteral("Tengelyek"), 209, 48);
    LeftAxisCheck = check(AxesBox, QStringLiteral("Bal"), 145, 16);
    RightAxisCheck = check(AxesBox, QStringLiteral("Jobb"), 208, 16);
    TitleBox = group(OtherPage, QStringLiteral("Grafikon Cím"), 260, 72);
    TitleVisibleCheck = check(TitleBox, QStringLiteral("Látszik"), 15, 47);
}

void TChartPropForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

// Fills the controls once. A window can get further show events, and m_shown keeps them from
// making a second set of pickers and connections. Without a container nothing happens and m_shown
// stays false, so a later show can still do the work.
void TChartPropForm::FormShow()
{
    if (m_shown || !m_container)
        return;
    m_shown = true;
    PageControl->setCurrentIndex(0);
    ChartPages->setCurrentIndex(0);
    fillBackPage();
    fillDiagramPage();
    fillInfoPage();
    fillOtherPage();
    UpdateGradientControls();
    // Filling comes first: setValue on a connected spin box or slider would emit valueChanged and
    // write to the chart while the other controls are still unset.
    connectControls();

    // A width outside the field's range shows as its nearest bound, and filling the field sets it.
    TQvChart *main = mainChart();
    // The handler is called by hand, as the field was filled before its signal was connected. For
    // a stored width of MaxWidth + 1 the field holds MaxWidth, and this call gives the chart the
    // same.
    if (WidthSet->value() != main->Reszveny.LineDiagWidth)
        WidthSetChange(WidthSet->value());
    if (PriceLineWidth->value() != main->CurrentPrice()->Line()->Pen.width())
        PriceLineWidthChange(PriceLineWidth->value());
    if (GridWidthSet->value() != std::as_const(*main->leftAxis()).look().grid.width)
        GridWidthSetChange(GridWidthSet->value());
}

void TChartPropForm::fillBackPage()
{
    const ChartGradient &g = std::as_const(*mainChart()).gradient();
    BackColorSelector =
        PlaceColorSelector(BackPage, 48, 16, 115, std::as_const(*mainChart()).panelColor(),
                           [this](const QColor &color) { m_container->SetChartColor(color); });
    GradientCheck->setChecked(g.visible);
    // Shared by the three gradient pickers. It ignores the colour it is passed and reads all the
    // pickers, since the container takes the whole set at once.
    const auto gradient = [this](const QColor &) { setGradientColors(); };
    StartColorSelector = PlaceColorSelector(GradBox, 89, 49, 115, g.start, gradient);
    MiddleColorSelector = PlaceColorSelector(GradBox, 89, 76, 115, g.middle, gradient);
    // An invalid middle colour stands for a gradient without one.
    MiddleColorCheck->setChecked(g.middle.isValid());
    EndColorSelector = PlaceColorSelector(GradBox, 89, 103, 115, g.end, gradient);

    DirectionButtons = new TGradDirectionButtons(true, DirectionsBox, 5, 15, 20, 10);
    DirectionButtons->SetColors(g.start, g.middle, g.end, g.middle.isValid());
    DirectionButtons->SelectDirection(int(g.direction));
    // The page's children were shown before this method ran, and Qt leaves a child added
    // afterwards hidden until show() is called on it. The pickers need the same call.
    for (int k = 0; k < TGradDirectionButtons::Count; ++k)
        DirectionButtons->GetButton(k)->show();
}

void TChartPropForm::fillDiagramPage()
{
    const TReszveny &r = mainChart()->Reszveny;
    // Makes the function that stores a picked colour in one int member of the chart's data. It
    // copies the member pointer and asks for mainChart() at each call, because it lives on in
    // m_colorRoutes after this method has returned.
    const auto field = [this](int TReszveny::*member) {
        return [this, member](const QColor &color) { mainChart()->Reszveny.*member = bgrOf(color); };
    };
    // One member pointer serves both the colour shown and the colour stored, so a picker cannot
    // show one setting and change another. Capturing by reference is fine here, since place is not
    // kept beyond this method.
    const auto place = [&](QGroupBox *box, int left, int top, int width, int TReszveny::*member) {
        return PlaceColorSelector(box, left, top, width, bgr(r.*member), field(member));
    };
    LineColorSelector = place(LineBox, 48, 16, 115, &TReszveny::LineDiagColor);
    WidthSet->setValue(clampWidth(r.LineDiagWidth));
    CandleUpSelector = place(CandleBox, 74, 16, 115, &TReszveny::CandleDiagUpColor);
    CandleDownSelector = place(CandleBox, 74, 43, 115, &TReszveny::CandleDiagDownColor);
    CandleBorderSelector = place(CandleBox, 74, 70, 115, &TReszveny::CandleDiagBorderColor);
    AdvCandleUpSelector = place(AdvCandleBox, 74, 16, 90, &TReszveny::AdvCandleDiagUpColor);
    AdvCandleDownSelector = place(AdvCandleBox, 74, 43, 90, &TReszveny::AdvCandleDiagDownColor);
    AdvCandleBorder1Selector = place(AdvCandleBox, 215, 16, 90, &TReszveny::AdvCandleDiagBorderColor1);
    AdvCandleBorder2Selector = place(AdvCandleBox, 215, 43, 90, &TReszveny::AdvCandleDiagBorderColor2);
    BarUpSelector = place(BarBox, 74, 16, 115, &TReszveny::BarDiagUpColor);
    BarDownSelector = place(BarBox, 74, 43, 115, &TReszveny::BarDiagDownColor);
}

void TChartPropForm::fillInfoPage()
{
    // The main chart's shape stands for all: its values are shown, while a change goes to every
    // shape that infoShapes() lists at that moment.
    const TInfoShape *shape = mainChart()->InfoShape();
    ShapeTrack->setValue(shape->transparency());
    ShapeLabel->setText(QStringLiteral("Százalék: %1").arg(shape->transparency()));
    InfoColorSelector =
        PlaceColorSelector(InfoBackBox, 48, 16, 115, shape->color(), [this](const QColor &color) {
            for (TInfoShape *info : infoShapes())
                info->setColor(color);
        });
    InfoVisible->setChecked(m_container->InfoPanelVisible());
}

void TChartPropForm::fillOtherPage()
{
    const TQvChart &main = *mainChart();
    const TCurrentPrice *price = main.CurrentPrice();
    LastPriceCheck->setChecked(price->CPVisible());
    PriceLineColorSelector =
        PlaceColorSelector(PriceLineBox, 79, 17, 115, price->Color(),
                           [this](const QColor &color) { mainChart()->CurrentPrice()->SetColor(color); });
    PriceLineStyleSelector = PlacePenStyleSelector(PriceLineBox, 79, 44, price->Line()->Pen.style());
    PriceLineWidth->setValue(clampWidth(price->Line()->Pen.width()));

    // The left axis stands for the look of the grid and the axes, which is changed through the
    // container.
    const AxisLook &look = std::as_const(*main.leftAxis()).look();
    GridCheck->setChecked(m_container->GridVisible());
    GridColorSelector = PlaceColorSelector(GridBox, 79, 17, 115, look.grid.color,
                                           [this](const QColor &color) { m_container->SetGridColor(color); });
    GridStyleSelector = PlacePenStyleSelector(GridBox, 79, 44, look.grid.style);
    GridWidthSet->setValue(clampWidth(look.grid.width));

    AxisColorSelector = PlaceColorSelector(AxesBox, 15, 17, 115, look.axis.color,
                                           [this](const QColor &color) { m_container->SetAxisColor(color); });
    LeftAxisCheck->setChecked(main.leftAxis()->isVisible());
    RightAxisCheck->setChecked(main.rightAxis()->isVisible());

    // The function only stores the colour; the redraw comes from ColorSelect once it has run.
    TitleColorSelector =
        PlaceColorSelector(TitleBox, 15, 17, 115, main.title().color,
                           [this](const QColor &color) { mainChart()->title().color = color; });
    TitleFontSelector = new TQvOfficeFontSelector(TitleBox);
    TitleFontSelector->setGeometry(145, 17, 160, PickerHeight);
    TitleFontSelector->SetBorderColor(clBlue);
    TitleFontSelector->SetBorderHotColor(clBlue);
    TitleFontSelector->SetSelectedFontName(main.title().font.family());
    TitleFontSelector->SelectionAppearance.TextColor = clBackground;
    TitleFontSelector->show();
    connect(TitleFontSelector, &TQvOfficeFontSelector::OnSelectFontName, this,
            &TChartPropForm::TitleFontSelect);
    TitleVisibleCheck->setChecked(main.TitleVisible());
}

// Check boxes use clicked, which setChecked does not emit, so code can set them without running a
// handler. The spin boxes and the slider use valueChanged, which also follows setValue.
// DirectionButtons is made by fillBackPage, so this must run after it.
void TChartPropForm::connectControls()
{
    connect(GradientCheck, &QCheckBox::clicked, this, &TChartPropForm::GradientCheckClick);
    connect(MiddleColorCheck, &QCheckBox::clicked, this, &TChartPropForm::MiddleColorCheckClick);
    connect(ChangeColorButton, &QPushButton::clicked, this, &TChartPropForm::ChangeColorButtonClick);
    connect(DirectionButtons, &TGradDirectionButtons::DirectionClicked, this, [this](int direction) {
        if (m_container)
            m_container->SetGradientDirection(direction);
    });
    connect(WidthSet, &QSpinBox::valueChanged, this, &TChartPropForm::WidthSetChange);
    connect(PriceLineWidth, &QSpinBox::valueChanged, this, &TChartPropForm::PriceLineWidthChange);
    connect(GridWidthSet, &QSpinBox::valueChanged, this, &TChartPropForm::GridWidthSetChange);
    connect(ShapeTrack, &QSlider::valueChanged, this, &TChartPropForm::ShapeTrackChange);
    // sliderMoved comes only while the handle is dragged; a step by keyboard changes the value
    // without this tooltip.
    connect(ShapeTrack, &QSlider::sliderMoved, this, [this](int position) {
        QToolTip::showText(QCursor::pos(), QString::number(position), ShapeTrack);
    });
    connect(InfoVisible, &QCheckBox::clicked, this, [this](bool checked) {
        if (m_container)
            m_container->SetInfoPanelVisible(checked);
    });
    connect(LastPriceCheck, &QCheckBox::clicked, this, [this](bool checked) {
        if (!m_container)
            return;
        mainChart()->CurrentPrice()->SetVisible(checked);
        mainChart()->Redraw();
    });
    connect(GridCheck, &QCheckBox::clicked, this, [this](bool checked) {
        if (m_container)
            m_container->SetGridVisible(checked);
    });
    // A click on either box sends both states, as the container takes the two axes together.
    for (QCheckBox *axis : {LeftAxisCheck, RightAxisCheck}) {
        connect(axis, &QCheckBox::clicked, this, [this] {
            if (m_container)
                m_container->SetAxesVisible(LeftAxisCheck->isChecked(), RightAxisCheck->isChecked());
        });
    }
    connect(TitleVisibleCheck, &QCheckBox::clicked, this, [this](bool checked) {
        if (!m_container)
            return;
        mainChart()->SetTitleVisible(checked);
        mainChart()->Redraw();
    });
}

// Makes a picker showing color and registers apply to run with the colours picked later.
// ApplyColor tests m_container before it calls apply, so these functions may use the container and
// mainChart() without a test of their own. The picker belongs to parent.
TQvOfficeColorSelector *TChartPropForm::PlaceColorSelector(QWidget *parent, int left, int top, int width,
                                                           const QColor &color,
                                                           std::function<void(const QColor &)> apply)
{
    auto *picker = new TQvOfficeColorSelector(parent);
    picker->setGeometry(left, top, width, PickerHeight);
    picker->SetDropDownButton(true);
    picker->Appearance.SetColor(TGlowButtonAppearance::BorderColor, clBlue);
    picker->Tools.GetItem(TQvCustomOfficeColorSelector::MoreColorsTool)->Caption =
        QStringLiteral("Több szín...");
    picker->SetSelectedColor(ChartColor::toBgr(color));
    // The signal carries no sender, so the lambda passes the picker it was made for.
    connect(picker, &TQvCustomOfficeSelector::OnSelect, this,
            [this, picker](int index, TQvSelectorItem *tool) { ColorSelect(picker, index, tool); });
    picker->show();
    m_colorRoutes.append({picker, std::move(apply)});
    return picker;
}

// Like PlaceColorSelector but without a registered function: PenStyleSelect tells the two pen
// pickers apart by their pointers, so a third one needs a branch there.
TQvOfficePenStyleSelector *TChartPropForm::PlacePenStyleSelector(QWidget *parent, int left, int top,
                                                                 Qt::PenStyle style)
{
    auto *picker = new TQvOfficePenStyleSelector(parent);
    picker->setGeometry(left, top, 115, PickerHeight);
    picker->SetDropDownButton(true);
    picker->Appearance.SetColor(TGlowButtonAppearance::BorderColor, clBlue);
    picker->SetSelectedPenStyle(TPenStyle(ChartColor::penStyleToCode(style)));
    // Removed by position, so MoreStylesTool has to follow any change in the order of the picker's
    // tools.
    picker->Tools.Delete(MoreStylesTool);
    connect(picker, &TQvOfficePenStyleSelector::OnSelectPenStyle, this,
            [this, picker](TPenStyle chosen) { PenStyleSelect(picker, chosen); });
    picker->show();
    return picker;
}

// The order is that of placing: background, diagram, info panel, then the other page.
QList<TQvOfficeColorSelector *> TChartPropForm::ColorSelectors() const
{
    QList<TQvOfficeColorSelector *> pickers;
    for (const ColorRoute &route : m_colorRoutes)
        pickers.append(route.picker);
    return pickers;
}

// Needs a container; callers test m_container first.
TQvChart *TChartPropForm::mainChart() const
{
    return m_container->MainChart();
}

// Two shapes of the main chart, then one for each sub-chart: with three sub-charts the list has
// five entries. It is built anew at each call, so it follows sub-charts that come and go.
QList<TInfoShape *> TChartPropForm::infoShapes() const
{
    QList<TInfoShape *> shapes{mainChart()->InfoShape(), mainChart()->IndInfoShape()};
    for (int i = 0; i < m_container->SubChartCount(); ++i)
        shapes.append(m_container->GetIndChart(i)->InfoShape());
    return shapes;
}

void TChartPropForm::UpdateGradientControls()
{
    const bool on = GradientCheck->isChecked();
    for (QWidget *control :
         {static_cast<QWidget *>(StartColorSelector), static_cast<QWidget *>(EndColorSelector),
          static_cast<QWidget *>(MiddleColorCheck), static_cast<QWidget *>(ChangeColorButton)}) {
        if (control)
            control->setEnabled(on);
    }
    // The middle picker needs both boxes checked: the gradient visible and a middle colour in use.
    if (MiddleColorSelector)
        MiddleColorSelector->setEnabled(on && MiddleColorCheck->isChecked());
}

// Takes the colour from the colour dialog or from the clicked swatch, applies it and redraws. A
// tool whose colour is clNone applies nothing, and neither does a cancelled dialog, but the redraw
// still follows.
void TChartPropForm::ColorSelect(TQvOfficeColorSelector *picker, int toolIndex, TQvSelectorItem *tool)
{
    if (!m_container)
        return;
    if (toolIndex == TQvCustomOfficeColorSelector::MoreColorsTool) {
        // The colour dialog runs an event loop of its own, in which this form or its container can
        // go. So the guard is tested before any member is touched, and m_container again before
        // the redraw.
        const QPointer<TChartPropForm> guard(this);
        const bool picked = runColorDialog(picker);
        if (!guard)
            return;
        if (picked)
            ApplyColor(picker, picker->SelectedColor());
    } else if (tool && tool->BackGroundColor != clNone) {
        ApplyColor(picker, tool->BackGroundColor);
    }
    if (!m_container)
        return;
    // Done after every pick, since this method does not know whether the picker was one of the
    // gradient's.
    recolorSwatches();
    mainChart()->Redraw();
}

// Finds the picker's function by pointer and runs it; a picker that was never registered changes
// nothing.
void TChartPropForm::ApplyColor(TQvOfficeColorSelector *picker, TColor color)
{
    if (!m_container)
        return;
    for (const ColorRoute &route : std::as_const(m_colorRoutes)) {
        if (route.picker == picker) {
            route.apply(ChartColor::fromBgr(color));
            return;
        }
    }
}

// Lets the user choose in the program's shared colour dialog, or in a temporary one when there is
// none, and puts an accepted colour into picker. False means cancelled, or that the form or the
// picker went while the dialog was open. The caller needs a guard of its own, since the form may
// no longer exist on return.
bool TChartPropForm::runColorDialog(TQvOfficeColorSelector *picker)
{
    const QPointer<TChartPropForm> guard(this);
    const QPointer<TQvOfficeColorSelector> pickerGuard(picker);
    QColorDialog *dialog = ProgramState::ColorDialog();
    // Deletes a temporary dialog on every way out, and stays empty when the shared one is used.
    std::unique_ptr<QColorDialog> own;
    if (!dialog) {
        own = std::make_unique<QColorDialog>();
        dialog = own.get();
    }
    dialog->setCurrentColor(colorOf(picker));
    // Set before exec(), because the show event that eventFilter waits for arrives inside it.
    m_colorDialog = dialog;
    dialog->installEventFilter(this);
    const bool picked = dialog->exec() == QDialog::Accepted;
    // With the form gone, m_colorDialog is gone too, so this test comes before the clean-up. Qt
    // itself drops the event filter of a destroyed object.
    if (!guard)
        return false;
    // A shared dialog outlives this call, so the filter and the topmost state come off whether or
    // not a colour was picked.
    dialog->removeEventFilter(this);
    TopmostWindow::Set(dialog, false);
    m_colorDialog = nullptr;
    if (!picked || !pickerGuard)
        return false;
    const QColor chosen = dialog->selectedColor();
    picker->SetSelectedColor(RGBColor(chosen.red(), chosen.green(), chosen.blue()));
    return true;
}

// Acts only on the show event of the colour dialog and still passes the event on, so that the
// dialog is shown as usual.
bool TChartPropForm::eventFilter(QObject *watched, QEvent *event)
{
    if (m_colorDialog && watched == m_colorDialog.data() && event->type() == QEvent::Show)
        ColorDialogShow(m_colorDialog);
    return QDialog::eventFilter(watched, event);
}

void TChartPropForm::ColorDialogShow(QWidget *dialog)
{
    // The properties dialog stays on top, so the colour dialog must too, or it opens behind it.
    TopmostWindow::Set(dialog, true);
}

// Sends the colours as the pickers show them, not as the chart's gradient holds them. Needs a
// container.
void TChartPropForm::setGradientColors()
{
    m_container->SetGradientColors(colorOf(StartColorSelector), colorOf(EndColorSelector),
                                   MiddleColorCheck->isChecked(), colorOf(MiddleColorSelector));
}

// The colours come from the chart, but the check box decides whether the middle one counts.
void TChartPropForm::recolorSwatches()
{
    const ChartGradient &g = std::as_const(*mainChart()).gradient();
    DirectionButtons->SetColors(g.start, g.middle, g.end, MiddleColorCheck->isChecked());
}

void TChartPropForm::GradientCheckClick()
{
    if (!m_container)
        return;
    m_container->SetGradientVisible(GradientCheck->isChecked());
    UpdateGradientControls();
}

// Checking the box gives the gradient a middle colour, white when it has none; unchecking makes
// that colour invalid. g refers to the chart's own gradient, so the chart has the new middle
// colour before SetGradientColors is called.
void TChartPropForm::MiddleColorCheckClick()
{
    if (!m_container)
        return;
    ChartGradient &g = mainChart()->gradient();
    if (MiddleColorCheck->isChecked()) {
        if (!g.middle.isValid())
            g.middle = Qt::white;
        MiddleColorSelector->SetSelectedColor(ChartColor::toBgr(g.middle));
    } else {
        g.middle = QColor();
    }
    UpdateGradientControls();
    // The middle colour is taken from g, because the picker keeps its last colour when the box is
    // unchecked.
    m_container->SetGradientColors(colorOf(StartColorSelector), colorOf(EndColorSelector),
                                   MiddleColorCheck->isChecked(), g.middle);
    recolorSwatches();
}

void TChartPropForm::ChangeColorButtonClick()
{
    if (!m_container)
        return;
    const ChartGradient &g = std::as_const(*mainChart()).gradient();
    // Copies, since g refers to the chart's live gradient and the container is about to be given
    // new colours. A gradient from red to blue becomes one from blue to red; the middle colour
    // stays.
    const QColor start = g.end;
    const QColor end = g.start;
    StartColorSelector->SetSelectedColor(ChartColor::toBgr(start));
    EndColorSelector->SetSelectedColor(ChartColor::toBgr(end));
    m_container->SetGradientColors(start, end, MiddleColorCheck->isChecked(), g.middle);
    recolorSwatches();
}

void TChartPropForm::PenStyleSelect(TQvOfficePenStyleSelector *picker, TPenStyle style)
{
    if (!m_container)
        return;
    // The price line's pen takes a Qt style, so the code is translated and the chart redrawn here,
    // while the container is given the code itself.
    if (picker == PriceLineStyleSelector) {
        mainChart()->CurrentPrice()->Line()->Pen.setStyle(ChartColor::penStyleFromCode(int(style)));
        mainChart()->Redraw();
    } else if (picker == GridStyleSelector) {
        m_container->SetGridStyle(int(style));
    }
}

void TChartPropForm::TitleFontSelect(const QString &name)
{
    if (!m_container)
        return;
    mainChart()->title().font.setFamily(name);
    mainChart()->Redraw();
}

void TChartPropForm::WidthSetChange(int width)
{
    if (!m_container)
        return;
    mainChart()->Reszveny.LineDiagWidth = width;
    mainChart()->Redraw();
}

void TChartPropForm::PriceLineWidthChange(int width)
{
    if (!m_container)
        return;
    mainChart()->CurrentPrice()->Line()->Pen.setWidth(width);
    mainChart()->Redraw();
}

void TChartPropForm::GridWidthSetChange(int width)
{
    if (m_container)
        m_container->SetGridWidth(width);
}

// The label follows the slider even without a container; the shapes change only when there is one.
void TChartPropForm::ShapeTrackChange(int position)
{
    ShapeLabel->setText(QStringLiteral("Százalék: %1").arg(position));
    if (!m_container)
        return;
    for (TInfoShape *shape : infoShapes())
        shape->setTransparency(position);
}

// Opens the dialog for a chart window and returns when it is closed; a null window does nothing.
// The container is set before exec(), which shows the form and so fills it.
void ShowChartProperties(TGrafForm *window)
{
    if (!window)
        return;
    QWidget *active = QApplication::activeWindow();
    // When no window of the program is active, the chart's own top-level window becomes the
    // parent.
    auto *form = new TChartPropForm(active ? active : window->window());
    // The form deletes itself once closed, so the pointer must not be used after exec().
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->SetContainer(window->View()->ChartContainer());
    ScreenFit::CentreOver(form, active);
    // Both objects are named so that they last until exec() has returned; an unnamed temporary
    // would end with its own statement, before the dialog opens.
    const FormHighlight marked(window);
    const TopmostWindow topmost(active);
    form->exec();
}
