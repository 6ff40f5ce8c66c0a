/*
 * Edits drawing objects through their property popups and checks what reaches the objects. A test
 * makes an object on the fixture's chart, opens a popup bound to it, works the widgets or calls
 * the handlers, and compares points, pen, font or level list. Typed prices are written when the
 * popup closes, while colours, widths, fonts, texts and levels reach the object at once. The
 * signal spy counts the snapshots the tool announces through OnChange. A closed popup is destroyed
 * by a deferred deletion, so the tests flush those events before they expect its pointer to be
 * null.
 */
#include "DrawingFixture.h"
#include "controls/FloatEdit.h"
#include "controls/QvOfficeColorSelector.h"
#include "controls/QvOfficeFontSelector.h"
#include "core/ProgramState.h"
#include "drawing/DrawCodes.h"
#include "drawing/FiboLevels.h"
#include "drawing/FiboPropForm.h"
#include "drawing/LinePropForm.h"
#include "drawing/PropFormFactory.h"
#include "drawing/TextPropForm.h"
#include "drawing/TrianglePropForm.h"
#include "shell/Form1.h"
#include "support/X11Focus.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <map>

namespace {

using namespace DrawCodes;

// Gives the tests one spy per test plus helpers that open, close and read back. A test may leave
// its popup open, since TearDown closes what remains.
class PropFormsTest : public DrawingFixture
{
protected:
    void SetUp() override
    {
        DrawingFixture::SetUp();
        // The spy connects to the tool, so it is made after the base SetUp.
        changes = std::make_unique<QSignalSpy>(tool, &TDrawTool::OnChange);
    }
    void TearDown() override
    {
        // An empty factory replaces the one a test may have registered, so it does not carry over
        // to the next test.
        TDrawTool::RegisterPopupFactory({});
        // Leftover popups are closed before the base TearDown, because closing can still write
        // typed values to the drawing object.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (qobject_cast<TBasePropForm *>(w))
                w->close();
        }
        // Carries out the deletions that closing has posted, without waiting for an event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        changes.reset();
        DrawingFixture::TearDown();
    }

    // A popup of the class shown on the drawing, as the drawing tool opens it.
    template <typename Form> QPointer<Form> open(TDrawComponent *object)
    {
        // The popup is owned by no one here and goes away through its own close. The QPointer
        // returned turns null at that moment, which is how the tests see that it is gone.
        auto *form = new Form(nullptr);
        form->SetDrawObject(object, chart.get());
        form->ShowAt({100, 100});
        return form;
    }
    // Closes the popup and lets it go.
    void closeForm(QWidget *form)
    {
        form->close();
        // Closing merely posts the deletion. Running it here means that the prices read next are
        // those left after the popup has completely gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The points' prices set apart, so each write shows where it went.
    static void spreadPrices(TDrawComponent *object)
    {
        // Point i gets 10 + i, so a field showing "13,00" must have been read from point 3.
        for (int i = 0; i < object->Points().Count(); ++i)
            object->GetPoint(i)->YValue = 10.0 + i;
    }
    // Returns a copy, so a list taken during a signal keeps the prices of that moment when the
    // points change later.
    static std::vector<double> prices(const TDrawComponent *object)
    {
        std::vector<double> result;
        for (int i = 0; i < object->Points().Count(); ++i)
            result.push_back(object->GetPoint(i)->YValue);
        return result;
    }

    DrawingIni ini;
    std::unique_ptr<QSignalSpy> changes;
};

// One object kind with the points its two price fields read and write. For a Rectangle, Y1 shows
// point 0 and Y2 shows point 2 ("12,00"), and the written list {77, 77, 88, 88} means that Y1 goes
// to points 0 and 1 and Y2 to points 2 and 3.
struct PriceCase
{
    quint8 code;
    // What Y1 and Y2 show for prices 10 + point index.
    QString y1, y2;
    // The points' prices after typing 77 into Y1 and 88 into Y2.
    std::vector<double> written;
};

// Which points share a price depends on the kind. In a FiboFan, Y1 goes to point 0 and the later
// even points, Y2 goes to point 1 alone, and points 3, 5 and 7 keep 13, 15 and 17. In a VertFibo,
// Y1 goes to points 0 and 2 and Y2 to points 1 and 3. The third point of a FiboExt has no field
// here and keeps 12.
TEST_F(PropFormsTest, EachKindShowsAndWritesItsOwnPoints)
{
    const std::vector<PriceCase> cases{
        {Line, "10,00", "11,00", {77, 88}},
        {VertLine, "10,00", "11,00", {77, 88}},
        {HorizParallel, "10,00", "13,00", {77, 77, 88, 88}},
        {Rectangle, "10,00", "12,00", {77, 77, 88, 88}},
        {Ellipse, "10,00", "12,00", {77, 77, 88, 88}},
        {FiboFan, "10,00", "11,00", {77, 88, 77, 13, 77, 15, 77, 17}},
        {FiboArcs, "10,00", "11,00", {77, 88}},
    };
    for (const PriceCase &c : cases) {
        TDrawComponent *object = make(c.code, {40, 40});
        spreadPrices(object);
        auto form = open<TLinePropForm>(object);
        // The code is cast to int because a quint8 would be printed as a character in the failure
        // message.
        EXPECT_EQ(form->StartY->text(), c.y1) << int(c.code);
        EXPECT_EQ(form->EndY->text(), c.y2) << int(c.code);
        form->StartY->setText(QStringLiteral("77"));
        form->EndY->setText(QStringLiteral("88"));
        closeForm(form);
        // Null here proves that the popup deleted itself on closing.
        EXPECT_FALSE(form);
        EXPECT_EQ(prices(object), c.written) << int(c.code);
    }
    const std::vector<PriceCase> fibos{
        {Fibo, "10,00", "13,00", {77, 77, 88, 88}},
        {VertFibo, "10,00", "13,00", {77, 88, 77, 88}},
        {FiboExt, "10,00", "11,00", {77, 88, 12}},
    };
    for (const PriceCase &c : fibos) {
        TDrawComponent *object = make(c.code, {40, 40});
        spreadPrices(object);
        auto form = open<TFiboPropForm>(object);
        EXPECT_EQ(form->StartY->text(), c.y1) << int(c.code);
        EXPECT_EQ(form->EndY->text(), c.y2) << int(c.code);
        form->StartY->setText(QStringLiteral("77"));
        form->EndY->setText(QStringLiteral("88"));
        closeForm(form);
        EXPECT_EQ(prices(object), c.written) << int(c.code);
    }
    // The triangle has a third price field, so all three of its points can be typed. "3,5" must be
    // read with a decimal comma, giving 3.5.
    TDrawComponent *triangle = make(Triangle, {40, 40});
    spreadPrices(triangle);
    auto form = open<TTrianglePropForm>(triangle);
    EXPECT_EQ(form->Y3->text(), u"12,00");
    form->StartY->setText(QStringLiteral("1"));
    form->EndY->setText(QStringLiteral("2"));
    form->Y3->setText(QStringLiteral("3,5"));
    closeForm(form);
    EXPECT_EQ(prices(triangle), (std::vector<double>{1, 2, 3.5}));
}

// Fields show two decimals, so writing back an untouched field would cut the stored price:
// 1234.5678 would become 1234.57 and 0.0117 would become 0.01. Closing must therefore write just
// the fields whose text was really changed.
TEST_F(PropFormsTest, AnUntouchedFieldKeepsItsPointExactlyAndTakesNoSnapshot)
{
    TDrawComponent *line = make(Line, {40, 40});
    line->GetPoint(0)->YValue = 1234.5678;
    line->GetPoint(1)->YValue = 0.0117;
    auto form = open<TLinePropForm>(line);
    EXPECT_EQ(form->StartY->text(), u"1234,57");
    form->ColorSelector->SetSelectedColor(0x0000FF);
    form->ColorSelect(3, nullptr);
    closeForm(form);
    EXPECT_EQ(prices(line), (std::vector<double>{1234.5678, 0.0117}));
    EXPECT_EQ(line->Pen.Color, 0x0000FF) << "the colour stays";
    EXPECT_EQ(changes->count(), 0) << "a colour change alone takes no snapshot";

    // A typed value: the snapshot comes first, while the point still holds the old price.
    std::vector<double> atSnapshot;
    // The slot runs inside the signal, so it copies the prices as they stand when the snapshot is
    // announced. Were the point written first, undoing would bring back the new price.
    QObject::connect(tool, &TDrawTool::OnChange, [&] { atSnapshot = prices(line); });
    form = open<TLinePropForm>(line);
    form->StartY->setText(QStringLiteral("1200"));
    closeForm(form);
    EXPECT_EQ(changes->count(), 1);
    EXPECT_EQ(atSnapshot, (std::vector<double>{1234.5678, 0.0117}));
    EXPECT_EQ(prices(line), (std::vector<double>{1200, 0.0117}));

    // Cleared or unreadable text keeps the point too.
    for (const char *typed : {"", "-", ","}) {
        form = open<TLinePropForm>(line);
        form->EndY->setText(QString::fromLatin1(typed));
        closeForm(form);
        EXPECT_EQ(line->GetPoint(1)->YValue, 0.0117) << typed;
    }
    // Still the one snapshot of the typed 1200: the three unreadable entries added none.
    EXPECT_EQ(changes->count(), 1);
}

TEST_F(PropFormsTest, AHorizontalLineHasOneLevel)
{
    TDrawComponent *line = make(HorizLine, {40, 40});
    // The second point is set apart from the first, 41 against 40, so the "40,00" in the disabled
    // Y2 field shows that it repeats Y1 and not its own point.
    line->GetPoint(1)->YValue = 41;
    auto form = open<TLinePropForm>(line);
    EXPECT_EQ(form->EndY->text(), u"40,00");
    EXPECT_FALSE(form->EndY->isEnabled());
    form->StartY->setText(QStringLiteral("55,5"));
    // Y2 takes over the typed text as it is, "55,5", without reformatting it to two decimals. On
    // closing both points get 55.5, which levels out the 41 as well.
    EXPECT_EQ(form->EndY->text(), u"55,5") << "Y2 follows Y1";
    closeForm(form);
    EXPECT_EQ(prices(line), (std::vector<double>{55.5, 55.5}));
    EXPECT_EQ(changes->count(), 1);
}

// Opening a popup already corrects the object: the value brought into range is written back, not
// just displayed. Pen widths run from 1 to 10, so 0 becomes 1 and 15 becomes 10, and font sizes
// run from 1 to 30, so 45 becomes 30.
TEST_F(PropFormsTest, WidthsAndSizesOutOfRangeTakeTheNearestBoundOnOpen)
{
    for (const auto &[width, shown] : std::map<int, int>{{0, 1}, {4, 4}, {15, 10}}) {
        TDrawComponent *line = make(Line, {40, 40});
        line->Pen.Width = width;
        auto form = open<TLinePropForm>(line);
        EXPECT_EQ(form->WidthSet->value(), shown);
        EXPECT_EQ(line->Pen.Width, shown);
        form->WidthSet->setValue(7);
        EXPECT_EQ(line->Pen.Width, 7) << "a width shows at once";
        closeForm(form);
    }
    TDrawComponent *box = make(TextBox, {40, 40});
    box->Font.Size = 45;
    auto text = open<TTextPropForm>(box);
    EXPECT_EQ(text->FontSize->value(), 30);
    EXPECT_EQ(box->Font.Size, 30);
    TDrawComponent *fibo = make(Fibo, {40, 40});
    fibo->Font.Size = 0;
    fibo->Pen.Width = 11;
    auto fiboForm = open<TFiboPropForm>(fibo);
    EXPECT_EQ(fibo->Font.Size, 1);
    EXPECT_EQ(fibo->Pen.Width, 10);
    // Neither the corrections on opening nor the live width changes count as a step to undo.
    EXPECT_EQ(changes->count(), 0);
}

// Placement keeps 5 pixels free on the right and 33 at the bottom. On this screen the largest x is
// 1600 - 184 - 5 = 1411 and the largest y is 1000 - 167 - 33 = 800, and smaller positions pass
// unchanged. The function takes the screen as an argument, so no real window or monitor is
// involved.
TEST_F(PropFormsTest, PopupsArePulledInFromTheRightAndBottomEdges)
{
    const QRect screen(0, 0, 1600, 1000);
    const QSize size(184, 167);
    EXPECT_EQ(TBasePropForm::Placement({100, 100}, size, screen), QPoint(100, 100));
    EXPECT_EQ(TBasePropForm::Placement({1410, 799}, size, screen), QPoint(1410, 799)) << "6 and 34 left free";
    EXPECT_EQ(TBasePropForm::Placement({1412, 800}, size, screen), QPoint(1411, 800)) << "5 and 33 kept";
    EXPECT_EQ(TBasePropForm::Placement({1500, 900}, size, screen), QPoint(1411, 800));
    // The limits count from the screen's own origin: x may go up to 1600 + 1280 - 184 - 5 = 2691,
    // so 1700 stays, while y is cut to 1024 - 167 - 33 = 824.
    EXPECT_EQ(TBasePropForm::Placement({1700, 990}, size, QRect(1600, 0, 1280, 1024)), QPoint(1700, 824))
        << "the second screen's own edges";
}

TEST_F(PropFormsTest, TheLevelListInsertsInOrderAndRefusesZeroHundredAndRepeats)
{
    struct Case
    {
        QString before;
        double added;
        QString after;
    };
    const std::vector<Case> cases{
        {"23,6 38,2 61,8", 50, "23,6 38,2 50,0 61,8"},
        {"23,6 38,2 61,8", 10, "10,0 23,6 38,2 61,8"},
        {"23,6 38,2 61,8", 200, "23,6 38,2 61,8 200,0"},
        {"23,6 38,2 61,8", 61.8, "23,6 38,2 61,8"},
        {"23,6 38,2 61,8", 61.84, "23,6 38,2 61,8"},
        {"23,6 38,2 61,8", 0, "23,6 38,2 61,8"},
        {"23,6 38,2 61,8", 0.03, "23,6 38,2 61,8"},
        {"23,6 38,2 61,8", 100, "23,6 38,2 61,8"},
        {"23,6 38,2 61,8", 99.97, "23,6 38,2 61,8"},
        {"23,6 38,2 61,8", -23.6, "-23,6 23,6 38,2 61,8"},
        {"", 100, "100,0"},
        {"", 12.345, "12,3"},
    };
    for (const Case &c : cases) {
        QStringList entries = TextToPercentList(c.before);
        // Makes sure the empty case starts with no entries at all, whatever the parser returns for
        // an empty text.
        if (c.before.isEmpty())
            entries.clear();
        FiboLevels::AddLevel(entries, c.added);
        EXPECT_EQ(PercentListToText(entries), c.after) << c.before.toStdString() << " + " << c.added;
    }
}

// The page lists just the levels above zero, so a row number is not an index into PerCentList.
// Here row 0 is entry 1 (23,6) and row 1 is entry 3 (61,8), because -10,0 and 0,0 are kept in the
// list but not shown.
TEST_F(PropFormsTest, TheLevelPageAddsAndDeletesTheRowShown)
{
    TDrawComponent *fibo = make(Fibo, {40, 40});
    fibo->PerCentList = TextToPercentList(QStringLiteral("-10,0 23,6 0,0 61,8"));
    auto form = open<TFiboPropForm>(fibo);
    ASSERT_EQ(form->SzintList->count(), 2);
    EXPECT_EQ(form->SzintList->item(0)->text(), u"23,6%");
    EXPECT_FALSE(form->AddButton->isEnabled());
    EXPECT_FALSE(form->DelButton->isEnabled());

    QTest::keyClicks(form->UjSzint, QStringLiteral("38,2"));
    EXPECT_TRUE(form->AddButton->isEnabled());
    // Return does the work of the add button: the level goes in front of 61,8, the field is
    // emptied and the button is disabled again.
    QTest::keyClick(form->UjSzint, Qt::Key_Return);
    EXPECT_EQ(PercentListToText(fibo->PerCentList), u"-10,0 23,6 0,0 38,2 61,8");
    EXPECT_TRUE(form->UjSzint->text().isEmpty());
    EXPECT_FALSE(form->AddButton->isEnabled());
    EXPECT_EQ(form->SzintList->count(), 3);

    form->SzintList->setCurrentRow(2);
    EXPECT_EQ(form->LevelIndex, 2);
    EXPECT_TRUE(form->DelButton->isEnabled());
    QTest::mouseClick(form->UjSzint, Qt::LeftButton);
    EXPECT_FALSE(form->DelButton->isEnabled()) << "a click into the new level's field";
    // Moves off row 2 and back, because QListWidget reports the current row just when it changes,
    // and that report is what enables the delete button.
    form->SzintList->setCurrentRow(0);
    form->SzintList->setCurrentRow(2);
    // Row 2 now stands for entry 4. Used directly as an index, 2 would delete the hidden 0,0
    // instead of 61,8.
    form->DelButton->click();
    EXPECT_EQ(PercentListToText(fibo->PerCentList), u"-10,0 23,6 0,0 38,2") << "61,8, the row shown";
    EXPECT_FALSE(form->DelButton->isEnabled());
    EXPECT_TRUE(form->isVisible()) << "Enter does not close the popup";
    closeForm(form);
    EXPECT_EQ(changes->count(), 0);
}

// ValueTypes is a sum: 1 for the percentage and 2 for the value, so 3 shows both and 0 neither.
// The vertical kind allows exactly one, and unchecking the value therefore switches the percentage
// back on. Its TextSide is 3 with the side box checked and 2 without.
TEST_F(PropFormsTest, LabelTextsAndSideFollowTheChecks)
{
    TDrawComponent *vert = make(VertFibo, {40, 40});
    vert->ValueTypes = 1;
    vert->TextSide = 3;
    auto form = open<TFiboPropForm>(vert);
    EXPECT_TRUE(form->PercentCheck->isChecked());
    EXPECT_FALSE(form->ValueCheck->isChecked());
    EXPECT_TRUE(form->SideCheck->isChecked());
    EXPECT_EQ(form->SideCheck->text(), u"Fent");
    form->ValueCheck->click();
    EXPECT_FALSE(form->PercentCheck->isChecked()) << "the vertical kind's checks exclude each other";
    EXPECT_EQ(vert->ValueTypes, 2);
    form->ValueCheck->click();
    EXPECT_TRUE(form->PercentCheck->isChecked());
    EXPECT_EQ(vert->ValueTypes, 1);
    form->SideCheck->click();
    EXPECT_EQ(vert->TextSide, 2);
    form->SideCheck->click();
    EXPECT_EQ(vert->TextSide, 3);
    closeForm(form);

    for (quint8 code : {Fibo, FiboExt}) {
        TDrawComponent *fibo = make(code, {40, 40});
        fibo->ValueTypes = 3;
        form = open<TFiboPropForm>(fibo);
        EXPECT_TRUE(form->ValueCheck->isChecked() && form->PercentCheck->isChecked());
        // isHidden asks whether the box itself was hidden, which does not depend on its parents
        // being visible.
        EXPECT_TRUE(form->SideCheck->isHidden());
        form->ValueCheck->click();
        EXPECT_TRUE(form->PercentCheck->isChecked()) << "independent for the other kinds";
        EXPECT_EQ(fibo->ValueTypes, 1);
        form->PercentCheck->click();
        EXPECT_EQ(fibo->ValueTypes, 0);
        closeForm(form);
    }
}

// Font.Style is 1 for bold, 2 for italic and 3 for both. The buttons compare the whole number and
// not single bits, which is why 5 shows neither button pressed although its lowest bit is set.
TEST_F(PropFormsTest, TheFaceButtonsFollowTheExactStyleAndSetIt)
{
    const std::map<int, std::pair<bool, bool>> shown{
        {0, {false, false}}, {1, {true, false}}, {2, {false, true}}, {3, {true, true}}, {5, {false, false}}};
    for (const auto &[style, buttons] : shown) {
        TDrawComponent *box = make(TextBox, {40, 40});
        box->Font.Style = style;
        auto form = open<TTextPropForm>(box);
        EXPECT_EQ(form->FontBoldButton->isChecked(), buttons.first) << style;
        EXPECT_EQ(form->FontItaButton->isChecked(), buttons.second) << style;
        closeForm(form);
    }
    TDrawComponent *box = make(TextBox, {40, 40});
    auto form = open<TTextPropForm>(box);
    // From 0, italic gives 2, adding bold gives 3, and releasing italic leaves 1, so each button
    // changes its own part and keeps the other's.
    form->FontItaButton->click();
    EXPECT_EQ(box->Font.Style, 2);
    form->FontBoldButton->click();
    EXPECT_EQ(box->Font.Style, 3);
    form->FontItaButton->click();
    EXPECT_EQ(box->Font.Style, 1);
    closeForm(form);

    TDrawComponent *fibo = make(Fibo, {40, 40});
    fibo->Font.Style = 1;
    auto fiboForm = open<TFiboPropForm>(fibo);
    EXPECT_TRUE(fiboForm->ExaPanel->font().bold());
    EXPECT_EQ(fiboForm->ExaPanel->text(), u"161,8%");
    fiboForm->FontItaButton->click();
    EXPECT_EQ(fibo->Font.Style, 3);
    EXPECT_TRUE(fiboForm->ExaPanel->font().italic()) << "the sample shows the face";
}

TEST_F(PropFormsTest, TheTextPopupEditsLiveAndSnapshotsOnlyATypedText)
{
    // The cast relies on make returning a TTextBox for this code, since Text is not reached
    // through the base class here.
    auto *box = static_cast<TTextBox *>(make(TextBox, {40, 40}));
    box->Text = QStringLiteral("Régi");
    auto form = open<TTextPropForm>(box);
    EXPECT_EQ(form->Edit1->text(), u"Régi");
    form->FontSize->setValue(20);
    EXPECT_EQ(box->Font.Size, 20);
    closeForm(form);
    EXPECT_EQ(changes->count(), 0) << "closed without typing";

    QString atSnapshot;
    // Records the text the box holds when the snapshot is announced. Two characters are typed, yet
    // there is one signal, and the box must still hold the old text at that point.
    QObject::connect(tool, &TDrawTool::OnChange, [&] { atSnapshot = box->Text; });
    form = open<TTextPropForm>(box);
    QTest::keyClicks(form->Edit1, QStringLiteral("!!"));
    EXPECT_EQ(box->Text, u"Régi!!") << "each change shows at once";
    closeForm(form);
    EXPECT_EQ(changes->count(), 1) << "one step for the whole edit";
    EXPECT_EQ(atSnapshot, u"Régi");
}

// ColorSelect does not return until the colour dialog is answered, so each answer is queued with a
// zero timer beforehand and runs inside the dialog's own event loop. Queued after the call, it
// would never be reached.
TEST_F(PropFormsTest, MoreColorsCancelledChangesNothingAndConfirmedColoursPenAndFont)
{
    QColorDialog dialog;
    ProgramState::SetColorDialog(&dialog);
    TDrawComponent *line = make(Line, {40, 40});
    line->Pen.Color = 0x123456;
    line->Font.Color = 0x123456;
    auto form = open<TLinePropForm>(line);
    QTimer::singleShot(0, &dialog, [&] {
        // The popup would otherwise close when the dialog takes the activation. The handler must
        // be back after the dialog, whichever way it ended.
        EXPECT_FALSE(form->DeactivateHandlerInstalled()) << "held open while the dialog runs";
        dialog.reject();
    });
    form->ColorSelect(TQvOfficeColorSelector::MoreColorsTool, nullptr);
    EXPECT_EQ(line->Pen.Color, 0x123456);
    EXPECT_EQ(line->Font.Color, 0x123456);
    EXPECT_TRUE(form && form->isVisible());
    EXPECT_TRUE(form->DeactivateHandlerInstalled());

    QTimer::singleShot(0, &dialog, [&] {
        dialog.setCurrentColor(QColor(0x10, 0x20, 0x30));
        dialog.accept();
    });
    form->ColorSelect(TQvOfficeColorSelector::MoreColorsTool, nullptr);
    // Pen and font colours hold red in the lowest byte, so red 0x10, green 0x20 and blue 0x30
    // become 0x302010.
    EXPECT_EQ(line->Pen.Color, 0x302010);
    EXPECT_EQ(line->Font.Color, 0x302010);
    EXPECT_EQ(form->ColorSelector->SelectedColor(), 0x302010u);
    // The dialog lives on this test's stack, so the shared pointer to it is cleared before it goes
    // out of scope.
    ProgramState::SetColorDialog(nullptr);
    EXPECT_EQ(form->ColorSelector->Tools.GetItem(TQvOfficeColorSelector::MoreColorsTool)->Caption,
              u"Több szín...");
}

// The pen stores the style as a plain number that matches the picker's constants: 2 is shown as
// psDot, and picking psDashDot stores 3 at once.
TEST_F(PropFormsTest, ThePenStylePickerOffersTheEightStylesAndSetsThePen)
{
    TDrawComponent *rect = make(Rectangle, {40, 40});
    rect->Pen.Style = 2;
    auto form = open<TLinePropForm>(rect);
    EXPECT_EQ(form->PenStyleSelector->Tools.Count(), 8);
    EXPECT_EQ(form->PenStyleSelector->GetSelectedPenStyle(), psDot);
    form->PenStyleSelect(psDashDot);
    EXPECT_EQ(rect->Pen.Style, 3);
}

// The offset is measured on the screen and not in chart units, so the expected points are
// converted to pixels, moved by 30 each way and converted back.
TEST_F(PropFormsTest, AParallelCopyLiesThirtyPixelsRightAndBelowAndThePopupStays)
{
    TDrawComponent *line = make(Line, {20, 20});
    line->GetPoint(1)->SetValue({60, 50});
    paint();
    tool->Selection().Select(line, false);
    auto form = open<TLinePropForm>(line);
    form->ParButton->click();
    // Stops the test here if the copy is missing, because the next line fetches it by index.
    ASSERT_EQ(tool->ObjectCount(), 2);
    TDrawComponent *copy = tool->GetObject(1);
    EXPECT_EQ(copy->GetPoint(0)->GetValue(), value(px(20, 20) + QPoint(30, 30)));
    EXPECT_EQ(copy->GetPoint(1)->GetValue(), value(px(60, 50) + QPoint(30, 30)));
    EXPECT_EQ(tool->DrawType(), TDrawTool::Idle) << "no copy waits for the next press";
    EXPECT_EQ(changes->count(), 1) << "the copy's own snapshot";
    EXPECT_TRUE(form->isVisible());
}

TEST_F(PropFormsTest, TheToolOpensThePopupOfTheKindUnderItsName)
{
    // Installs the real factory, so ShowPopup picks the popup class from the object's kind instead
    // of the test naming it.
    TDrawTool::RegisterPopupFactory(OpenDrawPropForm);
    const std::map<quint8, QString> names{{Line, "LinePropForm"},      {HorizLine, "LinePropForm"},
                                          {Rectangle, "LinePropForm"}, {Fibo, "FiboPropForm"},
                                          {TextBox, "TextPropForm"},   {Triangle, "TrianglePropForm"},
                                          {FiboExt, "FiboPropForm"},   {HorizParallel, "LinePropForm"}};
    for (const auto &[code, name] : names) {
        TDrawComponent *object = make(code, {40, 40});
        tool->ShowPopup(TDrawTool::PopupKindOf(object), object, px(40, 40));
        auto *form = qobject_cast<TBasePropForm *>(tool->Popup());
        // The lines below use the pointer, so a missing popup has to end the test.
        ASSERT_NE(form, nullptr) << int(code);
        EXPECT_EQ(form->objectName(), name);
        EXPECT_EQ(form->DrawObject(), object);
        EXPECT_TRUE(form->isVisible());
        if (auto *linePopup = qobject_cast<TLinePropForm *>(form)) {
            // HorizLine, Rectangle and HorizParallel share the popup class with Line, but the
            // parallel copy is offered for a plain Line alone.
            EXPECT_EQ(linePopup->ParButton->isVisible(), code == Line) << int(code);
        }
        closeForm(form);
    }
}

// The main form passes the program's loss of activation on to the popup, which is why one has to
// exist here. The picker's signals are emitted by hand, so the holding and releasing is tested
// without a real drop-down list.
TEST_F(PropFormsTest, EscAndTheProgramLosingActivationCloseUnlessAPickerHoldsIt)
{
    TForm1 main;
    TDrawComponent *fibo = make(Fibo, {40, 40});
    auto form = open<TFiboPropForm>(fibo);
    QTest::keyClick(form->UjSzint, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(form) << "Esc from any field";

    auto line = open<TLinePropForm>(make(Line, {40, 40}));
    line->StartY->setText(QStringLiteral("5"));
    Q_EMIT line->ColorSelector->OnStartDropDown();
    EXPECT_FALSE(line->PenStyleSelector->isEnabled()) << "the other picker waits";
    main.ApplicationEvents1Deactivate();
    EXPECT_TRUE(line->isVisible()) << "held open by the drop-down";
    Q_EMIT line->ColorSelector->OnDropDownClose();
    EXPECT_TRUE(line->PenStyleSelector->isEnabled());
    main.ApplicationEvents1Deactivate();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(line);
    // The line is object 1 because the fibo made earlier is still object 0. Closing through lost
    // activation takes the same writing path as an ordinary close.
    EXPECT_EQ(tool->GetObject(1)->GetPoint(0)->YValue, 5) << "closing writes the typed price";
}

// Dragging the face hands the move to the window manager, which grabs the keyboard until the drop: the
// popup stays open meanwhile and closes when another program takes the focus.
TEST_F(PropFormsTest, ThePopupStaysOpenWhileTheWindowManagerMovesIt)
{
    TForm1 main;
    auto line = open<TLinePropForm>(make(Line, {40, 40}));
    X11Focus::Activate(line);
    // The mode tells the two kinds of focus loss apart. A loss marked as a grab must be ignored
    // when the activation goes right after it, while the NORMAL one further down must close the
    // popup. The focus event therefore has to be sent before the activation change.
    X11Focus::Send(XCB_FOCUS_OUT, XCB_NOTIFY_MODE_GRAB);
    X11Focus::Activate(nullptr);
    // Flushed even though the popup should stay, so that a deletion posted by mistake would show
    // in the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(line);
    EXPECT_TRUE(line->isVisible());
    X11Focus::Send(XCB_FOCUS_IN, XCB_NOTIFY_MODE_UNGRAB);
    X11Focus::Activate(line);
    X11Focus::Send(XCB_FOCUS_OUT, XCB_NOTIFY_MODE_NORMAL);
    X11Focus::Activate(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(line);
}

// Another program taking the focus while a picker's list is open (a line's colours, a text's fonts) closes
// the list and then the popup, as it does with no list open: the popup never takes the focus back.
TEST_F(PropFormsTest, AnotherProgramClosesTheOpenListAndThenThePopup)
{
    TForm1 main;
    for (const bool fonts : {false, true}) {
        SCOPED_TRACE(fonts);
        QPointer<TBasePropForm> form;
        if (fonts)
            form = open<TTextPropForm>(make(TextBox, {40, 40}));
        else
            form = open<TLinePropForm>(make(Line, {40, 40}));
        X11Focus::Activate(form);
        QWidget *picker = fonts ? static_cast<QWidget *>(form->FontSelector) : form->ColorSelector;
        // Clicks 4 pixels inside the right edge, at half height, which is the part of the picker
        // that opens its list.
        QTest::mouseClick(picker, Qt::LeftButton, Qt::NoModifier,
                          QPoint(picker->width() - 4, picker->height() / 2));
        // Guarded pointers, since the list and the popup may both be deleted before they are
        // checked again.
        const QPointer<QWidget> list = fonts ? static_cast<QWidget *>(form->FontSelector->DropDownWindow())
                                             : form->ColorSelector->DropDownWindow();
        QCoreApplication::processEvents();
        ASSERT_TRUE(list && list->isVisible());
        ASSERT_TRUE(form->HeldOpen());

        X11Focus::Activate(nullptr);
        // Closing the list and then the popup can each post further events and deletions, so a
        // single round might stop halfway.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        EXPECT_FALSE(list && list->isVisible());
        EXPECT_FALSE(form);
        // An active window here would mean that the popup had taken the focus back from the other
        // program while closing.
        EXPECT_EQ(QApplication::activeWindow(), nullptr);
        // Gives the activation back to the program, so the second pass starts from the same state
        // as the first.
        X11Focus::Activate(&main);
    }
}

TEST_F(PropFormsTest, DraggingTheFaceMovesThePopup)
{
    auto form = open<TTrianglePropForm>(make(Triangle, {40, 40}));
    const QPoint start = form->pos();
    // Picks whichever child lies at this spot near the left edge, as a mouse press there would.
    QWidget *face = form->childAt(3, 140);
    ASSERT_NE(face, nullptr);
    const auto send = [&](QEvent::Type type, QPoint local, Qt::MouseButtons buttons) {
        // The global position is worked out as each event is sent. Press and move differ by (40,
        // 20), the distance expected. If the popup has already moved when the release comes, the
        // release maps to a point farther away, and the popup must not follow it.
        QMouseEvent event(type, local, face->mapToGlobal(local),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, {});
        QApplication::sendEvent(face, &event);
    };
    send(QEvent::MouseButtonPress, {2, 2}, Qt::LeftButton);
    send(QEvent::MouseMove, {42, 22}, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {42, 22}, Qt::NoButton);
    EXPECT_EQ(form->pos(), start + QPoint(40, 20));
}

TEST_F(PropFormsTest, ADrawingGoneBeforeTheCloseIsNotTouched)
{
    TDrawComponent *line = make(Line, {40, 40});
    auto form = open<TLinePropForm>(line);
    // Leaves a typed price waiting, so closing has something to write. The popup must notice that
    // its object is gone and drop the value without a write or a snapshot.
    form->StartY->setText(QStringLiteral("5"));
    tool->DeleteObject(line);
    closeForm(form);
    EXPECT_EQ(tool->ObjectCount(), 0);
    EXPECT_EQ(changes->count(), 0);
}

} // namespace
