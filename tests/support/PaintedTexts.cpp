/*
 * Records the strings a widget draws by rendering it onto a paint device that keeps no pixels.
 * PaintedTexts() sizes the device like the widget and calls render(); the painter then hands each
 * text item to the engine, which stores string and rectangle in call order. The other drawing
 * calls are accepted and dropped.
 */
#include "support/PaintedTexts.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTextItem>
#include <QWidget>

namespace {

// Keeps the text items painted on it, with the painter's transformation applied, and draws nothing else.
class TextRecordingEngine : public QPaintEngine
{
public:
    // Claiming every feature keeps QPainter from emulating any of them, which could turn text into
    // paths or pixmaps before it gets here.
    TextRecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    // QPainter becomes active only if this returns true.
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawPath(const QPainterPath &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF &origin, const QTextItem &item) override
    {
        // The origin lies on the baseline, so the top is one ascent higher: baseline 20, ascent 12
        // and descent 3 give a rectangle from 8 with height 15.
        const QRectF local(origin.x(), origin.y() - item.ascent(), item.width(),
                           item.ascent() + item.descent());
        texts.append({item.text(), painter()->transform().mapRect(local)});
    }
    Type type() const override { return QPaintEngine::User; }

    QList<PaintedText> texts;
};

class TextRecordingDevice : public QPaintDevice
{
public:
    explicit TextRecordingDevice(QSize size) : m_size(size) {}

    QPaintEngine *paintEngine() const override { return &m_engine; }
    const QList<PaintedText> &texts() const { return m_engine.texts; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        // A fixed 96 dpi and a pixel ratio of 1 keep the recorded rectangles in the widget's own
        // pixels, whatever screen the test runs on.
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(metric);
        }
    }

private:
    QSize m_size;
    // Mutable because paintEngine() is const but has to return a pointer through which the painter
    // can change the engine.
    mutable TextRecordingEngine m_engine;
};

} // namespace

QList<PaintedText> PaintedTexts(QWidget *widget)
{
    TextRecordingDevice device(widget->size());
    widget->render(&device);
    return device.texts();
}
