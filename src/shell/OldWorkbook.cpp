/*
 * Converts the XML tree of an old workbook into plain structs, without creating any window.
 * ReadOldWorkbook walks sheets and charts, readChart reads one chart with its indicators, and
 * ReadOldDrawings serves both the chart's own drawings and those of its sub-charts. Objects are
 * filled in place and in a fixed order, so when a ConvertError is thrown the values read earlier
 * survive. An error inside a drawing is caught there and stored with it; errors elsewhere end the
 * whole reading. Lookup tables translate old names into kinds and codes.
 */
#include "shell/OldWorkbook.h"

#include "core/ColorIdents.h"
#include "core/ConvertError.h"
#include "core/RequiredAttr.h"
#include "core/XmlAttr.h"
#include "platform/HunFormat.h"

#include <array>
#include <cmath>

namespace {

// Pairs an indicator's old element name with the kind name looked up in SeriesKinds or ChartKinds.
struct OldIndicatorId
{
    const char16_t *oldId;
    const char16_t *kind;
};

// Each kind on the right has to stand in exactly one of the two arrays below; in neither, both of
// the indicator's type codes would be 0.
constexpr std::array<OldIndicatorId, 23> OldIndicatorIds{{
    {u"itMVA", u"isMVA"},   {u"itEMA", u"isEMA"},   {u"itWMA", u"isWMA"},     {u"itBoll", u"isBoll"},
    {u"itSAR", u"isSar"},   {u"itHH", u"isHH"},     {u"itLL", u"isLL"},       {u"itForg", u"icForg"},
    {u"itRSI", u"icRSI"},   {u"itStoh", u"icStoh"}, {u"itMACD", u"icMACD"},   {u"itMAHI", u"icMAHI"},
    {u"itTRIX", u"icTRIX"}, {u"itPPO", u"icPPO"},   {u"itMom", u"icMom"},     {u"itOBV", u"icOBV"},
    {u"itAcc", u"icAcc"},   {u"itCMF", u"icCMF"},   {u"itPVO", u"icPVO"},     {u"itATR", u"icATR"},
    {u"itCCI", u"icCCI"},   {u"itADX", u"icADX"},   {u"itATRPC", u"icATRPC"},
}};

// The position is the code, counted from 1, so reordering or inserting entries changes the codes.
constexpr std::array<const char16_t *, 7> SeriesKinds{u"isMVA", u"isEMA", u"isWMA", u"isBoll",
                                                      u"isSar", u"isHH",  u"isLL"};
constexpr std::array<const char16_t *, 16> ChartKinds{
    u"icForg", u"icRSI", u"icStoh", u"icMACD", u"icMAHI", u"icTRIX", u"icPPO", u"icMom",
    u"icOBV",  u"icAcc", u"icCMF",  u"icPVO",  u"icATR",  u"icCCI",  u"icADX", u"icATRPC"};

// Returns the position plus one, leaving 0 free for an unknown name: "icRSI" is second in
// ChartKinds and gives 2.
template <size_t N> int codeOf(const std::array<const char16_t *, N> &names, const QString &name)
{
    for (size_t i = 0; i < N; ++i) {
        if (name == QStringView(names[i]))
            return int(i) + 1;
    }
    return 0;
}

// How an element's points follow from its coordinates: each point is a pair of indexes into X0..X2 and
// Y0..Y2.
enum class Layout
{
    TwoPoints,   // P0 = (X0, Y0), P1 = (X1, Y1)
    Parallel,    // (X0, Y0), (X1, Y0), (X0, Y1), (X1, Y1)
    VertFibo,    // (X0, Y0), (X0, Y1), (X1, Y0), (X1, Y1)
    Rectangle,   // (X0, Y0), (X1, Y0), (X1, Y1), (X0, Y1)
    ThreePoints, // (X0, Y0), (X1, Y1), (X2, Y2)
    Text,        // (X0, Y0)
};

// Ties an element name to its drawing code and to the rule that builds its points.
struct DrawingKind
{
    const char16_t *name;
    int drawType;
    Layout layout;
};

// Codes need not be unique: "line" and "sline" both give 1, and only OldDrawing::Kind still tells
// them apart.
constexpr std::array<DrawingKind, 15> DrawingKinds{{
    {u"line", 1, Layout::TwoPoints},
    {u"sline", 1, Layout::TwoPoints},
    {u"vertline", 2, Layout::TwoPoints},
    {u"horizline", 3, Layout::TwoPoints},
    {u"fibofan", 8, Layout::TwoPoints},
    {u"fiboarcs", 9, Layout::TwoPoints},
    {u"fibotime", 10, Layout::TwoPoints},
    {u"par", 4, Layout::Parallel},
    {u"fibo", 6, Layout::Parallel},
    {u"vertfibo", 7, Layout::VertFibo},
    {u"rect", 11, Layout::Rectangle},
    {u"ellips", 12, Layout::Rectangle},
    {u"triangle", 14, Layout::ThreePoints},
    {u"fiboext", 18, Layout::ThreePoints},
    {u"text", 13, Layout::Text},
}};

// The result points into the constant table, so it stays valid and isn't owned by the caller; it
// is null for an unknown name.
const DrawingKind *drawingKindOf(const QString &name)
{
    for (const DrawingKind &kind : DrawingKinds) {
        if (name == QStringView(kind.name))
            return &kind;
    }
    return nullptr;
}

// Only these kinds have level lists and label settings read; the fan, arcs and time zones don't.
bool isFiboKind(const QString &name)
{
    return name == u"fibo" || name == u"vertfibo" || name == u"fiboext";
}

QString text(const XmlNode &node, const QString &name)
{
    // A missing attribute becomes an empty string, so the readers built on this can't tell it from
    // an empty one.
    return GetAttrStr(node, name, QString());
}

double toNumber(const QString &value)
{
    double result = 0;
    // Infinities and NaN are refused even if they parse, so no such coordinate gets into the
    // model.
    if (!HunFormat::tryStrToFloat(value, result) || !std::isfinite(result))
        throw ConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(value));
    return result;
}

int toColor(const QString &value)
{
    int result = 0;
    if (!ColorIdents::textToColor(value, result))
        throw ConvertError(QStringLiteral("'%1' is not a valid integer value").arg(value));
    return result;
}

double requiredFloat(const XmlNode &node, const QString &name)
{
    // A missing attribute is handed to the conversion as empty text instead of being skipped as in
    // optionalValue.
    return toNumber(text(node, name));
}

// An optional value is read only when it is there and not empty.
template <typename Convert>
auto optionalValue(const XmlNode &node, const QString &name, Convert convert)
    -> std::optional<decltype(convert(QString()))>
{
    const QString value = text(node, name);
    // Only absence is forgiven: a value that is present but malformed still throws from convert.
    if (value.isEmpty())
        return std::nullopt;
    return convert(value);
}

std::optional<QString> optionalText(const XmlNode &node, const QString &name)
{
    const QString value = text(node, name);
    return value.isEmpty() ? std::nullopt : std::optional<QString>(value);
}

// Leading and trailing blanks and control characters off.
QString trimmed(const QString &value)
{
    qsizetype first = 0;
    qsizetype last = value.size();
    // Compares by code, so everything up to U+0020 is removed, while a no-break space stays.
    while (first < last && value[first] <= QLatin1Char(' '))
        ++first;
    while (last > first && value[last - 1] <= QLatin1Char(' '))
        --last;
    return value.mid(first, last - first);
}

// The point order differs by layout even for the same corners. With X 10, 20 and Y 1, 2, Parallel
// gives (10, 1), (20, 1), (10, 2), (20, 2), whereas VertFibo gives (10, 1), (10, 2), (20, 1), (20,
// 2).
std::vector<QPointF> pointsOf(Layout layout, const double x[3], const double y[3])
{
    switch (layout) {
    case Layout::TwoPoints:
        return {{x[0], y[0]}, {x[1], y[1]}};
    case Layout::Parallel:
        return {{x[0], y[0]}, {x[1], y[0]}, {x[0], y[1]}, {x[1], y[1]}};
    case Layout::VertFibo:
        return {{x[0], y[0]}, {x[0], y[1]}, {x[1], y[0]}, {x[1], y[1]}};
    case Layout::Rectangle:
        return {{x[0], y[0]}, {x[1], y[0]}, {x[1], y[1]}, {x[0], y[1]}};
    case Layout::ThreePoints:
        return {{x[0], y[0]}, {x[1], y[1]}, {x[2], y[2]}};
    case Layout::Text:
        break;
    }
    return {{x[0], y[0]}};
}

void readFontValues(const XmlNode &node, OldDrawing &drawing)
{
    // The order matters on failure: a bad FontSize leaves the name set and the colour and style
    // empty.
    drawing.FontName = optionalText(node, QStringLiteral("FontName"));
    drawing.FontSize = optionalValue(node, QStringLiteral("FontSize"), StrToIntOrThrow);
    drawing.FontColor = optionalValue(node, QStringLiteral("FontColor"), toColor);
    drawing.FontStyle = optionalValue(node, QStringLiteral("FontStyle"), StrToIntOrThrow);
}

// Fills drawing in the order the object takes the values; a failure leaves the values before it.
void readDrawing(const XmlNode &node, const DrawingKind &kind, OldDrawing &drawing)
{
    const bool isText = kind.layout == Layout::Text;
    double x[3] = {};
    double y[3] = {};
    x[0] = requiredFloat(node, QStringLiteral("X0"));
    y[0] = requiredFloat(node, QStringLiteral("Y0"));
    // A text has a single anchor point, so the second pair isn't asked for.
    if (!isText) {
        x[1] = requiredFloat(node, QStringLiteral("X1"));
        y[1] = requiredFloat(node, QStringLiteral("Y1"));
    }
    // Set only after the coordinates above have been read. A failure further down therefore leaves
    // Made true with Points still empty, meaning an object that exists but was not finished.
    drawing.Start = QPointF(x[0], y[0]);
    drawing.Made = true;

    if (!isText) {
        drawing.PenColor = optionalValue(node, QStringLiteral("PenColor"), toColor);
        // Unlike colour and style, the width is not optional. A failure here keeps PenColor but
        // leaves PenStyle and Points unset.
        drawing.PenWidth = RequiredAttrInt(node, QStringLiteral("PenWidth"));
        drawing.PenStyle = optionalValue(node, QStringLiteral("PenStyle"), StrToIntOrThrow);
    }
    // The third point is read after the pen values, so an error in X2 or Y2 still keeps the pen.
    if (kind.layout == Layout::ThreePoints) {
        x[2] = requiredFloat(node, QStringLiteral("X2"));
        y[2] = requiredFloat(node, QStringLiteral("Y2"));
    }
    if (!isText)
        drawing.Points = pointsOf(kind.layout, x, y);

    if (isFiboKind(drawing.Kind)) {
        const QString levels = text(node, QStringLiteral("PercentList"));
        // The outer blanks go first because SplitAtSpaces would turn each of them into an empty
        // entry.
        if (!levels.isEmpty())
            drawing.PercentList = SplitAtSpaces(trimmed(levels));
        // Only the exact text "True" gives 2; a missing attribute or another spelling gives 1.
        drawing.ValueTypes = text(node, QStringLiteral("ValueVisible")) == u"True" ? 2 : 1;
        readFontValues(node, drawing);
        drawing.TextSide = optionalValue(node, QStringLiteral("TextSide"), StrToIntOrThrow);
    }
    if (isText) {
        drawing.Text = text(node, QStringLiteral("Text"));
        readFontValues(node, drawing);
        // A text gets its point last, so a bad font value leaves Points empty although Start is
        // set.
        drawing.Points = pointsOf(kind.layout, x, y);
    }
}

// Raises ConvertError for an unknown id (when visible) and a sub-chart without its drawing element.
std::optional<OldIndicator> readIndicator(const XmlNode &node, int position)
{
    // Checked before the id is mapped, so a hidden indicator with an unknown id is skipped rather
    // than ending the import.
    if (GetAttrStr(node, QStringLiteral("Visible"), QStringLiteral("0")) != u"1")
        return std::nullopt;
    const QString kind = MapOldIndicatorId(node.name());
    OldIndicator indicator;
    indicator.Position = position;
    // One of these two codes is 0 and the other is not, because each mapped kind stands in just
    // one of the arrays.
    indicator.SeriesType = IndSeriesTypeOfName(kind);
    indicator.ChartType = IndChartTypeOfName(kind);
    indicator.Period1 = GetAttrInt(node, QStringLiteral("Period"), 1);
    indicator.Period2 = GetAttrFloat(node, QStringLiteral("Period2"), 1.0);
    indicator.Period3 = GetAttrInt(node, QStringLiteral("Period3"), 1);
    indicator.SeriesColor = GetAttrInt(node, QStringLiteral("Color"), 255);
    indicator.Width = GetAttrInt(node, QStringLiteral("Width"), 1);
    if (indicator.ChartType != 0) {
        indicator.UpColor = GetAttrInt(node, QStringLiteral("ColorUp"), 0x8000);
        indicator.DownColor = GetAttrInt(node, QStringLiteral("ColorDown"), 255);
        indicator.MVAVisible = GetAttrInt(node, QStringLiteral("VolMVA"), 0) != 0;
    }
    return indicator;
}

// The chart is already stored in the workbook and is filled through the reference, so a throw at
// any step leaves it there with what was read so far.
void readChart(const XmlNode &node, int dayShift, int today, OldChart &chart)
{
    chart.Name = text(node, QStringLiteral("Nev"));
    // The start moves by the days since saving while the end is set to today: a start on day 100
    // with a shift of 30 becomes 130.
    chart.StartDay = RequiredAttrDay(node, QStringLiteral("StartDate")) + dayShift;
    chart.EndDay = today;
    const XmlNode look = node.firstChild(QStringLiteral("Grafikon"));
    chart.MaxOffsFactor = optionalValue(look, QStringLiteral("MaxOffsFactor"), toNumber);
    chart.ChartColor = optionalValue(look, QStringLiteral("ChartColor"), StrToIntOrThrow);

    const int period = RequiredAttrInt(node, QStringLiteral("PeriodComboIndex"));
    // The check comes before the assignment, so an index out of range leaves Period unset.
    if (period < 0 || period > 9)
        throw ConvertError(QStringLiteral("List index out of bounds (%1)").arg(period));
    chart.Period = period;
    const int diagType = RequiredAttrInt(node, QStringLiteral("NezetItem"));
    if (diagType < 0 || diagType > 3)
        throw ConvertError(QStringLiteral("List index out of bounds (%1)").arg(diagType));
    chart.DiagType = diagType;
    chart.Drawings = ReadOldDrawings(node.firstChild(QStringLiteral("Elemzes")));

    const QList<XmlNode> indicators = node.firstChild(QStringLiteral("Indikator")).childElements();
    for (qsizetype i = 0; i < indicators.size(); ++i) {
        // The position counts hidden indicators too: if the first child is hidden, the second one
        // keeps position 1.
        std::optional<OldIndicator> indicator = readIndicator(indicators[i], int(i));
        if (!indicator)
            continue;
        // Stored before its drawing element is looked for, so the indicator remains in the model
        // even if that element turns out to be missing.
        chart.Indicators.push_back(std::move(*indicator));
        if (chart.Indicators.back().ChartType == 0)
            continue;
        const QList<XmlNode> children = indicators[i].childElements();
        if (children.isEmpty())
            throw ConvertError(QStringLiteral("'%1' has no drawing element").arg(indicators[i].name()));
        chart.Indicators.back().Drawings = ReadOldDrawings(children.first());
    }
    // Reached only if nothing above threw; failed drawings don't prevent it, since they carry
    // their own error.
    chart.Complete = true;
}

} // namespace

int OldDrawing::TextSideFrom(int current) const
{
    // The stored side wins over the current one. For "vertfibo" a result of 0 becomes 2, whether
    // it came from the file or from the object; other kinds keep 0.
    const int side = TextSide.value_or(current);
    return Kind == u"vertfibo" && side == 0 ? 2 : side;
}

OldWorkbook ReadOldWorkbook(const XmlNode &root, int today)
{
    OldWorkbook book;
    // One handler covers the whole walk, so the first ConvertError ends it and the sheets and
    // charts added so far are returned with the message.
    try {
        const int dayShift = DayShiftSinceSaving(root, today);
        for (const XmlNode &sheetNode : root.childElements()) {
            book.Sheets.push_back(OldSheet{text(sheetNode, QStringLiteral("PageCaption")), {}});
            for (const XmlNode &chartNode : sheetNode.childElements()) {
                // The empty chart is added before it is read, which is what keeps a partly read
                // chart in the result.
                book.Sheets.back().Charts.emplace_back();
                readChart(chartNode, dayShift, today, book.Sheets.back().Charts.back());
            }
        }
        // Read last, so it stays unset whenever a sheet or chart failed.
        book.ActivePageIndex = RequiredAttrInt(root, QStringLiteral("ActivePageIndex"));
    } catch (const ConvertError &error) {
        book.Error = error.message();
    }
    return book;
}

std::vector<OldDrawing> ReadOldDrawings(const XmlNode &element)
{
    std::vector<OldDrawing> drawings;
    for (const XmlNode &node : element.childElements()) {
        const DrawingKind *kind = drawingKindOf(node.name());
        // Elements with an unknown name are passed over without leaving an error.
        if (!kind)
            continue;
        OldDrawing drawing;
        drawing.Kind = node.name();
        drawing.DrawType = kind->drawType;
        try {
            readDrawing(node, *kind, drawing);
        } catch (const ConvertError &error) {
            drawing.Error = error.message();
        }
        // Outside the try block, so a failed drawing is added as well, with its values up to the
        // failure.
        drawings.push_back(std::move(drawing));
    }
    return drawings;
}

QString MapOldIndicatorId(const QString &oldId)
{
    // The comparison is exact and covers old ids only, so a new name such as "icRSI" ends in the
    // exception.
    for (const OldIndicatorId &entry : OldIndicatorIds) {
        if (oldId == QStringView(entry.oldId))
            return QString::fromUtf16(entry.kind);
    }
    throw ConvertError(QStringLiteral("Nincs a megadott intervallumban!"));
}

int IndSeriesTypeOfName(const QString &name)
{
    return codeOf(SeriesKinds, name);
}

int IndChartTypeOfName(const QString &name)
{
    return codeOf(ChartKinds, name);
}

QStringList SplitAtSpaces(const QString &text)
{
    // Empty parts are kept so that entries hold their positions: "38", two blanks and "62" give
    // three entries, the middle one empty.
    return text.split(QLatin1Char(' '), Qt::KeepEmptyParts);
}
