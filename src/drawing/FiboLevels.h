#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// One line of a Fibonacci figure: its value on the axis the figure measures (left-axis value, or bar
// position for the vertical kind) and its label (empty: none).
struct FiboMark
{
    double Value = 0.0;
    QString Text;
};

// The lines and label texts of the Fibonacci figures, apart from painting. ValueTypes chooses the
// texts: 1 percent, 2 value (the vertical kind's bar date), 3 both, 0 none.
struct FiboPlan
{
    FiboMark Hundred;
    FiboMark Zero;
    // One per percent entry that reads as a number, in list order.
    QList<FiboMark> Levels;
};

namespace FiboLevels {

// An entry of the percent list as a number; none for text that is no decimal-comma number.
std::optional<double> Percent(const QString &entry);
// A level value with one decimal and the decimal comma.
QString ValueText(double value);

// Retracement from the 0 % value r toward the 100 % value s; reversed when the figure was dragged
// right to left (its percent-only 100 % label then reads "100%").
FiboPlan Retracement(double r, double s, bool reversed, int valueTypes, const QStringList &entries);
// Extension: the swing range projected from vC; 100 % at vC - range.
FiboPlan Extension(double vC, double range, int valueTypes, const QStringList &entries);
// Vertical: bar positions from r (0 %) toward s (100 %); dateOf gives a bar position's date label.
FiboPlan Vertical(double r, double s, int valueTypes, const QStringList &entries,
                  const std::function<QString(double)> &dateOf);

// A new level, rounded to one decimal first, into its place in the list: before the first level above
// it, or last. Refused (false) when it equals a level or is 0 or 100; an empty list takes any value.
bool AddLevel(QStringList &entries, double value);
// The positions in entries of the levels a level list shows: those above 0, in list order.
QList<int> ShownLevels(const QStringList &entries);

} // namespace FiboLevels
