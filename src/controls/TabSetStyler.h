#pragma once

#include "controls/GlowButtonAppearance.h"
#include "controls/TabAppearance.h"

#include <QList>
#include <QObject>
#include <functional>

// What a styler calls on the controls registered with it. A control unregisters before it goes.
class TQvStyledControl
{
public:
    virtual void StylerChanged(int kind) = 0;

protected:
    ~TQvStyledControl() = default;
};

// Change kinds a styler tells its controls.
enum TStylerChangeKind
{
    sckStylerReplaced = 0,
    sckTabAppearance = 1,
    sckStyle = 2,
    sckRoundedCorners = 3,
    sckGlowButtons = 4
};

// Holds the look of one or more tab sets and tells each registered control of every change.
class TQvCustomAdvOfficeTabSetStyler : public QObject
{
    Q_OBJECT
public:
    explicit TQvCustomAdvOfficeTabSetStyler(QObject *owner = nullptr);

    void RegisterControl(TQvStyledControl *control);
    void UnregisterControl(TQvStyledControl *control);
    // Calls StylerChanged(kind) of every registered control, in list order.
    void NotifyControls(int kind);
    int ControlCount() const { return int(m_controls.size()); }

    TQvTabAppearance &TabAppearance() { return m_tabAppearance; }
    const TQvTabAppearance &TabAppearance() const { return m_tabAppearance; }
    TGlowButtonAppearance &GlowButtonAppearance() { return m_glowAppearance; }
    const TGlowButtonAppearance &GlowButtonAppearance() const { return m_glowAppearance; }
    void SetTabAppearance(const TQvTabAppearance &value) { m_tabAppearance.Assign(value); }
    void SetGlowButtonAppearance(const TGlowButtonAppearance &value) { m_glowAppearance.Assign(value); }

    bool RoundedCorners() const { return m_roundedCorners; }
    // Always announces kind 3, also for the current value.
    void SetRoundedCorners(bool value);
    int BlendPercent() const { return m_blendPercent; }
    void SetBlendPercent(int value) { m_blendPercent = value; }
    TColor ButtonBorderColor() const { return m_buttonBorderColor; }
    void SetButtonBorderColor(TColor value);
    bool AutoThemeAdapt() const { return m_autoThemeAdapt; }
    void SetAutoThemeAdapt(bool value) { m_autoThemeAdapt = value; }

    // Takes the tab appearance, RoundedCorners and ButtonBorderColor; neither the glow appearance,
    // BlendPercent nor a scheme.
    void Assign(const TQvCustomAdvOfficeTabSetStyler &source);

private:
    QList<TQvStyledControl *> m_controls;
    TQvTabAppearance m_tabAppearance;
    TGlowButtonAppearance m_glowAppearance;
    bool m_roundedCorners = true;
    int m_blendPercent = 50;
    TColor m_buttonBorderColor = clNone;
    bool m_autoThemeAdapt = false;
};

enum TOfficeTabSetStyle
{
    tsOffice2003Blue,
    tsOffice2003Silver,
    tsOffice2003Olive,
    tsOffice2003Classic,
    tsOffice2007Luna,
    tsOffice2007Obsidian,
    tsWindowsXP,
    tsWhidbey,
    tsCustom,
    tsOffice2007Silver
};

// A styler filled from a named colour scheme.
class TQvOfficeTabSetOfficeStyler : public TQvCustomAdvOfficeTabSetStyler
{
    Q_OBJECT
public:
    explicit TQvOfficeTabSetOfficeStyler(QObject *owner = nullptr);

    TOfficeTabSetStyle Style() const { return m_style; }
    // Applies the scheme's values through the setters, then announces kind 2; the current style
    // changes nothing.
    void SetStyle(TOfficeTabSetStyle value);

    // With AutoThemeAdapt on, picks the scheme that matches the desktop's colour scheme.
    void ThemeChanged();

private:
    void applyScheme(TOfficeTabSetStyle style);

    TOfficeTabSetStyle m_style = tsOffice2003Blue;
};

// Writes a scheme's values through the setters of a styler's tab and glow appearances; workBook picks the
// workbook's twin of the table. tsCustom writes nothing.
void ApplyOfficeScheme(TOfficeTabSetStyle style, bool workBook, TQvTabAppearance &tab,
                       TGlowButtonAppearance &glow, const std::function<void(bool)> &setRoundedCorners);
