/*
 * Exercises the drawing page of the settings dialog through its widgets and compares the result
 * with the data of the drawing kinds and with the settings file. Selecting a row loads that kind
 * into the page's shared controls, and edits made afterwards go to that kind. A value that the
 * form should start from has to be written through ini() before the form is built, while edits can
 * be read from the file once OK has been clicked and the question behind it answered.
 */
#include "shell/SetupDrawPage.h"

#include "controls/QvOfficeColorSelector.h"
#include "controls/QvOfficeFontSelector.h"
#include "controls/QvOfficePenStyleSelector.h"
#include "documents/WorkbookFixture.h"
#include "drawing/DrawCodes.h"
#include "shell/SetupFixture.h"
#include "shell/SetupForm.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

namespace {

using SetupDrawing = SetupFixture;

QStringList rows(const QListWidget *list)
{
    QStringList all;
    for (int i = 0; i < list->count(); ++i)
        all << list->item(i)->text();
    return all;
}

void addLevel(TSetupDrawPage &page, const QString &text)
{
    page.NewLevelEdit->setText(text);
    page.NewLevelButton->click();
}

TEST_F(SetupDrawing, KindsSortedByNameWithTheDefaults)
{
    TSetupForm form;
    TSetupDrawPage &page = *form.DrawPage;
    ASSERT_EQ(page.Count(), 15);
    EXPECT_EQ(page.List->item(0)->text(), "Ellipszis");
    EXPECT_EQ(page.List->item(14)->text(), "Vonal");
    EXPECT_FALSE(page.ColorPicker->isEnabled());
    // The form is not shown, so isVisible() would be false whatever the page does; isVisibleTo()
    // ignores that and tells whether the group itself is hidden.
    EXPECT_FALSE(page.FontGroup->isVisibleTo(&page));
    EXPECT_FALSE(page.LevelGroup->isVisibleTo(&page));
    for (int row = 0; row < page.Count(); ++row) {
        const TDrawData *data = page.DataAt(row);
        EXPECT_EQ(data->PenColor, 0xFF0000);
        EXPECT_EQ(data->FontName, "Arial");
        EXPECT_EQ(data->Levels.size(), 7);
    }
}

TEST_F(SetupDrawing, EnableTablePerKind)
{
    struct Case
    {
        int kind;
        bool pen, font, levels, side;
    };
    const Case cases[] = {
        {DrawCodes::Line, true, false, false, false},    {DrawCodes::TextBox, false, true, false, false},
        {DrawCodes::FiboTime, true, true, false, false}, {DrawCodes::Fibo, true, true, true, false},
        {DrawCodes::FiboExt, true, true, true, false},   {DrawCodes::VertFibo, true, true, true, true},
    };
    TSetupForm form;
    TSetupDrawPage &page = *form.DrawPage;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        page.SelectRow(page.RowOf(c.kind));
        EXPECT_TRUE(page.ColorPicker->isEnabled());
        EXPECT_EQ(page.ColorPicker->SelectedColor(), 0xFF0000);
        EXPECT_EQ(page.PenStylePicker->isEnabled(), c.pen);
        EXPECT_EQ(page.WidthEdit->isEnabled(), c.pen);
        EXPECT_EQ(page.FontGroup->isVisibleTo(&page), c.font);
        EXPECT_EQ(page.FontPicker->isEnabled(), c.font);
        EXPECT_EQ(page.LevelGroup->isVisibleTo(&page), c.levels);
        EXPECT_EQ(page.SideCheck->isEnabled(), c.side);
        // The levels flag doubles as the expected state here: kinds with levels start with the
        // percentage checked and the value unchecked.
        EXPECT_EQ(page.PercentCheck->isChecked(), c.levels);
        EXPECT_FALSE(page.ValueCheck->isChecked());
    }
    // Row -1 leaves the controls without a kind, so the width 7 must not reach one; each still
    // holds 1.
    page.SelectRow(-1);
    page.WidthEdit->setValue(7);
    for (int row = 0; row < page.Count(); ++row)
        EXPECT_EQ(page.DataAt(row)->PenWidth, 1) << "no kind selected: nothing changes";
}

TEST_F(SetupDrawing, LevelListAddAndDeleteByStoredIndex)
{
    ini().writeString("DrawObject6", "PerCentList", "-10,0 23,6 0,0 50,0");
    TSetupForm form;
    TSetupDrawPage &page = *form.DrawPage;
    page.SelectRow(page.RowOf(DrawCodes::Fibo));
    // Selecting the kind shows the stored strings as they are. The first added level refills the
    // list: it is then sorted, carries percent signs and leaves out -10 and 0, which stay stored.
    EXPECT_EQ(rows(page.LevelList), QStringList({"-10,0", "23,6", "0,0", "50,0"}));
    EXPECT_EQ(page.NewLevelEdit->text(), "0,00");
    addLevel(page, "45");
    EXPECT_EQ(rows(page.LevelList), QStringList({"23,6%", "45,0%", "50,0%"}));
    EXPECT_TRUE(page.NewLevelEdit->text().isEmpty());
    EXPECT_FALSE(page.NewLevelButton->isEnabled());
    // Neither is taken: 50 is in the list already, and 100 is missing from the stored levels
    // checked further down.
    addLevel(page, "50");
    addLevel(page, "100");
    EXPECT_EQ(rows(page.LevelList).size(), 3);

    // Enter in the field adds the level.
    page.NewLevelEdit->setText("700");
    QTest::keyClick(page.NewLevelEdit, Qt::Key_Return);
    EXPECT_EQ(rows(page.LevelList), QStringList({"23,6%", "45,0%", "50,0%", "700,0%"}));

    // The second row shown is the fifth level stored: the hidden ones are passed over.
    page.ClickLevelRow(1);
    EXPECT_TRUE(page.DeleteLevelButton->isEnabled());
    page.DeleteLevelButton->click();
    EXPECT_FALSE(page.DeleteLevelButton->isEnabled());
    // Levels are stored in the order they were added: -10, 23.6, 0, 50, 45, 700 before the click.
    // Shown row 1 is 45 at stored index 4; using the row number as the index would have removed
    // 23.6.
    EXPECT_EQ(page.DataAt(page.RowOf(DrawCodes::Fibo))->Levels,
              QStringList({"-10,0", "23,6", "0,0", "50,0", "700,0"}));
    QTest::mouseClick(page.NewLevelEdit, Qt::LeftButton);
    EXPECT_FALSE(page.DeleteLevelButton->isEnabled());
}

TEST_F(SetupDrawing, FontStyleValueTypesAndSide)
{
    TSetupForm form;
    TSetupDrawPage &page = *form.DrawPage;
    page.SelectRow(page.RowOf(DrawCodes::TextBox));
    page.BoldButton->click();
    page.ItalicButton->click();
    page.SizeEdit->setValue(20);
    const TColor picked = 0x00AB12;
    page.ColorPicker->SetSelectedColor(picked);
    // Setting the colour in code is not a pick by the user, so the signal that reports one is
    // emitted by hand.
    Q_EMIT page.ColorPicker->OnSelect(5, nullptr);

    page.SelectRow(page.RowOf(DrawCodes::VertFibo));
    EXPECT_EQ(page.SideCheck->text(), "Fent");
    page.ValueCheck->click();
    EXPECT_FALSE(page.PercentCheck->isChecked());
    page.ValueCheck->click();
    EXPECT_TRUE(page.PercentCheck->isChecked()) << "the two are exclusive for this kind";
    page.ValueCheck->click();
    page.SideCheck->click();
    EXPECT_EQ(page.SideCheck->text(), "Lent");
    page.SelectRow(page.RowOf(DrawCodes::Fibo));
    EXPECT_EQ(page.SideCheck->text(), "Jobbra");
    page.SelectRow(page.RowOf(DrawCodes::VertFibo));
    EXPECT_TRUE(page.SideCheck->isChecked());
    EXPECT_EQ(page.SideCheck->text(), "Lent");

    page.SelectRow(page.RowOf(DrawCodes::Fibo));
    page.ValueCheck->click();
    EXPECT_TRUE(page.PercentCheck->isChecked()) << "not exclusive for the other kinds";

    DialogDriver driver({"Nem"});
    form.OKBtn->click();
    EXPECT_EQ(ini().readInteger("DrawObject13", "FontStyle", 0), 3);
    EXPECT_EQ(ini().readInteger("DrawObject13", "FontSize", 0), 20);
    EXPECT_EQ(ini().readInteger("DrawObject13", "PenColor", 0), int(picked));
    EXPECT_EQ(ini().readInteger("DrawObject13", "FontColor", 0), int(picked));
    // The percentage counts 1 and the value 2. Three clicks left this kind with the value alone,
    // so 2; Fibo got the value on top of its percentage, so 1 + 2 = 3.
    EXPECT_EQ(ini().readInteger("DrawObject7", "ValueTypes", 0), 2);
    EXPECT_EQ(ini().readInteger("DrawObject7", "TextSide", 0), 3);
    EXPECT_EQ(ini().readInteger("DrawObject6", "ValueTypes", 0), 3);
}

} // namespace
