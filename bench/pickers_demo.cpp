// Shows the office pickers in a small window, opens one of them and saves a picture of the screen.
// Usage: pickers_demo [scene [output.png]]   scenes: closed, discrete, cube, spectrum, pen, font, floating
#include "controls/QvOfficeColorSelector.h"
#include "controls/QvOfficeFontSelector.h"
#include "controls/QvOfficePenStyleSelector.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace {

// Lays out a colour, a pen style, a font and a font size picker in one window, then lets two
// chained timers do the rest once the event loop runs. The first opens the picker the scene names
// and sends it made-up mouse events, so that a hovered cell shows without a real pointer. The
// second, started only when an output file was given, saves the screen and ends the program.
void hover(QWidget *w, QPoint pos)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(pos), QPointF(w->mapToGlobal(pos)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

// The parent owns the label and deletes it, so callers may ignore the returned pointer.
QLabel *label(const QString &text, QWidget *parent, int x, int y)
{
    auto *l = new QLabel(text, parent);
    l->move(x, y);
    return l;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // A scene name that matches nothing below opens no picker, just like "closed", but the picture
    // is still saved.
    const QString scene = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("closed");
    const QString output = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();

    // Lives on the stack and owns the pickers created with new below, which go with it when main
    // returns.
    QWidget main;
    main.setWindowTitle(QStringLiteral("Választók"));
    main.setGeometry(40, 40, 520, 360);

    label(QStringLiteral("Vonal színe:"), &main, 10, 14);
    auto *color = new TQvOfficeColorSelector(&main);
    color->setGeometry(110, 10, 115, 21);
    color->SetDropDownButton(true);
    color->Appearance.SetColor(TGlowButtonAppearance::BorderColor, clBlue);
    color->Tools.GetItem(TQvCustomOfficeColorSelector::MoreColorsTool)->Caption =
        QStringLiteral("Több szín...");
    color->SetSelectedColor(0x0000FF);
    // The style is chosen before the panel is opened by the timer. The "discrete" scene sets none
    // and shows the selector's initial style.
    if (scene == QLatin1String("cube"))
        color->SetSelectionStyle(csColorCube);
    if (scene == QLatin1String("spectrum"))
        color->SetSelectionStyle(csSpectrum);
    if (scene == QLatin1String("floating")) {
        color->AllowFloating = true;
        color->SetCaption(QStringLiteral("Színek"));
    }

    label(QStringLiteral("Vonal stílusa:"), &main, 10, 44);
    auto *pen = new TQvOfficePenStyleSelector(&main);
    pen->setGeometry(110, 40, 115, 21);
    pen->SetDropDownButton(true);
    pen->Appearance.SetColor(TGlowButtonAppearance::BorderColor, clBlue);
    pen->SetPenColor(0x0000C0);
    pen->SetSelectedPenStyle(psDashDot);

    label(QStringLiteral("Betűtípus:"), &main, 10, 74);
    auto *font = new TQvOfficeFontSelector(&main);
    font->setGeometry(110, 70, 160, 21);
    font->SetBorderColor(clBlue);
    font->SetBorderHotColor(clBlue);
    font->SelectionAppearance.TextColor = clBackground;
    // Several fonts are chosen one after the other, the first of them again at the end, so the
    // selector also meets a repeated choice.
    for (const char *name : {"DejaVu Sans", "DejaVu Serif", "Liberation Mono", "DejaVu Sans"})
        font->SetSelectedFontName(QString::fromLatin1(name));
    font->FillFontList();
    font->SetSelectedFontName(QStringLiteral("Liberation Serif"));

    label(QStringLiteral("Méret:"), &main, 290, 74);
    auto *size = new TQvOfficeFontSizeSelector(&main);
    size->setGeometry(340, 70, 42, 21);
    font->SetFontSizeSelector(size);
    // Takes the text the font box holds now, so it has to come after the last SetSelectedFontName.
    size->SetFontName(font->text());
    size->SetItemIndex(4);
    main.show();

    // The wait gives the window time to appear before anything opens over it. Capturing by
    // reference works because the locals of main live until app.exec() returns.
    QTimer::singleShot(300, &main, [&] {
        if (scene == QLatin1String("discrete") || scene == QLatin1String("cube") ||
            scene == QLatin1String("spectrum") || scene == QLatin1String("floating")) {
            color->OpenDropDown();
            // The panel exists only with a drop-down window, so the pointer may be null and each
            // scene checks it before use.
            QWidget *panel = color->DropDownWindow() ? color->DropDownWindow()->SelectorPanel() : nullptr;
            if (panel && scene == QLatin1String("discrete"))
                hover(panel, QPoint(60, 62));
            if (panel && scene == QLatin1String("cube"))
                hover(panel, QPoint(103, 90));
            if (panel && scene == QLatin1String("spectrum"))
                hover(panel, QPoint(60, 40));
            if (panel && scene == QLatin1String("floating")) {
                // The press lands 3 pixels below the panel's top edge, and the window is then
                // moved by code to where a drag could have left it.
                QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 3),
                                  QPointF(panel->mapToGlobal(QPoint(20, 3))), Qt::LeftButton, Qt::LeftButton,
                                  Qt::NoModifier);
                QApplication::sendEvent(panel, &press);
                color->DropDownWindow()->move(300, 180);
                // Hovers 10 pixels in from the top right corner: in a panel 150 wide, topRight()
                // has x 149, so the point is (139, 10).
                hover(panel, panel->rect().topRight() + QPoint(-10, 10));
            }
        } else if (scene == QLatin1String("pen")) {
            pen->OpenDropDown();
            // Index 5 is the sixth item, and the centre of its rectangle keeps the point inside it
            // whatever the item's size.
            if (pen->ToolPanel())
                hover(pen->ToolPanel(), pen->ToolPanel()->Items.GetItem(5)->Rect.center());
        } else if (scene == QLatin1String("font")) {
            font->setFocus();
            font->ToggleDropDown();
        }
        // Without an output file the program stays open for looking until the window is closed.
        if (output.isEmpty())
            return;
        // A second wait lets the opened panel and its hover be painted. Window 0 stands for the
        // whole screen, so a panel reaching outside the main window is in the picture too.
        QTimer::singleShot(300, &main, [&] {
            main.screen()->grabWindow(0).save(output);
            app.quit();
        });
    });
    return app.exec();
}
