#pragma once

#include "charts/IndChart.h"
#include "charts/IndChartHost.h"
#include "charts/IndicatorSettingsFile.h"
#include "charts/QvChartContainer.h"
#include "core/QvIniFile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// The settings file of the test's private home as GlobalIni while the object lives; its chart
// sections are erased again at the end.
class ScopedGlobalIni
{
public:
    ScopedGlobalIni()
    {
        QDir().mkpath(QFileInfo(TQvIniFile::defaultFileName()).path());
        m_ini = std::make_unique<TQvIniFile>();
        m_previous = GlobalIni;
        GlobalIni = m_ini.get();
    }
    ~ScopedGlobalIni()
    {
        for (const char *section : {"ChartCont", "MainChart"})
            m_ini->eraseSection(QLatin1String(section));
        GlobalIni = m_previous;
    }
    TQvIniFile &ini() { return *m_ini; }

private:
    std::unique_ptr<TQvIniFile> m_ini;
    TQvIniFile *m_previous = nullptr;
};

// A plain widget standing in for the chart container: it parents the charts, keeps a list of
// sub-charts and records what the charts ask of it.
class FixtureHost : public QWidget, public IndChartHost
{
public:
    std::vector<TIndChart *> subCharts;
    bool infoPanelVisible = true;
    bool gridVisible = true;
    bool zoomToScroll = true;
    int zoomToScrollClears = 0;
    int layouts = 0;
    int snapshots = 0;
    int activeSubChart = -1;
    std::vector<int> closeRequests;

    QWidget *HostWidget() override { return this; }
    int IndexOfSubChart(const TIndChart *chart) const override
    {
        for (size_t i = 0; i < subCharts.size(); ++i) {
            if (subCharts[i] == chart)
                return int(i);
        }
        return -1;
    }
    void SetActiveSubChart(int index) override { activeSubChart = index; }
    bool InfoPanelVisible() const override { return infoPanelVisible; }
    bool GridVisible() const override { return gridVisible; }
    bool ZoomToScroll() const override { return zoomToScroll; }
    void SetZoomToScroll(bool on) override
    {
        zoomToScroll = on;
        zoomToScrollClears += on ? 0 : 1;
    }
    void Layout() override { ++layouts; }
    void CloseSubChart(int index) override { closeRequests.push_back(index); }
    void DrawToolChanged() override { ++snapshots; }
};

inline void sendMouse(QWidget *w, QEvent::Type type, QPoint at, Qt::MouseButton button,
                      Qt::KeyboardModifiers mods = {})
{
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)),
                  type == QEvent::MouseMove ? Qt::NoButton : button, held, mods);
    QApplication::sendEvent(w, &e);
}

// An 800x600 chart container with no indicator settings file on disk; a test registers its kinds first.
class ContainerFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QFile::remove(IndicatorSettingsFile::defaultFileName());
        container = std::make_unique<TQvChartContainer>();
        container->resize(800, 600);
    }
    void TearDown() override
    {
        container.reset();
        QFile::remove(IndicatorSettingsFile::defaultFileName());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::unique_ptr<TQvChartContainer> container;
};
