/*
 * Turns two end values and a list of percent entries into the line positions and label texts of a
 * Fibonacci figure, without painting anything. The retracement and vertical kinds hand their ends
 * and a label function to one shared interpolation, and the extension is a retracement with
 * reworked ends. The functions that edit and list levels read entries through the same parser as
 * the figures, so an entry that is no number gives neither a line nor a row.
 */
#include "drawing/FiboLevels.h"

#include "platform/HunFormat.h"

namespace FiboLevels {

namespace {

constexpr int PercentText = 1;
constexpr int ValueOnly = 2;
constexpr int Both = 3;

// percentOnly brings its own % sign, while bracket comes without one because the sign is added
// here.
QString endText(int valueTypes, double value, const QString &percentOnly, const QString &bracket)
{
    switch (valueTypes) {
    case Both:
        return ValueText(value) + QStringLiteral("  (") + bracket + QStringLiteral("%)");
    case ValueOnly:
        return ValueText(value);
    case PercentText:
        return percentOnly;
    default:
        return {};
    }
}

QString levelText(int valueTypes, double value, const QString &entry)
{
    switch (valueTypes) {
    case Both:
        return ValueText(value) + QStringLiteral("  (") + entry + QStringLiteral("%)");
    case ValueOnly:
        return ValueText(value);
    case PercentText:
        return entry + QLatin1Char('%');
    default:
        return {};
    }
}

// Linear from r at 0 to s at 100: with r = 200, s = 100 and the entry "38,2" the value is 200 -
// 38.2 * 100 / 100 = 161.8. Entries above 100 or below 0 land beyond the ends.
template <typename TextOf>
QList<FiboMark> levels(double r, double s, const QStringList &entries, TextOf textOf)
{
    QList<FiboMark> result;
    for (const QString &entry : entries) {
        const std::optional<double> p = Percent(entry);
        if (!p)
            continue;
        const double value = r - *p * (r - s) / 100;
        result.append({value, textOf(value, entry)});
    }
    return result;
}

} // namespace

std::optional<double> Percent(const QString &entry)
{
    double value = 0;
    if (!HunFormat::tryStrToFloat(entry, value) || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString ValueText(double value)
{
    return HunFormat::formatFloat(u"0.0", value);
}

FiboPlan Retracement(double r, double s, bool reversed, int valueTypes, const QStringList &entries)
{
    FiboPlan plan;
    const QString hundred = reversed ? QStringLiteral("100%") : QStringLiteral("100,0%");
    plan.Hundred = {s, endText(valueTypes, s, hundred, QStringLiteral("100,0"))};
    plan.Zero = {r, endText(valueTypes, r, QStringLiteral("0,0%"), QStringLiteral("0,0"))};
    plan.Levels = levels(r, s, entries, [valueTypes](double v, const QString &entry) {
        return levelText(valueTypes, v, entry);
    });
    return plan;
}

FiboPlan Extension(double vC, double range, int valueTypes, const QStringList &entries)
{
    // The shared formula then gives vC - p * range / 100, so a negative range projects upward: vC
    // = 50, range = -20 and p = 150 give 80.
    return Retracement(vC, vC - range, false, valueTypes, entries);
}

FiboPlan Vertical(double r, double s, int valueTypes, const QStringList &entries,
                  const std::function<QString(double)> &dateOf)
{
    FiboPlan plan;
    // Only 1 and 2 yield a label here; 3 leaves the lines without text. The percent texts carry no
    // % sign.
    const auto text = [&](double value, const QString &percent) -> QString {
        if (valueTypes == ValueOnly)
            return dateOf ? dateOf(value) : QString();
        if (valueTypes == PercentText)
            return percent;
        return {};
    };
    plan.Hundred = {s, text(s, QStringLiteral("100,0"))};
    plan.Zero = {r, text(r, QStringLiteral("0,0"))};
    plan.Levels = levels(r, s, entries, [&](double v, const QString &entry) { return text(v, entry); });
    return plan;
}

bool AddLevel(QStringList &entries, double value)
{
    const QString text = ValueText(value);
    if (entries.isEmpty()) {
        entries.append(text);
        return true;
    }
    // Reading the rounded text back compares the value that would be stored: 38.24 becomes "38,2"
    // and is refused if that level is listed.
    const double v = Percent(text).value_or(value);
    if (v == 0 || v == 100)
        return false;
    for (int i = 0; i < entries.size(); ++i) {
        const bool last = i == entries.size() - 1;
        const std::optional<double> level = Percent(entries[i]);
        if (level) {
            if (v == *level)
                return false;
            if (v < *level) {
                entries.insert(i, text);
                return true;
            }
        }
        // An unreadable entry is passed over, but in last place it still ends the search with an
        // append.
        if (last) {
            entries.append(text);
            return true;
        }
    }
    return false;
}

QList<int> ShownLevels(const QStringList &entries)
{
    QList<int> shown;
    for (int i = 0; i < entries.size(); ++i) {
        const std::optional<double> level = Percent(entries[i]);
        if (level && *level > 0)
            shown.append(i);
    }
    return shown;
}

} // namespace FiboLevels
