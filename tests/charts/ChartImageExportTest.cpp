// The image export dialog and the chart picture: the ratio and size bounds, [Picture] on opening and on
// every way of closing, the saved files of every type at exactly the chosen size, the picture's layout,
// logo and close buttons, and the chart given back as it was.
#include "ChartFixtures.h"
#include "chartengine/CandleSeries.h"
#include "charts/ChartImageFile.h"
#include "charts/ChartPicture.h"
#include "charts/GrafForm.h"
#include "charts/KepForm.h"
#include "charts/QuorvelView.h"
#include "charts/QvChart.h"
#include "charts/QvChartContainer.h"
#include "charts/SubChartLayout.h"
#include "core/DialogForm.h"
#include "core/QVButton.h"
#include "platform/DayNumber.h"
#include "platform/HunFormat.h"
#include "platform/SpecialFolders.h"
#include "shell/Form1.h"
#include "support/BareSubCharts.h"
#include "support/WholeTexts.h"
#include "support/X11Focus.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace {

// Opens the export dialog on a chart window with sixty candles and two bare sub-charts, works its
// fields and buttons, and checks the files written, the stored settings and the state of the
// charts afterwards. SetUp builds the window; the tests get their dialogs from openForm, which
// prepares one with a suggested name and then shows it. Settings pass from one dialog to the next
// through the Picture section of the ini file, so the fixture clears that section before and after
// a test. Where a modal run holds up the test's own code, a timer polls for the modal widget and
// acts from inside.
const QString Section = QStringLiteral("Picture");

// Records the geometry every chart of a container is painted at, and whether the logo was on.
class PaintRecorder : public QObject
{
public:
    // Overwritten at each paint, so the last geometry counts. A chart that never painted gives a
    // null rectangle through operator[] and fails the comparison.
    std::map<QObject *, QRect> painted;
    std::vector<QObject *> paintedButtons;
    bool logoOnWhenPainted = false;
    TQvChart *main = nullptr;

protected:
    // Sees paint events before the widget does and returns false, so the painting goes ahead. The
    // geometry has to be read here because the charts are back at their old size when the capture
    // returns. The cast relies on the filter being installed on widgets only.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            painted[watched] = static_cast<QWidget *>(watched)->geometry();
            // Sampled during the main chart's own paint, since the flag is off again once the
            // capture is over.
            if (watched == main)
                logoOnWhenPainted = main->LogoVisible;
            // Tells the close buttons from the charts, which share this filter. One entry is
            // enough to show that a button was painted into the picture.
            if (qobject_cast<QToolButton *>(watched))
                paintedButtons.push_back(watched);
        }
        return false;
    }
};

class ChartImageExport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Values left in the section would change what a dialog opens with, so the keys go before
        // the window is built.
        for (const char *key : {"Directory", "Ment", "Arany", "Width", "Height", "ImageType"})
            ini.ini().deleteKey(Section, QLatin1String(key));
        window = std::make_unique<TGrafForm>(false);
        // Drops whatever indicators the new window came with, so that sub-charts 0 and 1 are the
        // two added below.
        container()->IndDataLists().clear();
        container()->RemoveAllSubCharts();
        fillBars(60);
        // The proportions 0.0 and 0.3, in this order, are the ones the picture test hands to
        // SubChartLayout for its expected rectangles.
        addSubChart(icForg, 0.0);
        addSubChart(icRSI, 0.3);
        window->resize(900, 600);
        window->show();
        // A close button reports isVisible only while its window is shown, so the tests need the
        // window on screen first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    // The window goes while the ini behind GlobalIni is still alive, and the section is erased
    // after it, which also removes anything written up to then. Deferred deletes are sent by hand,
    // as no event loop runs between the tests to carry them out.
    void TearDown() override
    {
        window.reset();
        ini.ini().eraseSection(Section);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    TQvChartContainer *container() const { return window->View()->ChartContainer(); }

    // Adds n candles at x = 0 to n - 1, labelled with consecutive days from 3 January 2011. The
    // closes repeat after nine bars: bar 0 closes at 100, bar 8 at 116 and bar 9 at 100 again.
    void fillBars(int n)
    {
        TQvChart *main = container()->MainChart();
        auto *series = new CandleSeries(main);
        const double first = DayNumber::fromDate(QDate(2011, 1, 3));
        for (int i = 0; i < n; ++i) {
            const double close = 100 + (i % 9) * 2;
            series->addOHLC(i, close - 1, close + 3, close - 3, close, HunFormat::dateToStr(first + i));
        }
        main->addSeries(series);
        // No bars are loaded through the data record here, so its counts are set by hand to match
        // the series.
        main->Reszveny.Count = main->Reszveny.SeriesCount = n;
    }

    // Appends an indicator list of the given kind, active for the container's current period, and
    // makes its chart. The proportion can be set only once the chart exists, so Layout is called
    // after it. A failed ASSERT_NE leaves just this helper, not SetUp.
    void addSubChart(TIndChartType kind, double proportion)
    {
        TIndDataList *list = container()->IndDataLists().append(std::make_unique<TIndDataList>());
        list->IndChartType = kind;
        list->GetItem(container()->Period())->SetActive(true);
        TIndChart *chart = container()->AddIndChart(list);
        ASSERT_NE(chart, nullptr);
        chart->SetProportion(proportion);
        container()->Layout();
    }

    // Prepare gets the suggested file name before the dialog is shown. It is opened with show and
    // not exec, so the test goes on while it is open, even when modal is true. The exposure check
    // is an EXPECT because ASSERT cannot be used in a function that returns a value.
    std::unique_ptr<TKepForm> openForm(const QString &name = QStringLiteral("OTP NAPI"), bool modal = false)
    {
        auto form = std::make_unique<TKepForm>(window.get());
        form->Prepare(name);
        form->setModal(modal);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        return form;
    }

    QStringList filesIn(const QString &folder) const
    {
        return QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot);
    }

    // Declared before the window and so destroyed after it: GlobalIni stays valid for as long as
    // the window lives.
    ScopedGlobalIni ini;
    // Bare panels stand in for the indicator kinds of the two sub-charts.
    BareSubCharts kinds{icForg, icRSI};
    std::unique_ptr<TGrafForm> window;
};

} // namespace

// Height is side / ratio and width is side * ratio, rounded and then held between 1 and 10000.
// Both functions are static, so the test needs neither a dialog nor the fixture's window.
TEST(ChartImageExportRatio, KeptSidesRoundHalfToEvenWithinTheBounds)
{
    struct Case
    {
        // Serves both calls: as the width when the height is asked for, and as the height when the
        // width is.
        int side;
        float ratio;
        int height, width;
    };
    // Halves go to the even neighbour: 5 / 2 = 2.5 gives 2, 7 / 2 = 3.5 gives 4 and 3 * 0.5 = 1.5
    // gives 2. The bounds come last: 1 / 100 rounds to 0 and is raised to 1, while 10000 / 0.5 =
    // 20000 and 9000 * 3 = 27000 are cut to 10000.
    const Case cases[] = {
        {1000, 1.5f, 667, 1500}, {5, 2.0f, 2, 10},   {7, 2.0f, 4, 14},           {5, 0.5f, 10, 2},
        {3, 0.5f, 6, 2},         {1, 100.f, 1, 100}, {10000, 0.5f, 10000, 5000}, {9000, 3.f, 3000, 10000},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(TKepForm::KeptHeight(c.side, c.ratio), c.height) << c.side << " " << c.ratio;
        EXPECT_EQ(TKepForm::KeptWidth(c.side, c.ratio), c.width) << c.side << " " << c.ratio;
    }
    // The ratio is single precision: 4/3 as a float is a little above 4/3, so 1000 / ratio is just below
    // 750 and still rounds to 750, while 3 * ratio lands just above 4.
    const float ratio = float(800.0 / 600.0);
    EXPECT_EQ(TKepForm::KeptHeight(1000, ratio), 750);
    EXPECT_EQ(TKepForm::KeptWidth(3, ratio), 4);
}

// Captures at a size unlike the window's, so the recorded rectangles can only come from a layout
// made for the picture. The event filters watch the charts while CaptureAt runs; afterwards the
// same container must show no trace of it.
TEST_F(ChartImageExport, PictureHasTheChosenSizeTheLayoutsProportionsTheLogoAndNoCloseButtons)
{
    TQvChartContainer *c = container();
    const QRect before = c->geometry();
    PaintRecorder recorder;
    recorder.main = c->MainChart();
    std::vector<TIndChart *> charts = {c->MainChart()};
    for (int i = 0; i < c->SubChartCount(); ++i)
        charts.push_back(c->GetIndChart(i));
    for (TIndChart *chart : charts) {
        chart->installEventFilter(&recorder);
        // CloseButton can be null, so it is checked before the filter goes on.
        if (chart->CloseButton())
            chart->CloseButton()->installEventFilter(&recorder);
    }
    // Gives the empty button list below its meaning: a button hidden from the start would not be
    // painted in any case.
    ASSERT_TRUE(c->GetIndChart(0)->CloseButton()->isVisible());

    const QSize size(1234, 777);
    const QImage picture = ChartPicture::CaptureAt(c, size);
    EXPECT_EQ(picture.size(), size);
    EXPECT_EQ(picture.format(), QImage::Format_RGB32);
    EXPECT_TRUE(recorder.logoOnWhenPainted);
    EXPECT_TRUE(recorder.paintedButtons.empty());

    // The charts share the picture's height less the scroll bar, if there is one. isVisibleTo asks
    // whether the bar is shown within the container, whatever the state of the windows above it.
    const int area =
        size.height() - (c->ScrollBar()->isVisibleTo(c) ? TQvChartContainer::ScrollBarHeight : 0);
    const SubChartLayout::Result layout = SubChartLayout::layout(area, {0.0, 0.3});
    EXPECT_EQ(recorder.painted[c->MainChart()], QRect(0, 0, size.width(), layout.mainHeight));
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(recorder.painted[c->GetIndChart(i)],
                  QRect(0, layout.subCharts[size_t(i)].top, size.width(), layout.subCharts[size_t(i)].height))
            << i;

    // Given back as it was.
    EXPECT_EQ(c->geometry(), before);
    // The chart's width is checked besides the container's geometry, because it shows that the
    // charts were laid out again for the old size.
    EXPECT_EQ(c->MainChart()->width(), before.width());
    EXPECT_FALSE(c->MainChart()->LogoVisible);
    // With updates left off the window would stop repainting after an export.
    EXPECT_TRUE(c->updatesEnabled());
    for (int i = 0; i < c->SubChartCount(); ++i)
        EXPECT_TRUE(c->GetIndChart(i)->CloseButton()->isVisible()) << i;

    // At its own size the picture is the container as it shows with the logo.
    const QImage now = ChartPicture::Capture(c);
    EXPECT_EQ(now.size(), before.size());
    EXPECT_FALSE(c->MainChart()->LogoVisible);
}

TEST_F(ChartImageExport, OpeningTakesTheChartsSizeAndTheStartFolderWithoutStoredSettings)
{
    auto form = openForm(QStringLiteral("EUR/HUF NAPI"));
    EXPECT_EQ(form->objectName(), u"KepForm");
    EXPECT_EQ(form->windowTitle(), u"Quorvel - Kép beállítás");
    // A slash would split the file name into folder and file, so the suggested name has an
    // underscore in its place.
    EXPECT_EQ(form->Edit3->text(), u"EUR_HUF NAPI");
    EXPECT_EQ(form->Combobox1->currentText(), u"jpg");
    EXPECT_EQ(form->WidthSet->value(), container()->width());
    EXPECT_EQ(form->HeightSet->value(), container()->height());
    // Divided in double and narrowed to float once; the exact comparison needs the same steps as
    // the dialog's own ratio.
    EXPECT_EQ(form->AspectRatio(), float(double(container()->width()) / container()->height()));
    EXPECT_FALSE(form->SaveCheck->isChecked());
    EXPECT_EQ(form->Edit4->text(), TKepForm::StartFolder(QString()));

    // From here StartFolder is called directly. A stored folder that exists is taken, and one that
    // is gone gives the personal documents folder. With nothing stored, the program's documents
    // folder is taken while it exists, otherwise the personal one.
    const QString personal = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QTemporaryDir stored;
    EXPECT_EQ(TKepForm::StartFolder(stored.path()), stored.path());
    EXPECT_EQ(TKepForm::StartFolder(stored.filePath(QStringLiteral("gone"))), personal);
    QDir().mkpath(SpecialFolders::documentsDir());
    EXPECT_EQ(TKepForm::StartFolder(QString()), SpecialFolders::documentsDir());
    QDir(SpecialFolders::documentsDir()).removeRecursively();
    EXPECT_EQ(TKepForm::StartFolder(QString()), personal);
}

// Stored numbers outside the bounds are brought in on opening: width 20000 becomes 10000, height 0
// becomes 1, and type 9, past the end of the list, becomes the first entry.
TEST_F(ChartImageExport, StoredSettingsShowWithinTheBoundsAndKeepTheirRatio)
{
    IniFile &file = ini.ini();
    file.writeBool(Section, QStringLiteral("Ment"), true);
    file.writeBool(Section, QStringLiteral("Arany"), true);
    file.writeInteger(Section, QStringLiteral("Width"), 20000);
    file.writeInteger(Section, QStringLiteral("Height"), 0);
    file.writeInteger(Section, QStringLiteral("ImageType"), 9);
    auto form = openForm();
    EXPECT_TRUE(form->SaveCheck->isChecked());
    EXPECT_TRUE(form->Checkbox1->isChecked());
    EXPECT_EQ(form->WidthSet->value(), 10000);
    EXPECT_EQ(form->HeightSet->value(), 1);
    EXPECT_EQ(form->Combobox1->currentIndex(), 0);
    // Taken from the bounded sides, 10000 / 1; the stored height of 0 could not serve as a
    // divisor.
    EXPECT_EQ(form->AspectRatio(), 10000.0f);
    // SaveCheck is on, so closing writes this dialog's values to the section. The next set has to
    // be written after that or it would be lost.
    form->close();

    file.writeInteger(Section, QStringLiteral("Width"), 800);
    file.writeInteger(Section, QStringLiteral("Height"), 600);
    file.writeInteger(Section, QStringLiteral("ImageType"), 3);
    form = openForm();
    EXPECT_EQ(form->Combobox1->currentText(), u"pcx");
    form->WidthSet->setValue(1000);
    // The opening ratio is 800 / 600, so a width of 1000 gives 750, and a height of 301 gives
    // 401.33, rounded to 401.
    EXPECT_EQ(form->HeightSet->value(), 750);
    form->HeightSet->setValue(301);
    EXPECT_EQ(form->WidthSet->value(), 401);
    // Unchecked the sides move alone; checked again the ratio of the opening still holds.
    form->Checkbox1->setChecked(false);
    form->WidthSet->setValue(500);
    EXPECT_EQ(form->HeightSet->value(), 301);
    form->Checkbox1->setChecked(true);
    form->HeightSet->setValue(300);
    // 300 * 4 / 3 is 400. The sides standing just before, 500 and 301, would have given 498.
    EXPECT_EQ(form->WidthSet->value(), 400);
}

// Goes through each way twice, with SaveCheck off and on. Off, Ment is stored as 0 and the size,
// type and ratio keys stay absent; on, they are stored too. Directory stays absent both times,
// because it is OK that stores it.
TEST_F(ChartImageExport, EveryWayOfClosingWritesTheSettingsAndOnlyOkSaves)
{
    QTemporaryDir folder;
    // Enter in a field belongs here too: it closes the dialog like Esc and saves no picture. The
    // callbacks take the form as an argument because each pass opens a new one.
    const std::vector<std::pair<const char *, std::function<void(TKepForm &)>>> ways = {
        {"Enter", [](TKepForm &f) { QTest::keyClick(f.WidthSet, Qt::Key_Return); }},
        {"keypad Enter", [](TKepForm &f) { QTest::keyClick(f.Edit3, Qt::Key_Enter); }},
        {"Esc", [](TKepForm &f) { QTest::keyClick(f.Combobox1, Qt::Key_Escape); }},
        {"Mégse", [](TKepForm &f) { f.QVButton2->click(); }},
        {"close box", [](TKepForm &f) { f.close(); }},
        {"program deactivated", [](TKepForm &f) { f.FormDeactivate(&f); }},
    };
    for (const auto &[name, closeIt] : ways) {
        for (const bool keep : {false, true}) {
            // Without this, values kept by the previous pass would still be there and the checks
            // for absent keys would fail.
            ini.ini().eraseSection(Section);
            auto form = openForm();
            form->Edit4->setText(folder.path());
            form->SaveCheck->setChecked(keep);
            form->WidthSet->setValue(321);
            form->Combobox1->setCurrentIndex(2);
            closeIt(*form);
            EXPECT_FALSE(form->isVisible()) << name;
            EXPECT_TRUE(filesIn(folder.path()).isEmpty()) << name;
            EXPECT_EQ(ini.ini().readString(Section, QStringLiteral("Ment"), {}), keep ? u"1" : u"0") << name;
            EXPECT_EQ(ini.ini().readInteger(Section, QStringLiteral("Width"), -1), keep ? 321 : -1) << name;
            EXPECT_EQ(ini.ini().readInteger(Section, QStringLiteral("ImageType"), -1), keep ? 2 : -1) << name;
            EXPECT_EQ(ini.ini().readString(Section, QStringLiteral("Arany"), {}), keep ? u"0" : u"") << name;
            EXPECT_FALSE(ini.ini().valueExists(Section, QStringLiteral("Directory"))) << name;
        }
    }
}

// Runs the whole path from the OK button to the file on disk for each type, then reads the size
// back from the file's own bytes. SaveCheck stays off, and the folder must be stored all the same.
TEST_F(ChartImageExport, OkSavesEveryTypeAtExactlyTheChosenSizeAndStoresTheFolder)
{
    QTemporaryDir folder;
    for (int type = 0; type < ChartImageFile::TypeCount; ++type) {
        auto form = openForm(QStringLiteral("EUR/HUF NAPI"));
        form->Edit4->setText(folder.path());
        form->Combobox1->setCurrentIndex(type);
        form->WidthSet->setValue(321);
        // The ratio check is off by default, so setting the height leaves the width at 321.
        form->HeightSet->setValue(123);
        form->QVButton1->click();
        EXPECT_FALSE(form->isVisible());
        const QString path =
            folder.filePath(QStringLiteral("EUR_HUF NAPI") + ChartImageFile::Extension(type));
        ASSERT_TRUE(QFileInfo::exists(path)) << type;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // Type 3 is pcx, which Qt's image readers do not cover, so the header is read directly. It
        // holds the last column and row as little-endian 16-bit numbers at bytes 8 and 10; counted
        // from 0, a width of 321 is stored as 320.
        if (type == 3) {
            EXPECT_EQ(qFromLittleEndian<quint16>(bytes.constData() + 8) + 1, 321);
            EXPECT_EQ(qFromLittleEndian<quint16>(bytes.constData() + 10) + 1, 123);
        } else {
            EXPECT_EQ(QImage::fromData(bytes).size(), QSize(321, 123)) << type;
        }
        EXPECT_EQ(ini.ini().readString(Section, QStringLiteral("Directory"), {}), folder.path());
    }
    // The name is the same in each pass, so five files need five different extensions.
    EXPECT_EQ(filesIn(folder.path()).size(), 5);
    EXPECT_EQ(container()->size(), window->View()->ChartContainer()->size());
    EXPECT_FALSE(container()->MainChart()->LogoVisible);
}

// OK does nothing while either field is empty. The missing Ment key shows that the write done on
// closing has not run either. The first dialog is destroyed while still open, and the second pass
// must again find no keys.
TEST_F(ChartImageExport, EmptyFolderOrNameLeavesTheDialogOpenDoingNothing)
{
    for (const bool emptyFolder : {true, false}) {
        auto form = openForm();
        (emptyFolder ? form->Edit4 : form->Edit3)->clear();
        form->QVButton1->click();
        EXPECT_TRUE(form->isVisible());
        EXPECT_FALSE(ini.ini().valueExists(Section, QStringLiteral("Directory")));
        EXPECT_FALSE(ini.ini().valueExists(Section, QStringLiteral("Ment")));
    }
}

// A negative type differs from one past the end: it selects no entry instead of the first. OK then
// has no type to save as, but still closes the dialog and stores the folder.
TEST_F(ChartImageExport, ANegativeStoredTypeSelectsNothingAndOkClosesWithoutAFile)
{
    QTemporaryDir folder;
    ini.ini().writeBool(Section, QStringLiteral("Ment"), true);
    ini.ini().writeInteger(Section, QStringLiteral("ImageType"), -2);
    auto form = openForm();
    EXPECT_EQ(form->Combobox1->currentIndex(), -1);
    EXPECT_TRUE(form->Combobox1->currentText().isEmpty());
    form->Edit4->setText(folder.path());
    form->QVButton1->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(filesIn(folder.path()).isEmpty());
    EXPECT_EQ(ini.ini().readString(Section, QStringLiteral("Directory"), {}), folder.path());
    // Ment is on, so closing writes the settings, yet the number must stay -2 and not become the
    // combo box's -1. The default of 0 would give away a missing key.
    EXPECT_EQ(ini.ini().readInteger(Section, QStringLiteral("ImageType"), 0), -2);
}

// A plain file given as the folder makes the write fail, since nothing can be created beneath it.
// The message box runs modally inside click(), so the timer has to collect its text and close it;
// otherwise click() would not return.
TEST_F(ChartImageExport, AFailedWriteSaysSoWithTheFileAndRestoresTheChart)
{
    QTemporaryDir dir;
    const QString notAFolder = dir.filePath(QStringLiteral("plain.txt"));
    QFile plain(notAFolder);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const QRect before = container()->geometry();
    auto form = openForm(QStringLiteral("OTP"));
    form->Edit4->setText(notAFolder);
    QString message;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // The export dialog is not modal here, so until the message appears there is nothing to
        // find and the next timeout tries again.
        auto *dialog = qobject_cast<TDialogForm *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll.stop();
        for (const QLabel *label : dialog->findChildren<QLabel *>())
            message += label->text();
        dialog->close();
    });
    poll.start(5);
    form->QVButton1->click();
    EXPECT_TRUE(message.contains(u"Nem sikerült menteni a fájlt!")) << message.toStdString();
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(notAFolder + QStringLiteral("/OTP.jpg"))))
        << message.toStdString();
    // A failed write does not hold the dialog open, and the folder is stored although nothing
    // could be saved in it.
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(ini.ini().readString(Section, QStringLiteral("Directory"), {}), notAFolder);
    EXPECT_EQ(container()->geometry(), before);
    EXPECT_FALSE(container()->MainChart()->LogoVisible);
}

// The main window's deactivation handler is called directly in place of a real loss of activation.
// Ment reading 1 shows that the dialog went through its normal closing, with the settings written,
// and was not merely hidden.
TEST_F(ChartImageExport, TheMainWindowClosesTheDialogWhenTheProgramLosesActivation)
{
    TForm1 main;
    auto form = openForm();
    form->SaveCheck->setChecked(true);
    main.ApplicationEvents1Deactivate();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(ini.ini().readString(Section, QStringLiteral("Ment"), {}), u"1");

    // While its own folder browser runs, the dialog stays.
    form = openForm();
    form->SetDeactivateHandlerInstalled(false);
    main.ApplicationEvents1Deactivate();
    EXPECT_TRUE(form->isVisible());
}

// A drag on the title bar or a corner of the modal dialog: the window manager grabs the keyboard, and Qt
// hears the focus go to no window until the drop gives it back. The dialog stays open meanwhile; another
// program taking the focus, at once or at the end of a grab, closes it.
TEST_F(ChartImageExport, TheDialogStaysOpenWhileTheWindowManagerMovesIt)
{
    TForm1 main;
    const QString name = QStringLiteral("OTP NAPI");
    auto form = openForm(name, true);
    X11Focus::Activate(form.get());
    // The focus event comes first so that its mode is known when the activation goes to no window:
    // GRAB marks a loss that the window manager will give back.
    X11Focus::Send(XCB_FOCUS_OUT, XCB_NOTIFY_MODE_GRAB);
    X11Focus::Activate(nullptr);
    EXPECT_TRUE(form->isVisible()) << "moved";
    X11Focus::Send(XCB_FOCUS_IN, XCB_NOTIFY_MODE_UNGRAB);
    X11Focus::Activate(form.get());
    EXPECT_TRUE(form->isVisible()) << "dropped";
    // The activation change is the same as in the move above; only the NORMAL mode differs, and
    // with it the dialog must close.
    X11Focus::Send(XCB_FOCUS_OUT, XCB_NOTIFY_MODE_NORMAL);
    X11Focus::Activate(nullptr);
    EXPECT_FALSE(form->isVisible()) << "another program";

    form = openForm(name, true);
    X11Focus::Activate(form.get());
    X11Focus::Send(XCB_FOCUS_OUT, XCB_NOTIFY_MODE_GRAB);
    X11Focus::Activate(nullptr);
    EXPECT_TRUE(form->isVisible()) << "windows cycled";
    // No window is active by now, so no further activation change follows. The dialog has to close
    // on this focus event alone, which says that the focus went elsewhere during the grab.
    X11Focus::Send(XCB_FOCUS_OUT, XCB_NOTIFY_MODE_WHILE_GRABBED);
    EXPECT_FALSE(form->isVisible()) << "another program chosen";
}

// Checks first that menus and buttons share the window's actions, then triggers SaveImage. That
// runs the dialog modally and returns after it has closed, so the name and the frame are read by
// the timer while it is open.
TEST_F(ChartImageExport, TheWindowsActionsOpenTheDialogWithTheRedFrame)
{
    for (QWidget *place : std::initializer_list<QWidget *>{window->Fjl1, window->GraphPopupMenu})
        EXPECT_TRUE(place->actions().contains(window->SaveImage));
    EXPECT_EQ(window->SaveImage->text(), u"Mentés képként");
    EXPECT_EQ(window->Print->text(), u"Nyomtat...");
    EXPECT_EQ(window->PrintImage->text(), u"Nyomtatási kép");
    EXPECT_EQ(window->SaveImageButton->defaultAction(), window->SaveImage);
    EXPECT_EQ(window->PrintButton->defaultAction(), window->Print);
    EXPECT_EQ(window->AdvGlowButton1->defaultAction(), window->PrintImage);

    // The suggestion is built from this name and the period's text, with the slash replaced:
    // EUR/HUF becomes EUR_HUF NAPI.
    window->View()->Reszveny().InstData.Name = QStringLiteral("EUR/HUF");
    QString suggested;
    bool framed = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *form = qobject_cast<TKepForm *>(QApplication::activeModalWidget());
        if (!form)
            return;
        poll.stop();
        suggested = form->Edit3->text();
        // Has to be read before the Escape below, as the frame is gone once the dialog has closed.
        framed = window->Highlighted();
        QTest::keyClick(form->Edit3, Qt::Key_Escape);
    });
    poll.start(5);
    window->SaveImage->trigger();
    EXPECT_EQ(suggested, u"EUR_HUF NAPI");
    EXPECT_TRUE(framed);
    EXPECT_FALSE(window->Highlighted());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

namespace {

TEST_F(ChartImageExport, TheDialogShowsItsTextsWhole)
{
    // A named object, so that it lives until the texts have been measured.
    const ProgramFont pinned;
    auto form = openForm();
    QApplication::processEvents();
    // The cut texts are joined into one string, so a failure prints which ones they are.
    EXPECT_EQ(CutTexts(form.get()).join(u'\n').toStdString(), "");
}

} // namespace
