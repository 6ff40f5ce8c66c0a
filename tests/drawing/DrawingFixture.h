#pragma once

#include "chartengine/LineSeries.h"
#include "charts/IndChart.h"
#include "core/QvIniFile.h"
#include "drawing/DrawComponent.h"
#include "drawing/DrawGeometry.h"
#include "drawing/DrawObjectKinds.h"
#include "drawing/DrawTool.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>
#include <memory>

// The settings file of the test's private home as GlobalIni while the object lives; the drawing
// sections are erased again at the end.
class DrawingIni
{
public:
    DrawingIni()
    {
        QDir().mkpath(QFileInfo(TQvIniFile::defaultFileName()).path());
        m_ini = std::make_unique<TQvIniFile>();
        m_previous = GlobalIni;
        GlobalIni = m_ini.get();
    }
    ~DrawingIni()
    {
        for (int code = 0; code <= 18; ++code)
            m_ini->eraseSection(QStringLiteral("DrawObject") + QString::number(code));
        GlobalIni = m_previous;
    }
    TQvIniFile &ini() { return *m_ini; }

private:
    std::unique_ptr<TQvIniFile> m_ini;
    TQvIniFile *m_previous = nullptr;
};

// An 800x600 chart on its own whose axes show 0..100 both ways, a line series with date labels on
// bars 0..100, and its daily drawing tool active. Pixels answer for the last paint.
class DrawingFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        chart = std::make_unique<TIndChart>(nullptr);
        chart->resize(800, 600);
        auto *series = new LineSeries(chart.get());
        for (int i = 0; i <= 100; ++i)
            series->addXY(i, i, QStringLiteral("2011.01.%1").arg(i, 2, 10, QLatin1Char('0')));
        chart->addSeries(series);
        chart->bottomAxis()->setMinMax(0, 100);
        chart->leftAxis()->setMinMax(0, 100);
        tool = chart->DrawTools().GetTool(7);
        chart->SetActiveDrawTool(tool);
        paint();
    }
    void TearDown() override { chart.reset(); }

    // Paints the chart as the screen would, which lays the axes out and rebuilds every drawing's pixels.
    QImage paint() { return chart->toImage(chart->size()); }

    QPoint px(double x, double y) const { return ChartToPixel({x, y}, *chart); }
    QPointF value(QPoint pixel) const { return PixelToChart(pixel, *chart); }

    // A new drawing of the code at a value pair, as the tool makes it.
    TDrawComponent *make(quint8 code, QPointF at)
    {
        TDrawComponent *object = DrawTypeFactory(tool->Objects(), code, at);
        tool->SetDrawType(TDrawTool::Idle);
        return object;
    }

    void press(QPoint at, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers mods = {})
    {
        tool->MouseDown(button, button, mods, at.x(), at.y());
    }
    void drag(QPoint to, Qt::KeyboardModifiers mods = {})
    {
        tool->MouseMove(Qt::LeftButton, mods, to.x(), to.y());
    }
    void hover(QPoint at) { tool->MouseMove(Qt::NoButton, {}, at.x(), at.y()); }
    void release(QPoint at, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers mods = {})
    {
        tool->MouseUp(button, mods, at.x(), at.y());
    }
    // Press, move in steps, release.
    void stroke(QPoint from, QPoint to, Qt::KeyboardModifiers mods = {})
    {
        press(from, Qt::LeftButton, mods);
        drag((from + to) / 2, mods);
        drag(to, mods);
        release(to, Qt::LeftButton, mods);
    }

    std::unique_ptr<TIndChart> chart;
    TDrawTool *tool = nullptr;
};
