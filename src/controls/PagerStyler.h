#pragma once

#include "controls/TabSetStyler.h"
#include "controls/TabSetTabSettings.h"

#include <QList>
#include <QObject>
#include <QPixmap>
#include <QString>

// The workbook's tab geometry: the tab set's settings, except that any rounding is stored.
class TQvPagerTabSettings : public TQvTabSetTabSettings
{
public:
    explicit TQvPagerTabSettings(QObject *parent = nullptr) : TQvTabSetTabSettings(true, parent) {}
};

// Scroll state of the sheet tab row.
using TQvPagerTabScroller = TQvTabSetTabScroller;

// The face of a sheet below the tabs. Setters announce a differing value.
class TQvVistaBackground : public QObject
{
    Q_OBJECT
public:
    explicit TQvVistaBackground(QObject *parent = nullptr) : QObject(parent) {}

    TColor BorderColor() const { return m_borderColor; }
    TColor Color() const { return m_color; }
    TColor ColorTo() const { return m_colorTo; }
    TColor ColorMirror() const { return m_colorMirror; }
    TColor ColorMirrorTo() const { return m_colorMirrorTo; }
    TGDIPGradient Gradient() const { return m_gradient; }
    TGDIPGradient GradientMirror() const { return m_gradientMirror; }
    int Steps() const { return m_steps; }
    void SetBorderColor(TColor value) { store(m_borderColor, value); }
    void SetColor(TColor value) { store(m_color, value); }
    void SetColorTo(TColor value) { store(m_colorTo, value); }
    void SetColorMirror(TColor value) { store(m_colorMirror, value); }
    void SetColorMirrorTo(TColor value) { store(m_colorMirrorTo, value); }
    void SetGradient(TGDIPGradient value) { store(m_gradient, value); }
    void SetGradientMirror(TGDIPGradient value) { store(m_gradientMirror, value); }
    void SetSteps(int value) { store(m_steps, value); }

    // Copies the colours and Steps silently and the gradient kinds through their setters.
    void Assign(const TQvVistaBackground &source);

Q_SIGNALS:
    void changed();

private:
    template <typename T> void store(T &field, T value)
    {
        if (field == value)
            return;
        field = value;
        Q_EMIT changed();
    }

    TColor m_borderColor = clGray;
    TColor m_color = clWhite;
    TColor m_colorTo = clWhite;
    TColor m_colorMirror = clSilver;
    TColor m_colorMirrorTo = clWhite;
    TGDIPGradient m_gradient = ggVertical;
    TGDIPGradient m_gradientMirror = ggVertical;
    int m_steps = 128;
};

// The close, page-list and scroll buttons at the end of the sheet tab row.
class TQvPageButtonSettings : public QObject
{
    Q_OBJECT
public:
    explicit TQvPageButtonSettings(QObject *parent = nullptr);

    bool CloseButton() const { return m_closeButton; }
    bool PageListButton() const { return m_pageListButton; }
    bool ScrollButtonsAlways() const { return m_scrollButtonsAlways; }
    void SetCloseButton(bool value) { store(m_closeButton, value); }
    void SetPageListButton(bool value) { store(m_pageListButton, value); }
    void SetScrollButtonsAlways(bool value) { store(m_scrollButtonsAlways, value); }
    // The control's own default, written without a change notice.
    void InitCloseButton(bool value) { m_closeButton = value; }

    QPixmap CloseButtonPicture() const { return m_closePicture; }
    QPixmap PageListButtonPicture() const { return m_listPicture; }
    QPixmap ScrollButtonPrevPicture() const { return m_prevPicture; }
    QPixmap ScrollButtonNextPicture() const { return m_nextPicture; }
    QPixmap ScrollButtonUpPicture() const { return m_upPicture; }
    QPixmap ScrollButtonDownPicture() const { return m_downPicture; }
    void SetCloseButtonPicture(const QPixmap &value) { setPicture(m_closePicture, value); }
    void SetPageListButtonPicture(const QPixmap &value) { setPicture(m_listPicture, value); }
    void SetScrollButtonPrevPicture(const QPixmap &value) { setPicture(m_prevPicture, value); }
    void SetScrollButtonNextPicture(const QPixmap &value) { setPicture(m_nextPicture, value); }

    // Which scroll picture was changed last; side rows show the up and down pictures otherwise.
    bool NextPictureChanged() const { return m_nextPictureChanged; }
    bool PrevPictureChanged() const { return m_prevPictureChanged; }
    void SetNextPictureChanged(bool value) { m_nextPictureChanged = value; }
    void SetPrevPictureChanged(bool value) { m_prevPictureChanged = value; }

    // Hints are plain fields: no change notice.
    QString CloseButtonHint = QStringLiteral("Close");
    QString PageListButtonHint = QStringLiteral("Page List");
    QString ScrollButtonPrevHint = QStringLiteral("Previous");
    QString ScrollButtonNextHint = QStringLiteral("Next");

    // Copies the switches and the four published pictures (next, previous, page list, close), not the hints.
    void Assign(const TQvPageButtonSettings &source);

Q_SIGNALS:
    void changed();

private:
    void store(bool &field, bool value);
    void setPicture(QPixmap &field, const QPixmap &value);

    bool m_closeButton = false;
    bool m_pageListButton = false;
    bool m_scrollButtonsAlways = false;
    bool m_nextPictureChanged = false;
    bool m_prevPictureChanged = false;
    QPixmap m_closePicture;
    QPixmap m_listPicture;
    QPixmap m_prevPicture;
    QPixmap m_nextPicture;
    QPixmap m_upPicture;
    QPixmap m_downPicture;
};

// Holds the look of one or more workbook controls and tells each registered control of every change.
class TQvCustomAdvOfficePagerStyler : public QObject
{
    Q_OBJECT
public:
    explicit TQvCustomAdvOfficePagerStyler(QObject *owner = nullptr);
    ~TQvCustomAdvOfficePagerStyler() override;

    void RegisterControl(TQvStyledControl *control);
    void UnregisterControl(TQvStyledControl *control);
    // Calls StylerChanged(kind) of every registered control in list order; none while the styler goes.
    void NotifyControls(int kind);
    int ControlCount() const { return int(m_controls.size()); }

    TQvTabAppearance &TabAppearance() { return m_tabAppearance; }
    const TQvTabAppearance &TabAppearance() const { return m_tabAppearance; }
    TQvVistaBackground &PageAppearance() { return m_pageAppearance; }
    const TQvVistaBackground &PageAppearance() const { return m_pageAppearance; }
    TGlowButtonAppearance &GlowButtonAppearance() { return m_glowAppearance; }
    const TGlowButtonAppearance &GlowButtonAppearance() const { return m_glowAppearance; }

    bool RoundedCorners() const { return m_roundedCorners; }
    // Always announces kind 3, also for the current value.
    void SetRoundedCorners(bool value);
    int BlendPercent() const { return m_blendPercent; }
    void SetBlendPercent(int value) { m_blendPercent = value; }
    bool AutoThemeAdapt() const { return m_autoThemeAdapt; }
    void SetAutoThemeAdapt(bool value) { m_autoThemeAdapt = value; }

    // Takes the tab and page appearances and RoundedCorners; neither the glow appearance, BlendPercent
    // nor a scheme.
    void Assign(const TQvCustomAdvOfficePagerStyler &source);

private:
    QList<TQvStyledControl *> m_controls;
    TQvTabAppearance m_tabAppearance;
    TQvVistaBackground m_pageAppearance;
    TGlowButtonAppearance m_glowAppearance;
    bool m_roundedCorners = true;
    int m_blendPercent = 50;
    bool m_autoThemeAdapt = false;
    bool m_destroying = false;
};

enum TQvOfficePagerStyle
{
    psOffice2003Blue,
    psOffice2003Silver,
    psOffice2003Olive,
    psOffice2003Classic,
    psOffice2007Luna,
    psOffice2007Obsidian,
    psWindowsXP,
    psWhidbey,
    psCustom,
    psOffice2007Silver
};

// A workbook styler filled from a named colour scheme.
class TQvOfficePagerOfficeStyler : public TQvCustomAdvOfficePagerStyler
{
    Q_OBJECT
public:
    explicit TQvOfficePagerOfficeStyler(QObject *owner = nullptr);

    TQvOfficePagerStyle Style() const { return m_style; }
    // Applies the scheme's values through the setters, then announces kind 2; the current style
    // changes nothing.
    void SetStyle(TQvOfficePagerStyle value);

    // With AutoThemeAdapt on, picks the scheme that matches the desktop's colour scheme.
    void ThemeChanged();

private:
    TQvOfficePagerStyle m_style = psOffice2003Blue;
};
