/*
 * Drives the dialog that edits the X axis offset, once through EditXAxisOffset, which blocks while
 * the dialog is open, and otherwise as a bare form for its captions, limits and text fit. The
 * modal test queues an answer, makes the blocking call, then checks the returned flag and the
 * percentage, which changes only on OK.
 */
#include "charts/XAxisSetForm.h"

#include "platform/WindowsFont.h"
#include "support/WholeTexts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs answer on the dialog once it is shown modally.
void whenShown(std::function<void(TXAxisSetForm *)> answer)
{
    // The timer fires only once an event loop runs, here the dialog's own, so the answer has to be
    // queued before the blocking call. The answer must also close the dialog, or that call does
    // not return.
    QTimer::singleShot(0, [answer] {
        auto *form = qobject_cast<TXAxisSetForm *>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        answer(form);
    });
}

TEST(XAxisSetForm, OkTakesTheValueCancelAndEscKeepIt)
{
    int percent = 15;
    whenShown([](TXAxisSetForm *form) {
        EXPECT_EQ(form->WidthSet->value(), 15);
        form->WidthSet->setValue(30);
        form->QVButton1->click();
    });
    EXPECT_TRUE(EditXAxisOffset(percent));
    EXPECT_EQ(percent, 30);

    whenShown([](TXAxisSetForm *form) {
        form->WidthSet->setValue(70);
        form->QVButton2->click();
    });
    EXPECT_FALSE(EditXAxisOffset(percent));
    EXPECT_EQ(percent, 30);

    whenShown([](TXAxisSetForm *form) {
        form->WidthSet->setValue(70);
        // Sent straight to the form, so the result does not depend on which child has the focus.
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(form, &esc);
    });
    EXPECT_FALSE(EditXAxisOffset(percent));
    EXPECT_EQ(percent, 30);
}

TEST(XAxisSetForm, CaptionsAndRange)
{
    TXAxisSetForm form;
    EXPECT_EQ(form.windowTitle(), u"X tengely beállítása");
    EXPECT_EQ(form.WidthSet->minimum(), 0);
    EXPECT_EQ(form.WidthSet->maximum(), 100);
    EXPECT_EQ(form.WidthSet->value(), 1);
    EXPECT_EQ(form.QVButton2->text(), u"Mégse");
}

} // namespace

namespace {

TEST(XAxisSetForm, ShowsItsTextsAndTitleWhole)
{
    const ProgramFont pinned;
    TXAxisSetForm form;
    form.show();
    // Handles the events that show() left queued, so the texts are measured in their final layout.
    QApplication::processEvents();
    EXPECT_EQ(CutTexts(&form).join(u'\n').toStdString(), "");
}

// The label's two lines stand the face's whole line height apart, clear of each other's descenders.
TEST(XAxisSetForm, TheLabelsLinesStandAFullLineApart)
{
    const ProgramFont pinned;
    TXAxisSetForm form(nullptr);
    form.show();
    QApplication::processEvents();
    EXPECT_GE(form.Label11->height(), 2 * WindowsFont::lineSpacing(form.Label11->font()));
}

} // namespace
