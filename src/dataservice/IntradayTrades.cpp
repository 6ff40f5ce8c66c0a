#include "dataservice/IntradayTrades.h"

#include "core/DateParse.h"
#include "dataservice/FeedErrors.h"
#include "platform/HunFormat.h"

#include <QMutexLocker>
#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr int TradeFieldCount = 5;

using Bounds = std::array<qsizetype, TradeFieldCount + 1>;

// Start offsets of fields 0..4 and the end of field 4; false when the line has fewer than five fields. For
// received bytes and stored lines alike.
template <typename View> bool splitTradeFields(View line, Bounds &bounds)
{
    bounds[0] = 0;
    for (int i = 1; i < TradeFieldCount; ++i) {
        const qsizetype separator = line.indexOf(';', bounds[i - 1]);
        if (separator < 0)
            return false;
        bounds[i] = separator + 1;
    }
    const qsizetype end = line.indexOf(';', bounds[TradeFieldCount - 1]);
    bounds[TradeFieldCount] = end < 0 ? line.size() : end;
    return true;
}

template <typename View> View field(View line, const Bounds &bounds, int index)
{
    const qsizetype end = index + 1 < TradeFieldCount ? bounds[index + 1] - 1 : bounds[TradeFieldCount];
    return line.sliced(bounds[index], end - bounds[index]);
}

bool isAscii(QByteArrayView text)
{
    uchar bits = 0;
    for (const char c : text)
        bits |= uchar(c);
    return bits < 0x80;
}

// A field without the blanks around it, as the decoded text would be trimmed: the service sends ASCII, which
// stays a view; anything else is trimmed as text into scratch.
QByteArrayView trimmed(QByteArrayView field, QByteArray &scratch)
{
    if (isAscii(field))
        return field.trimmed();
    scratch = QString::fromUtf8(field).trimmed().toUtf8();
    return scratch;
}

// Characters of the decoded text the bytes make.
qsizetype decodedLength(QByteArrayView text)
{
    return isAscii(text) ? text.size() : QString::fromUtf8(text).size();
}

bool readsAsInt(QByteArrayView text)
{
    const bool digits = !text.isEmpty() && text.size() <= 9 &&
                        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    bool read = digits;
    if (!digits)
        QString::fromUtf8(text).toInt(&read);
    return read;
}

} // namespace

IntradayTrades::Reply IntradayTrades::HandleReply(QStringView text)
{
    return HandleReply(text.toUtf8());
}

IntradayTrades::Reply IntradayTrades::HandleReply(QByteArrayView utf8)
{
    const QMutexLocker locker(&m_lock);
    // Only a short reply can be one of the service's error lines.
    const QByteArrayView shortened = utf8.trimmed();
    const QString whole = shortened.size() <= 256 ? QString::fromUtf8(shortened).trimmed() : QString();
    if (whole == FeedErrors::NotLoggedIn) {
        m_loggedIn = false;
        return Reply::NotLoggedIn;
    }
    m_loggedIn = true;
    if (whole == FeedErrors::NoTradesYet) {
        m_noIntraData = true;
        StartNewDay();
        return Reply::NoTradesYet;
    }
    m_noIntraData = false;

    const char *const text = utf8.data();
    const size_t size = size_t(utf8.size());
    size_t start = 0;
    // An empty reply has no data pointer at all, which memchr must not be given.
    while (start < size) {
        const void *found = std::memchr(text + start, '\n', size - start);
        if (!found)
            break; // an unterminated last line is still being written: it comes again whole next time
        const size_t lineBreak = size_t(static_cast<const char *>(found) - text);
        QByteArrayView line(text + start, qsizetype(lineBreak - start));
        if (line.endsWith('\r'))
            line.chop(1);
        if (!line.isEmpty() && !line.contains(';'))
            break;
        m_position += decodedLength(QByteArrayView(text + start, qsizetype(lineBreak + 1 - start)));
        start = lineBreak + 1;
        if (line.isEmpty() || !StoreLine(line))
            break;
    }
    return Reply::Trades;
}

// A new trading day begins from its start: the list, its position and the turnover start again.
void IntradayTrades::StartNewDay()
{
    if (!m_trades.isEmpty()) {
        m_trades.clear();
        ++m_generation;
    }
    m_position = 0;
    m_turnover = 0;
}

bool IntradayTrades::StoreLine(QByteArrayView line)
{
    Bounds bounds;
    if (!splitTradeFields(line, bounds))
        return false;
    // The chart loaders read the instrument id, the price and the volume of every stored line: a line they
    // could not read would fail every chart download of the day.
    QByteArray scratch;
    const QByteArrayView id = trimmed(field(line, bounds, 2), scratch);
    double number = 0;
    if (!readsAsInt(id) || !HunFormat::tryUtf8ToFloat(field(line, bounds, 3), number) ||
        !HunFormat::tryUtf8ToFloat(field(line, bounds, 4), number))
        return false;
    const bool index = id == "1";
    if (!ReadTime(trimmed(field(line, bounds, 1), scratch)))
        return false;
    if (index) {
        bool ok = false;
        const qint64 volume = trimmed(field(line, bounds, 4), scratch).toLongLong(&ok);
        if (ok)
            m_turnover += volume;
    }
    const QByteArrayView head = field(line, bounds, 0);
    const QByteArrayView tail = line.sliced(bounds[2] - 1); // from the ";" before field 2
    if (isAscii(head) && isAscii(tail)) {
        QString stored;
        stored.reserve(head.size() + 1 + m_lastTimeText.size() + tail.size());
        stored.append(QLatin1StringView(head))
            .append(u';')
            .append(m_lastTimeText)
            .append(QLatin1StringView(tail));
        m_trades.append(stored);
    } else {
        m_trades.append(QString::fromUtf8(head) + u';' + m_lastTimeText + QString::fromUtf8(tail));
    }
    return true;
}

// Trades come several to a second: the text of the previous line's time is reused while it repeats.
bool IntradayTrades::ReadTime(QByteArrayView timeField)
{
    if (!m_lastTimeText.isEmpty() && timeField == m_lastTimeField)
        return true;
    m_lastTimeText.clear();
    try {
        m_lastTimeText = HunFormat::floatToStr(MyStrToDateTime(QString::fromUtf8(timeField)));
    } catch (const ConvertError &) {
        return false;
    }
    m_lastTimeField = timeField.toByteArray();
    return true;
}

qint64 IntradayTrades::Position() const
{
    const QMutexLocker locker(&m_lock);
    return m_position;
}

void IntradayTrades::KoteslistGet(QStringList &list) const
{
    const QMutexLocker locker(&m_lock);
    list = m_trades;
}

void IntradayTrades::KoteslistGet2(QStringList &list, int fromIndex, quint32 *generation) const
{
    const QMutexLocker locker(&m_lock);
    if (generation)
        *generation = m_generation;
    if (m_trades.isEmpty())
        return;
    if (fromIndex > 0)
        list = m_trades.mid(fromIndex);
    else
        list = m_trades;
}

QString IntradayTrades::GetUtolsoKotes(int instrumentId) const
{
    const QString id = QString::number(instrumentId);
    const QMutexLocker locker(&m_lock);
    for (auto it = m_trades.crbegin(); it != m_trades.crend(); ++it) {
        const QStringView line(*it);
        Bounds bounds;
        if (splitTradeFields(line, bounds) && field(line, bounds, 2).trimmed() == id)
            return field(line, bounds, 4).toString() + u'@' + field(line, bounds, 3).toString();
    }
    return {};
}

qint64 IntradayTrades::GetOsszesForg() const
{
    const QMutexLocker locker(&m_lock);
    return m_turnover;
}

bool IntradayTrades::NoIntraData() const
{
    const QMutexLocker locker(&m_lock);
    return m_noIntraData;
}

quint32 IntradayTrades::Generation() const
{
    const QMutexLocker locker(&m_lock);
    return m_generation;
}

bool IntradayTrades::LoggedIn() const
{
    const QMutexLocker locker(&m_lock);
    return m_loggedIn;
}

void IntradayTrades::SetLoggedIn(bool loggedIn)
{
    const QMutexLocker locker(&m_lock);
    m_loggedIn = loggedIn;
}
