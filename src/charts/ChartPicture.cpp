#include "charts/ChartPicture.h"

#include "charts/QvChart.h"
#include "charts/QvChartContainer.h"

#include <QPainter>
#include <QPointer>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <vector>

namespace ChartPicture {

namespace {

// The container dressed for a picture while the object lives: the logo on, the close buttons hidden; the
// destructor puts everything back. Its updates stay on, since rendering needs them; the screen cannot show
// the dressed container because nothing here returns to the event loop, where painting happens.
class PictureDress
{
public:
    explicit PictureDress(TQvChartContainer *container)
        : m_container(container), m_geometry(container->geometry())
    {
        for (int i = 0; i < container->SubChartCount(); ++i) {
            QToolButton *button = container->GetIndChart(i)->CloseButton();
            if (button && button->isVisibleTo(container)) {
                button->hide();
                m_hidden.emplace_back(button);
            }
        }
        container->MainChart()->LogoVisible = true;
        container->MainChart()->invalidate();
    }

    ~PictureDress()
    {
        if (!m_container)
            return;
        if (m_container->geometry() != m_geometry) {
            m_container->setGeometry(m_geometry);
            m_container->Layout();
        }
        for (const QPointer<QToolButton> &button : m_hidden) {
            if (button)
                button->show();
        }
        m_container->MainChart()->LogoVisible = false;
        m_container->MainChart()->invalidate();
    }

    PictureDress(const PictureDress &) = delete;
    PictureDress &operator=(const PictureDress &) = delete;

private:
    QPointer<TQvChartContainer> m_container;
    QRect m_geometry;
    std::vector<QPointer<QToolButton>> m_hidden;
};

QImage render(TQvChartContainer *container)
{
    QImage image(container->size(), QImage::Format_RGB32);
    if (image.isNull())
        return image;
    image.fill(container->MainChart()->panelColor());
    container->render(&image, QPoint(), QRegion(container->rect()), QWidget::DrawChildren);
    return image;
}

} // namespace

QSize PictureSize(const QSize &container)
{
    const double bytes = 4.0 * container.width() * container.height();
    if (container.isEmpty() || bytes <= double(LargestBytes))
        return container;
    const double scale = std::sqrt(double(LargestBytes) / bytes);
    return QSize(std::max(1, int(container.width() * scale)), std::max(1, int(container.height() * scale)));
}

QImage Capture(TQvChartContainer *container)
{
    const QSize size = PictureSize(container->size());
    if (size != container->size())
        return CaptureAt(container, size);
    const PictureDress dress(container);
    return render(container);
}

QImage CaptureAt(TQvChartContainer *container, const QSize &size)
{
    const PictureDress dress(container);
    container->resize(size);
    container->Layout();
    QImage image = render(container);
    if (image.isNull() || image.size() == size)
        return image;
    // The container could not take that size: the picture is stretched to it.
    QImage stretched(size, QImage::Format_RGB32);
    if (!stretched.isNull()) {
        QPainter painter(&stretched);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(QPoint(), size), image);
    }
    return stretched;
}

} // namespace ChartPicture
