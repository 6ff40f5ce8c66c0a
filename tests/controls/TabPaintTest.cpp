/*
 * Checks how a tab set chooses tab colours, runs its fades and paints its strip. The colour tests
 * fill in a TabPaintState and compare the resulting TabLook with the styler's own colours, so no
 * widget is needed there. The fade tests call StartFade and then FadeTick by hand, reading the
 * counters kept on the tab item instead of waiting for its timer. The paint tests draw into a
 * QImage and look at the drawing order or at single pixels.
 */
#include "controls/QvCustomButtonSet.h"
#include "controls/TabLook.h"
#include "core/InstData.h"
#include "core/InstrumentList.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// The smallest concrete tab set: both form factories return -1, so no form is made for a tab. The
// constructor fixes the size at 500 by 30, which the paint tests use for their canvas and sample
// points.
class PlainTabSet : public TQvCustomButtonSet
{
public:
    PlainTabSet()
    {
        resize(500, 30);
        SetCreated();
    }
    int NewListForm(int, const TInstrumentList &, bool) override { return -1; }
    int NewInstForm(int, const TInstData &, bool) override { return -1; }
};

// Captions count from 1 while indexes count from 0: a count of 3 gives "Ablak 1" to "Ablak 3" at
// indexes 0 to 2.
void addTabs(TQvCustomButtonSet &set, int count)
{
    for (int i = 0; i < count; ++i)
        set.AddTab()->SetCaption(QStringLiteral("Ablak %1").arg(i + 1));
}

using A = TQvCustomTabAppearance;

// Expected colours come from the same appearance that look() hands to TabSetTabLook. The tests
// therefore check which key is chosen for a state, and keep passing if the scheme's colour values
// change.
struct ObsidianLook
{
    TQvOfficeTabSetOfficeStyler styler;
    ObsidianLook() { styler.SetStyle(tsOffice2007Obsidian); }
    const TQvTabAppearance &tab() const { return styler.TabAppearance(); }
    TColor c(A::ColorKey key) const { return tab().color(key); }
    TabLook look(const TabPaintState &state) const { return TabSetTabLook(tab(), tab().BackGround(), state); }
};

// Drives the fade without the event loop. The position is stored after the tick, so the first
// entry is the result of the first step and not the starting value. A fade must have been started
// on that index, or the position stays put.
std::vector<int> glowPositions(PlainTabSet &set, int index, int ticks)
{
    std::vector<int> seen;
    for (int i = 0; i < ticks; ++i) {
        set.FadeTick(index);
        seen.push_back(set.GetItem(index)->GlowPos);
    }
    return seen;
}

} // namespace

TEST(TabSetTabLook, StatesPickTheirColours)
{
    const ObsidianLook o;
    TabPaintState active;
    active.active = true;
    TabLook look = o.look(active);
    EXPECT_TRUE(look.filled);
    EXPECT_EQ(look.face.color, o.c(A::ColorSelected));
    EXPECT_EQ(look.face.border, o.c(A::BorderColorSelected));
    EXPECT_EQ(look.text, o.c(A::TextColorSelected));

    TabPaintState activeHot = active;
    activeHot.hot = true;
    EXPECT_EQ(o.look(activeHot).face.border, o.c(A::BorderColorSelectedHot));
    // The hot flag is still set here, so the expected border shows that pressed outranks hot on
    // the active tab.
    activeHot.pressed = true;
    EXPECT_EQ(o.look(activeHot).face.border, o.c(A::BorderColorDown));

    TabPaintState hot;
    hot.hot = true;
    look = o.look(hot);
    EXPECT_EQ(look.face.color, o.c(A::ColorHot));
    EXPECT_EQ(look.face.colorMirrorTo, o.c(A::ColorMirrorHotTo));
    EXPECT_EQ(look.face.gradient, ggRadial);
    EXPECT_EQ(look.text, o.c(A::TextColorHot));

    // Without ShowNonSelectedTabs an idle tab is only its caption; a disabled one greys it.
    TabPaintState idle;
    EXPECT_FALSE(o.look(idle).filled);
    EXPECT_EQ(o.look(idle).text, o.c(A::TextColor));
    idle.enabled = false;
    EXPECT_EQ(o.look(idle).text, o.c(A::TextColorDisabled));
    // The tab is still disabled from above. Switching the flag on makes the same state filled, now
    // with the disabled face colour.
    idle.showNonSelectedTabs = true;
    EXPECT_TRUE(o.look(idle).filled);
    EXPECT_EQ(o.look(idle).face.color, o.c(A::ColorDisabled));
}

TEST(TabSetTabLook, FadesBlendByTheirPositions)
{
    const ObsidianLook o;
    // A hot tab fading in over the strip starts from the background and ends hot.
    TabPaintState hot;
    hot.hot = hot.fading = true;
    // Phase 0 takes its progress from glowPosition, while phase 1, used further down, takes it
    // from pressPosition.
    hot.glowPhase = 0;
    hot.glowPosition = 0;
    EXPECT_EQ(o.look(hot).face.color, o.tab().BackGround().Color());
    EXPECT_EQ(o.look(hot).face.colorTo, o.tab().BackGround().ColorTo());
    hot.glowPosition = 40;
    // The position is the weight of the first colour passed to MixColors: 0 gave the plain
    // background above, so 40 means 40 parts hot to 60 parts background.
    EXPECT_EQ(o.look(hot).face.color, MixColors(o.c(A::ColorHot), o.tab().BackGround().Color(), 40));

    // A tab that is no longer hot still glows while its fade runs, with the hot gradients.
    TabPaintState fadingOut = hot;
    fadingOut.hot = false;
    fadingOut.glowPosition = 60;
    EXPECT_TRUE(o.look(fadingOut).filled);
    EXPECT_EQ(o.look(fadingOut).face.gradient, ggRadial);
    // With neither hot nor fading set, the state is that of an idle tab, which has no face while
    // showNonSelectedTabs is off.
    fadingOut.fading = false;
    EXPECT_FALSE(o.look(fadingOut).filled);

    // A newly selected tab starts hot and reaches the selected colours.
    TabPaintState pressed;
    pressed.active = pressed.fading = true;
    pressed.glowPhase = 1;
    pressed.pressPosition = 0;
    EXPECT_EQ(o.look(pressed).face.color, o.c(A::ColorHot));
    pressed.pressPosition = 100;
    EXPECT_EQ(o.look(pressed).face.color, o.c(A::ColorSelected));

    // Hovering the active tab fades only its border.
    TabPaintState activeGlow;
    activeGlow.active = activeGlow.hot = activeGlow.fading = true;
    activeGlow.glowPhase = 0;
    // At position 20 the border is still mostly the plain selected one, with 20 parts of the hot
    // border mixed in. The face must not move at all.
    activeGlow.glowPosition = 20;
    EXPECT_EQ(o.look(activeGlow).face.color, o.c(A::ColorSelected));
    EXPECT_EQ(o.look(activeGlow).face.border,
              MixColors(o.c(A::BorderColorSelectedHot), o.c(A::BorderColorSelected), 20));
}

TEST(TabSetFade, HotFadeRisesHoldsTurnsAndEnds)
{
    PlainTabSet set;
    addTabs(set, 3);
    set.StartFade(1, TQvCustomButtonSet::gfFadeIn);
    TQvOfficeTabCollectionItem *tab = set.GetItem(1);
    // An ASSERT, because the next line dereferences the timer and must not be reached without one.
    ASSERT_TRUE(tab->GlowTimer);
    EXPECT_EQ(tab->GlowTimer->interval(), 50);
    // Five ticks to full glow; then held at 120 and, with the cursor away from the tab, turned.
    EXPECT_EQ(glowPositions(set, 1, 6), (std::vector<int>{20, 40, 60, 80, 100, 120}));
    // The sixth tick both reached 120 and reversed the step, so the next tick already goes down,
    // from 120 to 100.
    EXPECT_EQ(tab->GlowStep, -20);
    // Position 0 does not end the fade; one more step to -20 does. That makes seven ticks down
    // from 120, after which the timer is gone and the state is 2.
    EXPECT_EQ(glowPositions(set, 1, 7), (std::vector<int>{100, 80, 60, 40, 20, 0, -20}));
    EXPECT_FALSE(tab->GlowTimer);
    EXPECT_EQ(tab->GlowState, 2);
    // A tick that arrives after the end must change nothing, so the position stays at -20.
    set.FadeTick(1);
    EXPECT_EQ(tab->GlowPos, -20);
}

TEST(TabSetFade, TurnedFadeContinuesFromWhereItWas)
{
    PlainTabSet set;
    addTabs(set, 2);
    set.StartFade(0, TQvCustomButtonSet::gfFadeIn);
    glowPositions(set, 0, 3);
    // Three ticks have brought the glow to 60. Fading out only reverses the direction, so the next
    // values are 40 and 20; a restart from full glow would give 80 first.
    set.StartFade(0, TQvCustomButtonSet::gfFadeOut);
    EXPECT_EQ(glowPositions(set, 0, 2), (std::vector<int>{40, 20}));
}

TEST(TabSetFade, PressFadeEndsAboveHundredWithoutRepaint)
{
    PlainTabSet set;
    addTabs(set, 2);
    set.StartFade(1, TQvCustomButtonSet::gfPress);
    TQvOfficeTabCollectionItem *tab = set.GetItem(1);
    std::vector<int> seen;
    // Five steps of 20 reach 100. The sixth would pass it, so it ends the fade and puts PressPos
    // back to 0 instead of leaving 120.
    for (int i = 0; i < 6; ++i) {
        set.FadeTick(1);
        seen.push_back(tab->PressPos);
    }
    EXPECT_EQ(seen, (std::vector<int>{20, 40, 60, 80, 100, 0}));
    EXPECT_FALSE(tab->GlowTimer);
    EXPECT_EQ(tab->GlowState, 2);
}

TEST(TabSetFade, MouseStartsTheFades)
{
    PlainTabSet set;
    addTabs(set, 3);
    const QPoint over = set.GetTabRect(2).center();
    QMouseEvent move(QEvent::MouseMove, QPointF(over), QPointF(set.mapToGlobal(over)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers the event before it returns, and no event loop runs in between. The fade
    // has therefore been started but has not ticked when the checks below read it.
    QApplication::sendEvent(&set, &move);
    EXPECT_EQ(set.HotTabIndex(), 2);
    ASSERT_TRUE(set.GetItem(2)->GlowTimer);
    EXPECT_EQ(set.GetItem(2)->GlowStep, 20);
    EXPECT_EQ(set.GetItem(2)->GlowState, 0);

    QMouseEvent press(QEvent::MouseButtonPress, QPointF(over), QPointF(set.mapToGlobal(over)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&set, &press);
    EXPECT_EQ(set.GetActiveTabIndex(), 2);
    // The press takes over the tab's running hot fade: the state moves from 0 to 1 and the press
    // position starts at 0.
    EXPECT_EQ(set.GetItem(2)->GlowState, 1);
    EXPECT_EQ(set.GetItem(2)->PressPos, 0);
}

TEST(TabSetPaint, ActiveTabIsDrawnOverBothNeighboursAndFacesStayWithOnDrawTab)
{
    PlainTabSet set;
    addTabs(set, 5);
    set.SetActiveTabIndex(2);
    std::vector<int> order;
    set.OnDrawTab = [&order](QPainter &, int index, const QRect &) { order.push_back(index); };
    QImage canvas(set.size(), QImage::Format_ARGB32_Premultiplied);
    set.PaintTabs(canvas, set.rect());
    // Tabs go from left to right, and the active tab 2 is painted again after its right neighbour
    // 3, so it overlaps tabs 1 and 3 alike. Tab 4 does not touch it and needs no further repaint.
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 2, 3, 2, 4}));
    // The active tab's face is still there, only its caption is left to the handler.
    const QRect active = set.GetTabRect(2);
    const TColor selected = set.CurrentStyler().TabAppearance().color(A::ColorSelected);
    const QColor middle = canvas.pixelColor(active.center().x(), active.top() + 4);
    // The tolerance leaves room for shading, since the sample lies four pixels below the top edge
    // and need not have the exact start colour of the face.
    EXPECT_LT(std::abs(middle.red() - ToQColor(selected).red()), 40);
}

TEST(TabSetPaint, StripIsSolidWhenOnlyColorToIsNoneAndTheButtonFrameLiesOverTheTabs)
{
    PlainTabSet set;
    addTabs(set, 2);
    TQvCustomAdvOfficeTabSetStyler &styler = set.CurrentStyler();
    styler.TabAppearance().BackGround().SetColor(RGBColor(10, 20, 30));
    styler.TabAppearance().BackGround().SetColorTo(clNone);
    styler.SetButtonBorderColor(clRed);
    set.ButtonSettings().SetTabListButton(true);
    QImage canvas(set.size(), QImage::Format_ARGB32_Premultiplied);
    set.PaintTabs(canvas, set.rect());
    // The two samples differ in both x and y, so a gradient in either direction would make at
    // least one of them miss the plain colour.
    EXPECT_EQ(canvas.pixelColor(set.width() / 2, 1), ToQColor(RGBColor(10, 20, 30)));
    EXPECT_EQ(canvas.pixelColor(set.width() - 60, set.height() - 2), ToQColor(RGBColor(10, 20, 30)));

    QPainter painter(&canvas);
    // The frame goes on after PaintTabs has finished, which is what puts it over the tabs. The
    // painter is ended before the pixels are read.
    set.DrawButtonsFrame(painter);
    painter.end();
    const QRect area = set.Layout().buttonArea();
    // The strip has a red part of only 10, so a value above 120 must come from the frame. Even a
    // half-and-half blend with clRed would give about (255 + 10) / 2 = 132.
    EXPECT_GT(canvas.pixelColor(area.center().x(), area.top()).red(), 120);
}
