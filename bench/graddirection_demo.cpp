// Shows the ten gradient-direction swatches as a dialog page lays them out and saves a picture.
// Usage: graddirection_demo [output.png]   (without an argument the window stays open)
#include "controls/GradDirectionButton.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QTimer>

// Shows the swatches in a window with a label that reports the clicked direction, and fakes a
// mouse hover so that the picture includes a highlighted swatch. Timers drive this from inside the
// event loop, after the window is shown. Without an output name the first timer stops after the
// hover and the window stays open.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget page;
    page.setWindowTitle(QStringLiteral("Háttér színátmenet"));
    page.resize(330, 170);
    auto *list = new TGradDirectionButtons(true, &page, 5, 15, 20, 10);
    list->SetColors(QColor(0xFF, 0xFF, 0xC0), QColor(0x80, 0xC0, 0xFF), QColor(0x20, 0x40, 0x80), true);
    list->SelectDirection(4);
    auto *picked = new QLabel(&page);
    picked->setGeometry(15, 140, 300, 20);
    QObject::connect(list, &TGradDirectionButtons::DirectionClicked, picked, [picked](int direction) {
        picked->setText(QStringLiteral("Választott irány: %1").arg(direction));
    });
    page.show();

    const QString output = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    QTimer::singleShot(300, &page, [&] {
        TGradDirectionButton *hot = list->GetButton(7);
        const QPointF at(10, 10);
        QEnterEvent enter(at, at, hot->mapToGlobal(at));
        QApplication::sendEvent(hot, &enter);
        if (output.isEmpty())
            return;
        // Waits another 100 ms so the hover can be painted before the grab. Capturing locals by
        // reference works because main stays in exec until quit.
        QTimer::singleShot(100, &page, [&] {
            page.grab().save(output);
            app.quit();
        });
    });
    return app.exec();
}
