/*
 * Holds the shared look of a group of tab controls and fills it from built-in Office colour
 * schemes. A control registers itself and is then told, by a kind number, which part of the look
 * has changed. Setting a style builds a complete Scheme value, either the Obsidian table or Luna's
 * colours with one row of differences over them, and writes it into the tab and glow appearances.
 * Those appearances report their own changes, which the base class passes on to the controls.
 * ApplyOfficeScheme is a free function, so the same schemes can fill appearances that belong to no
 * styler.
 */
#include "controls/TabSetStyler.h"

#include "controls/OfficeDraw.h"

#include <array>
#include <utility>

// The styler owns both appearances, so a change made directly on one of them reaches the controls
// without a setter of the styler being called.
TQvCustomAdvOfficeTabSetStyler::TQvCustomAdvOfficeTabSetStyler(QObject *owner) : QObject(owner)
{
    connect(&m_tabAppearance, &TQvTabAppearance::changed, this, [this] { NotifyControls(sckTabAppearance); });
    connect(&m_glowAppearance, &TGlowButtonAppearance::changed, this,
            [this] { NotifyControls(sckGlowButtons); });
}

void TQvCustomAdvOfficeTabSetStyler::RegisterControl(TQvStyledControl *control)
{
    // The list holds bare pointers and does not look for duplicates. A control must unregister
    // before it is destroyed, and one that registers twice is told twice and has to unregister
    // twice.
    m_controls.append(control);
}

void TQvCustomAdvOfficeTabSetStyler::UnregisterControl(TQvStyledControl *control)
{
    m_controls.removeOne(control);
}

void TQvCustomAdvOfficeTabSetStyler::NotifyControls(int kind)
{
    // A control may register or unregister others while it is being told, so the loop goes by
    // index. The count taken first keeps newcomers out of this round: with three controls, a
    // fourth added on the way is not called. The check against the current size stops the loop in
    // time when the list has become shorter.
    const qsizetype count = m_controls.size();
    for (qsizetype i = 0; i < count && i < m_controls.size(); ++i)
        m_controls[i]->StylerChanged(kind);
}

void TQvCustomAdvOfficeTabSetStyler::SetRoundedCorners(bool value)
{
    // Notifies even when the value is unchanged, unlike the border colour below, so each scheme
    // that is applied sends this notice.
    m_roundedCorners = value;
    NotifyControls(sckRoundedCorners);
}

void TQvCustomAdvOfficeTabSetStyler::SetButtonBorderColor(TColor value)
{
    if (m_buttonBorderColor == value)
        return;
    m_buttonBorderColor = value;
    // The button border has no kind of its own; controls hear of it as a change of the tab
    // appearance.
    NotifyControls(sckTabAppearance);
}

void TQvCustomAdvOfficeTabSetStyler::Assign(const TQvCustomAdvOfficeTabSetStyler &source)
{
    // The glow appearance is not copied: this styler keeps its own.
    m_tabAppearance.Assign(source.m_tabAppearance);
    SetRoundedCorners(source.m_roundedCorners);
    SetButtonBorderColor(source.m_buttonBorderColor);
}

namespace {

using Tab = TQvCustomTabAppearance;
using Glow = TGlowButtonAppearance;

// The tab properties every scheme sets, in this order.
constexpr std::array<Tab::ColorKey, 21> schemeTabColors = {
    Tab::BorderColor,           Tab::BorderColorHot, Tab::BorderColorSelected, Tab::BorderColorSelectedHot,
    Tab::BorderColorDisabled,   Tab::ColorSelected,  Tab::ColorSelectedTo,     Tab::ColorMirrorSelected,
    Tab::ColorMirrorSelectedTo, Tab::ColorHot,       Tab::ColorHotTo,          Tab::ColorMirrorHot,
    Tab::ColorMirrorHotTo,      Tab::ColorDisabled,  Tab::ColorDisabledTo,     Tab::ColorMirrorDisabled,
    Tab::ColorMirrorDisabledTo, Tab::TextColor,      Tab::TextColorHot,        Tab::TextColorSelected,
    Tab::TextColorDisabled};
// Matched by position with Scheme::tabGradients, as the colour keys are with tabColors. A key
// added or moved here needs the same change in the Obsidian and Luna tables.
constexpr std::array<Tab::GradientKey, 7> schemeTabGradients = {
    Tab::Gradient,          Tab::GradientSelected, Tab::GradientMirrorSelected, Tab::GradientHot,
    Tab::GradientMirrorHot, Tab::GradientDisabled, Tab::GradientMirrorDisabled};

// The glow properties every scheme sets (BorderColorChecked only by some).
constexpr std::array<Glow::ColorKey, 19> schemeGlowColors = {Glow::Color,
                                                             Glow::ColorTo,
                                                             Glow::ColorMirror,
                                                             Glow::ColorMirrorTo,
                                                             Glow::BorderColor,
                                                             Glow::ColorHot,
                                                             Glow::ColorHotTo,
                                                             Glow::ColorMirrorHot,
                                                             Glow::ColorMirrorHotTo,
                                                             Glow::BorderColorHot,
                                                             Glow::ColorDown,
                                                             Glow::ColorDownTo,
                                                             Glow::ColorMirrorDown,
                                                             Glow::ColorMirrorDownTo,
                                                             Glow::BorderColorDown,
                                                             Glow::ColorChecked,
                                                             Glow::ColorCheckedTo,
                                                             Glow::ColorMirrorChecked,
                                                             Glow::ColorMirrorCheckedTo};
constexpr std::array<Glow::GradientKey, 8> schemeGlowGradients = {
    Glow::Gradient,     Glow::GradientMirror,     Glow::GradientHot,     Glow::GradientMirrorHot,
    Glow::GradientDown, Glow::GradientMirrorDown, Glow::GradientChecked, Glow::GradientMirrorChecked};

// One complete look. The arrays carry no keys: entry i belongs to entry i of the key list of the
// same kind, so tabColors[1] is BorderColorHot, 0x00969C9E in Obsidian.
struct Scheme
{
    std::array<TColor, 21> tabColors;
    std::array<TGDIPGradient, 7> tabGradients;
    TColor backColor;
    TColor backColorTo;
    bool roundedCorners;
    std::array<TColor, 19> glowColors;
    std::array<TGDIPGradient, 8> glowGradients;
    // When off, the glow's BorderColorChecked is left alone and keeps the last colour written:
    // going from Luna to the 2003 blue scheme leaves it at 0x0045667B.
    bool setsBorderColorChecked;
    TColor glowBorderColorChecked;
};

constexpr std::array<TGDIPGradient, 8> allVertical = {ggVertical, ggVertical, ggVertical, ggVertical,
                                                      ggVertical, ggVertical, ggVertical, ggVertical};

// Written out in full because it shares nothing with the Luna base; schemeOf returns it untouched.
constexpr Scheme obsidian = {
    {clNone,     0x00969C9E, 0x00E3B28D, 0x0060CCF9, clNone,     0x00EFEEED, 0x00EFEEED,
     0x00D2D2CE, 0x00D2D2CE, 0x005B7078, 0x00959697, 0x0043575F, 0x0018AEED, 0x00FFFFFF,
     0x00C0C0C0, 0x00FFFFFF, 0x00C0C0C0, 0x00FFFFFF, 0x00FFFFFF, 0x00000000, 0x00808080},
    {ggVertical, ggVertical, ggVertical, ggRadial, ggRadial, ggVertical, ggVertical},
    0x00535353,
    0x003A3A3A,
    true,
    {0x00DFDED6, 0x00E4E2DB, 0x00D7D5CE, 0x00E7E5E0, 0x00C0BCB2, 0x00EBFDFF, 0x00ACECFF, 0x0059DAFF,
     0x00A4E9FF, 0x0099CEDB, 0x0076AFF1, 0x004190F3, 0x000E72F1, 0x004C9FFD, 0x0045667B, 0x00B5DBFB,
     0x0078C7FE, 0x009FEBFD, 0x0056B4FE},
    allVertical,
    true,
    0x0045667B};

// The starting point of every scheme but Obsidian. The two clNone entries are BorderColor and
// BorderColorDisabled, which no row overrides.
constexpr std::array<TColor, 21> lunaTabColors = {
    clNone,     0x00EABC99, 0x00E3B28D, 0x0060CCF9, clNone,     0x00FEF6F0, 0x00FAF1E9,
    0x00FAF1E9, 0x00F6EAE0, 0x00DDE5E4, 0x00FFDEC5, 0x00D5DFDD, 0x00A3D3E1, 0x00FFFFFF,
    0x00C0C0C0, 0x00FFFFFF, 0x00C0C0C0, 0x008B4215, 0x008B4215, 0x008B4215, 0x00808080};
constexpr std::array<TGDIPGradient, 7> lunaTabGradients = {ggVertical, ggVertical, ggVertical, ggRadial,
                                                           ggVertical, ggVertical, ggVertical};

// The columns by which the schemes the program never selects differ; the rest follows Luna.
struct SchemeRow
{
    // One column can feed several keys: textColor goes to the normal, hot and selected captions,
    // and colorSelected to both ColorSelected and ColorSelectedTo. glowBorder is the glow buttons'
    // resting border.
    TColor backColor, backColorTo, textColor, colorSelected, borderColorSelected, colorHot, glowBorder;
    bool roundedCorners;
};

SchemeRow rowOf(TOfficeTabSetStyle style)
{
    switch (style) {
    case tsOffice2003Silver:
        return {0x00E6D8D8, 0x00E6D8D8, 0x00000000, 0x00927476, 0x00927476, 0x00CCF4FF, 0x00927476, true};
    case tsOffice2003Olive:
        return {0x008CC0B1, 0x00CFF0EA, 0x00000000, 0x008CC0B1, 0x00000000, 0x00CCF4FF, 0x008CC0B1, true};
    case tsOffice2003Classic:
        return {0x00C9D1D5, 0x00FFFFFF, 0x00000000, 0x00C9D1D5, 0x00000000, 0x00CCF4FF, 0x00000000, true};
    case tsOffice2007Luna:
        return {0x00FFDBBF, clNone, 0x008B4215, 0x00FEF6F0, 0x00E3B28D, 0x00DDE5E4, 0x00E0B99B, true};
    case tsWindowsXP:
        return {clBtnFace, clBtnFace, 0x00000000, 0x00EFD3C6, 0x00000000, 0x00EFD3C6, 0x00B9D8DC, false};
    case tsWhidbey:
        return {0x00859D9D, 0x00ADC4C4, 0x00FFFFFF, 0x00ADC4C4, 0x00000000, 0x00CCF4FF, 0x0099A8AC, true};
    case tsOffice2007Silver:
        return {0x00DDD4D0, clNone, 0x005C534C, 0x00F6F6F6, 0x00FFFAC1, 0x00DDE5E4, 0x00CAC7C6, true};
    // Serves tsOffice2003Blue and any style without a row of its own. tsCustom does not get this
    // far, as ApplyOfficeScheme returns first.
    default:
        return {0x00E4AE88, 0x00FADAC4, 0x00000000, 0x00FEF6F0, 0x00E3B28D, 0x00CCF4FF, 0x00E0B99B, true};
    }
}

// Finds a key's place in the colour list, 3 for BorderColorSelectedHot. The callers use the result
// as an index without testing for -1, so pass only keys that are in the list.
int tabIndex(Tab::ColorKey key)
{
    for (size_t i = 0; i < schemeTabColors.size(); ++i) {
        if (schemeTabColors[i] == key)
            return int(i);
    }
    return -1;
}

// As tabIndex, for the glow list. BorderColorChecked is not in that list, which is why Scheme
// carries it in a field of its own.
int glowIndex(Glow::ColorKey key)
{
    for (size_t i = 0; i < schemeGlowColors.size(); ++i) {
        if (schemeGlowColors[i] == key)
            return int(i);
    }
    return -1;
}

// The workbook's Office 2007 Silver differs from the tab set's in its selected and hot tab colours and
// its glow face.
void applyWorkBookSilver(Scheme &s)
{
    // Only these keys change; captions, disabled colours and background stay as schemeOf made them
    // for the tab set.
    const std::pair<Tab::ColorKey, TColor> tabValues[] = {{Tab::BorderColorSelected, 0x00FFFAC6},
                                                          {Tab::BorderColorSelectedHot, 0x005FCAFA},
                                                          {Tab::ColorSelected, 0x00F8F8F4},
                                                          {Tab::ColorSelectedTo, 0x00EFE7E2},
                                                          {Tab::ColorMirrorSelected, 0x00EFE7E2},
                                                          {Tab::ColorMirrorSelectedTo, 0x00EFE7E2},
                                                          {Tab::ColorHot, 0x00CEE1E9},
                                                          {Tab::ColorHotTo, 0x00DFD7D4},
                                                          {Tab::ColorMirrorHot, 0x00C5D8DF},
                                                          {Tab::ColorMirrorHotTo, 0x008ECEE9}};
    for (const auto &[key, value] : tabValues)
        s.tabColors[tabIndex(key)] = value;
    const std::pair<Glow::ColorKey, TColor> glowValues[] = {{Glow::ColorTo, 0x00F5F5F3},
                                                            {Glow::ColorMirror, 0x00EEEAE7},
                                                            {Glow::ColorMirrorTo, 0x00F8F7F6},
                                                            {Glow::BorderColor, 0x00CCCAC9}};
    for (const auto &[key, value] : glowValues)
        s.glowColors[glowIndex(key)] = value;
}

Scheme schemeOf(TOfficeTabSetStyle style)
{
    if (style == tsOffice2007Obsidian)
        return obsidian;
    const SchemeRow row = rowOf(style);
    // Filled by position, so the order must follow the members of Scheme. The empty braces are the
    // glow colours, which are set further down.
    Scheme s{lunaTabColors,
             lunaTabGradients,
             row.backColor,
             row.backColorTo,
             row.roundedCorners,
             {},
             allVertical,
             false,
             clNone};
    // Luna must not take this step: its ColorSelected 0x00FEF6F0 and ColorSelectedTo 0x00FAF1E9
    // differ, and the single colorSelected column would make them equal.
    if (style != tsOffice2007Luna) {
        for (Tab::ColorKey key : {Tab::TextColor, Tab::TextColorHot, Tab::TextColorSelected})
            s.tabColors[tabIndex(key)] = row.textColor;
        s.tabColors[tabIndex(Tab::ColorSelected)] = row.colorSelected;
        s.tabColors[tabIndex(Tab::ColorSelectedTo)] = row.colorSelected;
        s.tabColors[tabIndex(Tab::BorderColorSelected)] = row.borderColorSelected;
        s.tabColors[tabIndex(Tab::ColorHot)] = row.colorHot;
    }
    // The glow colours start from those of a newly made appearance, not from the one in use, so
    // nothing of an earlier scheme or of the user's own colours shows through.
    const TGlowButtonAppearance defaults;
    for (size_t i = 0; i < schemeGlowColors.size(); ++i)
        s.glowColors[i] = defaults.color(schemeGlowColors[i]);
    s.glowColors[glowIndex(Glow::BorderColor)] = row.glowBorder;
    // These two schemes use one colour for the pressed and the checked face; only the end of the
    // mirror half differs, so that half alone runs from 0x004E91FE to 0x0091D3FF.
    if (style == tsOffice2003Silver || style == tsOffice2003Olive) {
        for (Glow::ColorKey key : {Glow::ColorDown, Glow::ColorDownTo, Glow::ColorMirrorDown,
                                   Glow::ColorChecked, Glow::ColorCheckedTo, Glow::ColorMirrorChecked})
            s.glowColors[glowIndex(key)] = 0x004E91FE;
        s.glowColors[glowIndex(Glow::ColorMirrorDownTo)] = 0x0091D3FF;
        s.glowColors[glowIndex(Glow::ColorMirrorCheckedTo)] = 0x0091D3FF;
    }
    // Has to follow the row's values: ColorSelectedTo was just set to 0x00EFD3C6 and becomes
    // clBtnFace here, so the selected face runs into the strip's own colour.
    if (style == tsWindowsXP) {
        s.tabColors[tabIndex(Tab::BorderColorHot)] = clHighlight;
        s.tabColors[tabIndex(Tab::BorderColorSelectedHot)] = clHighlight;
        s.tabColors[tabIndex(Tab::ColorSelectedTo)] = clBtnFace;
        s.tabColors[tabIndex(Tab::ColorMirrorSelectedTo)] = clBtnFace;
        s.tabColors[tabIndex(Tab::ColorDisabledTo)] = clBtnFace;
        s.tabColors[tabIndex(Tab::ColorMirrorDisabledTo)] = clBtnFace;
        s.glowColors[glowIndex(Glow::BorderColorHot)] = clHighlight;
        s.glowColors[glowIndex(Glow::BorderColorDown)] = clHighlight;
    }
    s.setsBorderColorChecked =
        style == tsOffice2007Luna || style == tsWindowsXP || style == tsOffice2007Silver;
    s.glowBorderColorChecked = style == tsWindowsXP ? 0x00000000 : 0x0045667B;
    return s;
}

} // namespace

TQvOfficeTabSetOfficeStyler::TQvOfficeTabSetOfficeStyler(QObject *owner)
    : TQvCustomAdvOfficeTabSetStyler(owner)
{
    // SetStyle ignores the style that is already set. Going through another style first makes sure
    // the second call really applies the blue scheme, whatever m_style started as.
    SetStyle(tsWindowsXP);
    SetStyle(tsOffice2003Blue);
}

// The new style is stored before anything else, so a control that is told of a colour change
// halfway through already reads the new one. The sckStyle notice comes last, when all the values
// are in place.
void TQvOfficeTabSetOfficeStyler::SetStyle(TOfficeTabSetStyle value)
{
    if (value == m_style)
        return;
    m_style = value;
    // Runs for tsCustom too, which otherwise keeps the colours that are there, ready to be edited.
    SetBlendPercent(value == tsOffice2003Classic ? 80 : 50);
    if (value != tsCustom)
        applyScheme(value);
    NotifyControls(sckStyle);
}

void TQvOfficeTabSetOfficeStyler::applyScheme(TOfficeTabSetStyle style)
{
    // Rounding is handed over as a callback because it belongs to the styler, not to an
    // appearance; through the setter the controls hear of it.
    ApplyOfficeScheme(style, false, TabAppearance(), GlowButtonAppearance(),
                      [this](bool value) { SetRoundedCorners(value); });
}

// Writes a scheme into the given appearances through their setters. setRoundedCorners is called
// for every style except tsCustom and must hold a function, since calling an empty std::function
// throws. workBook matters only for tsOffice2007Silver.
void ApplyOfficeScheme(TOfficeTabSetStyle style, bool workBook, TQvTabAppearance &tab,
                       TGlowButtonAppearance &glow, const std::function<void(bool)> &setRoundedCorners)
{
    if (style == tsCustom)
        return;
    // A copy, so the workbook's changes do not reach the shared tables.
    Scheme s = schemeOf(style);
    if (workBook && style == tsOffice2007Silver)
        applyWorkBookSilver(s);
    for (size_t i = 0; i < schemeTabColors.size(); ++i) {
        if (schemeTabColors[i] == Tab::BorderColorHot)
            tab.WriteColor(Tab::BorderColorHot, s.tabColors[i]);
        else
            tab.SetColor(schemeTabColors[i], s.tabColors[i]);
    }
    for (size_t i = 0; i < schemeTabGradients.size(); ++i)
        tab.SetGradient(schemeTabGradients[i], s.tabGradients[i]);
    tab.BackGround().SetColor(s.backColor);
    tab.BackGround().SetColorTo(s.backColorTo);
    // The other schemes do not touch the direction, so a background made vertical here stays
    // vertical when another style follows.
    if (style == tsOffice2007Obsidian)
        tab.BackGround().SetDirection(gdVertical);
    setRoundedCorners(s.roundedCorners);
    for (size_t i = 0; i < schemeGlowColors.size(); ++i)
        glow.SetColor(schemeGlowColors[i], s.glowColors[i]);
    for (size_t i = 0; i < schemeGlowGradients.size(); ++i)
        glow.SetGradient(schemeGlowGradients[i], s.glowGradients[i]);
    if (s.setsBorderColorChecked || style == tsOffice2007Obsidian)
        glow.SetColor(Glow::BorderColorChecked, s.glowBorderColorChecked);
}

// Follows the desktop's colour scheme while AutoThemeAdapt is on, replacing a style chosen by
// hand. An unchanged scheme costs nothing, as SetStyle returns at once for the same style.
void TQvOfficeTabSetOfficeStyler::ThemeChanged()
{
    if (!AutoThemeAdapt())
        return;
    switch (GetXpColorScheme()) {
    case xcsNormalColor:
        SetStyle(tsOffice2003Blue);
        break;
    case xcsHomeStead:
        SetStyle(tsOffice2003Olive);
        break;
    case xcsMetallic:
        SetStyle(tsOffice2003Silver);
        break;
    // Any other answer from GetXpColorScheme ends up here, with the style that takes part of its
    // colours from the system.
    default:
        SetStyle(tsWindowsXP);
        break;
    }
}
