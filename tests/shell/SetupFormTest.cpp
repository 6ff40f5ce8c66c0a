/*
 * Runs the whole settings dialog against the fixture's settings file and checks what the controls
 * show, when they are enabled and which keys they end up in. The tests build a form, edit its
 * widgets and, where storing matters, call apply(), which clicks OK and answers the modal
 * question; the result is then read through ini(). Edits stay in the form until then, so leaving
 * it by Esc or Cancel must leave the file empty. Values written through ini() beforehand are what
 * the form starts from.
 */
#include "shell/SetupForm.h"

#include "controls/GradDirectionButton.h"
#include "controls/QvOfficeColorSelector.h"
#include "controls/QvOfficeFontSelector.h"
#include "controls/QvOfficePenStyleSelector.h"
#include "documents/WorkbookFixture.h"
#include "shell/SetupFixture.h"
#include "shell/SetupPreviewPage.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <functional>

namespace {

using SetupForm = SetupFixture;

const QString Question = "A már meglévő objektumokra is alkalmazza a beállításokat?\r"
                         "Ez a még be nem töltött lapok betöltését vonja maga után!\r"
                         "A jövőbeli objektumokra ezeket a beállításokat alkalmazza a program.";

// "Alkalmaz", answering the question with answer; returns the messages shown.
QStringList apply(TSetupForm &form, const QString &answer = "Nem")
{
    // Needed before the click: the question opens inside click(), which does not return until the
    // driver has answered it. The messages gathered by then let a test prove that just one
    // question came up.
    DialogDriver driver({answer});
    form.OKBtn->click();
    return driver.messages;
}

TEST_F(SetupForm, OpensWithTheDefaultsOfAnEmptySettingsFile)
{
    TSetupForm form;
    EXPECT_EQ(form.windowTitle(), "Alapbeállítások");
    EXPECT_EQ(form.TopPager->currentIndex(), 0);
    EXPECT_EQ(form.ChartPager->currentIndex(), 0);
    EXPECT_EQ(form.GraphPager->currentIndex(), 0);
    EXPECT_TRUE(form.ViewButtons[1]->isChecked());
    EXPECT_TRUE(form.CursorButtons[0]->isChecked());
    // The field holds a percentage, the file a fraction: 15 here is MaxOffsFactor=0,15 there.
    EXPECT_EQ(form.XAxisEdit->value(), 15);
    EXPECT_EQ(form.Transparency->value(), 75);
    EXPECT_EQ(form.TransparencyLabel->text(), "Százalék: 75");
    EXPECT_FALSE(form.GradVisible->isChecked());
    // The casts give the braced list one element type, without which the loop does not compile, as
    // the pickers and the button are of different classes.
    for (QWidget *w : {static_cast<QWidget *>(form.GradStart), static_cast<QWidget *>(form.GradMid),
                       static_cast<QWidget *>(form.GradEnd), static_cast<QWidget *>(form.SwapButton)})
        EXPECT_FALSE(w->isEnabled());
    EXPECT_EQ(form.GradMid->SelectedColor(), clNone);
    EXPECT_EQ(form.CPPenStyle->GetSelectedPenStyle(), psDot);
    EXPECT_EQ(form.CPPenStyle->Tools.Count(), 8);
    EXPECT_EQ(form.TitleFont->SelectedFontName(), "Arial");
    EXPECT_FALSE(form.SchemeGroup->isVisibleTo(&form));
    EXPECT_EQ(form.BackColor->Tools.GetItem(41)->Caption, "Több szín...");
    EXPECT_EQ(form.BackColor->width(), 115);
}

TEST_F(SetupForm, AlkalmazWritesEveryDefaultInOrderThenAsks)
{
    {
        TSetupForm form;
        EXPECT_EQ(apply(form), QStringList({Question}));
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_FALSE(form.ApplyRequested());
    }
    // The section is compared as a list, so a key written out of order fails just as a wrong value
    // does.
    EXPECT_EQ(ini().readSectionValues("MainChart"), QStringList({"Color=16777215"}));
    // Colours are stored as decimal numbers. 536870911 is clNone, the colour of the middle picker
    // while no middle colour has been chosen, and 16777215 is 0xFFFFFF.
    EXPECT_EQ(ini().readSectionValues("ChartCont"), QStringList({"GradientStartColor=65535",
                                                                 "GradientMidColor=536870911",
                                                                 "GradientEndColor=16777215",
                                                                 "UseMiddleColor=0",
                                                                 "GradientVisible=0",
                                                                 "GradientDirection=0",
                                                                 "LineDiagColor=255",
                                                                 "LineDiagWidth=1",
                                                                 "CandleDiagUpColor=16777215",
                                                                 "CandleDiagDownColor=0",
                                                                 "CandleDiagBorderColor=0",
                                                                 "AdvCandleDiagUpColor=34816",
                                                                 "AdvCandleDiagDownColor=238",
                                                                 "AdvCandleDiagBorderColor1=34816",
                                                                 "AdvCandleDiagBorderColor2=238",
                                                                 "BarDiagUpColor=0",
                                                                 "BarDiagDownColor=0",
                                                                 "CPVisible=1",
                                                                 "CPColor=255",
                                                                 "CPPenStyle=2",
                                                                 "CPWidth=2",
                                                                 "GridVisible=1",
                                                                 "GridColor=14671839",
                                                                 "GridStyle=2",
                                                                 "GridWidth=1",
                                                                 "AxisColor=0",
                                                                 "LeftAxisVisible=1",
                                                                 "RightAxisVisible=1",
                                                                 "TitleFontColor=16711680",
                                                                 "TitleFontName=Arial",
                                                                 "InfoShapeTrancparency=75",
                                                                 "InfoShapeVisible=1",
                                                                 "InfoShapeColor=8421504",
                                                                 "DiagView=1",
                                                                 "Kurzor=0",
                                                                 "MaxOffsFactor=0,15",
                                                                 "TitleVisible=1"}));
    // Two sections whose names differ by one accent: "Kötéslista" holds the view, "Köteslista" the
    // colours, grid and font size. Both spellings belong to the file format, and unifying them
    // would cut off the settings already stored under the other.
    EXPECT_EQ(ini().readSectionValues("Kötéslista"), QStringList({"View=0"}));
    EXPECT_EQ(
        ini().readSectionValues("Köteslista"),
        QStringList({"UpColor=8454016", "DownColor=8421631", "UnColor=9502719", "Grid=0", "FontSize=8"}));
    EXPECT_EQ(ini().readSectionValues("BÉTTábla"),
              QStringList({"View=0", "UpColor=8454016", "DownColor=8421631", "UnColor=9502719",
                           "OddColor=16764108", "EvenColor=16777215", "FontUpColor=32768",
                           "FontDownColor=255", "FontUnColor=0", "Grid=0", "FontSize=8"}));
    EXPECT_EQ(ini().readSectionValues("InraChart"),
              QStringList({"Color=16777215", "VolumeColor=16711680", "AxisColor=0", "GridColor=12632256",
                           "GridWidth=1", "GridVisible=1", "ArfColor=255", "ArfWidth=1",
                           "LastCloseColor=32768", "LastCloseWidth=1", "LastCloseVisible=1",
                           "TitleColor=16711680", "TitleFontName=Arial"}));
    EXPECT_EQ(ini().readSectionValues("Ajánlat"), QStringList({"Color=16777088", "FontSize=8", "Grid=0"}));
    // Written in the order of the sections in the file.
    QStringList sections = ini().readSections();
    EXPECT_EQ(sections.mid(0, 7), QStringList({"MainChart", "ChartCont", "Kötéslista", "Köteslista",
                                               "BÉTTábla", "InraChart", "Ajánlat"}));
    // The seven sections above plus one for each of the 15 drawing kinds. The number in a
    // DrawObject name belongs to the kind and not to its row: row 0 writes DrawObject12 and row 14
    // DrawObject1.
    EXPECT_EQ(sections.size(), 7 + 15);
    // The drawing kinds follow the list, sorted by name: "Ellipszis" to "Vonal".
    EXPECT_EQ(sections.value(7), "DrawObject12");
    EXPECT_EQ(sections.last(), "DrawObject1");
    // Clicking OK stores the indicators as well, in a file of their own, even when nothing on
    // their page was changed.
    EXPECT_TRUE(QFile::exists(IndicatorSettingsFile::defaultFileName()));
}

TEST_F(SetupForm, EachControlWritesItsKey)
{
    struct Case
    {
        std::function<void(TSetupForm &)> edit;
        QString section, key, value;
    };
    // The values are the texts in the file, so colours are decimal, 0x112233 giving 1122867, check
    // boxes are 0 or 1, and the percentage 20 becomes 0,2 with a decimal comma and no trailing
    // zero.
    const QList<Case> cases = {
        {[](TSetupForm &f) { f.BackColor->SetSelectedColor(0x112233); }, "MainChart", "Color", "1122867"},
        {[](TSetupForm &f) { f.LineWidth->setValue(4); }, "ChartCont", "LineDiagWidth", "4"},
        {[](TSetupForm &f) { f.AdvBorder2->SetSelectedColor(7); }, "ChartCont", "AdvCandleDiagBorderColor2",
         "7"},
        {[](TSetupForm &f) { f.ViewButtons[3]->click(); }, "ChartCont", "DiagView", "3"},
        {[](TSetupForm &f) { f.CursorButtons[2]->click(); }, "ChartCont", "Kurzor", "2"},
        {[](TSetupForm &f) { f.CPVisible->setChecked(false); }, "ChartCont", "CPVisible", "0"},
        {[](TSetupForm &f) { f.GridStyle->SetSelectedPenStyle(psDash); }, "ChartCont", "GridStyle", "1"},
        {[](TSetupForm &f) { f.XAxisEdit->setValue(20); }, "ChartCont", "MaxOffsFactor", "0,2"},
        {[](TSetupForm &f) { f.Transparency->setValue(40); }, "ChartCont", "InfoShapeTrancparency", "40"},
        {[](TSetupForm &f) { f.Directions->GetButton(6)->Click(); }, "ChartCont", "GradientDirection", "6"},
        {[](TSetupForm &f) { f.RightAxis->setChecked(false); }, "ChartCont", "RightAxisVisible", "0"},
        {[](TSetupForm &f) { f.TradeListPage->ViewButtons[1]->click(); }, "Kötéslista", "View", "1"},
        {[](TSetupForm &f) { f.TradeListPage->FontSizeEdit->setValue(12); }, "Köteslista", "FontSize", "12"},
        {[](TSetupForm &f) { f.QuoteBoardPage->GridCheck->setChecked(true); }, "BÉTTábla", "Grid", "1"},
        {[](TSetupForm &f) { f.OrderBookPage->FontSizeEdit->setValue(6); }, "Ajánlat", "FontSize", "6"},
        {[](TSetupForm &f) { f.IntraLastWidth->setValue(5); }, "InraChart", "LastCloseWidth", "5"},
        {[](TSetupForm &f) { f.IntraArfColor->SetSelectedColor(9); }, "InraChart", "ArfColor", "9"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.section + " " + c.key).toStdString());
        // The cases share one file, so a section may hold values from an earlier round. Erasing it
        // before the form is built makes the form start from its defaults there, and the value
        // found afterwards comes from this edit.
        ini().eraseSection(c.section);
        TSetupForm form;
        c.edit(form);
        apply(form);
        // The "?" matches no expected value, so a key that was not written fails here instead of
        // passing as a default.
        EXPECT_EQ(ini().readString(c.section, c.key, "?"), c.value);
    }
}

TEST_F(SetupForm, GradientRuleAndSwap)
{
    TSetupForm form;
    form.GradVisible->click();
    EXPECT_TRUE(form.GradStart->isEnabled());
    EXPECT_TRUE(form.GradEnd->isEnabled());
    EXPECT_TRUE(form.MidVisible->isEnabled());
    EXPECT_TRUE(form.SwapButton->isEnabled());
    EXPECT_FALSE(form.GradMid->isEnabled());

    // Checking the middle colour while it is none makes it white; unchecking keeps it.
    form.MidVisible->click();
    EXPECT_TRUE(form.GradMid->isEnabled());
    EXPECT_EQ(form.GradMid->SelectedColor(), clWhite);
    EXPECT_EQ(form.Directions->GetButton(0)->Gradient().middle, QColor(Qt::white));
    form.MidVisible->click();
    EXPECT_FALSE(form.GradMid->isEnabled());
    EXPECT_EQ(form.GradMid->SelectedColor(), clWhite);
    // The direction buttons are told of the missing middle colour by an invalid QColor; the white
    // kept in the picker must not reach them.
    EXPECT_FALSE(form.Directions->GetButton(0)->Gradient().middle.isValid());

    form.GradVisible->click();
    EXPECT_FALSE(form.GradStart->isEnabled());
    EXPECT_FALSE(form.MidVisible->isEnabled());

    // Switched on again first, because the swap button is disabled without the gradient and
    // click() does nothing on a disabled button.
    form.GradVisible->click();
    form.GradStart->SetSelectedColor(0x0000AA);
    form.GradEnd->SetSelectedColor(0x00BB00);
    form.SwapButton->click();
    EXPECT_EQ(form.Directions->GetButton(3)->Gradient().start, ToQColor(0x00BB00));
    apply(form);
    // Start 0x0000AA and end 0x00BB00 have changed places, so the start key now holds 0x00BB00.
    EXPECT_EQ(ini().readInteger("ChartCont", "GradientStartColor", 0), 0x00BB00);
    EXPECT_EQ(ini().readInteger("ChartCont", "GradientEndColor", 0), 0x0000AA);
}

TEST_F(SetupForm, PreviewRowsPerViewKeepEveryColour)
{
    TSetupForm form;
    TSetupPreviewPage &trades = *form.TradeListPage;
    EXPECT_EQ(trades.Preview->count(), 3);
    EXPECT_FALSE(trades.Picker->isEnabled());
    trades.ViewButtons[1]->click();
    ASSERT_EQ(trades.Preview->count(), 2);
    // In the two-row view, row 1 is the falling colour: 0x8080FF is the default DownColor,
    // 8421631.
    trades.SelectRow(1);
    EXPECT_TRUE(trades.Picker->isEnabled());
    EXPECT_EQ(trades.Picker->SelectedColor(), 0x8080FF);
    trades.StoreColor(0x000011);
    EXPECT_EQ(trades.Preview->item(1)->background().color(), ToQColor(0x000011));
    // Changing the view refills the rows and drops the selection, so the picker goes back to
    // disabled and clNone; without that a later pick could land on a row that now means another
    // colour.
    trades.ViewButtons[0]->click();
    EXPECT_EQ(trades.Preview->count(), 3);
    EXPECT_FALSE(trades.Picker->isEnabled());
    EXPECT_EQ(trades.Picker->SelectedColor(), clNone);
    trades.SelectRow(2);
    trades.StoreColor(0x000022);

    // The quote board's first view colours the text of its first three rows.
    TSetupPreviewPage &board = *form.QuoteBoardPage;
    ASSERT_EQ(board.Preview->count(), 5);
    EXPECT_TRUE(board.Preview->item(0)->text().startsWith("Nő "));
    // 0x008000 is the default FontUpColor, 32768, seen here as a text colour; 0xFFCCCC below is
    // OddColor, 16764108, seen as a background.
    EXPECT_EQ(board.Preview->item(0)->foreground().color(), ToQColor(0x008000));
    EXPECT_EQ(board.Preview->item(3)->background().color(), ToQColor(0xFFCCCC));
    board.ViewButtons[1]->click();
    EXPECT_EQ(board.Preview->count(), 3);
    EXPECT_EQ(form.OrderBookPage->Preview->count(), 1);
    EXPECT_TRUE(form.OrderBookPage->ViewButtons[0]->isChecked());

    apply(form);
    // The colour stored in the two-row view, 0x11 = 17, and the one stored in the three-row view,
    // 0x22 = 34, both survive the changes of view, because the views edit one set of colours.
    EXPECT_EQ(ini().readSectionValues("Köteslista").mid(0, 3),
              QStringList({"UpColor=8454016", "DownColor=17", "UnColor=34"}));
    EXPECT_EQ(ini().readInteger("Kötéslista", "View", -1), 0);
    EXPECT_EQ(ini().readInteger("BÉTTábla", "View", -1), 1);
}

TEST_F(SetupForm, UnknownViewAndCursorAreKept)
{
    // Numbers with no button of their own. The form has to hold on to what it read and write it
    // back; deriving the value from the checked button would lose 7 and 5, as no button is
    // checked.
    ini().writeInteger("ChartCont", "DiagView", 7);
    ini().writeInteger("ChartCont", "Kurzor", 5);
    ini().writeInteger("ChartCont", "GridStyle", 6);
    TSetupForm form;
    for (QRadioButton *button : form.ViewButtons)
        EXPECT_FALSE(button->isChecked());
    for (QToolButton *button : form.CursorButtons)
        EXPECT_FALSE(button->isChecked());
    apply(form);
    EXPECT_EQ(ini().readInteger("ChartCont", "DiagView", 0), 7);
    EXPECT_EQ(ini().readInteger("ChartCont", "Kurzor", 0), 5);
    EXPECT_EQ(ini().readInteger("ChartCont", "GridStyle", 0), 6);
}

TEST_F(SetupForm, EnterKeepsTheDialogAndEscStoresNothing)
{
    TSetupForm form;
    form.show();
    form.LineWidth->setValue(5);
    // QDialog by itself answers Enter by clicking its default button, which would store and close.
    // Neither Return in a field nor the keypad Enter sent to the dialog may do so here.
    QTest::keyClick(form.LineWidth, Qt::Key_Return);
    EXPECT_TRUE(form.isVisible());
    QTest::keyClick(&form, Qt::Key_Enter);
    EXPECT_TRUE(form.isVisible());
    QTest::keyClick(form.LineWidth, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Rejected);
    // The width changed to 5 is dropped. Storing would have created sections in the empty file, so
    // an empty section list proves that nothing was written.
    EXPECT_TRUE(ini().readSections().isEmpty());

    TSetupForm other;
    other.show();
    other.CancelBtn->click();
    EXPECT_FALSE(other.isVisible());
    EXPECT_TRUE(ini().readSections().isEmpty());
}

TEST_F(SetupForm, YesAsksForTheApplyStep)
{
    TSetupForm form;
    form.show();
    EXPECT_EQ(apply(form, "Igen"), QStringList({Question}));
    // The answer is handed on through ApplyRequested(), which stays false after "Nem"; the form
    // closes either way.
    EXPECT_TRUE(form.ApplyRequested());
    EXPECT_FALSE(form.isVisible());
}

} // namespace
