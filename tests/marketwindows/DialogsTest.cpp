// The instrument picker and the settings dialogs of the market windows, driven as a user would.
#include "controls/DataCheckListBox.h"
#include "controls/QvOfficeColorSelector.h"
#include "core/GlassButton.h"
#include "core/ProgramState.h"
#include "marketwindows/AjanlatForm.h"
#include "marketwindows/BetTablaForm.h"
#include "marketwindows/InstForm.h"
#include "marketwindows/KotesListForm.h"
#include "marketwindows/MarketFixture.h"
#include "marketwindows/ReportList.h"
#include "marketwindows/SetAjanlatList.h"
#include "marketwindows/SetBetTabla.h"
#include "marketwindows/SetKotesList.h"
#include "marketwindows/SetSGrafForm.h"
#include "marketwindows/SetTableForm.h"
#include "marketwindows/SmallGrafForm.h"
#include "marketwindows/TeenForm.h"
#include "marketwindows/TradeRows.h"
#include "support/DialogDriver.h"
#include "support/WholeTexts.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QListWidget>
#include <QScopeGuard>
#include <QSpinBox>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// Drives the instrument picker and the settings dialogs through their controls and checks the
// effect on the window each one was opened for. The windows are built without a parent, mostly
// from a list that only() takes out of the fixture's table. The picker changes its window when
// OkClick runs, while the settings dialogs write each change at once. Where a call opens a dialog
// and waits for it, DialogDriver must be given its answer before that call.
TInstrumentList market()
{
    TInstrumentList list;
    list.Add(Instrument(1, QStringLiteral("BUX index"), 2, QStringLiteral("index")));
    list.Add(Instrument(10, QStringLiteral("Dunamenti Bank")));
    list.Add(Instrument(11, QStringLiteral("Tiszai Olaj")));
    list.Add(Instrument(12, QStringLiteral("Mátra Gyógyszer")));
    list.Add(Instrument(31, QStringLiteral("EUR/HUF"), 3, QStringLiteral("deviza")));
    list.Add(Instrument(98, QStringLiteral("BUMIX index"), 2, QStringLiteral("index")));
    return list;
}

QStringList texts(const QListWidget *list)
{
    // The item order is kept, so comparing the result also checks how the list is sorted.
    QStringList result;
    for (int i = 0; i < list->count(); ++i)
        result << list->item(i)->text();
    return result;
}

class Dialogs : public testing::Test
{
protected:
    TInstrumentList only(int id) const
    {
        TInstrumentList list;
        // The id must be one from market(), as the record is looked up in the fixture's table.
        list.Add(instruments.table.GetItem(id));
        return list;
    }

    InstrumentTable instruments{market()};
};

TEST_F(Dialogs, PickerOffersWhatIsNotChosen)
{
    TKotesListForm trades(ftKotesList, only(10), nullptr, false);
    // The picker serves one window at a time: the quote board is the first argument and the trade
    // list the second, with null for the other.
    TInstForm forTrades(nullptr, &trades);
    EXPECT_EQ(texts(forTrades.ListBox2), QStringList{QStringLiteral("Dunamenti Bank")});
    // A trade list is not offered BUX or EUR/HUF, though BUMIX, of the same type as BUX, is there.
    // The offer is in alphabetical order and shows "BUMIX index" without its last word.
    EXPECT_EQ(texts(forTrades.ListBox1),
              QStringList({QStringLiteral("BUMIX"), QStringLiteral("Mátra Gyógyszer"),
                           QStringLiteral("Tiszai Olaj")}));

    TBetTablaForm withIndex(ftBetTabla, only(1), nullptr, false);
    TInstForm forBoard(&withIndex, nullptr);
    EXPECT_FALSE(texts(forBoard.ListBox1).contains(QStringLiteral("BUX")));
    TBetTablaForm withoutIndex(ftBetTabla, only(11), nullptr, false);
    TInstForm forOtherBoard(&withoutIndex, nullptr);
    // A quote board may hold the index, so BUX is offered here; above it was missing because that
    // board already had it.
    EXPECT_TRUE(texts(forOtherBoard.ListBox1).contains(QStringLiteral("BUX")));
    EXPECT_FALSE(texts(forOtherBoard.ListBox1).contains(QStringLiteral("Tiszai Olaj")));
}

TEST_F(Dialogs, PickerMovesAndOkReplacesTheList)
{
    TKotesListForm trades(ftKotesList, only(10), nullptr, false);
    TInstForm picker(nullptr, &trades);
    picker.AllOver();
    EXPECT_EQ(picker.ListBox1->count(), 0);
    // The one chosen instrument and the three on offer make 4.
    EXPECT_EQ(picker.ListBox2->count(), 4);
    picker.AllBack();
    EXPECT_EQ(picker.ListBox2->count(), 0);
    // SelectedOver moves the current row, which is looked up by its text so that the test does not
    // depend on its position.
    picker.ListBox1->setCurrentRow(texts(picker.ListBox1).indexOf(QStringLiteral("Tiszai Olaj")));
    picker.SelectedOver();
    EXPECT_EQ(texts(picker.ListBox2), QStringList{QStringLiteral("Tiszai Olaj")});
    // OK puts the picked list into the window, which takes the name of its single instrument as
    // title and must not be left paused.
    picker.OkClick();
    ASSERT_EQ(trades.InstList.Count(), 1);
    EXPECT_EQ(trades.InstList.GetItem(0).Id, 11);
    EXPECT_EQ(trades.windowTitle(), QStringLiteral("Tiszai Olaj"));
    EXPECT_FALSE(trades.Paused);

    // A new picker starts from the window's present list. Emptying it is a valid choice, and the
    // title then falls back to the general one.
    TInstForm emptier(nullptr, &trades);
    emptier.AllBack();
    emptier.OkClick();
    EXPECT_EQ(trades.InstList.Count(), 0);
    EXPECT_EQ(trades.windowTitle(), QStringLiteral("KÖTÉSLISTA"));
}

TEST_F(Dialogs, EnterClosesThePickerWithoutAChangeAndTheFrameComesOff)
{
    TKotesListForm trades(ftKotesList, only(10), nullptr, false);
    bool highlightedMeanwhile = false;
    DialogDriver driver;
    // The answer is registered first because ShowInstForm returns after the picker has closed. The
    // highlight has to be read inside it, as the frame is gone by then.
    driver.answer<TInstForm>([&](TInstForm *picker) {
        highlightedMeanwhile = trades.Highlighted();
        // Moving everything over makes the picker differ from the window, so a count still at 1
        // afterwards proves that Enter discarded the selection.
        picker->AllOver();
        QTest::keyClick(picker, Qt::Key_Return);
    });
    ShowInstForm(nullptr, &trades);
    EXPECT_TRUE(highlightedMeanwhile);
    EXPECT_FALSE(trades.Highlighted());
    EXPECT_EQ(trades.InstList.Count(), 1);
}

TEST_F(Dialogs, TradeListSettingsGoStraightIntoTheWindow)
{
    TKotesListForm trades(ftKotesList, only(10), nullptr, false);
    TSetKotesList dialog(&trades);
    // The dialog lists the colours of the current view: three in view 0 and two in view 1. With no
    // row selected there is no colour to change, so the selector is disabled.
    EXPECT_EQ(dialog.ListView1->count(), 3);
    EXPECT_FALSE(dialog.ColorSelector->isEnabled());
    dialog.SelectView(1);
    EXPECT_EQ(trades.Rows()->View, 1);
    EXPECT_EQ(dialog.ListView1->count(), 2);

    // The selected row decides which colour field PickColor writes; row 1 of this view stands for
    // DownColor.
    dialog.ListView1->setCurrentRow(1);
    EXPECT_TRUE(dialog.ColorSelector->isEnabled());
    EXPECT_EQ(dialog.ColorSelector->SelectedColor(), trades.Rows()->DownColor);
    dialog.ColorSelector->SetSelectedColor(0x0000AA);
    dialog.PickColor(5);
    EXPECT_EQ(trades.Rows()->DownColor, 0x0000AAu);

    // "Több szín...": the colour dialog's choice becomes the row's colour.
    DialogDriver driver;
    // PickColor waits for the colour dialog in the call below, so its answer must be in place
    // beforehand.
    driver.answer<QColorDialog>([](QColorDialog *colours) {
        colours->setCurrentColor(QColor(0x12, 0x34, 0x56));
        colours->accept();
    });
    dialog.PickColor(TQvCustomOfficeColorSelector::MoreColorsTool);
    EXPECT_EQ(trades.Rows()->DownColor, RGBColor(0x12, 0x34, 0x56));
    // The tool must keep its caption after a colour has been chosen through it.
    EXPECT_EQ(dialog.ColorSelector->Tools.GetItem(TQvCustomOfficeColorSelector::MoreColorsTool)->Caption,
              QStringLiteral("Több szín..."));

    dialog.Checkbox1->setChecked(true);
    EXPECT_TRUE(trades.List()->GridLines());
    // The size has to reach both the visible list and SavedFontSize.
    dialog.FontSize->setValue(13);
    EXPECT_EQ(trades.List()->FontSize(), 13);
    EXPECT_EQ(trades.SavedFontSize, 13);

    dialog.show();
    // Escape just closes the dialog: settings are already in the window and are not rolled back.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(trades.Rows()->DownColor, RGBColor(0x12, 0x34, 0x56));
}

// A settings dialog is kept on top: its "Több szín..." runs the main window's colour dialog above it, and
// leaves that dialog an ordinary window again for the dialogs that use it later.
TEST_F(Dialogs, MoreColoursRunsTheSharedColourDialogAboveTheSettingsAndLeavesItAsFound)
{
    QColorDialog *before = ProgramState::ColorDialog();
    QColorDialog shared;
    ProgramState::SetColorDialog(&shared);
    // Declared after shared, so it runs before shared is destroyed and ProgramState is not left
    // pointing at a dead dialog, even if an ASSERT ends the test early.
    const auto restore = qScopeGuard([before] { ProgramState::SetColorDialog(before); });
    TKotesListForm trades(ftKotesList, only(10), nullptr, false);
    TSetKotesList dialog(&trades);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.ListView1->setCurrentRow(1);

    bool aboveWhileOpen = false;
    DialogDriver driver;
    driver.answer<QColorDialog>([&](QColorDialog *colours) {
        // The flag is read from the native window while the dialog is open. Comparing the pointer
        // first proves that the registered dialog was used and not a new one.
        aboveWhileOpen =
            colours == &shared && colours->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
        colours->setCurrentColor(QColor(0x12, 0x34, 0x56));
        colours->accept();
    });
    dialog.PickColor(TQvCustomOfficeColorSelector::MoreColorsTool);
    EXPECT_TRUE(aboveWhileOpen);
    EXPECT_EQ(trades.Rows()->DownColor, RGBColor(0x12, 0x34, 0x56));
    // Both the native window and the widget keep flags, so the hint must be absent from each.
    EXPECT_FALSE(shared.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(shared.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(Dialogs, QuoteBoardSettingsFilterColumnsAndTakeANewReference)
{
    TBetTablaForm board(ftBetTabla, NewQuoteBoardInstruments(instruments.table), nullptr, false);
    // Set by hand as a marker: the font size change below must clear the stored value, and 0 is
    // still a value that has_value() reports.
    board.FirstRowTop = 0;
    TSetBetTabla dialog(&board);
    EXPECT_EQ(dialog.ListView1->count(), 5);
    dialog.SelectView(1);
    EXPECT_EQ(dialog.ListView1->count(), 3);
    EXPECT_EQ(board.View, 1);
    // There are 15 boxes, one fewer than the 16 cells of a board row.
    ASSERT_EQ(dialog.CheckListBox1->count(), 15);
    EXPECT_TRUE(dialog.CheckListBox1->Checked(4));

    dialog.CheckListBox1->SetChecked(4, false);
    // The signal is emitted by hand in place of a user's click, so that the dialog applies the
    // boxes. An unticked column gets width 0, and ticking it again brings it to 60.
    Q_EMIT dialog.CheckListBox1->OnClickCheck(dialog.CheckListBox1);
    EXPECT_EQ(board.List()->ColumnWidth(4), 0);
    dialog.CheckListBox1->SetChecked(4, true);
    Q_EMIT dialog.CheckListBox1->OnClickCheck(dialog.CheckListBox1);
    EXPECT_EQ(board.List()->ColumnWidth(4), 60);

    dialog.FontSize->setValue(10);
    EXPECT_EQ(board.List()->FontSize(), 10);
    EXPECT_FALSE(board.FirstRowTop.has_value());
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
}

} // namespace

namespace {

TEST_F(Dialogs, SettingsDialogsAndThePickerShowTheirTextsAndTitlesWhole)
{
    // Declared before the windows and dialogs, so it is in place when they are built and outlives
    // them; how much text fits depends on the font.
    const ProgramFont pinned;
    TKotesListForm trades(ftKotesList, only(10), nullptr, false);
    TBetTablaForm board(ftBetTabla, only(10), nullptr, false);
    TAjanlatForm book(ftAjanlat, instruments.table.GetItem(10), nullptr, false);
    TTeenForm teen(ftTeenForgalom, nullptr, false);
    TSmallGrafForm small(ftSmallGraf, instruments.table.GetItem(10), nullptr, false);
    // Declared after the windows, so the dialogs, which were handed pointers to them, are
    // destroyed first.
    std::vector<std::unique_ptr<QWidget>> dialogs;
    dialogs.push_back(std::make_unique<TSetKotesList>(&trades));
    dialogs.push_back(std::make_unique<TSetBetTabla>(&board));
    dialogs.push_back(std::make_unique<TSetAjanlatList>(&book));
    dialogs.push_back(std::make_unique<TSetTableForm>(&teen));
    dialogs.push_back(std::make_unique<TSetSGrafForm>(&small));
    dialogs.push_back(std::make_unique<TInstForm>(nullptr, &trades));
    for (const auto &dialog : dialogs) {
        dialog->show();
        // Lets the pending show and layout events run before the texts are measured.
        QApplication::processEvents();
        // Joining the cut texts and comparing with an empty string makes a failure print the texts
        // themselves, along with the dialog's class.
        EXPECT_EQ(CutTexts(dialog.get()).join(u'\n').toStdString(), "") << dialog->metaObject()->className();
    }
}

} // namespace
