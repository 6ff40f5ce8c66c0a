// Encoding a 1600x900 chart picture in memory as each of the image export's types.

#include "QtBenchmarkMain.h"
#include "SampleChart.h"
#include "charts/ChartImageFile.h"

#include <QImage>

namespace {

const QImage &chartPicture()
{
    // Built on the first call rather than at program start, then shared by the runs of all types,
    // so each encodes the same pixels and the chart is not drawn again.
    static const QImage picture = [] {
        Chart chart;
        SampleChart sample;
        sample.build(chart, 400);
        return chart.toImage(QSize(1600, 900)).convertToFormat(QImage::Format_RGB32);
    }();
    return picture;
}

void BM_EncodeChartPicture(benchmark::State &state)
{
    const int type = int(state.range(0));
    const QImage &picture = chartPicture();
    QByteArray bytes;
    QString error;
    for (auto _ : state) {
        if (!ChartImageFile::Encode(picture, type, bytes, error))
            state.SkipWithError(error.toUtf8().constData());
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetLabel(ChartImageFile::TypeNames().value(type).toStdString());
    // The size left by the last encoding, shown beside the time so that speed and file size can be
    // compared.
    state.counters["bytes"] = double(bytes.size());
}

// DenseRange includes its upper end, hence the count less one.
BENCHMARK(BM_EncodeChartPicture)->DenseRange(0, ChartImageFile::TypeCount - 1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv);
}
