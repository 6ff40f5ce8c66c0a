// Opening a workbook of 5 sheets with 10 windows each: only the active sheet's windows are created, the
// others wait for their first showing. The windows are small stand-ins registered here (a label and an
// element of their own), so the figure is the workbook's own cost without any downloads.
#include "QtBenchmarkMain.h"
#include "core/XmlAttr.h"
#include "documents/FloatFormList.h"
#include "documents/QuorvelDoc.h"
#include "documents/QuorvelFile.h"
#include "documents/QvForm.h"
#include "documents/QvOfficeMDITabSet.h"
#include "documents/QvWorkBook.h"
#include "documents/QvWorkSheet.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>

namespace {

constexpr int SheetCount = 5;
constexpr int WindowsPerSheet = 10;

// Writes and reads one View element of its own, so that saving and opening also run through a
// window's own XML code.
class SmallWindow : public TQvForm
{
public:
    SmallWindow(int formType, QMdiArea *panel, bool isVedazuv) : TQvForm(formType, panel, isVedazuv)
    {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(QStringLiteral("OTP NAPI"), this));
        setWindowTitle(QStringLiteral("OTP"));
    }
    void LoadSettings(int) override {}
    void ToXML(XmlDocument &doc, XmlNode parent, int index) override
    {
        // The base class writes first; the View element is then appended to the node that
        // FormNode() returns.
        TQvForm::ToXML(doc, parent, index);
        XmlNode view = FormNode().appendChild(QStringLiteral("View"));
        SetAttrInt(view, QStringLiteral("StartDate"), 44800);
        SetAttrStr(view, QStringLiteral("Instrumentum"), QStringLiteral("11 12 13"));
    }
    void FromXML(const XmlNode &node, int dayShift) override
    {
        TQvForm::FromXML(node, dayShift);
        const XmlNode view = node.firstChild(QStringLiteral("View"));
        // A window opened from the file is therefore titled "11 12 13" instead of "OTP". StartDate
        // is written but not read back.
        setWindowTitle(GetAttrStr(view, QStringLiteral("Instrumentum"), QString()));
    }
};

// Points the process-wide form area, FloatForms and MainDoc at its own members, so documents and
// forms may be used only while this object lives, and one such object at a time.
struct Workbench
{
    Workbench()
    {
        TQvOfficeMDITabSet::RegisterInstForm(ftGraf, [](int type, const TInstData &, bool, QMdiArea *panel,
                                                        bool v) { return new SmallWindow(type, panel, v); });
        area.resize(1200, 800);
        area.show();
        TQvForm::SetMdiClientArea(&area);
        FloatForms = &floats;
        MainDoc = &doc;
        doc.WorkBookLink()->SetWorkBook(&book);
        doc.SetRefDate(45000);
        book.resize(1200, 56);
        book.show();
    }
    // Frees the windows sheet by sheet, then the pages, with the document marked as closing
    // throughout. The inner loop takes tab 0 each time and relies on Free removing that tab from
    // the set; otherwise it would not end.
    void closeAll()
    {
        doc.SetClosing(true);
        for (int s = 0; s < book.GetPageCount(); ++s) {
            TQvOfficeMDITabSet *set = book.GetPage(s)->TabSet();
            while (set->GetTabCount() > 0)
                TQvOfficeMDITabSet::TabForm(set->GetTab(0))->Free();
        }
        book.FreeAllPages();
        doc.SetClosing(false);
    }

    // Members are destroyed in reverse order: the book first, then the document and the list, and
    // last the area that the forms were created in.
    QMdiArea area;
    TFloatFormList floats;
    TQuorvelDoc doc{nullptr};
    TQvWorkBook book;
};

void BM_OpenWorkbookActiveSheetOnly(benchmark::State &state)
{
    Workbench bench;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.mwf"));
    for (int s = 0; s < SheetCount; ++s) {
        bench.doc.NewSheet(QString());
        for (int w = 0; w < WindowsPerSheet; ++w)
            bench.doc.OpenForm(ftGraf);
    }
    // Sheet 2, the third of five, is the selected one when the file is saved.
    bench.doc.SelectSheet(2);
    TQuorvelFile().SaveAs(path);
    // Empties the document after saving, so the first pass starts from the same state as the later
    // ones.
    bench.closeAll();

    for (auto _ : state) {
        TQuorvelFile file;
        benchmark::DoNotOptimize(file.Open(path));
        // Runs inside the timed part, so the events that opening has posted count towards the
        // figure.
        QCoreApplication::processEvents();
        // Closing the ten or more windows and the pages is kept off the clock, yet has to happen
        // before the next Open.
        state.PauseTiming();
        bench.closeAll();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenWorkbookActiveSheetOnly)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv);
}
