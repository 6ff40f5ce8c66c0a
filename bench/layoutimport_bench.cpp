// Importing a VedAzuv 3.9 layout of 4 sheets with 8 market windows each (two of every kind) into a
// workbook, without a data connection: the figure is the import's own cost, windows made, placed and set.
#include "QtBenchmarkMain.h"
#include "core/ProgramState.h"
#include "documents/FloatFormList.h"
#include "documents/QuorvelDoc.h"
#include "documents/QvForm.h"
#include "documents/QvOfficeMDITabSet.h"
#include "documents/QvWorkBook.h"
#include "documents/QvWorkSheet.h"
#include "marketwindows/MarketWindows.h"
#include "shell/VedazuvLayoutImport.h"

#include <QFile>
#include <QMdiArea>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Measures a layout import by writing a generated layout to a temporary file once and importing it
// in each iteration. Workbench sets up the global state the import runs against: instruments,
// window area, floating forms, document and workbook. Between iterations its closeAll empties the
// workbook outside the timed part, so each import starts without the previous one's sheets.
constexpr int SheetCount = 4;

// Each sheet gets two rounds of four window elements, so 4 sheets hold 4 * 2 * 4 = 32 windows. The
// ids 1, 10, 11 and 12 and the name used here belong to instruments that Workbench registers, so
// the two must be changed together.
QByteArray layoutText()
{
    const QByteArray placement = R"( FormTop="10" FormLeft="20" FormHeight="200" FormWidth="300")";
    const QByteArray colors =
        R"( UpColor="65280" DownColor="255" UnColor="16777215" Verzio="1" GridLines="1")";
    QByteArray text = "<VedazuvLayout>";
    for (int s = 0; s < SheetCount; ++s) {
        text += "<Page PageCaption=\"Lap " + QByteArray::number(s) + "\">";
        for (int pair = 0; pair < 2; ++pair) {
            text += "<Kötéslista" + placement + colors +
                    R"( Rend="0" Column0Width="40" Column1Width="40" Column2Width="40" Column3Width="40")" +
                    R"( FontSize="9"><Inst a="10 11 12" b="Tiszai Olaj"/></Kötéslista>)";
            text += "<Vedazuv" + placement + colors +
                    R"( FontUpColor="1" FontDownColor="2" FontUnColor="3" OddColor="4" EvenColor="5")" +
                    R"( FontSize="9"><Inst a="1 10 11 12"/></Vedazuv>)";
            text += "<Grafikon" + placement +
                    R"( RvNev="Tiszai Olaj" BottomAxisAuto="1" ChartColor="16777215" GridWidth="1")" +
                    R"( GridColor="12632256" IntraForgColor="255" IntraGrafColor="0" IntraGrafPenWidth="2")" +
                    R"( AxisColor="0" LastZaroPenColor="255" TitleFontColor="0" AxisChange="1"/>)";
            text += "<Ajánlat" + placement + R"( RvNev="Tiszai Olaj" Color="16776960" FontSize="9"/>)";
        }
        text += "</Page>";
    }
    // The literals are UTF-8, while the file is written as Latin-1, where each accented letter in
    // the element names takes a single byte.
    return QString::fromUtf8(text + "</VedazuvLayout>").toLatin1();
}

TInstData instrument(int id, const QString &name)
{
    TInstData data;
    data.Id = id;
    data.InstType = 1;
    data.Name = name;
    data.Code = name;
    data.Kind = QStringLiteral("rv");
    return data;
}

// Members are destroyed in reverse order, the workbook first and the instruments last, so what the
// windows were built on outlives the workbook and the document.
struct Workbench
{
    Workbench()
    {
        RegisterMarketWindows();
        TInstrumentList list;
        list.Add(instrument(1, QStringLiteral("BUX")));
        list.Add(instrument(10, QStringLiteral("Dunamenti Bank")));
        list.Add(instrument(11, QStringLiteral("Tiszai Olaj")));
        list.Add(instrument(12, QStringLiteral("Mátra Gyógyszer")));
        instruments.AssignById(list);
        ProgramState::SetInstruments(&instruments);
        area.resize(1200, 800);
        area.show();
        TQvForm::SetMdiClientArea(&area);
        FloatForms = &floats;
        MainDoc = &doc;
        doc.WorkBookLink()->SetWorkBook(&book);
        book.resize(1200, 56);
        book.show();
    }
    ~Workbench()
    {
        // Windows are closed while the document and instrument globals are still set; only then
        // are those cleared, before the objects they point to are destroyed.
        closeAll();
        MainDoc = nullptr;
        ProgramState::SetInstruments(nullptr);
    }
    void closeAll()
    {
        // The document is marked as closing for the whole teardown, and the mark is taken off at
        // the end so that the next import meets a normal document.
        doc.SetClosing(true);
        for (int s = 0; s < book.GetPageCount(); ++s) {
            // Takes the first tab until none is left, so Free has to remove the form's tab before
            // it returns or the loop would not end.
            TQvOfficeMDITabSet *set = book.GetPage(s)->TabSet();
            while (set->GetTabCount() > 0)
                TQvOfficeMDITabSet::TabForm(set->GetTab(0))->Free();
        }
        book.FreeAllPages();
        doc.SetClosing(false);
    }

    InstrumentsById instruments;
    QMdiArea area;
    TFloatFormList floats;
    TQuorvelDoc doc{nullptr};
    TQvWorkBook book;
};

void BM_ImportLayout4x8(benchmark::State &state)
{
    Workbench bench;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ZevOdiz.mls"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(layoutText());
    // Closing flushes the buffered text to disk before the import opens the file by its path.
    file.close();

    for (auto _ : state) {
        ImportVedazuvLayout(path);
        // Events the import leaves queued are handled inside the timed part, so their cost counts
        // towards the result.
        QCoreApplication::processEvents();
        state.PauseTiming();
        bench.closeAll();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ImportLayout4x8)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv);
}
