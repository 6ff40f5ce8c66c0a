#include "drawing/DrawTool.h"

#include <QWidget>

TDrawTool::TDrawTool(DrawingSurface *chart) : QObject(chart->SurfaceWidget()), m_chart(chart)
{
    m_objects.createDocumentElement(QStringLiteral("Objects"));
}

int TDrawTool::ObjectCount() const
{
    return int(m_objects.documentElement().childElements().size());
}

void TDrawTool::MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}

void TDrawTool::MouseMove(Qt::KeyboardModifiers, int, int) {}

void TDrawTool::MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}

void TDrawTool::KeyDown(int &, Qt::KeyboardModifiers) {}

void TDrawTool::Paint(QPainter &) {}

void TDrawTool::DoChange()
{
    Q_EMIT OnChange(this);
}

void TDrawTool::DeleteAll()
{
    m_objects.createDocumentElement(QStringLiteral("Objects"));
    if (m_chart)
        m_chart->Invalidate();
}

void TDrawTool::CopyFrom(const TDrawTool &source)
{
    XmlNode objects = m_objects.documentElement();
    for (const XmlNode &object : source.m_objects.documentElement().childElements())
        objects.appendCopy(object);
}

void TDrawTool::ToXML(XmlNode parent, int number) const
{
    XmlNode node = parent.appendChild(QStringLiteral("DrawTool") + QString::number(number));
    for (const XmlNode &object : m_objects.documentElement().childElements())
        node.appendCopy(object);
}

void TDrawTool::FromXML(const XmlNode &node)
{
    XmlNode objects = m_objects.documentElement();
    for (const XmlNode &object : node.childElements())
        objects.appendCopy(object);
}

void TDrawTool::ReloadDefaults() {}
