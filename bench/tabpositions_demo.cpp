// Window tabs and sheet tabs in all four positions, with images from an image list, and a workbook
// showing its shortcut hints. Saves one screen picture per book that holds the focus.
// Usage: tabpositions_demo [output-prefix]   (without an argument the window stays open)
#include "controls/ImageList.h"
#include "documents/QvOfficeMDITabSet.h"
#include "documents/QvWorkBook.h"
#include "documents/QvWorkSheet.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <functional>

namespace {

QPixmap icon(QColor color, int shape)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(color.darker(160));
    painter.setBrush(color);
    if (shape == 0)
        painter.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    else if (shape == 1)
        painter.drawRect(QRectF(2.5, 2.5, 11, 11));
    else
        painter.drawPolygon(QPolygonF({QPointF(8, 1.5), QPointF(14.5, 14.5), QPointF(1.5, 14.5)}));
    return pixmap;
}

// Builds one set of four tabs that belongs to parent. The fixed size follows the position, so the
// grid in main can place the set without stretching it.
TQvOfficeMDITabSet *tabSet(TTabPosition position, TImageList *images, QWidget *parent)
{
    auto *set = new TQvOfficeMDITabSet(parent);
    set->SetTabPosition(position);
    set->SetImages(images);
    if (position == tpLeft) {
        set->SetRotateTabLeftRight(false);
        set->TabSettings().SetHeight(100);
    }
    const bool side = position == tpLeft || position == tpRight;
    // tpLeft is tested before side, which is true for it as well; the other way round the left set
    // would get a width of 30 and its level captions would not fit.
    if (position == tpLeft)
        set->setFixedSize(110, 330); // level captions need the room
    else if (side)
        set->setFixedSize(30, 330);
    else
        set->setFixedSize(420, 28);
    const char *captions[] = {"OTP NAPI", "MOL 5 perc", "Hírek", "RICHTER"};
    for (int i = 0; i < 4; ++i) {
        TQvOfficeTabCollectionItem *tab = set->AddTab();
        tab->SetCaptionText(QString::fromUtf8(captions[i]));
        // The image list holds three pictures, so the four tabs get 0, 1, 2 and 0 again.
        tab->SetImageIndex(i % 3);
    }
    // Tab 3 is disabled and tab 1 active, so each set shows a disabled, an active and two ordinary
    // tabs. Both calls need the tabs added above.
    set->AdvOfficeTabs().GetItem(3)->SetEnabled(false);
    set->SetActiveTabIndex(1);
    return set;
}

TQvWorkBook *book(TTabPosition position, TImageList *images, QWidget *parent)
{
    auto *book = new TQvWorkBook(parent);
    const bool side = position == tpLeft || position == tpRight;
    book->setFixedSize(position == tpLeft ? QSize(330, 330) : side ? QSize(240, 330) : QSize(420, 110));
    book->SetTabPosition(position);
    book->SetImages(images);
    book->SetShowShortCutHints(true);
    // The left book's captions stay level; the right book has plain rectangular tabs.
    if (position == tpLeft) {
        book->SetRotateTabLeftRight(false);
        book->TabSettings().SetHeight(110);
    }
    if (position == tpRight)
        book->TabSettings().SetShape(tsRectangle);
    const char *captions[] = {"Munka1", "Napi elemzés", "Hetek"};
    const char *hints[] = {"M", "N", "H"};
    for (int i = 0; i < 3; ++i) {
        book->AddPage(QString::fromUtf8(captions[i]), nullptr);
        // The page just added is fetched by its index, which counts on the book having had no
        // pages before this loop.
        TQvWorkSheet *sheet = book->GetPage(i);
        sheet->SetImageIndex(i);
        sheet->ShortCutHint = QString::fromLatin1(hints[i]);
        // The hint goes to the side opposite the tabs: tpTop gives shpBottom, and tpRight, the
        // case left over, gives shpLeft.
        sheet->ShortCutHintPos = position == tpTop      ? shpBottom
                                 : position == tpBottom ? shpTop
                                 : position == tpLeft   ? shpRight
                                                        : shpLeft;
    }
    book->SelectPage(1);
    return book;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Declared after the application, which pixmaps need, and before the window, so that the list
    // is destroyed after the tab sets and books that were given its address.
    TImageList images(QSize(16, 16));
    images.Add(icon(QColor(0x3C, 0xB0, 0x4A), 0));
    images.Add(icon(QColor(0x2E, 0x6F, 0xD8), 1));
    images.Add(icon(QColor(0xE0, 0x8A, 0x1C), 2));

    QWidget main;
    main.setWindowTitle(QStringLiteral("Fülek"));
    auto *grid = new QGridLayout(&main);
    grid->addWidget(new QLabel(QStringLiteral("Ablakfülek: fent, lent, balra, jobbra"), &main), 0, 0, 1, 4);
    grid->addWidget(tabSet(tpTop, &images, &main), 1, 0, 1, 2);
    grid->addWidget(tabSet(tpBottom, &images, &main), 2, 0, 1, 2);
    // The side sets span rows 1 to 3, next to the two horizontal sets in rows 1 and 2. Row 3 holds
    // nothing else and takes the spare height, which keeps those two rows together.
    grid->addWidget(tabSet(tpLeft, &images, &main), 1, 2, 3, 1);
    grid->addWidget(tabSet(tpRight, &images, &main), 1, 3, 3, 1);
    grid->setRowStretch(3, 1);
    grid->addWidget(new QLabel(QStringLiteral("Munkalapok: fent, lent, balra, jobbra"), &main), 4, 0, 1, 4);
    // The order here is also the order of the pictures: 0 top, 1 bottom, 2 left, 3 right.
    QList<TQvWorkBook *> books{book(tpTop, &images, &main), book(tpBottom, &images, &main),
                               book(tpLeft, &images, &main), book(tpRight, &images, &main)};
    grid->addWidget(books[0], 5, 0);
    grid->addWidget(books[1], 6, 0);
    grid->addWidget(books[2], 5, 1, 2, 1);
    grid->addWidget(books[3], 5, 2, 2, 2);
    main.show();

    const QString prefix = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (prefix.isEmpty()) {
        books[1]->setFocus();
        return app.exec();
    }
    // One picture per book with the focus, so that each shows its hints.
    int shot = 0;
    // Each call focuses one book and leaves the rest to a timer, which takes the picture and calls
    // next again. With four books the files end in -0.png to -3.png, and the call with shot at 4
    // quits. The function refers to itself and to shot by reference; both live in main until exec
    // returns.
    std::function<void()> next = [&] {
        if (shot == books.size()) {
            app.quit();
            return;
        }
        books[shot]->setFocus();
        // The wait lets the event loop deliver the focus change and repaint before the screen is
        // grabbed.
        QTimer::singleShot(300, &main, [&] {
            main.screen()->grabWindow(0).save(QStringLiteral("%1-%2.png").arg(prefix).arg(shot));
            ++shot;
            next();
        });
    };
    // A widget receives the keyboard focus only in an active window, so activation is requested
    // 400 ms before the first setFocus.
    main.activateWindow();
    QTimer::singleShot(400, &main, next);
    return app.exec();
}
