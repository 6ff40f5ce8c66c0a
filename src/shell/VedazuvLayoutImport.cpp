/*
 * Rebuilds a saved VedAzuv layout as sheets and windows of MainDoc. The XML is read in full into a
 * VedazuvLayout before the first sheet is created; then a sheet is made and its windows are
 * opened, placed and given their settings one by one. Most settings are optional, and a missing
 * one leaves what the new window already has. A layout marked as failed is still applied as far as
 * it was read, and the error is shown afterwards.
 */
#include "shell/VedazuvLayoutImport.h"

#include "chartengine/Chart.h"
#include "chartengine/ChartAxis.h"
#include "core/DialogForm.h"
#include "core/ProgramState.h"
#include "core/ProgressPanel.h"
#include "core/SupportContact.h"
#include "documents/QuorvelDoc.h"
#include "marketwindows/AjanlatForm.h"
#include "marketwindows/BetTablaForm.h"
#include "marketwindows/KotesListForm.h"
#include "marketwindows/ReportList.h"
#include "marketwindows/SmallGrafForm.h"
#include "marketwindows/TradeRows.h"
#include "marketwindows/VedazuvLayout.h"

#include <QFileInfo>
#include <QMdiArea>
#include <QPointer>
#include <algorithm>

namespace {

void setColumnWidths(TReportList &list, const std::vector<int> &widths)
{
    // The position in the vector is the column number. An empty vector changes nothing, and
    // columns beyond its end keep their width.
    for (size_t column = 0; column < widths.size(); ++column)
        list.SetColumnWidth(int(column), widths[column]);
}

template <typename Form> void setInstruments(Form &form, const std::optional<TInstrumentList> &instruments)
{
    if (instruments)
        form.InstList.CopyFrom(*instruments);
}

void applyTradeList(TKotesListForm &form, const LayoutTradeList &settings)
{
    TTradeRows &rows = *form.Rows();
    // The form's own list is filled first, because the rows are set from it and the caption is
    // updated after it. Without stored instruments all three steps are skipped.
    if (settings.Instruments) {
        setInstruments(form, settings.Instruments);
        rows.SetInstruments(form.InstList);
        form.UpdateCaption();
    }
    // value_or with the present colour keeps that colour when the layout has none.
    rows.UpColor = settings.UpColor.value_or(rows.UpColor);
    rows.DownColor = settings.DownColor.value_or(rows.DownColor);
    rows.UnColor = settings.UnColor.value_or(rows.UnColor);
    if (settings.View)
        rows.View = quint8(*settings.View);
    if (settings.GridLines)
        form.List()->SetGridLines(*settings.GridLines);
    if (settings.Sort)
        rows.SetSort(quint8(*settings.Sort));
    setColumnWidths(*form.List(), settings.ColumnWidths);
    if (settings.FontSize) {
        form.List()->SetFontSize(*settings.FontSize);
        // Read back from the list, so the saved size is the one the list reports, even if that
        // differs from the size asked for.
        form.SavedFontSize = form.List()->FontSize();
    }
    // Once, after all the changes, since colours and view are plain fields whose assignment draws
    // nothing.
    rows.Repaint();
}

void applyQuoteBoard(TBetTablaForm &form, const LayoutQuoteBoard &settings)
{
    // The board is opened with an empty list, so its instruments come from here; without a stored
    // list it stays as opened.
    setInstruments(form, settings.Instruments);
    form.UpColor = settings.UpColor.value_or(form.UpColor);
    form.DownColor = settings.DownColor.value_or(form.DownColor);
    form.UnColor = settings.UnColor.value_or(form.UnColor);
    if (settings.View)
        form.View = quint8(*settings.View);
    form.FontUpColor = settings.FontUpColor.value_or(form.FontUpColor);
    form.FontDownColor = settings.FontDownColor.value_or(form.FontDownColor);
    form.FontUnColor = settings.FontUnColor.value_or(form.FontUnColor);
    form.OddColor = settings.OddColor.value_or(form.OddColor);
    form.EvenColor = settings.EvenColor.value_or(form.EvenColor);
    if (settings.FontSize) {
        form.List()->SetFontSize(*settings.FontSize);
        form.SavedFontSize = form.List()->FontSize();
    }
    if (settings.GridLines)
        form.List()->SetGridLines(*settings.GridLines);
    setColumnWidths(*form.List(), settings.ColumnWidths);
    // The colours and the view above are written straight to the form's fields, so the rows are
    // repainted at the end to show them.
    form.Rows()->Repaint();
}

void applyOrderBook(TAjanlatForm &form, const LayoutOrderBook &settings)
{
    if (settings.Instrument)
        form.Inst.Assign(*settings.Instrument);
    if (settings.Color)
        form.SetListColor(*settings.Color);
    if (settings.FontSize) {
        form.List()->SetFontSize(*settings.FontSize);
        form.SavedFontSize = form.List()->FontSize();
    }
    if (settings.GridLines)
        form.List()->SetGridLines(*settings.GridLines);
    setColumnWidths(*form.List(), settings.ColumnWidths);
}

// The fixed time axis of an old layout: 9:00 to 16:40.
constexpr double LayoutDayStart = 0.375;
// Both limits are fractions of a day: 0.375 × 24 is 9 hours, and 0.694444 × 24 is 16.667 hours,
// that is 16 hours and 40 minutes.
constexpr double LayoutDayEnd = 0.694444444444444;

void applyTimeAxis(TSmallGrafForm &form, bool dynamic)
{
    // The mode is set first and the fixed limits follow only when it is not dynamic; for a dynamic
    // chart no limits are set here.
    form.SetDinamikus(dynamic);
    if (!dynamic)
        form.Chart1->bottomAxis()->setMinMax(LayoutDayStart, LayoutDayEnd);
}

// Width, then colour, axis by axis: a width without its colour reaches only the price axis.
void applyGrid(TSmallGrafForm &form, const LayoutSmallChart &settings)
{
    // Needs both values. A colour stored without a width matches neither branch and leaves the
    // grid as it is.
    if (settings.GridWidth && settings.GridColor) {
        form.SetGridWidth(*settings.GridWidth);
        form.SetGridColor(*settings.GridColor);
    } else if (settings.GridWidth) {
        form.Chart1->leftAxis()->look().grid.width = *settings.GridWidth;
    }
}

void applySmallChart(TSmallGrafForm &form, const LayoutSmallChart &settings)
{
    if (settings.Instrument)
        form.SetInstrument(*settings.Instrument);
    if (settings.Dynamic)
        applyTimeAxis(form, *settings.Dynamic);
    if (settings.ChartColor)
        form.SetChartColor(*settings.ChartColor);
    applyGrid(form, settings);
    if (settings.IntraForgColor)
        form.SetForgAxisColor(*settings.IntraForgColor);
    if (settings.IntraGrafColor)
        form.SetArfColor(*settings.IntraGrafColor);
    if (settings.IntraGrafPenWidth)
        form.SetArfWidth(*settings.IntraGrafPenWidth);
    if (settings.AxisColor)
        form.SetArfAxisColor(*settings.AxisColor);
    form.LastZaro.PenColor = settings.LastZaroPenColor.value_or(form.LastZaro.PenColor);
    if (settings.TitleFontColor)
        form.SetTitleColor(*settings.TitleFontColor);
    form.LastZaro.PenWidth = settings.LastZaroPenWidth.value_or(form.LastZaro.PenWidth);
    if (settings.AxisChange)
        form.SetRightAxis(true);
    // LastZaro's pen is changed through its fields, so the chart is redrawn once everything is in
    // place.
    form.RedrawChart();
}

template <typename Form, typename Settings>
void applyTo(TQvForm *window, const Settings &settings, void (*apply)(Form &, const Settings &))
{
    // A window that was not opened as the expected class fails the cast and simply keeps its
    // defaults.
    if (auto *form = qobject_cast<Form *>(window))
        apply(*form, settings);
}

void applySettings(TQvForm *window, const LayoutWindow &read)
{
    // The settings type held by the variant picks the apply function at compile time. The last
    // branch is for order books; a further settings type would not compile there, because
    // applyOrderBook accepts only LayoutOrderBook, so it needs a branch of its own.
    std::visit(
        [window](const auto &settings) {
            using Settings = std::decay_t<decltype(settings)>;
            if constexpr (std::is_same_v<Settings, LayoutTradeList>)
                applyTo(window, settings, applyTradeList);
            else if constexpr (std::is_same_v<Settings, LayoutQuoteBoard>)
                applyTo(window, settings, applyQuoteBoard);
            else if constexpr (std::is_same_v<Settings, LayoutSmallChart>)
                applyTo(window, settings, applySmallChart);
            else
                applyTo(window, settings, applyOrderBook);
        },
        read.Settings);
}

QSize clientSize()
{
    // Without an MDI area the size is empty, which LayoutWindowBounds takes as a sign not to limit
    // anything.
    const QMdiArea *area = TQvForm::MdiClientArea();
    return area ? area->viewport()->size() : QSize();
}

// The placement values read so far replace the window's own.
void place(TQvForm &window, const LayoutWindow &read)
{
    // Each missing value is filled from the window itself: a layout with only Left = 10 moves the
    // window sideways and keeps its top, width and height, within the limits applied below.
    const QRect own = window.Bounds();
    const QRect stored(read.Left.value_or(own.left()), read.Top.value_or(own.top()),
                       read.Width.value_or(own.width()), read.Height.value_or(own.height()));
    window.SetBounds(LayoutWindowBounds(stored, clientSize()));
}

TQvForm *openWindow(const LayoutWindow &read)
{
    // List windows open with an empty instrument list and the others with an empty instrument; the
    // stored ones are set later, by applySettings.
    if (read.FormType == ftKotesList || read.FormType == ftBetTabla)
        return MainDoc->OpenListFormEx(read.FormType, TInstrumentList(), true);
    return MainDoc->OpenInstForm(read.FormType, TInstData(), true);
}

void applyWindow(const LayoutWindow &read)
{
    // The pointer turns null if the window is destroyed while the progress message is updated, so
    // the check below covers that as well as a failed opening.
    const QPointer<TQvForm> window = openWindow(read);
    SetProgressMessage(read.Element + QStringLiteral(" létrehozása"));
    if (!window)
        return;
    place(*window, read);
    applySettings(window, read);
}

void showImportError(const QString &fileName)
{
    // Both arguments go into one arg call, which replaces them in a single pass, so a file name
    // that contains "%2" is not altered. Only the name is shown, without its folder.
    ShowDialog(
        QStringLiteral("A vedazuv fájl importálásakor hiba történt! Zárja be a programot, NE mentse a "
                       "vedazuv-t,indítsa újra a programot!\rHa ezt a hibaüzenetet nem először látja, "
                       "akkor a fájl sérült lehet.\r") +
            QStringLiteral("Küldje el a(z) %1 fájlt a(z) %2 címre, és visszaküldjük a kijavított fájlt!")
                .arg(QFileInfo(fileName).fileName(), SupportEmail()),
        dtError, mbOK);
}

} // namespace

QRect LayoutWindowBounds(const QRect &stored, const QSize &client)
{
    if (client.isEmpty())
        return stored;
    // The empty check above guarantees an upper limit of at least 1, which std::clamp needs. In a
    // client area of 800 by 600, a stored 900 by 500 becomes 800 by 500, and a negative width
    // becomes 0. The size is cut before the position is clamped, so the rectangle passed on can
    // fit.
    const QSize size(std::clamp(stored.width(), 0, client.width()),
                     std::clamp(stored.height(), 0, client.height()));
    return TQvForm::ClampMovingRect(QRect(stored.topLeft(), size), QRect(QPoint(0, 0), client));
}

void ApplyVedazuvLayout(const VedazuvLayout &layout, const QString &fileName)
{
    for (const LayoutSheet &sheet : layout.Sheets) {
        // Tested again for every sheet, because opening windows and updating progress can take
        // long enough for the document to go away; the rest of the layout is then dropped.
        if (!MainDoc)
            return;
        SetProgressMessage(QStringLiteral("Munkalap létrehozása: ") + sheet.Caption);
        // The sheet must exist before its windows are opened, since openWindow names no sheet and
        // leaves that to MainDoc.
        MainDoc->NewSheet(sheet.Caption);
        for (const LayoutWindow &window : sheet.Windows)
            applyWindow(window);
    }
    if (layout.Failed())
        showImportError(fileName);
}

void ImportVedazuvLayout(const QString &fileName)
{
    // A missing file or a missing document ends the import silently; only a file that exists but
    // cannot be loaded brings up a message.
    if (!QFileInfo(fileName).isFile() || !MainDoc)
        return;
    XmlDocument doc;
    if (!doc.load(fileName)) {
        ShowDialog(QStringLiteral("Nem sikerült megnyitni a vedazuv fájlt!"), dtError, mbOK);
        return;
    }
    // The known instruments are passed in so that the reader can work with them while it turns the
    // XML into settings.
    ApplyVedazuvLayout(ReadVedazuvLayout(doc.documentElement(), ProgramState::Instruments()), fileName);
}
