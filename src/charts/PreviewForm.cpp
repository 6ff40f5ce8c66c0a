/*
 * Shows a chart's picture as a printable page and sends it to a printer. The preview widget and
 * the print dialog work on one shared QPrinter, so a choice made in the dialog holds for the
 * printing. CreatePages stores the picture and refreshes the preview, whose paint requests lead
 * back to DrawChartPage for both screen and paper. ShowPrintPreview runs the form modally and
 * showEvent takes the picture; PrintChart keeps the form hidden, so it calls CreatePages itself
 * between the dialog and Print.
 */
#include "charts/PreviewForm.h"

#include "charts/ChartPicture.h"
#include "charts/GrafForm.h"
#include "charts/QuorvelView.h"
#include "charts/QvChartContainer.h"
#include "core/CloseKeys.h"
#include "core/QVButton.h"
#include "documents/FormHighlight.h"
#include "platform/ScreenFit.h"
#include "platform/TopmostWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScopeGuard>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Indexed by Zoom50 to Zoom200, so the order must stay that of the enum.
constexpr double ZoomFactors[] = {0.5, 1.0, 1.5, 2.0};

void setA4Landscape(QPrinter &printer)
{
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
}

} // namespace

TPreviewForm::TPreviewForm(QWidget *parent)
    : QDialog(parent,
              Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint),
      m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("PreviewForm"));
    setWindowTitle(QStringLiteral("Nyomtatási kép"));
    new CloseKeys(this);
    setA4Landscape(*m_printer);
    // Puts the painter's origin at the paper's corner instead of the printable area's;
    // DrawChartPage measures its millimetres from there.
    m_printer->setFullPage(true);
    m_printer->setDocName(QString());

    Label2 = new QLabel(QStringLiteral("Nagyítás:"), this);
    ComboBox1 = new QComboBox(this);
    // ComboBox1Change gets the bare index, so the entries must follow the order of the Zoom enum.
    ComboBox1->addItems({QStringLiteral("50%"), QStringLiteral("100%"), QStringLiteral("150%"),
                         QStringLiteral("200%"), QStringLiteral("Oldal szélesség"),
                         QStringLiteral("Oldal magasság"), QStringLiteral("Teljes oldal")});
    PrintButton = new TQVButton(this);
    PrintButton->setText(QStringLiteral("Nyomtat..."));
    CloseButton = new TQVButton(this);
    CloseButton->setText(QStringLiteral("Bezár"));
    for (TQVButton *button : {PrintButton, CloseButton})
        button->setMinimumSize(90, 26);
    PrintPreview1 = new QPrintPreviewWidget(m_printer.get(), this);
    PrintPreview1->setViewMode(QPrintPreviewWidget::SinglePageView);
    PrintDialog1 = new QPrintDialog(m_printer.get(), this);

    auto *panel = new QWidget(this);
    panel->setFixedHeight(41);
    auto *top = new QHBoxLayout(panel);
    top->addWidget(Label2);
    top->addWidget(ComboBox1);
    top->addSpacing(12);
    top->addWidget(PrintButton);
    top->addWidget(CloseButton);
    top->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(panel);
    layout->addWidget(PrintPreview1, 1);
    resize(658, 473);

    // Serves the screen preview and QPrintPreviewWidget::print alike. The painter ends with the
    // lambda, which finishes the page.
    connect(PrintPreview1, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter *printer) {
        QPainter painter(printer);
        DrawChartPage(painter, printer);
    });
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TPreviewForm::ComboBox1Change);
    connect(PrintButton, &QAbstractButton::clicked, this, &TPreviewForm::PrintButtonClick);
    connect(CloseButton, &QAbstractButton::clicked, this, &QDialog::close);
    // exec() does not return until the dialog closes, so its appearance is caught in eventFilter.
    PrintDialog1->installEventFilter(this);
}

TPreviewForm::~TPreviewForm() = default;

// For A4 landscape, 297 x 210 mm, the area is 267 x 180. A 1000 x 500 picture gets the scale
// min(0.267, 0.36) = 0.267, so it becomes 267 x 133.5 mm with its corner at (15, 38.25).
QRectF TPreviewForm::PictureRect(const QSizeF &paperMm, const QSizeF &picture)
{
    const QRectF area(MarginMm, MarginMm, paperMm.width() - 2 * MarginMm, paperMm.height() - 2 * MarginMm);
    if (area.isEmpty() || picture.isEmpty())
        return {};
    const double scale = std::min(area.width() / picture.width(), area.height() / picture.height());
    const QSizeF size = picture * scale;
    return QRectF(area.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

void TPreviewForm::CreatePages()
{
    // The picture has to be in place before updatePreview, which asks for the page again. A
    // container that is gone gives a null picture and a blank page.
    m_picture = ChartContainer ? ChartPicture::Capture(ChartContainer) : QImage();
    PrintPreview1->updatePreview();
}

void TPreviewForm::DrawChartPage(QPainter &painter, QPrinter *printer) const
{
    if (m_picture.isNull())
        return;
    const QSizeF paper = printer->pageLayout().fullRect(QPageLayout::Millimeter).size();
    const QRectF mm = PictureRect(paper, m_picture.size());
    // The resolution is in dots per inch and an inch is 25.4 mm: at 1200 dpi the 15 mm margin is
    // about 709 pixels.
    const double pixelsPerMm = printer->resolution() / 25.4;
    const QRectF target(mm.topLeft() * pixelsPerMm, mm.size() * pixelsPerMm);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_picture);
}

// Only asks and sets up m_printer; printing is a separate step, so a caller can take the picture
// in between.
bool TPreviewForm::RunPrintDialog()
{
    if (PrintDialog1->exec() != QDialog::Accepted)
        return false;
    // The page keeps its own paper and orientation whatever the printer's options said.
    setA4Landscape(*m_printer);
    return true;
}

void TPreviewForm::Print()
{
    if (!m_printer->isValid() || m_picture.isNull())
        return;
    PrintPreview1->print();
}

void TPreviewForm::ComboBox1Change(int index)
{
    if (index >= Zoom50 && index <= Zoom200) {
        PrintPreview1->setZoomFactor(ZoomFactors[index]);
    } else if (index == PageWidth) {
        PrintPreview1->fitToWidth();
    } else if (index == WholePage) {
        PrintPreview1->fitInView();
    } else if (index == PageHeight) {
        fitPageHeight();
    }
}

// The preview has no fit-to-height of its own: from the whole-page view, the page is scaled until its
// height fills the view, less the horizontal scroll bar when the page becomes wider than the view.
void TPreviewForm::fitPageHeight()
{
    PrintPreview1->fitInView();
    // The view is an inner child of the Qt widget; if it is not found, the page stays fitted
    // whole.
    const auto *view = PrintPreview1->findChild<QGraphicsView *>();
    if (!view || !view->scene())
        return;
    const QRectF page = view->scene()->itemsBoundingRect();
    const double shownHeight = view->transform().m22() * page.height();
    const double shownWidth = view->transform().m11() * page.width();
    if (shownHeight <= 0)
        return;
    const QSize port = view->viewport()->size();
    // With the page shown 500 x 354 in a 520 x 600 view the scale is 600 / 354 = 1.69. The width
    // would be 847, so a scroll bar 15 high appears and the scale drops to 585 / 354 = 1.65.
    double scale = port.height() / shownHeight;
    if (shownWidth * scale > port.width())
        scale = (port.height() - view->horizontalScrollBar()->sizeHint().height()) / shownHeight;
    PrintPreview1->setZoomFactor(PrintPreview1->zoomFactor() * scale);
}

void TPreviewForm::PrintButtonClick()
{
    // The preview closes after printing, after a cancelled dialog and on an exception.
    const auto finish = qScopeGuard([this] { close(); });
    if (RunPrintDialog())
        Print();
}

void TPreviewForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    TopmostWindow::Set(this, true);
    CreatePages();
    ComboBox1->setCurrentIndex(WholePage);
    // setCurrentIndex signals only a change, so on a second showing the fit would not be applied
    // without this call.
    ComboBox1Change(WholePage);
}

bool TPreviewForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == PrintDialog1 && event->type() == QEvent::Show)
        TopmostWindow::Set(PrintDialog1, true);
    return QDialog::eventFilter(watched, event);
}

void ShowPrintPreview(TGrafForm *grafForm)
{
    // Read before the form is shown, because the preview itself becomes the active window then.
    QWidget *active = QApplication::activeWindow();
    TPreviewForm form(active);
    form.ChartContainer = grafForm->View()->ChartContainer();
    ScreenFit::CentreOver(&form, active);
    const FormHighlight marked(grafForm);
    const TopmostWindow topmost(active);
    form.exec();
}

void PrintChart(TGrafForm *grafForm)
{
    QWidget *active = QApplication::activeWindow();
    TPreviewForm form(active);
    form.ChartContainer = grafForm->View()->ChartContainer();
    // The print dialog centres itself on the hidden window.
    ScreenFit::CentreOver(&form, active);
    const TopmostWindow topmost(active);
    // A cancelled dialog ends here, before any picture is taken.
    if (form.RunPrintDialog()) {
        form.CreatePages();
        form.Print();
    }
}
