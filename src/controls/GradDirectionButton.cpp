/*
 * Paints gradient swatches and turns mouse presses on them into one picked direction. A left press
 * lowers the swatch and raises its neighbours through the list's LowerOnly; a release inside the
 * swatch goes on to Click, whose OnClick reaches ButtonClick, which stores the direction and emits
 * DirectionClicked. Swatch and list refer to each other through QPointer, as either can be
 * destroyed first.
 */
#include "controls/GradDirectionButton.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace {

// The order has to match the numeric values of GradientDirection, since the list's constructor
// uses one index for both the hint and the direction.
const char *const Hints[GradientDirectionCount] = {
    "Fentről le",         "Lentről fel",       "Balról jobbra", "Jobbrol balra",   "Középről",
    "Bal felső sarokból", "Bal alsó sarokból", "Sugár irányú",  "Átlósan fentről", "Átlósan lentről",
};

// A 3D frame of width rings inside rect: topLeft on the top and left edges, bottomRight on the others.
void DrawFrame3D(QPainter &painter, QRect rect, int width, const QColor &topLeft, const QColor &bottomRight)
{
    for (int ring = 0; ring < width; ++ring) {
        painter.setPen(topLeft);
        // The topLeft lines stop one pixel short, so the top right and bottom left corners belong
        // to bottomRight.
        painter.drawLine(rect.left(), rect.top(), rect.right() - 1, rect.top());
        painter.drawLine(rect.left(), rect.top(), rect.left(), rect.bottom() - 1);
        painter.setPen(bottomRight);
        painter.drawLine(rect.right(), rect.top(), rect.right(), rect.bottom());
        painter.drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
        rect.adjust(1, 1, -1, -1);
    }
}

} // namespace

TGradDirectionButton::TGradDirectionButton(TGradDirectionButtons *list, QWidget *parent)
    : QWidget(parent), m_list(list)
{
    resize(Size, Size);
    m_gradient.visible = true;
    // Qt no longer clears the background before paintEvent, so the gradient has to be filled over
    // the whole rect first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TGradDirectionButton::SetGradient(const ChartGradient &gradient)
{
    m_gradient = gradient;
    update();
}

void TGradDirectionButton::SetBevelOuter(TBevelCut bevel)
{
    m_bevel = bevel;
    update();
}

void TGradDirectionButton::SetBorderVisible(bool visible)
{
    m_border = visible;
    update();
}

void TGradDirectionButton::Click()
{
    Q_EMIT OnClick(this);
    LowerAmongList();
}

void TGradDirectionButton::LowerAmongList()
{
    if (m_list)
        m_list->LowerOnly(this);
}

void TGradDirectionButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    m_gradient.fill(painter, rect());
    QRect frame = rect();
    if (m_border) {
        painter.setPen(Qt::blue);
        // A one-pixel pen draws through the far edges of the rectangle, so 50 x 50 is cut to 49 x
        // 49 to stay on columns and rows 0 to 49.
        painter.drawRect(frame.adjusted(0, 0, -1, -1));
        frame.adjust(1, 1, -1, -1);
    }
    const QColor light = palette().color(QPalette::Light);
    const QColor shadow = palette().color(QPalette::Dark);
    if (m_bevel == bvRaised)
        DrawFrame3D(painter, frame, BevelWidth, light, shadow);
    else
        DrawFrame3D(painter, frame, BevelWidth, shadow, light);
}

void TGradDirectionButton::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    Q_EMIT OnMouseEnter(this);
    SetBorderVisible(true);
}

void TGradDirectionButton::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    Q_EMIT OnMouseLeave(this);
    SetBorderVisible(false);
}

void TGradDirectionButton::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    LowerAmongList();
}

void TGradDirectionButton::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    // Cleared even when the release falls outside, which cancels the click.
    m_pressed = false;
    if (rect().contains(event->position().toPoint()))
        Click();
}

TGradDirectionButtons::TGradDirectionButtons(bool ownsObjects, QWidget *parent, int columns, int left,
                                             int top, int gap)
    : QObject(parent), m_ownsObjects(ownsObjects)
{
    const int pitch = TGradDirectionButton::Size + gap;
    // Keeps a column count of zero out of the division and remainder below.
    const int perRow = std::max(columns, 1);
    for (int k = 0; k < Count; ++k) {
        auto *swatch = new TGradDirectionButton(this, parent);
        // With gap 4 and 5 columns the pitch is 54: swatch 7 lands in column 2 of row 1, at left +
        // 108, top + 54.
        swatch->move(left + k % perRow * pitch, top + k / perRow * pitch);
        swatch->setToolTip(QString::fromUtf8(Hints[k]));
        // Starts from the swatch's own gradient so that the visible flag set in its constructor is
        // kept.
        ChartGradient gradient = swatch->Gradient();
        gradient.direction = GradientDirection(k);
        swatch->SetGradient(gradient);
        connect(swatch, &TGradDirectionButton::OnClick, this, &TGradDirectionButtons::ButtonClick);
        m_buttons.append(swatch);
    }
}

TGradDirectionButtons::~TGradDirectionButtons()
{
    if (!m_ownsObjects)
        return;
    // Swatches the parent has already deleted read as null here, and deleting null does nothing.
    for (const QPointer<TGradDirectionButton> &swatch : std::as_const(m_buttons))
        delete swatch.data();
}

TGradDirectionButton *TGradDirectionButtons::GetButton(int index) const
{
    return m_buttons.value(index);
}

void TGradDirectionButtons::SetColors(const QColor &startColor, const QColor &midColor,
                                      const QColor &endColor, bool useMidColor)
{
    for (TGradDirectionButton *swatch : m_buttons) {
        if (!swatch)
            continue;
        ChartGradient gradient = swatch->Gradient();
        gradient.start = startColor;
        gradient.middle = useMidColor ? midColor : QColor();
        gradient.end = endColor;
        swatch->SetGradient(gradient);
    }
}

void TGradDirectionButtons::SelectDirection(int direction)
{
    // Stored even when no swatch shows it; DirectionClicked is not emitted, so a page can preset
    // the choice without hearing it back.
    m_direction = direction;
    for (TGradDirectionButton *swatch : m_buttons) {
        if (swatch && swatch->Direction() == direction) {
            swatch->SetBevelOuter(bvLowered);
            return;
        }
    }
}

void TGradDirectionButtons::ButtonClick(TGradDirectionButton *swatch)
{
    // Set before the signal, so a handler that asks Direction() gets the new pick.
    m_direction = swatch->Direction();
    Q_EMIT DirectionClicked(m_direction);
}

void TGradDirectionButtons::LowerOnly(const TGradDirectionButton *swatch)
{
    for (TGradDirectionButton *each : m_buttons) {
        if (each)
            each->SetBevelOuter(each == swatch ? bvLowered : bvRaised);
    }
}
