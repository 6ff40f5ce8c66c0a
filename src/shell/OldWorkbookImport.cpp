/*
 * Turns an old workbook that has been read from its XML tree into open sheets, chart windows,
 * indicators and drawings. ImportOldWorkbook reads the whole tree first and hands the result to
 * ApplyOldWorkbook, which goes sheet by sheet and chart by chart. applyChart sets a window's
 * dates, colour, instrument, period and series type, then adds drawings, then indicators, and
 * loads the data last. A window or MainDoc can vanish while this runs, so they are tested again
 * between steps. Drawings pass through a replaceable function, which RegisterOldWorkbookImporter
 * sets to makeDrawing.
 */
#include "shell/OldWorkbookImport.h"

#include "chartengine/ChartColor.h"
#include "chartengine/ChartSeries.h"
#include "charts/GrafForm.h"
#include "charts/IndChart.h"
#include "charts/IndData.h"
#include "charts/IndicatorCalc.h"
#include "charts/QuorvelView.h"
#include "charts/QvChart.h"
#include "charts/QvChartContainer.h"
#include "core/DialogForm.h"
#include "core/InstrumentsById.h"
#include "core/ProgramState.h"
#include "core/ProgressPanel.h"
#include "documents/QuorvelDoc.h"
#include "documents/QuorvelFile.h"
#include "documents/QvForm.h"
#include "drawing/DrawComponent.h"
#include "drawing/DrawObjectKinds.h"
#include "drawing/DrawObjects.h"
#include "drawing/DrawStyle.h"
#include "drawing/DrawTool.h"
#include "shell/OldWorkbook.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QToolButton>
#include <algorithm>
#include <memory>

namespace {

// The function-local static is built on first use, so a maker can be set whatever the start-up
// order of the source files. It is empty until then, and callers test it before calling.
OldDrawingMaker &drawingMaker()
{
    static OldDrawingMaker maker;
    return maker;
}

// Copies the values that the drawing holds; a missing one leaves what the factory gave the object.
// The order matters where two values reach the same property, as the two colours do.
void applyDrawing(TDrawComponent &object, const OldDrawing &drawing)
{
    if (drawing.PenColor) {
        object.Pen.Color = *drawing.PenColor;
        // The text follows the pen colour, unless a FontColor further down replaces it.
        object.Font.Color = *drawing.PenColor;
    }
    if (drawing.PenWidth)
        object.Pen.Width = DrawStyle::ClampPenWidth(*drawing.PenWidth);
    if (drawing.PenStyle)
        object.Pen.Style = DrawStyle::ClampPenStyle(*drawing.PenStyle);
    // The smaller count limits the copy: of three read points an object with two takes the first
    // two, and with one read point the object's second point keeps its factory value.
    const int count = std::min(int(drawing.Points.size()), object.Points().Count());
    for (int i = 0; i < count; ++i)
        object.GetPoint(i)->SetValue(drawing.Points[size_t(i)]);
    if (drawing.PercentList)
        object.PerCentList = *drawing.PercentList;
    if (drawing.ValueTypes)
        object.ValueTypes = quint8(*drawing.ValueTypes);
    if (drawing.FontName)
        object.Font.Name = *drawing.FontName;
    if (drawing.FontSize)
        object.Font.Size = DrawStyle::ClampFontSize(*drawing.FontSize);
    if (drawing.FontColor)
        object.Font.Color = *drawing.FontColor;
    if (drawing.FontStyle)
        object.Font.Style = *drawing.FontStyle;
    // The object's present side is passed in, so this has to run while it still holds the
    // factory's default.
    if (drawing.Kind == u"fibo" || drawing.Kind == u"vertfibo" || drawing.Kind == u"fiboext")
        object.TextSide = quint8(drawing.TextSideFrom(object.TextSide));
    // The cast gives null for an object that is not a text box, and its text is then skipped.
    if (auto *box = dynamic_cast<TTextBox *>(&object); box && drawing.Text)
        box->Text = *drawing.Text;
}

// The drawing's object on the chart's active tool, made by the tool's factory with its kind's defaults.
void makeDrawing(TIndChart &chart, const OldDrawing &drawing)
{
    TDrawTool *tool = chart.ActiveDrawTool();
    if (!tool)
        return;
    // When the factory makes no object the values are skipped, but the tool is still reset below.
    if (TDrawComponent *object = DrawTypeFactory(tool->Objects(), quint8(drawing.DrawType), drawing.Start)) {
        applyDrawing(*object, drawing);
        // The points were changed above, so their pixel positions are recomputed after the values
        // are in.
        object->Points().UpdatePixels();
    }
    // Also after a failed drawing: the tool must not stay in drawing mode.
    tool->SetDrawType(TDrawTool::Idle);
    tool->ClearSecondPhase();
}

// Gives the indicator's values to the record of the chart's period, which shows it from now on.
void fillRecord(TIndData &record, const OldIndicator &indicator)
{
    record.SetPeriod1(indicator.Period1);
    record.SetPeriod2(indicator.Period2);
    record.SetPeriod3(indicator.Period3);
    record.SetSeriesColor(indicator.SeriesColor);
    record.SetWidth(indicator.Width);
    // With chart type 0 the record keeps its own up and down colours and MVA setting.
    if (indicator.ChartType != 0) {
        record.SetUpColor(indicator.UpColor);
        record.SetDownColor(indicator.DownColor);
        record.SetMVAVisible(indicator.MVAVisible);
    }
    // Marked active, the indicator stays after saving and reopening and a change of period.
    record.SetActive(true);
}

// A nonzero SeriesType is tested first and decides the case: the indicator becomes a series and
// the function ends there. Otherwise it gets a chart of its own, which is where its drawings are
// placed.
void addIndicator(TGrafForm &window, const OldIndicator &indicator)
{
    TQvChartContainer *container = window.View()->ChartContainer();
    SetProgressMessage(QStringLiteral("Indikátor hozzáadása: ") + QString::number(indicator.Position));
    TIndDataList *list = container->IndDataLists().append(std::make_unique<TIndDataList>());
    // The record belongs to the container's current period, so applyChart must have set the period
    // before indicators are added.
    TIndData &record = *list->GetItem(container->Period());
    if (indicator.SeriesType != 0) {
        list->IndSeriesType = TIndSeriesType(indicator.SeriesType);
        // The type and the record are filled in before the series is created from the list, and
        // the calculation then takes its parameters from the same record.
        fillRecord(record, indicator);
        if (auto *calc = dynamic_cast<IndicatorCalc *>(container->AddIndSeries(list)))
            calc->SetParams(record);
        return;
    }
    list->IndChartType = TIndChartType(indicator.ChartType);
    fillRecord(record, indicator);
    TIndChart *chart = container->AddIndChart(list);
    if (!chart)
        return;
    window.SetCloseButtonImage(chart);
    if (auto *calc = dynamic_cast<IndicatorCalc *>(chart))
        calc->SetParams(record);
    SetProgressMessage(QStringLiteral("Rajzobjektumok létrehozása"));
    ImportOldDrawings(*chart, window.View()->Reszveny().InstData.Name, indicator.Drawings);
}

// False when the window went away meanwhile.
bool applyChart(const OldChart &chart)
{
    SetProgressMessage(QStringLiteral("Grafikonablak létrehozása: ") + chart.Name);
    // The guarded pointer turns null when the window is destroyed, which the later tests rely on.
    // A null here also ends the import, not just this chart.
    const QPointer<TGrafForm> window =
        qobject_cast<TGrafForm *>(MainDoc->OpenInstFormInLastSheet(ftGraf, TInstData(), true));
    if (!window)
        return false;
    TQuorvelView *view = window->View();
    TQvChartContainer *container = view->ChartContainer();
    // The end day is applied only together with a start day; the window then shows the days as the
    // view holds them.
    if (chart.StartDay) {
        view->SetStartDay(*chart.StartDay);
        view->SetEndDate(chart.EndDay);
        window->ShowDates(view->StartDay(), view->EndDay());
    }
    if (chart.MaxOffsFactor)
        container->SetMaxOffsFactor(*chart.MaxOffsFactor);
    if (chart.ChartColor)
        view->MainChart()->setPanelColor(ChartColor::fromBgr(quint32(*chart.ChartColor)));
    view->Reszveny().InstData = FindInstrumentByName(chart.Name, ProgramState::Instruments());
    // Must come before the indicators, whose values go to the record of this period.
    if (chart.Period)
        container->SetPeriod(*chart.Period);
    if (chart.DiagType) {
        view->Reszveny().SeriesType = *chart.DiagType;
        window->ShowSeriesType(*chart.DiagType);
    }
    window->SetPeriodChoice(container->Period());
    // Without a series type the chart stays an empty window with no drawings, indicators or
    // download, and the import goes on with the next chart.
    if (!chart.DiagType)
        return true;

    SetProgressMessage(QStringLiteral("Rajzobjektumok létrehozása"));
    ImportOldDrawings(*view->MainChart(), chart.Name, chart.Drawings);
    for (const OldIndicator &indicator : chart.Indicators) {
        // Adding the previous indicator or drawing may have shown an error dialog, during which
        // the window can be closed.
        if (!window)
            return false;
        addIndicator(*window, indicator);
    }
    if (!window)
        return false;
    // An incomplete chart keeps what was built but loads no data; it still counts as success, so
    // the next chart follows.
    if (!chart.Complete)
        return true;
    SetProgressMessage(QStringLiteral("Adatok letöltése: ") + chart.Name);
    view->LoadInstrument();
    if (!window)
        return false;
    SetProgressMessage(QStringLiteral("Adatok letöltve: ") + chart.Name);
    return true;
}

} // namespace

void SetOldDrawingMaker(OldDrawingMaker maker)
{
    drawingMaker() = std::move(maker);
}

void ImportOldDrawings(TIndChart &chart, const QString &instrumentName,
                       const std::vector<OldDrawing> &drawings)
{
    // Watches the chart, which may be destroyed while an error dialog is open; the remaining
    // drawings are then dropped.
    const QPointer<TIndChart> alive(&chart);
    for (const OldDrawing &drawing : drawings) {
        if (!alive)
            return;
        // Made and Failed() are tested separately, so a drawing that failed after its object was
        // made is both drawn and reported.
        if (drawing.Made && drawingMaker())
            drawingMaker()(chart, drawing);
        if (drawing.Failed())
            ShowDialog(QStringLiteral("TQuorvelView.VonalRajz: ") + instrumentName + QLatin1Char('\r') +
                           drawing.Error,
                       dtError, mbOK);
    }
}

bool ApplyOldWorkbook(const OldWorkbook &book)
{
    for (const OldSheet &sheet : book.Sheets) {
        if (!MainDoc)
            return false;
        SetProgressMessage(QStringLiteral("Munkalap létrehozása: ") + sheet.Caption);
        MainDoc->NewSheet(sheet.Caption);
        for (const OldChart &chart : sheet.Charts) {
            // MainDoc is tested first because applyChart uses it without a test. The first chart
            // that returns false stops the remaining charts and sheets too.
            if (!MainDoc || !applyChart(chart))
                return false;
        }
    }
    // A negative index, like one past the last sheet, changes nothing.
    if (MainDoc && book.ActivePageIndex && *book.ActivePageIndex >= 0)
        MainDoc->SelectSheet(*book.ActivePageIndex);
    return MainDoc != nullptr;
}

bool ImportOldWorkbook(const XmlNode &root, const QString &fileName)
{
    // Nothing is read and no dialog is shown without a main document.
    if (!MainDoc)
        return false;
    // A reading failure does not stop the build: the part that was read is built first and the
    // error is shown afterwards.
    const OldWorkbook book = ReadOldWorkbook(root, TQuorvelView::ReferenceDay());
    // Cut short by closing, the import reports success so that no error dialog appears while the
    // program or workbook is going away.
    if (!ApplyOldWorkbook(book))
        return true;
    if (!book.Failed())
        return true;
    ShowDialog(QStringLiteral("Hiba történt a fájl importálásakor!\rHa 3.9-nél régebbi verzióban készült "
                              "fájlt szeretne megnyitni,\rakkor előbb mentse el a fájlt a Quorvel 3.9-es "
                              "verziójában.\r") +
                   fileName,
               dtError, mbOK);
    return false;
}

void RegisterOldWorkbookImporter()
{
    TQuorvelFile::SetOldImporter(ImportOldWorkbook);
    // Without this second registration old files would still open, but with no drawings in them.
    SetOldDrawingMaker(makeDrawing);
}
