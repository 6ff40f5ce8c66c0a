#pragma once

#include "chartengine/ChartGradient.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

class TGradDirectionButtons;

// The outer bevel of a swatch.
enum TBevelCut
{
    bvLowered,
    bvRaised
};

// A 50 x 50 swatch showing one direction of the chart background gradient, with a raised or
// lowered 2-pixel bevel and a blue border while the mouse is over it. A press and a click lower
// its bevel and raise those of the other swatches of its list.
class TGradDirectionButton : public QWidget
{
    Q_OBJECT

public:
    explicit TGradDirectionButton(TGradDirectionButtons *list, QWidget *parent = nullptr);

    static constexpr int Size = 50;
    static constexpr int BevelWidth = 2;

    // The gradient shown; its direction is the one the swatch offers.
    const ChartGradient &Gradient() const { return m_gradient; }
    void SetGradient(const ChartGradient &gradient);
    int Direction() const { return int(m_gradient.direction); }

    TBevelCut BevelOuter() const { return m_bevel; }
    void SetBevelOuter(TBevelCut bevel);
    // The blue border, shown while the mouse is over the swatch.
    bool BorderVisible() const { return m_border; }

    // Runs OnClick, then lowers this swatch's bevel among its list's.
    void Click();

Q_SIGNALS:
    void OnClick(TGradDirectionButton *sender);
    void OnMouseEnter(TGradDirectionButton *sender);
    void OnMouseLeave(TGradDirectionButton *sender);

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void LowerAmongList();
    void SetBorderVisible(bool visible);

    QPointer<TGradDirectionButtons> m_list;
    ChartGradient m_gradient;
    TBevelCut m_bevel = bvRaised;
    bool m_border = false;
    bool m_pressed = false;
};

// The ten gradient-direction swatches of a dialog page, from which the user picks the direction of
// the chart background gradient. A pick is handed on through DirectionClicked, which the page
// connects to the chart it serves (or to nothing, when it only records the pick).
class TGradDirectionButtons : public QObject
{
    Q_OBJECT

public:
    // Makes the ten swatches on parent, in rows of columns swatches: swatch k at left + (k mod columns)
    // x (50 + gap), top + (k div columns) x (50 + gap). The swatches belong to parent, and so does the
    // list; with ownsObjects the list deletes the swatches that are still alive when it goes first.
    TGradDirectionButtons(bool ownsObjects, QWidget *parent, int columns, int left, int top, int gap);
    ~TGradDirectionButtons() override;

    static constexpr int Count = GradientDirectionCount;

    // The direction last picked or selected, 0 to 9.
    int Direction() const { return m_direction; }
    // The swatch at index, or none once it is gone or for an index outside the list.
    TGradDirectionButton *GetButton(int index) const;

    // The gradient colours of every swatch; without useMidColor the gradients have no middle colour.
    void SetColors(const QColor &startColor, const QColor &midColor, const QColor &endColor,
                   bool useMidColor);
    // Remembers direction and lowers the bevel of the first swatch showing it; the others keep theirs.
    void SelectDirection(int direction);
    // The swatches' click handler: takes the swatch's direction and hands it on.
    void ButtonClick(TGradDirectionButton *swatch);

    // Gives every swatch its bevel: lowered for the given one, raised for the others.
    void LowerOnly(const TGradDirectionButton *swatch);

Q_SIGNALS:
    void DirectionClicked(int direction);

private:
    QList<QPointer<TGradDirectionButton>> m_buttons;
    bool m_ownsObjects;
    int m_direction = 0;
};
