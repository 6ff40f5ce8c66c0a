// The news window's page for a feed of 200 items: the feed read, the page built and shown in the viewer,
// laid out and painted once, as a fetch ends.
#include "QtBenchmarkMain.h"
#include "marketwindows/RSSForm.h"
#include "marketwindows/RssPage.h"

#include <QPixmap>
#include <QString>
#include <benchmark/benchmark.h>

namespace {

// Makes an RSS feed in memory and times turning it into a painted page. RssPage::Build writes the
// page into a string, the viewer takes it through setHtml, and render paints the viewer onto a
// pixmap. Feed, viewer and pixmap are made once before the timed loop, so their cost stays out of
// the figure.
QByteArray feedOf(int items)
{
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><rss version=\"2.0\"><channel>"
                                 "<title>Tőzsdehírek</title><link>http://news.example/</link>");
    // arg(i) fills every %1 of the item, so item 7 gets its own title and both of its links end in
    // 7. The tags in the description are escaped and reach the page builder as HTML inside the XML
    // text.
    for (int i = 0; i < items; ++i)
        xml += QStringLiteral(
                   "<item><title>Hír %1: emelkedéssel nyitott a budapesti parkett</title>"
                   "<link>http://news.example/tool/print/%1.html</link><description>A BUX "
                   "&lt;b&gt;emelkedéssel&lt;/b&gt; kezdte a napot, a forgalom &lt;i&gt;élénk&lt;/i&gt;"
                   " volt. &lt;a href=\"http://news.example/x/%1\"&gt;Tovább&lt;/a&gt;</description>"
                   "<pubDate>Tue, 14 Dec 2010 10:22:00 +0100</pubDate></item>")
                   .arg(i);
    return (xml + QStringLiteral("</channel></rss>")).toUtf8();
}

void BM_NewsPageOf200Items(benchmark::State &state)
{
    const QByteArray feed = feedOf(200);
    TRssViewer viewer;
    viewer.resize(234, 500);
    QPixmap target(viewer.size());
    for (auto _ : state) {
        QString page;
        RssPage::Build(feed, false, page);
        viewer.setHtml(page);
        viewer.render(&target);
        // Asking for the document's size makes Qt finish the layout below the visible 500 pixels
        // too, so the whole page is counted.
        benchmark::DoNotOptimize(viewer.document()->size());
    }
}
BENCHMARK(BM_NewsPageOf200Items)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv);
}
