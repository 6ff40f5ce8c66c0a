/*
 * Checks TXiButton and its variant TQVButton: colour schemes, the look under mouse, key and focus
 * changes, the painting of gradient, focus rectangle and glyph, and the keys of a dialog. Most
 * looks are tested by grabbing the widget into an image and comparing single pixels with
 * Color(index), so these checks follow the scheme instead of fixed values. Mouse events are made
 * by hand and delivered at once, which lets a test check the look on the next line. Tests of the
 * focus go through ActivateAndFocus first, as a widget in an inactive window has no focus.
 */
#include "core/XiButton.h"

#include "chartengine/ChartColor.h"
#include "core/DialogForm.h"
#include "core/QVButton.h"

#include <QApplication>
#include <QDialog>
#include <QEnterEvent>
#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Colours are compared as numbers with blue in the high byte: 0xFFE0C1 is blue 255, green 224, red
// 193.
quint32 Bgr(const QColor &color)
{
    return ChartColor::toBgr(color);
}

// The position is relative to the widget. button names what changed with the event and buttons
// what is held after it, so a press has both, a move only the second and a release only the first.
void SendMouse(QWidget *widget, QEvent::Type type, QPoint pos, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(pos), QPointF(widget->mapToGlobal(pos)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void Press(QWidget *widget, QPoint pos)
{
    SendMouse(widget, QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton);
}

// A move with the left button held: the pressed widget has the pointer, wherever it is.
void DragTo(QWidget *widget, QPoint pos)
{
    SendMouse(widget, QEvent::MouseMove, pos, Qt::NoButton, Qt::LeftButton);
}

void Release(QWidget *widget, QPoint pos)
{
    SendMouse(widget, QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton);
}

void Enter(QWidget *widget)
{
    const QPointF at(5, 5);
    QEnterEvent event(at, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &event);
}

void Leave(QWidget *widget)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(widget, &event);
}

void ActivateAndFocus(QWidget &window, QWidget *focus)
{
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    focus->setFocus();
    ASSERT_TRUE(focus->hasFocus());
}

TEST(XiButton, NewButtonShowsNeoSilverWithWhiteHotAndPressedGradientEnds)
{
    TXiButton button;
    EXPECT_EQ(button.size(), QSize(75, 25));
    EXPECT_EQ(button.ColorScheme(), csNeoSilver);
    EXPECT_TRUE(button.Gradient());
    EXPECT_TRUE(button.Ctl3D());
    EXPECT_TRUE(button.HotTrack());
    EXPECT_TRUE(button.TransparentGlyph());
    EXPECT_TRUE(button.TabStop());
    EXPECT_FALSE(button.Default());
    EXPECT_FALSE(button.Cancel());
    EXPECT_EQ(button.ModalResult(), 0);
    EXPECT_EQ(button.Spacing(), 4);
    EXPECT_EQ(button.Layout(), blGlyphLeft);
    EXPECT_TRUE(button.Glyph().isNull());

    const std::pair<TXiButton::TXiColor, quint32> expected[] = {
        {TXiButton::ColorFace, 0xF3F3F3},         {TXiButton::ColorGrad, 0xBCBCBC},
        {TXiButton::ColorBorder, 0x626262},       {TXiButton::OverColorFace, 0xF0F0F0},
        {TXiButton::OverColorGrad, 0xFFFFFF},     {TXiButton::DownColorFace, 0xCACACA},
        {TXiButton::DownColorGrad, 0xFFFFFF},     {TXiButton::DisabledColorGrad, 0xFFFFFF},
        {TXiButton::DisabledColorText, 0x808080}, {TXiButton::ColorFocusRect, 0xADADAD},
    };
    for (const auto &[index, bgr] : expected)
        EXPECT_EQ(Bgr(button.Color(index)), bgr) << "colour " << index;
}

TEST(XiButton, EachSchemeKeepsItsCodeAndSetsTheGradientOfItsFamily)
{
    TXiButton button;
    // The gradient is set on and off in turn before each scheme, so the result cannot simply be
    // left over. Codes up to csNeoSun switch it on and the later ones off, which makes the order
    // of the enum part of the rule.
    for (int code = csNeoDesert; code < csCustom; ++code) {
        button.SetGradient(code % 2 == 0);
        button.SetColorScheme(TColorScheme(code));
        EXPECT_EQ(button.ColorScheme(), code);
        EXPECT_EQ(button.Gradient(), code <= csNeoSun) << "scheme " << code;
    }
}

TEST(XiButton, OneColourMakesTheSchemeCustomAndKeepsTheOthers)
{
    TXiButton button;
    button.SetColorScheme(csNeoSky);
    std::array<QColor, TXiButton::ColorCount> before;
    for (int i = 0; i < TXiButton::ColorCount; ++i)
        before[size_t(i)] = button.Color(TXiButton::TXiColor(i));

    button.SetColorByIndex(TXiButton::ColorFace, Qt::red);
    EXPECT_EQ(button.ColorScheme(), csCustom);
    EXPECT_EQ(button.Color(TXiButton::ColorFace), QColor(Qt::red));
    for (int i = 1; i < TXiButton::ColorCount; ++i)
        EXPECT_EQ(button.Color(TXiButton::TXiColor(i)), before[size_t(i)]) << "colour " << i;
}

TEST(XiButton, FlatSchemeSwitchesGradientOffAndKeepsGradientColours)
{
    TXiButton button;
    // csNeoSky goes first so that the gradient colours have a known source: csSky sets none of its
    // own, and the four checked below are still those of csNeoSky.
    button.SetColorScheme(csNeoSky);
    button.SetColorScheme(csSky);
    EXPECT_FALSE(button.Gradient());
    EXPECT_EQ(Bgr(button.Color(TXiButton::ColorFace)), 0xFFE0C1u);
    EXPECT_EQ(Bgr(button.Color(TXiButton::DisabledColorBorder)), 0xC4C4C4u);
    EXPECT_EQ(Bgr(button.Color(TXiButton::ColorFocusRect)), 0xDC9B14u);
    EXPECT_EQ(Bgr(button.Color(TXiButton::ColorGrad)), 0xFFB66Cu);
    EXPECT_EQ(Bgr(button.Color(TXiButton::OverColorGrad)), 0xFFA346u);
    EXPECT_EQ(Bgr(button.Color(TXiButton::DownColorGrad)), 0xFFCE9Du);
    EXPECT_EQ(Bgr(button.Color(TXiButton::DisabledColorGrad)), 0xFFFFFFu);

    button.SetColorScheme(csCustom);
    EXPECT_FALSE(button.Gradient());
    EXPECT_EQ(Bgr(button.Color(TXiButton::ColorFace)), 0xFFE0C1u);
}

TEST(XiButton, QVButtonLaysItsOwnColoursOverNeoSilver)
{
    TQVButton button;
    // Its own colours make the scheme custom, while entries it does not set, such as
    // ColorFocusRect, keep the csNeoSilver value.
    EXPECT_EQ(button.ColorScheme(), csCustom);
    EXPECT_TRUE(button.Gradient());
    const std::pair<TXiButton::TXiColor, quint32> expected[] = {
        {TXiButton::ColorBorder, 0x384044},       {TXiButton::ColorFace, 0xF8FFFF},
        {TXiButton::ColorGrad, 0xB0B8BC},         {TXiButton::DownColorBorder, 0x384044},
        {TXiButton::DownColorFace, 0xE0E8EC},     {TXiButton::DownColorGrad, 0xF7FEFE},
        {TXiButton::OverColorBorder, 0x00ACFF},   {TXiButton::OverColorFace, 0xF8FFFF},
        {TXiButton::OverColorGrad, 0xB0B8BC},     {TXiButton::ColorDark, 0xA7A7A7},
        {TXiButton::DisabledColorFace, 0xEEEEEE}, {TXiButton::ColorFocusRect, 0xADADAD},
    };
    for (const auto &[index, bgr] : expected)
        EXPECT_EQ(Bgr(button.Color(index)), bgr) << "colour " << index;
}

// A button with a flat face, so that the painted face names the look.
struct XiButtonLook : ::testing::Test
{
    QWidget host;
    TXiButton *button = new TXiButton(&host);
    const QPoint inside{20, 12};

    void SetUp() override
    {
        host.resize(200, 100);
        button->move(10, 10);
        button->setText("OK");
        button->SetGradient(false);
        host.show();
    }

    // The face colour as painted, away from caption, edges and focus rectangle.
    quint32 Face() const { return Bgr(button->grab().toImage().pixelColor(6, button->height() / 2)); }
    quint32 Of(TXiButton::TXiColor index) const { return Bgr(button->Color(index)); }
};

TEST_F(XiButtonLook, HotWhileOverPressedWhileHeldAndAgainOnReentry)
{
    QSignalSpy clicks(button, &QAbstractButton::clicked);
    EXPECT_EQ(Face(), Of(TXiButton::ColorFace));
    Enter(button);
    EXPECT_EQ(Face(), Of(TXiButton::OverColorFace));
    Press(button, inside);
    EXPECT_EQ(Face(), Of(TXiButton::DownColorFace));
    // Held outside, the button shows the normal face rather than the hot one, although no Leave
    // was sent. Coming back presses it again.
    DragTo(button, {120, 12});
    EXPECT_EQ(Face(), Of(TXiButton::ColorFace));
    DragTo(button, inside);
    EXPECT_EQ(Face(), Of(TXiButton::DownColorFace));
    Release(button, inside);
    EXPECT_EQ(Face(), Of(TXiButton::OverColorFace));
    EXPECT_EQ(clicks.count(), 1);
    Leave(button);
    EXPECT_EQ(Face(), Of(TXiButton::ColorFace));
}

TEST_F(XiButtonLook, ReleasedOutsideLeavesTheNormalLookWithoutAClick)
{
    QSignalSpy clicks(button, &QAbstractButton::clicked);
    Enter(button);
    Press(button, inside);
    DragTo(button, {120, 12});
    Release(button, {120, 12});
    // While a button is held the pressed widget keeps the mouse, so the leave comes after the
    // release.
    Leave(button);
    EXPECT_EQ(Face(), Of(TXiButton::ColorFace));
    EXPECT_EQ(clicks.count(), 0);
}

TEST_F(XiButtonLook, WithoutHotTrackTheMouseOverChangesNothing)
{
    button->SetHotTrack(false);
    Enter(button);
    EXPECT_EQ(Face(), Of(TXiButton::ColorFace));
    Press(button, inside);
    EXPECT_EQ(Face(), Of(TXiButton::DownColorFace));
    Release(button, inside);
    EXPECT_EQ(Face(), Of(TXiButton::ColorFace));
}

TEST_F(XiButtonLook, DisabledPaintsTheDisabledColoursWhateverTheState)
{
    Enter(button);
    Press(button, inside);
    // The button is disabled while hot and pressed, so the disabled look has to win over both.
    button->setEnabled(false);
    EXPECT_EQ(Face(), Of(TXiButton::DisabledColorFace));
    const QImage image = button->grab().toImage();
    // The border is the outermost pixel. One pixel further in, the light edge runs down the left
    // and the dark edge down the right, at x = 75 - 2 = 73.
    EXPECT_EQ(Bgr(image.pixelColor(0, 0)), Of(TXiButton::DisabledColorBorder));
    EXPECT_EQ(Bgr(image.pixelColor(1, 5)), Of(TXiButton::DisabledColorLight));
    EXPECT_EQ(Bgr(image.pixelColor(button->width() - 2, 5)), Of(TXiButton::DisabledColorDark));
}

TEST_F(XiButtonLook, SpaceShowsThePressedLookAndClicksOnRelease)
{
    QSignalSpy clicks(button, &QAbstractButton::clicked);
    QTest::keyPress(button, Qt::Key_Space);
    EXPECT_EQ(Face(), Of(TXiButton::DownColorFace));
    EXPECT_EQ(clicks.count(), 0);
    QTest::keyRelease(button, Qt::Key_Space);
    // No Enter was sent, so the release goes back to the normal face and not to the hot one.
    EXPECT_EQ(Face(), Of(TXiButton::ColorFace));
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(XiButtonLook, FocusDrawsTheColouredRectangleAndLosingItEndsThePressedLook)
{
    auto *other = new QLineEdit(&host);
    other->move(10, 50);
    other->show();
    ActivateAndFocus(host, button);
    QImage image = button->grab().toImage();
    EXPECT_EQ(Bgr(image.pixelColor(3, 3)), Of(TXiButton::ColorFocusRect));
    // Two neighbouring pixels in the focus colour show a solid line, where TQVButton draws dots.
    EXPECT_EQ(Bgr(image.pixelColor(4, 3)), Of(TXiButton::ColorFocusRect));
    EXPECT_EQ(Bgr(image.pixelColor(button->width() - 4, button->height() - 4)),
              Of(TXiButton::ColorFocusRect));

    QTest::keyPress(button, Qt::Key_Space);
    // The focus moves while Space is still down. The key's release would then go to the line edit,
    // so the loss of focus itself has to end the pressed look.
    other->setFocus();
    image = button->grab().toImage();
    EXPECT_EQ(Bgr(image.pixelColor(3, 3)), Of(TXiButton::ColorFace));
    EXPECT_EQ(Face(), Of(TXiButton::ColorFace));
}

TEST(XiButtonPaint, QVButtonDrawsTheDottedFocusRectangleInsetByThree)
{
    QWidget host;
    auto *button = new TQVButton(&host);
    button->SetGradient(false);
    ActivateAndFocus(host, button);
    const QImage image = button->grab().toImage();
    const quint32 face = Bgr(button->Color(TXiButton::ColorFace));
    const quint32 dot = Bgr(button->Color(TXiButton::ColorText));
    // Dots stand on every second pixel, counted from (3, 3): 5 and 71 are an even distance away, 4
    // is not. The far corner is 75 - 4 = 71 and 25 - 4 = 21; the pixels just outside, at 2 and 72,
    // keep the face colour.
    EXPECT_EQ(Bgr(image.pixelColor(3, 3)), dot);
    EXPECT_EQ(Bgr(image.pixelColor(4, 3)), face);
    EXPECT_EQ(Bgr(image.pixelColor(5, 3)), dot);
    EXPECT_EQ(Bgr(image.pixelColor(3, 5)), dot);
    EXPECT_EQ(Bgr(image.pixelColor(2, 5)), face);
    EXPECT_EQ(Bgr(image.pixelColor(71, 21)), dot);
    EXPECT_EQ(Bgr(image.pixelColor(72, 21)), face);
}

TEST(XiButtonPaint, GradientRunsRowByRowFromFaceToGradientColour)
{
    QImage image(6, 5, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        TXiButton::DrawGradient(painter, QRect(1, 0, 4, 5), QColor(0, 0, 0), QColor(250, 101, 10));
        // A rectangle without height draws nothing (and divides by nothing).
        TXiButton::DrawGradient(painter, QRect(0, 2, 6, 0), Qt::red, Qt::blue);
    }
    // Steps of 50, 20.2 and 2 per row, each rounded.
    const QColor rows[] = {{0, 0, 0}, {50, 20, 2}, {100, 40, 4}, {150, 61, 6}, {200, 81, 8}};
    // Green in row 3 is 3 * 20.2 = 60.6, rounded to 61. The step is the difference divided by the
    // 5 rows, not by 4, so the last row stops one step short of the end colour, with red at 200
    // instead of 250.
    for (int y = 0; y < 5; ++y) {
        EXPECT_EQ(image.pixelColor(1, y), rows[y]) << "row " << y;
        EXPECT_EQ(image.pixelColor(4, y), rows[y]) << "row " << y;
        EXPECT_EQ(image.pixelColor(0, y), QColor(Qt::white));
    }

    // The default button: 0xF3 at the top towards 0xBC, 2.2 darker per row of its 25.
    TXiButton button;
    const QImage face = button.grab().toImage();
    // 243 - 2 * 2.2 = 238.6 gives 239, and 243 - 22 * 2.2 = 194.6 gives 195.
    EXPECT_EQ(face.pixelColor(6, 2), QColor(239, 239, 239));
    EXPECT_EQ(face.pixelColor(6, 22), QColor(195, 195, 195));
}

struct LayoutCase
{
    TButtonLayout layout;
    QSize button, text, glyph;
    int spacing;
    bool hasCaption;
    QPoint glyphAt, captionAt;
};

struct XiButtonGlyphLayout : ::testing::TestWithParam<LayoutCase>
{
};

// The glyph's size along the layout's axis plus the spacing, halved, is how far the caption leaves
// the centre. For a 16 wide glyph on the left and a spacing of 4 that is 10: the caption goes from
// 27 to 37 and the glyph to 37 - 4 - 16 = 17. With a spacing of 5, 10.5 is cut to 10, the caption
// stays at 37 and the glyph goes to 16.
TEST_P(XiButtonGlyphLayout, PlacesGlyphAndCaptionAsOneCentredBlock)
{
    const LayoutCase &c = GetParam();
    const XiButtonLayout places =
        XiButtonLayout::Compute(c.button, c.text, c.glyph, c.layout, c.spacing, c.hasCaption);
    // Without a glyph its position means nothing and is not compared.
    if (!c.glyph.isEmpty()) {
        EXPECT_EQ(places.glyph, c.glyphAt);
    }
    EXPECT_EQ(places.caption, c.captionAt);
}

// Caption 20 x 14: centred at (27, 5) on 75 x 25, at (27, 18) on 75 x 50.
INSTANTIATE_TEST_SUITE_P(
    Cases, XiButtonGlyphLayout,
    ::testing::Values(
        // The glyph's right edge (17 + 16) stands 4 pixels left of the caption.
        LayoutCase{blGlyphLeft, {75, 25}, {20, 14}, {16, 16}, 4, true, {17, 4}, {37, 5}},
        LayoutCase{blGlyphRight, {75, 25}, {20, 14}, {16, 16}, 4, true, {41, 4}, {17, 5}},
        LayoutCase{blGlyphTop, {75, 50}, {20, 14}, {16, 16}, 4, true, {29, 8}, {27, 28}},
        LayoutCase{blGlyphBottom, {75, 50}, {20, 14}, {16, 16}, 4, true, {29, 26}, {27, 8}},
        // An odd spacing gives the extra pixel to the glyph's side.
        LayoutCase{blGlyphLeft, {75, 25}, {20, 14}, {16, 16}, 5, true, {16, 4}, {37, 5}},
        LayoutCase{blGlyphTop, {75, 50}, {20, 14}, {15, 15}, 4, true, {30, 8}, {27, 27}},
        // Without a caption the glyph alone is centred; without a glyph the caption.
        LayoutCase{blGlyphLeft, {75, 25}, {0, 14}, {16, 16}, 4, false, {29, 4}, {45, 5}},
        LayoutCase{blGlyphRight, {75, 25}, {20, 14}, {}, 4, true, {}, {27, 5}},
        // A caption wider than the button starts left of it.
        LayoutCase{blGlyphLeft, {20, 25}, {31, 14}, {16, 16}, 4, true, {-15, 4}, {5, 5}}));

TEST(XiButtonPaint, GlyphStandsWhereTheLayoutSaysWithoutItsTransparentColour)
{
    // The format has no alpha channel, so what disappears does so by its colour alone: the magenta
    // frame around a red square of 8 x 8 at (4, 4).
    QImage glyph(16, 16, QImage::Format_RGB32);
    glyph.fill(Qt::magenta);
    QPainter(&glyph).fillRect(4, 4, 8, 8, Qt::red);

    QWidget host;
    auto *button = new TXiButton(&host);
    button->SetGradient(false);
    button->setText("Mentés");
    button->SetGlyph(glyph);
    glyph.fill(Qt::green); // the button keeps its own copy
    host.show();

    // Joins the red pixels into one rectangle. A stray red pixel elsewhere would widen it, and no
    // red at all leaves it empty, so the comparison checks place and extent together.
    const auto redBox = [](const QImage &image) {
        QRect box;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixelColor(x, y) == QColor(Qt::red))
                    box |= QRect(x, y, 1, 1);
            }
        }
        return box;
    };
    const auto hasColour = [](const QImage &image, const QColor &colour) {
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixelColor(x, y) == colour)
                    return true;
            }
        }
        return false;
    };

    // The expected place is computed from the font in use, so the test does not depend on its
    // size. The 4 matches the button's default spacing.
    const QFontMetrics metrics(button->font());
    const QSize text(metrics.horizontalAdvance("Mentés"), metrics.height());
    const XiButtonLayout places =
        XiButtonLayout::Compute(button->size(), text, {16, 16}, blGlyphLeft, 4, true);
    QImage image = button->grab().toImage();
    EXPECT_EQ(redBox(image), QRect(places.glyph + QPoint(4, 4), QSize(8, 8)));
    EXPECT_FALSE(hasColour(image, Qt::magenta));
    EXPECT_FALSE(hasColour(image, Qt::green));

    // Pressed, glyph and caption move one pixel right and down.
    Press(button, {20, 12});
    image = button->grab().toImage();
    EXPECT_EQ(redBox(image), QRect(places.glyph + QPoint(5, 5), QSize(8, 8)));

    button->SetTransparentGlyph(false);
    EXPECT_TRUE(hasColour(button->grab().toImage(), Qt::magenta));
}

// A dialog with a line edit, a default OK and a cancelling Mégse button.
struct XiButtonDialog : ::testing::Test
{
    QDialog dialog;
    QLineEdit *edit = new QLineEdit(&dialog);
    TXiButton *ok = new TXiButton(&dialog);
    TXiButton *cancel = new TXiButton(&dialog);
    QSignalSpy okClicks{ok, &QAbstractButton::clicked};
    QSignalSpy cancelClicks{cancel, &QAbstractButton::clicked};

    void SetUp() override
    {
        dialog.resize(260, 120);
        edit->move(10, 10);
        ok->setText("OK");
        ok->move(10, 60);
        ok->SetModalResult(mrOk);
        ok->SetDefault(true);
        cancel->setText("Mégse");
        cancel->move(100, 60);
        cancel->SetModalResult(mrCancel);
        cancel->SetCancel(true);
        // open() shows the dialog and returns, where exec() would block the test until the dialog
        // ends.
        dialog.open();
        ActivateAndFocus(dialog, edit);
    }
};

TEST_F(XiButtonDialog, ReturnClicksTheDefaultButtonOnceAndEndsTheDialog)
{
    // The key goes to the line edit, not to the button. The count of one shows that it is acted on
    // once on its way up to the dialog.
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(okClicks.count(), 1);
    EXPECT_EQ(cancelClicks.count(), 0);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), mrOk);
}

TEST_F(XiButtonDialog, EscapeClicksTheCancelButton)
{
    QTest::keyClick(edit, Qt::Key_Escape);
    // QDialog's own reaction to Escape would also close the dialog, but without a click; the count
    // tells the two apart.
    EXPECT_EQ(cancelClicks.count(), 1);
    EXPECT_EQ(okClicks.count(), 0);
    EXPECT_EQ(dialog.result(), mrCancel);
}

TEST_F(XiButtonDialog, ReturnOnAFocusedButtonClicksThatButtonOnce)
{
    // The focused button takes Return for itself, so ok, still the default, must not be clicked
    // too.
    cancel->setFocus();
    QTest::keyClick(cancel, Qt::Key_Return);
    EXPECT_EQ(cancelClicks.count(), 1);
    EXPECT_EQ(okClicks.count(), 0);
    EXPECT_EQ(dialog.result(), mrCancel);
}

TEST_F(XiButtonDialog, HeldModifiersAndADisabledDefaultLeaveTheDialogOpen)
{
    QTest::keyClick(edit, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClick(edit, Qt::Key_Return, Qt::ControlModifier);
    // ok stays enabled for the two modified keys, so there the modifier alone holds the click
    // back. Once it is disabled, plain Return does not fall through to the other button either, as
    // that would close the dialog.
    ok->setEnabled(false);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(okClicks.count(), 0);
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(XiButtonDialog, ModalResultZeroLeavesTheDialogOpen)
{
    ok->SetModalResult(mrNone);
    QTest::mouseClick(ok, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_Return);
    // One click by mouse and one by key: the clicks still happen, but a modal result of mrNone
    // does not end the dialog.
    EXPECT_EQ(okClicks.count(), 2);
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(XiButtonDialog, AcceleratorOfTheCaptionClicksTheButton)
{
    cancel->setText("&Mégse");
    QTest::keyClick(edit, Qt::Key_M, Qt::AltModifier);
    // The click of an accelerator can come after keyClick has returned, so the check waits for it.
    // The result is read only after that.
    QTRY_COMPARE(cancelClicks.count(), 1);
    EXPECT_EQ(dialog.result(), mrCancel);
}

} // namespace
