#pragma once

#include <QObject>

enum TQvImagePosition
{
    ipLeft,
    ipTop,
    ipRight,
    ipBottom
};
enum TQvTabShape
{
    tsRectangle,
    tsLeftRamp,
    tsRightRamp,
    tsLeftRightRamp
};

// Geometry of the tab row. Setters store a differing value and announce it.
class TQvTabSetTabSettings : public QObject
{
    Q_OBJECT
public:
    explicit TQvTabSetTabSettings(QObject *parent = nullptr) : QObject(parent) {}

    int LeftMargin() const { return m_leftMargin; }
    int RightMargin() const { return m_rightMargin; }
    int StartMargin() const { return m_startMargin; }
    int EndMargin() const { return m_endMargin; }
    int Height() const { return m_height; }
    int Spacing() const { return m_spacing; }
    int Width() const { return m_width; }
    bool WordWrap() const { return m_wordWrap; }
    TQvImagePosition ImagePosition() const { return m_imagePosition; }
    TQvTabShape Shape() const { return m_shape; }
    int Rounding() const { return m_rounding; }

    void SetLeftMargin(int value) { store(m_leftMargin, value); }
    void SetRightMargin(int value) { store(m_rightMargin, value); }
    void SetStartMargin(int value) { store(m_startMargin, value); }
    void SetEndMargin(int value) { store(m_endMargin, value); }
    void SetHeight(int value) { store(m_height, value); }
    void SetSpacing(int value) { store(m_spacing, value); }
    void SetWidth(int value) { store(m_width, value); }
    void SetWordWrap(bool value) { store(m_wordWrap, value); }
    void SetImagePosition(TQvImagePosition value) { store(m_imagePosition, value); }
    void SetShape(TQvTabShape value) { store(m_shape, value); }
    // Corner rounding 0..8; a larger value is ignored.
    void SetRounding(int value);

    // A control's own defaults, written without a change notice.
    void InitHeight(int value) { m_height = value; }
    void InitShape(TQvTabShape value) { m_shape = value; }

    // Copies every value but Spacing, through the setters.
    void Assign(const TQvTabSetTabSettings &source);

Q_SIGNALS:
    void changed();

protected:
    // anyRounding: the workbook's twin stores every rounding it is given.
    TQvTabSetTabSettings(bool anyRounding, QObject *parent) : QObject(parent), m_anyRounding(anyRounding) {}

private:
    template <typename T> void store(T &field, T value)
    {
        if (field == value)
            return;
        field = value;
        Q_EMIT changed();
    }

    int m_leftMargin = 4;
    int m_rightMargin = 4;
    int m_startMargin = 4;
    int m_endMargin = 0;
    int m_height = 26;
    int m_spacing = 4;
    int m_width = 0;
    bool m_wordWrap = false;
    TQvImagePosition m_imagePosition = ipLeft;
    TQvTabShape m_shape = tsRectangle;
    int m_rounding = 1;
    bool m_anyRounding = false;
};

// Scroll state of the tab row: Position is the index of the first visible tab shown.
class TQvTabSetTabScroller
{
public:
    int Min() const { return m_min; }
    int Max() const { return m_max; }
    int Position() const { return m_position; }
    bool Visible() const { return m_visible; }

    // Ignored when it would put Min above Max.
    void SetMin(int value);
    // Ignored when it would put Max below Min.
    void SetMax(int value);
    void SetPosition(int value) { m_position = value; }
    void SetVisible(bool value) { m_visible = value; }

    bool CanScrollBack() const { return m_min < m_position; }
    bool CanScrollForward() const { return m_position < m_max; }

private:
    int m_min = 0;
    int m_max = 0;
    int m_position = 0;
    bool m_visible = false;
};
