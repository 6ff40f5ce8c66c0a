// The colour dialog of a colour picker's "Több szín...": above a window kept on top while it is open, the
// main window's shared dialog left as it was found, the colour chosen given to the picker.
#include "controls/MoreColorsDialog.h"

#include "controls/QvOfficeColorSelector.h"
#include "core/ProgramState.h"
#include "platform/TopmostWindow.h"
#include "support/DialogDriver.h"

#include <QColorDialog>
#include <QPointer>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>

namespace {

bool keptOnTop(const QWidget *window)
{
    return window->windowHandle() && window->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
}

struct MoreColorsDialogTest : testing::Test
{
    QColorDialog *before = ProgramState::ColorDialog();
    QColorDialog shared;
    QWidget other;
    QWidget host;
    TQvOfficeColorSelector *picker = new TQvOfficeColorSelector(&host);

    void SetUp() override
    {
        ProgramState::SetColorDialog(&shared);
        other.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    }
    void TearDown() override { ProgramState::SetColorDialog(before); }

    // What a run showed: the dialog as it was seen open, and the run's answer.
    struct Seen
    {
        QPointer<QColorDialog> dialog;
        QWidget *parent = nullptr;
        bool onTop = false;
        QColor start;
        bool chosen = false;
    };

    // Runs the picker's dialog, which takes the colour given, or is cancelled for an invalid one.
    Seen run(const QColor &choice)
    {
        Seen seen;
        DialogDriver driver;
        driver.answer<QColorDialog>([&](QColorDialog *dialog) {
            seen.dialog = dialog;
            seen.parent = dialog->parentWidget();
            seen.onTop = keptOnTop(dialog);
            seen.start = dialog->currentColor();
            if (!choice.isValid()) {
                dialog->reject();
                return;
            }
            dialog->setCurrentColor(choice);
            dialog->accept();
        });
        seen.chosen = MoreColorsDialog::Run(picker);
        return seen;
    }
};

struct FlagCase
{
    bool otherKeptOnTop;
    bool sharedFoundOnTop;
};

TEST_F(MoreColorsDialogTest, TheSharedDialogIsAboveAWindowKeptOnTopThenAsItWasFound)
{
    for (const FlagCase c : {FlagCase{true, false}, FlagCase{false, false}, FlagCase{true, true}}) {
        SCOPED_TRACE(testing::Message() << "other on top " << c.otherKeptOnTop << ", shared found on top "
                                        << c.sharedFoundOnTop);
        const auto onTop = c.otherKeptOnTop ? std::make_unique<TopmostWindow>(&other) : nullptr;
        shared.winId();
        TopmostWindow::Set(&shared, c.sharedFoundOnTop);
        const Seen seen = run(QColor(0x12, 0x34, 0x56));
        EXPECT_EQ(seen.dialog.data(), &shared);
        EXPECT_EQ(seen.onTop, c.otherKeptOnTop);
        EXPECT_EQ(keptOnTop(&shared), c.sharedFoundOnTop);
        EXPECT_FALSE(shared.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_TRUE(seen.chosen);
        EXPECT_EQ(picker->SelectedColor(), RGBColor(0x12, 0x34, 0x56));
    }
}

// The dialog opens on the picker's colour, or on its own last one where the picker has none; a cancel leaves
// the picker's colour.
TEST_F(MoreColorsDialogTest, StartsFromThePickersColourAndItsCancelChangesNothing)
{
    picker->SetSelectedColor(RGBColor(0x20, 0x40, 0x60));
    Seen seen = run(QColor());
    EXPECT_EQ(seen.start, QColor(0x20, 0x40, 0x60));
    EXPECT_FALSE(seen.chosen);
    EXPECT_EQ(picker->SelectedColor(), RGBColor(0x20, 0x40, 0x60));

    picker->SetSelectedColor(clNone);
    shared.setCurrentColor(QColor(0x70, 0x80, 0x90));
    seen = run(QColor());
    EXPECT_EQ(seen.start, QColor(0x70, 0x80, 0x90));
    EXPECT_EQ(picker->SelectedColor(), clNone);
}

// Without the main window's dialog the picker's window gets one of its own for the run, above a window kept
// on top too.
TEST_F(MoreColorsDialogTest, WithoutTheMainWindowsDialogOneOfItsOwnRunsAndGoes)
{
    ProgramState::SetColorDialog(nullptr);
    const TopmostWindow onTop(&other);
    const Seen seen = run(QColor(0x0A, 0x0B, 0x0C));
    EXPECT_EQ(seen.parent, &host);
    EXPECT_TRUE(seen.onTop);
    EXPECT_TRUE(seen.chosen);
    EXPECT_EQ(picker->SelectedColor(), RGBColor(0x0A, 0x0B, 0x0C));
    EXPECT_TRUE(host.findChildren<QColorDialog *>().isEmpty());
}

} // namespace
