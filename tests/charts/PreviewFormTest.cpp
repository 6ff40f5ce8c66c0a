// The print preview: the page geometry for wide and tall charts, the zoom choices, the window's opening and
// closing, the direct print's cancelled dialog, and one A4 landscape page printed to PDF.
#include "charts/PreviewForm.h"

#include "ChartFixtures.h"
#include "charts/ChartPicture.h"
#include "charts/GrafForm.h"
#include "charts/QuorvelView.h"
#include "charts/QvChart.h"
#include "charts/QvChartContainer.h"
#include "core/QVButton.h"

#include <QComboBox>
#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

void expectRect(const QRectF &got, const QRectF &want)
{
    EXPECT_NEAR(got.left(), want.left(), 1e-9);
    EXPECT_NEAR(got.top(), want.top(), 1e-9);
    EXPECT_NEAR(got.width(), want.width(), 1e-9);
    EXPECT_NEAR(got.height(), want.height(), 1e-9);
}

// Runs open; the first modal window that shows is handed to answer.
void whenModal(const std::function<void()> &open, const std::function<void(QWidget *)> &answer)
{
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            poll.stop();
            answer(modal);
        }
    });
    poll.start(5);
    open();
}

class PrintPreview : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = std::make_unique<TGrafForm>(false);
        window->resize(900, 500);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override
    {
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    ScopedGlobalIni ini;
    std::unique_ptr<TGrafForm> window;
};

} // namespace

TEST(PrintPage, TheChartFillsTheA4PageLessTheMarginsCentred)
{
    const QSizeF a4(297, 210);
    // Wide and flat: the width fills, empty bands above and below.
    const QRectF wide = TPreviewForm::PictureRect(a4, QSizeF(1600, 400));
    expectRect(wide, QRectF(15, (210 - 66.75) / 2, 267, 66.75));
    // Tall and narrow: the height fills, empty bands left and right.
    const QRectF tall = TPreviewForm::PictureRect(a4, QSizeF(300, 900));
    expectRect(tall, QRectF((297 - 60) / 2.0, 15, 60, 180));
    EXPECT_TRUE(TPreviewForm::PictureRect(a4, QSizeF()).isEmpty());
}

// A picture keeps the size of every chart a screen shows; one larger than a picture may be, as a damaged
// workbook can make it, keeps its proportions.
TEST(PrintPage, APictureKeepsWhatAScreenShowsAndStaysWithinItsMemory)
{
    for (const QSize size : {QSize(660, 600), QSize(7680, 4320), QSize(11520, 2160), QSize(32767, 900)})
        EXPECT_EQ(ChartPicture::PictureSize(size), size) << size.width() << "x" << size.height();
    for (const QSize size : {QSize(32767, 32767), QSize(10000, 10000), QSize(16777215, 16777215)}) {
        const QSize picture = ChartPicture::PictureSize(size);
        EXPECT_LE(4 * qint64(picture.width()) * picture.height(), ChartPicture::LargestBytes)
            << size.height();
        EXPECT_GT(4 * qint64(picture.width() + 1) * (picture.height() + 1), ChartPicture::LargestBytes)
            << size.height();
        EXPECT_NEAR(double(picture.width()) / picture.height(), double(size.width()) / size.height(), 0.001)
            << size.height();
    }
}

TEST_F(PrintPreview, OpensOnTheWholePageAndAppliesEveryZoomChoice)
{
    TPreviewForm form;
    form.ChartContainer = window->View()->ChartContainer();
    form.resize(1200, 500);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.objectName(), u"PreviewForm");
    EXPECT_EQ(form.windowTitle(), u"Nyomtatási kép");
    EXPECT_EQ(form.ComboBox1->currentText(), u"Teljes oldal");
    EXPECT_EQ(form.PrintPreview1->zoomMode(), QPrintPreviewWidget::FitInView);
    EXPECT_EQ(form.Picture().size(), window->View()->ChartContainer()->size());
    EXPECT_EQ(form.PrintPreview1->pageCount(), 1);
    const double wholePage = form.PrintPreview1->zoomFactor();

    const double factors[] = {0.5, 1.0, 1.5, 2.0};
    for (int i = 0; i < 4; ++i) {
        form.ComboBox1->setCurrentIndex(i);
        EXPECT_EQ(form.PrintPreview1->zoomMode(), QPrintPreviewWidget::CustomZoom) << i;
        EXPECT_DOUBLE_EQ(form.PrintPreview1->zoomFactor(), factors[i]) << i;
    }
    form.ComboBox1->setCurrentIndex(TPreviewForm::PageWidth);
    EXPECT_EQ(form.PrintPreview1->zoomMode(), QPrintPreviewWidget::FitToWidth);
    // In a view wider than the page, the whole page is the page height.
    form.ComboBox1->setCurrentIndex(TPreviewForm::PageHeight);
    EXPECT_NEAR(form.PrintPreview1->zoomFactor(), wholePage, wholePage * 0.04);
    form.ComboBox1->setCurrentIndex(TPreviewForm::WholePage);
    EXPECT_EQ(form.PrintPreview1->zoomMode(), QPrintPreviewWidget::FitInView);

    // In a narrow view the page's height fills the view above the horizontal scroll bar.
    form.resize(500, 700);
    QCoreApplication::processEvents();
    form.ComboBox1->setCurrentIndex(TPreviewForm::PageHeight);
    QCoreApplication::processEvents();
    const auto *view = form.PrintPreview1->findChild<QGraphicsView *>();
    ASSERT_NE(view, nullptr);
    const double pageHeight = view->transform().m22() * view->scene()->itemsBoundingRect().height();
    EXPECT_TRUE(view->horizontalScrollBar()->isVisible());
    EXPECT_NEAR(pageHeight, view->viewport()->height(), 3.0);

    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        form.show();
        QTest::keyClick(form.ComboBox1, key);
        EXPECT_FALSE(form.isVisible()) << key;
    }
}

TEST_F(PrintPreview, ThePreviewShowsTheRedFrameAndClosesByItsButton)
{
    bool framed = false;
    QString zoom;
    whenModal([&] { window->PrintImage->trigger(); },
              [&](QWidget *modal) {
                  auto *form = qobject_cast<TPreviewForm *>(modal);
                  ASSERT_NE(form, nullptr);
                  framed = window->Highlighted();
                  zoom = form->ComboBox1->currentText();
                  form->CloseButton->click();
              });
    EXPECT_TRUE(framed);
    EXPECT_EQ(zoom, u"Teljes oldal");
    EXPECT_FALSE(window->Highlighted());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(window->View()->MainChart()->LogoVisible);
}

// Centred over a chart window at the screen's top-left corner (where a detached window floats), the preview
// would reach above and left of the screen, its buttons out of reach: it opens wholly on the screen.
TEST_F(PrintPreview, OverAWindowAtTheCornerItOpensWhollyOnTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    window->resize(400, 300);
    window->move(screen.topLeft());
    QApplication::setActiveWindow(window.get());
    QRect frame;
    whenModal([&] { window->PrintImage->trigger(); },
              [&](QWidget *modal) {
                  if (QTest::qWaitForWindowExposed(modal))
                      frame = modal->frameGeometry();
                  qobject_cast<TPreviewForm *>(modal)->CloseButton->click();
              });
    ASSERT_FALSE(frame.isEmpty());
    EXPECT_TRUE(screen.contains(frame))
        << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
}

TEST_F(PrintPreview, ACancelledPrintDialogPrintsNothingAndLeavesNoWindow)
{
    bool asked = false;
    whenModal([&] { window->Print->trigger(); },
              [&](QWidget *modal) {
                  asked = qobject_cast<QPrintDialog *>(modal) != nullptr;
                  qobject_cast<QDialog *>(modal)->reject();
              });
    EXPECT_TRUE(asked);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_NE(w->objectName(), u"PreviewForm");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(PrintPreview, PrintingToPdfGivesOneA4LandscapePage)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("chart.pdf"));
    TPreviewForm form;
    form.ChartContainer = window->View()->ChartContainer();
    form.Printer()->setOutputFormat(QPrinter::PdfFormat);
    form.Printer()->setOutputFileName(pdf);
    form.CreatePages();
    form.Print();
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(file.readAll());
    EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))), 1);
    const QRegularExpressionMatch box =
        QRegularExpression(QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([\\d.]+)\\s+([\\d.]+)"))
            .match(text);
    ASSERT_TRUE(box.hasMatch());
    EXPECT_NEAR(box.captured(1).toDouble(), 841.9, 1.0);
    EXPECT_NEAR(box.captured(2).toDouble(), 595.3, 1.0);
    EXPECT_FALSE(window->View()->MainChart()->LogoVisible);
}
