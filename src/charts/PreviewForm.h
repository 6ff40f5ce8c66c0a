#pragma once

#include <QDialog>
#include <QImage>
#include <QPointer>
#include <QRectF>
#include <memory>

class QComboBox;
class QLabel;
class QPainter;
class QPrintDialog;
class QPrintPreviewWidget;
class QPrinter;
class TGrafForm;
class TQVButton;
class TQvChartContainer;

// "Nyomtatási kép": one A4 landscape page with the chart of a chart window as it is on the screen (its
// current size and layout, with the logo and without the sub-charts' close buttons), as large as the page
// less 15 mm on every side allows, centred. The page is shown with a zoom choice and printed on a printer
// chosen in the print dialog. Enter and Esc close the window.
class TPreviewForm : public QDialog
{
    Q_OBJECT
public:
    // The margin on each side of the page, from the paper's edge.
    static constexpr double MarginMm = 15.0;
    enum Zoom
    {
        Zoom50,
        Zoom100,
        Zoom150,
        Zoom200,
        PageWidth,
        PageHeight,
        WholePage
    };

    explicit TPreviewForm(QWidget *parent = nullptr);
    ~TPreviewForm() override;

    // The chart container to print; not owned.
    QPointer<TQvChartContainer> ChartContainer;

    QPrintPreviewWidget *PrintPreview1 = nullptr;
    QLabel *Label2 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    TQVButton *PrintButton = nullptr;
    TQVButton *CloseButton = nullptr;
    QPrintDialog *PrintDialog1 = nullptr;

    QPrinter *Printer() const { return m_printer.get(); }
    // The picture of the page, taken by CreatePages.
    const QImage &Picture() const { return m_picture; }

    // Where a picture of that size goes on a paper of that size (both in millimetres for the rectangle):
    // the largest rectangle of the picture's proportions inside the paper less the margins, centred.
    static QRectF PictureRect(const QSizeF &paperMm, const QSizeF &picture);

    // Takes the picture of the chart and builds the page from it.
    void CreatePages();
    // Draws the page onto a printer's painter: the stored picture into PictureRect.
    void DrawChartPage(QPainter &painter, QPrinter *printer) const;
    // Runs the print dialog; when the user confirms, prints the page. False when cancelled.
    bool RunPrintDialog();
    void Print();

    void ComboBox1Change(int index);
    void PrintButtonClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fitPageHeight();

    std::unique_ptr<QPrinter> m_printer;
    QImage m_picture;
};

// The chart window's "Nyomtatási kép": the preview of its chart, modal, centred over the active window,
// with the window's red frame meanwhile.
void ShowPrintPreview(TGrafForm *grafForm);
// The chart window's "Nyomtat...": the print dialog and the page printed, no preview shown.
void PrintChart(TGrafForm *grafForm);
