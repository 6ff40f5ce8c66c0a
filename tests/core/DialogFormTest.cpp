/*
 * Builds message dialogs from a text, a type and a set of button flags, then checks their buttons,
 * keys, layout and results. Tests of appearance only create the form; tests of keys show it
 * without a modal loop through OpenDialog, press keys and read the result. The modal entry points
 * block their caller, so those tests queue a callback beforehand that acts on the dialog from
 * inside its own event loop.
 */
#include "core/DialogForm.h"

#include "core/ApplicationTitle.h"
#include "core/GlassButton.h"
#include "platform/TopmostWindow.h"
#include "platform/WindowsFont.h"
#include "support/WholeTexts.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// A dialog shown without a modal loop, so a test can press keys and read the result.
struct OpenDialog
{
    std::unique_ptr<TDialogForm> form;

    OpenDialog(const QString &msg, int type, int buttons) : form(CreateDialogForm(msg, type, buttons))
    {
        form->show();
    }

    // The form remembers its focused child itself, so this does not depend on the form being the
    // active window.
    QWidget *Focused() const { return form->focusWidget(); }
    QString FocusedName() const { return Focused() ? Focused()->objectName() : QString(); }
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Keys go to the focused button, as they would for a user, and to the form itself when no
        // child has the focus.
        QTest::keyClick(Focused() ? Focused() : form.get(), Qt::Key(key), modifiers);
    }
    bool Closed() const { return !form->isVisible(); }
};

QStringList Captions(const TDialogForm &form)
{
    QStringList captions;
    for (const TGlassButton *button : form.Buttons())
        captions << button->text();
    return captions;
}

TEST(DialogFormTest, EveryButtonInTableOrderWithItsResult)
{
    // 0x7FF sets the eleven lowest bits, one for each button in the table.
    const auto form = CreateDialogForm(QStringLiteral("x"), dtCustom, 0x7FF);
    EXPECT_EQ(Captions(*form), QStringList({"Igen", "Nem", "OK", "Mégse", "Megszakít", "Újra", "Kihagy",
                                            "Mind", "NoToAll", "YesToAll", "Súgó"}));
    QList<int> results;
    QStringList names;
    for (const TGlassButton *button : form->Buttons()) {
        results << button->ModalResult();
        names << button->objectName();
    }
    // Help carries the result 0, so a click on it leaves the dialog open, as a later test checks.
    EXPECT_EQ(results, QList<int>({6, 7, 1, 2, 3, 4, 5, 8, 9, 10, 0}));
    EXPECT_EQ(names, QStringList({"Yes", "No", "OK", "Cancel", "Abort", "Retry", "Ignore", "All", "NoToAll",
                                  "YesToAll", "Help"}));
    EXPECT_EQ(form->windowTitle(), ApplicationTitle());
}

TEST(DialogFormTest, OkAloneIsDefaultAndCancelForEnterAndEsc)
{
    // Return and the keypad's Enter are separate keys in Qt, so both are tried. A lone OK button
    // takes the default and the cancel role together, which is why Esc also gives mrOk here.
    for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        OpenDialog dialog(QStringLiteral("Figyelem"), dtWarning, mbOK);
        ASSERT_EQ(dialog.form->Buttons().size(), 1);
        EXPECT_EQ(dialog.form->DefaultButton(), dialog.form->Buttons().first());
        EXPECT_EQ(dialog.form->CancelButton(), dialog.form->Buttons().first());
        dialog.Press(key);
        EXPECT_TRUE(dialog.Closed());
        EXPECT_EQ(dialog.form->result(), mrOk) << key;
    }
}

TEST(DialogFormTest, YesNoCancelKeys)
{
    {
        OpenDialog dialog(QStringLiteral("Mentsük?"), dtConfirmation, mbYes | mbNo | mbCancel);
        EXPECT_EQ(dialog.FocusedName(), "Yes");
        dialog.Press(Qt::Key_Escape);
        EXPECT_EQ(dialog.form->result(), mrCancel);
    }
    {
        OpenDialog dialog(QStringLiteral("Mentsük?"), dtConfirmation, mbYes | mbNo | mbCancel);
        dialog.Press(Qt::Key_Return);
        EXPECT_EQ(dialog.form->result(), mrYes);
    }
    {
        OpenDialog dialog(QStringLiteral("Mentsük?"), dtConfirmation, mbYes | mbNo | mbCancel);
        // Tab moves the focus from Yes to No, and Return then clicks the focused button rather
        // than the default one.
        dialog.Press(Qt::Key_Tab);
        EXPECT_EQ(dialog.FocusedName(), "No");
        dialog.Press(Qt::Key_Return);
        EXPECT_EQ(dialog.form->result(), mrNo);
    }
}

TEST(DialogFormTest, ArrowsMoveFocusAndModifiedKeysDoNothing)
{
    OpenDialog dialog(QStringLiteral("Felülírja?"), dtWarning, mbYes | mbNo | mbAbort);
    EXPECT_EQ(dialog.form->DefaultButton()->objectName(), "Yes");
    // With no Cancel button in the set, No takes over the role of answering Esc.
    EXPECT_EQ(dialog.form->CancelButton()->objectName(), "No");
    // Right and Down both step forward and Left steps back: Yes, No, Abort, then No again. The
    // Right that follows ends on Abort, the button that the final Return must click.
    dialog.Press(Qt::Key_Right);
    dialog.Press(Qt::Key_Down);
    EXPECT_EQ(dialog.FocusedName(), "Abort");
    dialog.Press(Qt::Key_Left);
    EXPECT_EQ(dialog.FocusedName(), "No");
    dialog.Press(Qt::Key_Right);

    // Return and Esc count only without modifiers. If either combination were accepted, the dialog
    // would close here with a result of its own.
    dialog.Press(Qt::Key_Return, Qt::ShiftModifier);
    dialog.Press(Qt::Key_Escape, Qt::ControlModifier);
    EXPECT_FALSE(dialog.Closed());
    dialog.Press(Qt::Key_Return);
    EXPECT_EQ(dialog.form->result(), mrAbort);
}

TEST(DialogFormTest, EnterWithoutFocusedButtonClicksDefault)
{
    OpenDialog dialog(QStringLiteral("x"), dtWarning, mbAbort | mbRetry | mbIgnore);
    // Abort comes first in the row, yet Retry is the default, so the default is not simply the
    // first button. None of OK, No and Cancel is present, which leaves Esc without a button.
    EXPECT_EQ(dialog.form->DefaultButton()->objectName(), "Retry");
    EXPECT_EQ(dialog.form->CancelButton(), nullptr);
    // Taking the focus away from the buttons makes the form handle the keys itself, so Return has
    // to find the default button.
    dialog.form->setFocus();
    QTest::keyClick(dialog.form.get(), Qt::Key_Escape);
    EXPECT_FALSE(dialog.Closed()) << "no cancel button: Esc does nothing";
    QTest::keyClick(dialog.form.get(), Qt::Key_Return);
    EXPECT_EQ(dialog.form->result(), mrRetry);
}

TEST(DialogFormTest, CloseBoxReturnsCancelAndHelpClosesNothing)
{
    OpenDialog dialog(QStringLiteral("x"), dtInformation, mbOK | mbHelp);
    dialog.form->findChild<TGlassButton *>(QStringLiteral("Help"))->click();
    EXPECT_FALSE(dialog.Closed());
    // Closing the window gives mrCancel even though this set has no Cancel button; callers must
    // expect that value from every set they show.
    dialog.form->close();
    EXPECT_TRUE(dialog.Closed());
    EXPECT_EQ(dialog.form->result(), mrCancel);
}

TEST(DialogFormTest, CtrlCCopiesCaptionMessageAndButtons)
{
    OpenDialog dialog(QStringLiteral("Kívánja menteni?\rMásodik sor"), dtWarning, mbYes | mbNo | mbCancel);
    // The clipboard is shared by the whole process, so it is emptied first to keep text from an
    // earlier copy from passing the check.
    QGuiApplication::clipboard()->clear();
    dialog.Press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_FALSE(dialog.Closed());
    // Each section is followed by a line of 27 dashes, and the sections end in CR LF. The message
    // keeps its own bare CR, and three blanks follow each caption, the last one included.
    const QString divider = QString(27, '-') + "\r\n";
    EXPECT_EQ(QGuiApplication::clipboard()->text(), divider + "Quorvel 4  (Alpha)\r\n" + divider +
                                                        "Kívánja menteni?\rMásodik sor\r\n" + divider +
                                                        "Igen   Nem   Mégse   \r\n" + divider);

    QGuiApplication::clipboard()->clear();
    // An extra Shift makes it a different key combination, so the emptied clipboard must stay
    // empty.
    dialog.Press(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
}

// In the program's font, whose face reports its lines closer than its glyphs need, the lines stand the
// face's whole height apart.
TEST(DialogFormTest, MessageIsPlainTextWithCarriageReturnsAsLines)
{
    // Declared before the form, it is destroyed after it and so spans the form's whole life.
    const ProgramFont pinned;
    const auto form = CreateDialogForm(QStringLiteral("<b>ERR02</b>\rsor\r\nvége"), dtError, mbOK);
    const auto *message = form->findChild<QLabel *>(QStringLiteral("Message"));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->textFormat(), Qt::PlainText);
    // The bare CR and the CR LF pair each become a single line break, so the text has three lines
    // and not four; the height below counts on that. The tags stay visible because the label shows
    // plain text.
    EXPECT_EQ(message->text(), QStringLiteral("<b>ERR02</b>\nsor\nvége"));
    EXPECT_EQ(message->height(), 3 * WindowsFont::lineSpacing(form->font()));
    EXPECT_EQ(message->sizeHint().height(), message->height());
    const auto *image = form->findChild<QLabel *>(QStringLiteral("Image"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->geometry().size(), QSize(32, 32));
    EXPECT_GT(message->x(), image->geometry().right());
}

TEST(DialogFormTest, CustomTypeHasNoIconAndStartsTheTextAtTheMargin)
{
    const auto custom = CreateDialogForm(QStringLiteral("x"), dtCustom, mbOK);
    EXPECT_EQ(custom->findChild<QLabel *>(QStringLiteral("Image")), nullptr);
    const QFontMetrics metrics(custom->font());
    // The average width of the 52 letters, with the fraction dropped, is the horizontal unit of
    // the layout. The margins scale with the font: two such widths at the left and one text height
    // at the top.
    const int charWidth =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) /
        52;
    const int horzMargin = 2 * charWidth; // MulDiv(8, cx, 4)
    EXPECT_EQ(custom->findChild<QLabel *>(QStringLiteral("Message"))->pos(),
              QPoint(horzMargin, metrics.height()));
}

TEST(DialogFormTest, LongTextWrapsAtHalfTheScreenAndALongWordWidensIt)
{
    const int half = QGuiApplication::primaryScreen()->size().width() / 2;
    const auto wrapped = CreateDialogForm(QString("szó ").repeated(200), dtInformation, mbOK);
    const auto *message = wrapped->findChild<QLabel *>(QStringLiteral("Message"));
    EXPECT_LE(message->width(), half);
    // More than three lines of height proves that the text was wrapped and not just cut off at the
    // width limit.
    EXPECT_GT(message->height(), 3 * QFontMetrics(wrapped->font()).height());

    // A single word offers no place to break. On a screen 1920 wide, half is 960 and the word has
    // 240 letters, so it passes the limit as soon as a W is wider than 4 pixels.
    const auto wide = CreateDialogForm(QString(half / 4, 'W'), dtInformation, mbOK);
    EXPECT_GT(wide->findChild<QLabel *>(QStringLiteral("Message"))->width(), half);
    EXPECT_GT(wide->width(), half);
}

TEST(DialogFormTest, ShowDialogRunsModallyAndReturnsTheResult)
{
    // ShowDialog returns only when the dialog has closed, so the key press is queued first and
    // runs once the modal loop starts. Queued after the call, it would never be reached.
    QTimer::singleShot(0, [] {
        QWidget *modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        QTest::keyClick(modal->focusWidget() ? modal->focusWidget() : modal, Qt::Key_Escape);
    });
    EXPECT_EQ(ShowDialog(QStringLiteral("Kilép?"), dtConfirmation, mbYes | mbNo | mbCancel), mrCancel);

    // The window is closed without a button, so the result is mrCancel although only Yes and No
    // are offered.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    EXPECT_EQ(ShowDialogPos(QStringLiteral("x"), dtWarning, mbYes | mbNo, 0, 10, -1, QString()), mrCancel);
}

// A message shown while a window of the program is kept above the others (the image dialog's owner while it
// runs) stays above it too; without such a window it is an ordinary window.
TEST(DialogFormTest, AMessageStaysAboveAWindowKeptOnTop)
{
    // Shows a message, reads its stay-on-top flag from inside the modal loop and closes it.
    // Capturing the local by reference works because ShowDialog does not return before the
    // callback has closed the dialog.
    const auto topmostWhenShown = [] {
        bool topmost = false;
        QTimer::singleShot(0, [&topmost] {
            QWidget *modal = QApplication::activeModalWidget();
            topmost = modal->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
            modal->close();
        });
        ShowDialog(QStringLiteral("Nem sikerült menteni a fájlt!"), dtError, mbOK);
        return topmost;
    };
    QWidget owner;
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    EXPECT_FALSE(topmostWhenShown());
    {
        // The block limits the life of this guard: the message shown inside it must stay on top,
        // and the one shown after it must be ordinary again.
        const TopmostWindow onTop(&owner);
        EXPECT_TRUE(topmostWhenShown());
    }
    EXPECT_FALSE(topmostWhenShown());
}

TEST(DialogFormTest, ShowDialogPosPlacesOnlyTheGivenCoordinate)
{
    QTimer::singleShot(0, [] {
        QWidget *modal = QApplication::activeModalWidget();
        const QSize screen = QGuiApplication::primaryScreen()->size();
        EXPECT_EQ(modal->x(), 25);
        // The -1 leaves y to be centred, while x is taken as given. Both heights are halved
        // separately: for 1080 and 91 that is 540 - 45 = 495, where halving the difference would
        // give 494.
        EXPECT_EQ(modal->y(), screen.height() / 2 - modal->height() / 2);
        modal->close();
    });
    ShowDialogPos(QStringLiteral("x"), dtInformation, mbOK, 7, 25, -1, QStringLiteral("help.chm"));
}

} // namespace
