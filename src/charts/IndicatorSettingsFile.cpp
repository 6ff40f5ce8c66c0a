/*
 * Turns the XML document into indicator lists and lists back into XML, pairing elements with
 * indicators and periods by position. load fills the member document and sets the status; lists
 * and periodElement then only walk that document, so they show whatever load left there. save
 * builds its tree in the same document before writing it out. readRecord and writeRecord hold the
 * attribute names of a period's settings and have to stay in step, or a value written is not found
 * again.
 */
#include "charts/IndicatorSettingsFile.h"

#include "core/XmlAttr.h"
#include "platform/SpecialFolders.h"

#include <QDateTime>
#include <QFileInfo>

namespace {

// Lies above 0x00FFFFFF, the largest value of a packed colour, so it cannot be mistaken for a real
// one.
constexpr int NoColor = 0x1FFFFFFF;

// The file as it was when its error was last shown.
QString &reportedFileState()
{
    // Static, so that all IndicatorSettingsFile objects in the process compare with the same text.
    // One state is kept: two broken files loaded in turn each count as new again.
    static QString state;
    return state;
}

QString fileState(const QFileInfo &info)
{
    // A changed path, time or size gives a different text, which lets an edited but still broken
    // file be reported once more.
    return QStringLiteral("%1|%2|%3")
        .arg(info.absoluteFilePath())
        .arg(info.lastModified().toMSecsSinceEpoch())
        .arg(info.size());
}

void readRecord(TIndData &record, const XmlNode &node, IndicatorSettingsFile::Reader reader)
{
    const bool dialog = reader == IndicatorSettingsFile::Reader::Dialog;
    record.SetWidth(GetAttrInt(node, "Width", 1));
    record.SetPeriod1(GetAttrInt(node, "Period1", 1));
    record.SetPeriod2(GetAttrFloat(node, "Period2", 1.0));
    record.SetPeriod3(GetAttrInt(node, "Period3", 1));
    record.SetSeriesColor(GetAttrInt(node, "SeriesColor", 0x0000FF));
    // Of the defaults, just these two colours depend on the reader.
    record.SetUpColor(GetAttrInt(node, "UpColor", dialog ? 0x008000 : NoColor));
    record.SetDownColor(GetAttrInt(node, "DownColor", dialog ? 0x0000FF : NoColor));
    record.SetMVAVisible(GetAttrBool(node, "MVAVisible", false));
    record.SetActive(GetAttrBool(node, "Active", false));
    record.SetMVASeriesType(quint8(GetAttrInt(node, "MVASeriesType", 0)));
    record.SetProportion(GetAttrFloat(node, "Proportion", 0.0));
}

void writeRecord(XmlNode node, const TIndData &record)
{
    SetAttrInt(node, "Width", record.Width());
    SetAttrInt(node, "Period1", record.Period1());
    SetAttrFloat(node, "Period2", record.Period2());
    SetAttrInt(node, "Period3", record.Period3());
    SetAttrInt(node, "SeriesColor", record.SeriesColor());
    SetAttrInt(node, "UpColor", record.UpColor());
    SetAttrInt(node, "DownColor", record.DownColor());
    SetAttrBool(node, "MVAVisible", record.MVAVisible());
    SetAttrBool(node, "Active", record.Active());
    SetAttrInt(node, "MVASeriesType", record.MVASeriesType());
    SetAttrFloat(node, "Proportion", record.Proportion());
}

} // namespace

QString IndicatorSettingsFile::defaultFileName()
{
    return SpecialFolders::dataDir() + QStringLiteral("/SetupIndikator.xml");
}

IndicatorSettingsFile::Status IndicatorSettingsFile::load(const QString &fileName)
{
    m_error.clear();
    m_firstReport = false;
    m_fileName = fileName;
    const QFileInfo info(fileName);
    if (!info.exists()) {
        m_document.clear();
        m_status = Status::Missing;
    } else if (m_document.load(fileName)) {
        m_status = Status::Loaded;
    } else {
        m_status = Status::Broken;
        m_error = m_document.errorString();
        const QString state = fileState(info);
        // Compared before it is stored: the other way round the two texts would be equal and no
        // error would count as the first.
        m_firstReport = reportedFileState() != state;
        reportedFileState() = state;
    }
    return m_status;
}

QString IndicatorSettingsFile::brokenFileText() const
{
    return QStringLiteral("Nem sikerült beolvasni az indikátorok beállításait!\r") + m_fileName;
}

IndDataListVector IndicatorSettingsFile::lists(Reader reader) const
{
    IndDataListVector result;
    for (const XmlNode &element : m_document.documentElement().childElements()) {
        auto list = std::make_unique<TIndDataList>();
        // A kind no chart knows reads as none: the list stays, and no chart shows it.
        const int series = GetAttrInt(element, "IndSeriesType", 0);
        const int chart = GetAttrInt(element, "IndChartType", 0);
        list->IndSeriesType =
            series >= isMVA && series <= LastIndSeriesType ? TIndSeriesType(series) : isNone;
        list->IndChartType = chart >= icForg && chart <= LastIndChartType ? TIndChartType(chart) : icNone;
        const QList<XmlNode> periods = element.childElements();
        // The child at position p is period p, and children beyond PeriodCount are ignored. A file
        // with three of them fills periods 0 to 2.
        for (int p = 0; p < TIndDataList::PeriodCount && p < periods.size(); ++p)
            readRecord(*list->GetItem(p), periods[p], reader);
        result.push_back(std::move(list));
    }
    return result;
}

XmlNode IndicatorSettingsFile::periodElement(int indicator, int period) const
{
    const QList<XmlNode> indicators = m_document.documentElement().childElements();
    if (indicator < 0 || indicator >= indicators.size())
        return {};
    // value gives a null node for a period outside the list, negative ones included; indexing with
    // [] has no such fallback, hence the test above.
    return indicators[indicator].childElements().value(period);
}

bool IndicatorSettingsFile::save(const QString &fileName, const IndDataListVector &lists, int samePeriod)
{
    XmlNode root = m_document.createDocumentElement(QStringLiteral("SetupIndikatorFile"));
    int n = 0;
    for (const auto &list : lists) {
        XmlNode element = root.appendChild(QStringLiteral("Ind%1").arg(n++));
        SetAttrInt(element, "IndSeriesType", list->IndSeriesType);
        SetAttrInt(element, "IndChartType", list->IndChartType);
        for (int p = 0; p < TIndDataList::PeriodCount; ++p) {
            // With samePeriod 3 each Cycle element gets record 3; with -1 element p gets record p.
            // The caller has to keep samePeriod below PeriodCount, as it is passed on unchecked.
            const int source = samePeriod >= 0 ? samePeriod : p;
            writeRecord(element.appendChild(QStringLiteral("Cycle%1").arg(p)), *list->GetItem(source));
        }
    }
    const bool saved = m_document.save(fileName);
    m_error = m_document.errorString();
    return saved;
}
