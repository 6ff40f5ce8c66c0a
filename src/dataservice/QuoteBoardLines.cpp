#include "dataservice/QuoteBoardLines.h"

#include "dataservice/FeedErrors.h"
#include "platform/HunFormat.h"

#include <QMutexLocker>

namespace {

constexpr int ChangeField = 4;
constexpr int PreviousCloseField = 11;

bool hasId(QStringView line, int instrumentId)
{
    bool ok = false;
    const int id = line.left(line.indexOf(u';')).trimmed().toInt(&ok);
    return ok && id == instrumentId;
}

QStringView fieldOf(QStringView line, int index)
{
    qsizetype start = 0;
    for (int i = 0; i < index; ++i) {
        start = line.indexOf(u';', start);
        if (start < 0)
            return {};
        ++start;
    }
    const qsizetype end = line.indexOf(u';', start);
    return line.mid(start, end < 0 ? -1 : end - start);
}

} // namespace

bool QuoteBoardLines::HandleReply(const QStringList &lines)
{
    const QMutexLocker locker(&m_lock);
    if (FeedErrors::IsOnly(lines, FeedErrors::NotLoggedIn)) {
        m_lines.clear();
        return false;
    }
    m_lines = lines;
    return true;
}

void QuoteBoardLines::ArfolyamGet(QStringList &list) const
{
    const QMutexLocker locker(&m_lock);
    list = m_lines;
}

double QuoteBoardLines::Arfolyam_GetEvzaroValue(int instrumentId) const
{
    const QMutexLocker locker(&m_lock);
    for (const QString &line : m_lines) {
        if (QStringView(line).trimmed() == FeedErrors::NotLoggedIn)
            return 0;
        if (hasId(line, instrumentId)) {
            double value = 0;
            return HunFormat::tryStrToFloat(fieldOf(line, PreviousCloseField), value) ? value : 0;
        }
    }
    return 0;
}

QString QuoteBoardLines::Arfolyam_GetValtozas(int instrumentId) const
{
    const QMutexLocker locker(&m_lock);
    for (const QString &line : m_lines) {
        if (hasId(line, instrumentId))
            return fieldOf(line, ChangeField).toString();
    }
    return {};
}
