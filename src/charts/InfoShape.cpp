#include "charts/InfoShape.h"

#include "chartengine/ChartColor.h"

TInfoShape::TInfoShape(Chart *chart) : AnnotationTool(chart)
{
    setTextFormat(AnnotationTextFormat::Html);
    setTransparency(75);
    setRoundSize(7);
    setColor(ChartColor::fromBgr(0x808080));
    setActive(false);
}

void TInfoShape::SetInfoText(const QString &text)
{
    setText(text);
    setActive(!text.isEmpty());
}

void TInfoShape::FitWidth(int width)
{
    // No room at all leaves the measured width, which then does not fit.
    setCustomWidth(width > 0 && measuredSize().width() > width ? width : 0);
}

void TInfoShape::DrawShape(QPainter &painter)
{
    AnnotationTool::paint(painter);
}

void TInfoShape::paint(QPainter &) {}
