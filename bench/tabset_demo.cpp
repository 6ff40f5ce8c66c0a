// Shows sheet tab strips with several document windows and saves a picture of them.
// Usage: tabset_demo [output.png]   (without an argument the window stays open)
#include "documents/FloatFormList.h"
#include "documents/QvForm.h"
#include "documents/QvOfficeMDITabSet.h"
#include "documents/QvWorkBook.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// One window class serves all the form types registered in main; the label shows which type number
// the factory was called with.
class DemoWindow : public TQvForm
{
public:
    DemoWindow(int formType, QMdiArea *panel, bool isVedazuv) : TQvForm(formType, panel, isVedazuv)
    {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(QStringLiteral("Ablak, típus %1").arg(formType), this));
    }
    void LoadSettings(int) override {}
};

// Sends the move straight to the widget, so the real pointer stays where it is. pos is in the
// widget's own coordinates, and the handler has run by the time this returns.
void hover(QWidget *w, QPoint pos)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(pos), QPointF(w->mapToGlobal(pos)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Declared before the main window, so the list outlives the windows inside it, and FloatForms
    // is set before the first form is created.
    TFloatFormList floats;
    FloatForms = &floats;
    // Each type passed to CreateInstForm below needs a factory here. This one ignores the
    // instrument, so an empty TInstData is enough.
    for (int type : {ftGraf, ftSmallGraf, ftAjanlat, ftRss}) {
        TQvOfficeMDITabSet::RegisterInstForm(
            type, [](int formType, const TInstData &, bool, QMdiArea *panel, bool vedazuv) {
                return new DemoWindow(formType, panel, vedazuv);
            });
    }

    QWidget main;
    main.resize(760, 540);
    auto *layout = new QVBoxLayout(&main);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *area = new QMdiArea(&main);
    TQvForm::SetMdiClientArea(area);
    layout->addWidget(area, 1);

    // A wide strip: the active tab, a hot tab and plain ones.
    auto *wide = new TQvOfficeMDITabSet(&main);
    wide->setFixedHeight(28);
    layout->addWidget(wide);
    // A narrow strip that has to scroll.
    auto *narrow = new TQvOfficeMDITabSet(&main);
    narrow->setFixedHeight(28);
    // Nine tabs share at most 420 pixels while the main window is 760 wide, so this strip runs out
    // of room.
    narrow->setMaximumWidth(420);
    layout->addWidget(narrow);
    // Sheet tabs: a wide book and a narrow one that scrolls.
    auto *book = new TQvWorkBook(&main);
    book->setFixedHeight(56);
    layout->addWidget(book);
    auto *narrowBook = new TQvWorkBook(&main);
    narrowBook->setFixedSize(420, 56);
    layout->addWidget(narrowBook);
    main.show();
    for (const char *caption : {"Munka1", "Napi elemzés", "OTP", "Hetek"})
        book->AddPage(QString::fromUtf8(caption), nullptr);
    book->SelectPage(1);
    for (int i = 0; i < 9; ++i)
        narrowBook->AddPage(QString(), nullptr);
    narrowBook->SelectPage(4);

    const QStringList captions{"OTP NAPI", "MOL 5 perc", "Ajánlati könyv - RICHTER", "Hírek",
                               "Intra MTELEKOM"};
    // Runs parallel to captions: the loop is bounded by captions.size(), so a new caption needs a
    // type here too.
    const int types[] = {ftGraf, ftGraf, ftAjanlat, ftRss, ftSmallGraf};
    for (int i = 0; i < captions.size(); ++i)
        wide->CreateInstForm(types[i], TInstData(), false, nullptr, false)->setWindowTitle(captions[i]);
    for (int i = 0; i < 9; ++i)
        narrow->CreateInstForm(ftGraf, TInstData(), false, nullptr, false)
            ->setWindowTitle(QStringLiteral("Grafikon %1").arg(i + 1));
    area->tileSubWindows();
    // Indexes count from zero and need the windows created above, so the selection comes after
    // both loops.
    wide->SetActiveTabIndex(1);
    narrow->SetActiveTabIndex(3);
    // The button is looked up first, as the pointer may be null; the click then shows the strip in
    // a scrolled state.
    if (narrow->ScrollForwardButtonWidget())
        narrow->ScrollForwardButtonWidget()->click();

    const QString output = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    // The delay lets the strips be laid out and shown before their tab rectangles are read. The
    // hovered tabs, 3 and 2, differ from the active ones, which are 1 in both strips.
    QTimer::singleShot(300, &main, [&] {
        hover(wide, wide->GetTabRect(3).center());
        hover(book, book->TabRect(2).center());
        if (output.isEmpty())
            return;
        // A second wait lets the hovered tabs repaint before the window is rendered into the file.
        QTimer::singleShot(100, &main, [&] {
            main.grab().save(output);
            app.quit();
        });
    });
    return app.exec();
}
