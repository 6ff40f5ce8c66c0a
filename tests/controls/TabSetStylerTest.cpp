/*
 * Checks the styler that holds a tab set's colours, the notices it sends to registered controls,
 * and the small settings objects beside it. Choosing a style rewrites the tab, background and
 * button appearances and then tells the controls what changed. A recording control collects those
 * notices so that their kind, order and absence can be compared. The remaining tests pin down
 * which values Assign copies and which inputs the setters refuse.
 */
#include "controls/TabSetStyler.h"

#include "controls/TabSetTabSettings.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// A control that records what its styler tells it.
struct RecordingControl : TQvStyledControl
{
    // Keeps the notices in order of arrival, repeats included, so a test can compare the whole
    // list or only its last entry.
    QList<int> kinds;
    void StylerChanged(int kind) override { kinds.append(kind); }
};

using Tab = TQvCustomTabAppearance;
using Glow = TGlowButtonAppearance;

} // namespace

TEST(OfficeStyler, ObsidianSetsTheTabAndButtonColours)
{
    TQvOfficeTabSetOfficeStyler styler;
    EXPECT_EQ(styler.Style(), tsOffice2003Blue);
    EXPECT_EQ(styler.GlowButtonAppearance().color(Glow::BorderColorChecked),
              0x00000000u); // left from Windows XP
    styler.SetStyle(tsOffice2007Obsidian);
    const TQvTabAppearance &tab = styler.TabAppearance();
    // TColor values are written 0x00BBGGRR, with blue before red: 0x0060CCF9 means red F9, green
    // CC and blue 60. Swapping the bytes to the usual web order would change the colours.
    const std::pair<Tab::ColorKey, TColor> expected[] = {{Tab::BorderColor, clNone},
                                                         {Tab::BorderColorHot, 0x00969C9E},
                                                         {Tab::BorderColorSelected, 0x00E3B28D},
                                                         {Tab::BorderColorSelectedHot, 0x0060CCF9},
                                                         {Tab::ColorSelected, 0x00EFEEED},
                                                         {Tab::ColorMirrorSelectedTo, 0x00D2D2CE},
                                                         {Tab::ColorHot, 0x005B7078},
                                                         {Tab::ColorHotTo, 0x00959697},
                                                         {Tab::ColorMirrorHot, 0x0043575F},
                                                         {Tab::ColorMirrorHotTo, 0x0018AEED},
                                                         {Tab::ColorDisabledTo, 0x00C0C0C0},
                                                         {Tab::TextColor, 0x00FFFFFF},
                                                         {Tab::TextColorSelected, 0x00000000},
                                                         {Tab::TextColorDisabled, 0x00808080}};
    // The key is streamed into the message because all rows share one EXPECT line; without it a
    // failure would not show which colour is wrong.
    for (const auto &[key, value] : expected)
        EXPECT_EQ(tab.color(key), value) << key;
    EXPECT_EQ(tab.gradient(Tab::GradientHot), ggRadial);
    EXPECT_EQ(tab.gradient(Tab::GradientMirrorHot), ggRadial);
    EXPECT_EQ(tab.BackGround().Color(), 0x00535353u);
    EXPECT_EQ(tab.BackGround().ColorTo(), 0x003A3A3Au);
    EXPECT_EQ(tab.BackGround().Direction(), gdVertical);
    const TGlowButtonAppearance &glow = styler.GlowButtonAppearance();
    EXPECT_EQ(glow.color(Glow::Color), 0x00DFDED6u);
    EXPECT_EQ(glow.color(Glow::ColorMirrorDownTo), 0x004C9FFDu);
    EXPECT_EQ(glow.color(Glow::BorderColorChecked), 0x0045667Bu);
    EXPECT_TRUE(styler.RoundedCorners());
    EXPECT_EQ(styler.BlendPercent(), 50);
}

TEST(OfficeStyler, NoticesFollowTheChanges)
{
    TQvOfficeTabSetOfficeStyler styler;
    RecordingControl control;
    styler.RegisterControl(&control);

    // A new styler already has this style, so choosing it again is no change and sends nothing.
    styler.SetStyle(tsOffice2003Blue);
    EXPECT_TRUE(control.kinds.isEmpty());

    styler.SetStyle(tsOffice2007Obsidian);
    ASSERT_FALSE(control.kinds.isEmpty());
    // The style notice comes last, after the notices for the parts. Only its place is fixed here;
    // the others are merely required to be present.
    EXPECT_EQ(control.kinds.last(), sckStyle);
    EXPECT_TRUE(control.kinds.contains(sckTabAppearance));
    EXPECT_TRUE(control.kinds.contains(sckRoundedCorners));
    EXPECT_TRUE(control.kinds.contains(sckGlowButtons));

    control.kinds.clear();
    styler.SetBlendPercent(70);
    styler.SetStyle(tsCustom);
    // Two calls leave a single notice between them, and the blend of 70 set just before does not
    // survive the change of style.
    EXPECT_EQ(control.kinds, QList<int>{sckStyle});
    EXPECT_EQ(styler.BlendPercent(), 50);

    control.kinds.clear();
    styler.SetButtonBorderColor(0x123456);
    styler.SetButtonBorderColor(0x123456);
    styler.SetRoundedCorners(true);
    // Three calls give two notices: repeating the same border colour adds none. The border colour
    // has no kind of its own and is reported as a change of the tab appearance.
    EXPECT_EQ(control.kinds, (QList<int>{sckTabAppearance, sckRoundedCorners}));

    // Once unregistered, the control must hear nothing more, even though the style really changes
    // below.
    styler.UnregisterControl(&control);
    control.kinds.clear();
    styler.SetStyle(tsWhidbey);
    EXPECT_TRUE(control.kinds.isEmpty());
}

TEST(OfficeStyler, SchemesDifferWhereTheirRowsSay)
{
    TQvOfficeTabSetOfficeStyler styler;
    // One styler passes through the styles in turn, so the order of the calls matters: a value
    // that a scheme does not set would still be the one from the style before.
    styler.SetStyle(tsOffice2007Obsidian);
    styler.SetStyle(tsWhidbey);
    EXPECT_EQ(styler.TabAppearance().BackGround().Direction(), gdVertical);
    EXPECT_EQ(styler.TabAppearance().BackGround().Color(), 0x00859D9Du);
    EXPECT_EQ(styler.TabAppearance().color(Tab::TextColor), 0x00FFFFFFu);
    EXPECT_EQ(styler.GlowButtonAppearance().color(Glow::BorderColor), 0x0099A8ACu);

    styler.SetStyle(tsOffice2003Classic);
    EXPECT_EQ(styler.BlendPercent(), 80);
    styler.SetStyle(tsWindowsXP);
    EXPECT_FALSE(styler.RoundedCorners());
    // clBtnFace is a system colour constant and not a fixed RGB value, so it has to be compared as
    // the constant.
    EXPECT_EQ(styler.TabAppearance().BackGround().Color(), clBtnFace);
    styler.SetStyle(tsOffice2007Luna);
    EXPECT_EQ(styler.TabAppearance().color(Tab::ColorHotTo), 0x00FFDEC5u);
    EXPECT_EQ(styler.TabAppearance().color(Tab::TextColor), 0x008B4215u);
    // An end colour of clNone means the strip is filled with a single colour instead of a
    // gradient.
    EXPECT_EQ(styler.TabAppearance().BackGround().ColorTo(), clNone);
}

TEST(Styler, AssignKeepsTheTargetsButtonsAndBlend)
{
    TQvOfficeTabSetOfficeStyler source;
    source.SetStyle(tsOffice2007Obsidian);
    source.SetButtonBorderColor(0x00ABCDEF);
    // The target is of the base class and never gets a style, so what it shows after Assign is
    // either copied from the source or its own earlier value.
    TQvCustomAdvOfficeTabSetStyler target;
    target.SetBlendPercent(33);
    const TColor glowBefore = target.GlowButtonAppearance().color(Glow::Color);
    target.Assign(source);
    EXPECT_EQ(target.TabAppearance().color(Tab::ColorHot), 0x005B7078u);
    EXPECT_EQ(target.TabAppearance().BackGround().Color(), 0x00535353u);
    EXPECT_EQ(target.ButtonBorderColor(), 0x00ABCDEFu);
    // The source's blend is 50 after its style was set, so 33 shows that the target kept its own.
    EXPECT_EQ(target.BlendPercent(), 33);
    EXPECT_EQ(target.GlowButtonAppearance().color(Glow::Color), glowBefore);
}

TEST(TabAppearance, SettersAnnounceOnlyRealChangesButTheBackgroundAlways)
{
    TQvTabAppearance appearance;
    QSignalSpy spy(&appearance, &TQvTabAppearance::changed);
    appearance.SetColor(Tab::ColorHot, appearance.color(Tab::ColorHot));
    EXPECT_EQ(spy.count(), 0);
    appearance.SetColor(Tab::ColorHot, 0x123456);
    EXPECT_EQ(spy.count(), 1);
    // The background reports a set even when the value is the same, which raises the count from 1
    // to 2, while SetColor with an equal value stayed silent above.
    appearance.BackGround().SetColor(appearance.BackGround().Color());
    EXPECT_EQ(spy.count(), 2);

    TQvTabAppearance other;
    other.SetColor(Tab::ColorHot, 0x00ABCDEF);
    spy.clear();
    // The hot colour is copied although no signal is sent, so a listener to changed() does not
    // learn of this copy.
    appearance.Assign(other);
    EXPECT_EQ(appearance.color(Tab::ColorHot), 0x00ABCDEFu);
    EXPECT_EQ(spy.count(), 0); // text colours equal: a silent copy
}

TEST(TabSettings, RoundingAboveEightIsIgnoredAndAssignKeepsSpacing)
{
    TQvTabSetTabSettings settings;
    // A value that is too large is dropped, not clamped: the rounding stays at its default of 1
    // and does not become 8. The limit itself, 8, is accepted.
    settings.SetRounding(9);
    EXPECT_EQ(settings.Rounding(), 1);
    settings.SetRounding(8);
    EXPECT_EQ(settings.Rounding(), 8);

    TQvTabSetTabSettings other;
    other.SetSpacing(11);
    other.SetHeight(30);
    settings.Assign(other);
    EXPECT_EQ(settings.Height(), 30);
    // 4 is the target's own default spacing; the 11 of the source is left behind while its height
    // of 30 is taken.
    EXPECT_EQ(settings.Spacing(), 4);
}

TEST(TabScroller, BoundsRefuseToCross)
{
    TQvTabSetTabScroller scroller;
    scroller.SetMax(5);
    scroller.SetMin(3);
    // The minimum is 3 by now, so a maximum of 2 would cross it and the old 5 stays. The same
    // holds the other way round for a minimum of 6.
    scroller.SetMax(2);
    EXPECT_EQ(scroller.Max(), 5);
    scroller.SetMin(6);
    EXPECT_EQ(scroller.Min(), 3);
    // At the lower bound there is nothing to scroll back to, but 3 is still below the maximum of
    // 5, so scrolling forward remains possible.
    scroller.SetPosition(3);
    EXPECT_FALSE(scroller.CanScrollBack());
    EXPECT_TRUE(scroller.CanScrollForward());
}
