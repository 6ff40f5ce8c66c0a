/*
 * Keeps the colours, gradients and rounding that a group of pager controls share, and tells those
 * controls when a setting changes. The appearance objects emit a changed signal, the base styler
 * turns it into a kind code, and NotifyControls passes that code to the registered controls. The
 * office styler fills the appearances from a preset chosen by SetStyle, which ThemeChanged can
 * call with a style matched to the desktop scheme. The button settings stand apart from this path
 * and only emit their own signal.
 */
#include "controls/PagerStyler.h"

#include "controls/OfficeDraw.h"
#include "controls/TabSetButtonSettings.h"

#include <QTransform>

namespace {

constexpr int kWorkBookSteps = 128;

QPixmap turned(const QPixmap &picture)
{
    // Qt's y axis points down, so 90 degrees is a clockwise turn: a left-pointing picture comes
    // out pointing up, and a 10 by 6 picture becomes 6 by 10.
    return picture.transformed(QTransform().rotate(90));
}

struct PageScheme
{
    TColor border, color, colorTo, colorMirror, colorMirrorTo;
};

// Obsidian is the program's own scheme; the others keep their page frame and first gradient and run
// the mirror half back from its end colour to its start.
PageScheme pageSchemeOf(TQvOfficePagerStyle style)
{
    // For silver the first half runs F7F3F3 to E6D8D8 and the mirror half E6D8D8 to F7F3F3, so the
    // halves meet in one colour.
    auto plain = [](TColor border, TColor color, TColor colorTo) {
        return PageScheme{border, color, colorTo, colorTo, color};
    };
    switch (style) {
    case psOffice2003Silver:
        return plain(0x00927476, 0x00F7F3F3, 0x00E6D8D8);
    case psOffice2003Olive:
        return plain(0x008CC0B1, 0x00CFF0EA, 0x00CFF0EA);
    case psOffice2003Classic:
        return plain(0x00000000, 0x00FFFFFF, 0x00C9D1D5);
    case psOffice2007Luna:
        return plain(0x00E3B28D, 0x00FAF1E9, 0x00EDD8C7);
    case psOffice2007Obsidian:
        // The halves still meet in C5BBB4, but the mirror half ends in ECECE5 instead of returning
        // to the start colour.
        return {0x00B4B0AE, 0x00CFC6C1, 0x00C5BBB4, 0x00C5BBB4, 0x00ECECE5};
    case psWindowsXP:
        return plain(0x00000000, clBtnFace, clBtnFace);
    case psWhidbey:
        return plain(0x00000000, 0x00FFFFFF, 0x00D9E9EC);
    case psOffice2007Silver:
        return plain(0x00BEBEBE, 0x00F9F5F3, 0x00E7DCD5);
    // psOffice2003Blue has no case of its own and takes these colours.
    default:
        return plain(0x00E3B28D, 0x00FDEADA, 0x00FADAC4);
    }
}

} // namespace

void TQvVistaBackground::Assign(const TQvVistaBackground &source)
{
    m_borderColor = source.m_borderColor;
    m_color = source.m_color;
    m_colorTo = source.m_colorTo;
    m_colorMirror = source.m_colorMirror;
    m_colorMirrorTo = source.m_colorMirrorTo;
    m_steps = source.m_steps;
    // The gradients go through their setters last, so anything a setter triggers already finds the
    // new colours and steps.
    SetGradient(source.m_gradient);
    SetGradientMirror(source.m_gradientMirror);
}

// The up and down pictures are turned copies of the previous and next ones. Members are
// initialised in declaration order, whatever the order here, so those two must stay declared
// before them.
TQvPageButtonSettings::TQvPageButtonSettings(QObject *parent)
    : QObject(parent), m_closePicture(DrawTabSetGlyph(TabSetGlyph::Close)),
      m_listPicture(DrawTabSetGlyph(TabSetGlyph::TabList)),
      m_prevPicture(DrawTabSetGlyph(TabSetGlyph::ScrollPrev)),
      m_nextPicture(DrawTabSetGlyph(TabSetGlyph::ScrollNext)), m_upPicture(turned(m_prevPicture)),
      m_downPicture(turned(m_nextPicture))
{}

void TQvPageButtonSettings::store(bool &field, bool value)
{
    if (field == value)
        return;
    field = value;
    Q_EMIT changed();
}

void TQvPageButtonSettings::setPicture(QPixmap &field, const QPixmap &value)
{
    // QPixmap has no equality operator, so unlike store this emits changed even when the same
    // picture is set again.
    field = value;
    m_nextPictureChanged = &field == &m_nextPicture;
    m_prevPictureChanged = &field == &m_prevPicture;
    Q_EMIT changed();
}

void TQvPageButtonSettings::Assign(const TQvPageButtonSettings &source)
{
    SetCloseButton(source.m_closeButton);
    SetPageListButton(source.m_pageListButton);
    SetScrollButtonNextPicture(source.m_nextPicture);
    SetScrollButtonPrevPicture(source.m_prevPicture);
    SetPageListButtonPicture(source.m_listPicture);
    SetCloseButtonPicture(source.m_closePicture);
    SetScrollButtonsAlways(source.m_scrollButtonsAlways);
}

TQvCustomAdvOfficePagerStyler::TQvCustomAdvOfficePagerStyler(QObject *owner) : QObject(owner)
{
    m_tabAppearance.BackGround().SetSteps(kWorkBookSteps);
    connect(&m_tabAppearance, &TQvTabAppearance::changed, this, [this] { NotifyControls(sckTabAppearance); });
    connect(&m_pageAppearance, &TQvVistaBackground::changed, this, [this] { NotifyControls(sckStyle); });
    connect(&m_glowAppearance, &TGlowButtonAppearance::changed, this,
            [this] { NotifyControls(sckGlowButtons); });
}

TQvCustomAdvOfficePagerStyler::~TQvCustomAdvOfficePagerStyler()
{
    // Members are destroyed after this body, so the flag makes any later notification return
    // before it touches the control list.
    m_destroying = true;
}

void TQvCustomAdvOfficePagerStyler::RegisterControl(TQvStyledControl *control)
{
    // The list holds plain pointers and does not own them, so a control must unregister before it
    // is deleted. A control registered twice is told twice and needs two removals.
    m_controls.append(control);
}

void TQvCustomAdvOfficePagerStyler::UnregisterControl(TQvStyledControl *control)
{
    m_controls.removeOne(control);
}

void TQvCustomAdvOfficePagerStyler::NotifyControls(int kind)
{
    if (m_destroying)
        return;
    // A callback may register or unregister controls. The starting count keeps additions from
    // prolonging the pass, and the live size keeps the index in range when the list shrinks.
    const qsizetype count = m_controls.size();
    for (qsizetype i = 0; i < count && i < m_controls.size(); ++i)
        m_controls[i]->StylerChanged(kind);
}

void TQvCustomAdvOfficePagerStyler::SetRoundedCorners(bool value)
{
    m_roundedCorners = value;
    NotifyControls(sckRoundedCorners);
}

void TQvCustomAdvOfficePagerStyler::Assign(const TQvCustomAdvOfficePagerStyler &source)
{
    m_tabAppearance.Assign(source.m_tabAppearance);
    SetRoundedCorners(source.m_roundedCorners);
    m_pageAppearance.Assign(source.m_pageAppearance);
}

TQvOfficePagerOfficeStyler::TQvOfficePagerOfficeStyler(QObject *owner) : TQvCustomAdvOfficePagerStyler(owner)
{
    // SetStyle ignores a style that is already set. Going through another style first ensures that
    // the blue preset is really applied, whatever value m_style starts with.
    SetStyle(psWindowsXP);
    SetStyle(psOffice2003Blue);
}

void TQvOfficePagerOfficeStyler::SetStyle(TQvOfficePagerStyle value)
{
    if (value == m_style)
        return;
    m_style = value;
    SetBlendPercent(value == psOffice2003Classic ? 80 : 50);
    // A custom style keeps the present colours; only the blend percentage, 50 here, and the final
    // notification apply to it.
    if (value != psCustom) {
        // The cast carries the number over, so both enums must give the same style the same value.
        // Rounding is held by the styler, not by the appearances, hence the callback.
        ApplyOfficeScheme(TOfficeTabSetStyle(value), true, TabAppearance(), GlowButtonAppearance(),
                          [this](bool rounded) { SetRoundedCorners(rounded); });
        const PageScheme page = pageSchemeOf(value);
        TQvVistaBackground &p = PageAppearance();
        p.SetBorderColor(page.border);
        p.SetColor(page.color);
        p.SetColorTo(page.colorTo);
        p.SetColorMirror(page.colorMirror);
        p.SetColorMirrorTo(page.colorMirrorTo);
        p.SetGradient(ggVertical);
        p.SetGradientMirror(ggVertical);
    }
    NotifyControls(sckStyle);
}

void TQvOfficePagerOfficeStyler::ThemeChanged()
{
    if (!AutoThemeAdapt())
        return;
    switch (GetXpColorScheme()) {
    case xcsNormalColor:
        SetStyle(psOffice2003Blue);
        break;
    case xcsHomeStead:
        SetStyle(psOffice2003Olive);
        break;
    case xcsMetallic:
        SetStyle(psOffice2003Silver);
        break;
    // xcsNone lands here, so without a desktop scheme an adapting styler switches to psWindowsXP.
    default:
        SetStyle(psWindowsXP);
        break;
    }
}
