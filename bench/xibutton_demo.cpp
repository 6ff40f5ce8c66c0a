// Shows the program's push buttons in each of their looks and saves a picture of them.
// Usage: xibutton_demo [output.png]   (without an argument the window stays open)
#include "core/DialogForm.h"
#include "core/QVButton.h"

#include <QApplication>
#include <QDialog>
#include <QEnterEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QTimer>

namespace {

// The point (10, 10) lies inside the smallest button here, 75 x 25. The real pointer does not
// move.
void hover(QWidget *w)
{
    const QPointF at(10, 10);
    QEnterEvent enter(at, at, w->mapToGlobal(at));
    QApplication::sendEvent(w, &enter);
}

// No key release follows, so the button stays held down while the picture is taken.
void holdSpace(QWidget *w)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(w, &press);
}

// A small glyph of our own: a green tick on a magenta (transparent) ground.
QImage tickGlyph()
{
    // This format has no alpha channel, so the ground colour has to mark the transparent part. The
    // lines are drawn without antialiasing, as blended edge pixels would no longer match that
    // colour.
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    painter.setPen(QPen(QColor(0, 128, 0), 2));
    painter.drawLine(3, 8, 6, 12);
    painter.drawLine(6, 12, 13, 3);
    return image;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Gombok"));
    auto *grid = new QGridLayout(&dialog);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);

    // The row number decides the state: 0 stays plain, 1 is hovered, 2 held down and 3 focused by
    // the timer below, and 4 is disabled in the loop. Reordering the labels means changing those
    // indexes too.
    const QStringList looks{"Alaphelyzet", "Egér felette", "Lenyomva", "Fókuszban", "Letiltva"};
    QList<TQVButton *> oks;
    for (int row = 0; row < looks.size(); ++row) {
        grid->addWidget(new QLabel(looks[row], &dialog), row, 0);
        auto *ok = new TQVButton(&dialog);
        ok->setText(QStringLiteral("OK"));
        ok->SetModalResult(mrOk);
        ok->SetDefault(true);
        ok->setFixedSize(75, 25);
        auto *cancel = new TQVButton(&dialog);
        cancel->setText(QStringLiteral("&Mégse"));
        cancel->SetModalResult(mrCancel);
        cancel->SetCancel(true);
        cancel->setFixedSize(75, 25);
        grid->addWidget(ok, row, 1);
        grid->addWidget(cancel, row, 2);
        // Rows 1 to 3 apply their state to the OK button alone; the cancel button beside it keeps
        // its ordinary look.
        oks << ok;
        if (row == 4) {
            ok->setEnabled(false);
            cancel->setEnabled(false);
        }
    }

    // Gradient buttons of other schemes, with a glyph beside and above the caption.
    const std::pair<TColorScheme, TButtonLayout> others[] = {{csNeoSky, blGlyphLeft},
                                                             {csNeoGrass, blGlyphRight},
                                                             {csSun, blGlyphTop},
                                                             {csNeoDesert, blGlyphBottom}};
    int column = 0;
    for (const auto &[scheme, layout] : others) {
        auto *button = new TXiButton(&dialog);
        button->SetColorScheme(scheme);
        button->SetLayout(layout);
        button->SetGlyph(tickGlyph());
        button->setText(QStringLiteral("Mentés"));
        // A glyph above or below the caption needs the double height of 50.
        const bool tall = layout == blGlyphTop || layout == blGlyphBottom;
        button->setFixedSize(90, tall ? 50 : 25);
        // Two buttons to a row below the five looks: columns 0 and 1 go to row 5, columns 2 and 3
        // to row 6, each time in grid columns 1 and 2.
        grid->addWidget(button, looks.size() + column / 2, 1 + column % 2);
        ++column;
    }

    dialog.show();
    dialog.activateWindow();
    const QString output = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    // The states are set once the dialog has had time to appear and become active, since focus
    // needs an active window. The key press is sent directly to oks[2], so it arrives there
    // although oks[3] has the focus.
    QTimer::singleShot(300, &dialog, [&] {
        oks[3]->setFocus();
        hover(oks[1]);
        holdSpace(oks[2]);
        if (output.isEmpty())
            return;
        // Another 100 ms lets the changed buttons repaint. The captured locals stay valid because
        // main is still inside exec.
        QTimer::singleShot(100, &dialog, [&] {
            dialog.grab().save(output);
            app.quit();
        });
    });
    return app.exec();
}
