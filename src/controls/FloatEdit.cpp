/*
 * Writes a double into a line edit with fixed decimals and parses the text back on request. The
 * validator admits unfinished input such as a lone minus sign, so Value can return nothing.
 */
#include "controls/FloatEdit.h"

#include "platform/HunFormat.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <cmath>

TFloatEdit::TFloatEdit(QWidget *parent, int decimals) : QLineEdit(parent), m_decimals(decimals)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    static const QRegularExpression pattern(QStringLiteral("-?[0-9]*(,[0-9]*)?"));
    setValidator(new QRegularExpressionValidator(pattern, this));
}

void TFloatEdit::SetValue(double value)
{
    // Two decimals give the format "0.00", none gives "0".
    const QString format =
        m_decimals > 0 ? QStringLiteral("0.") + QString(m_decimals, QLatin1Char('0')) : QStringLiteral("0");
    setText(HunFormat::formatFloat(format, value));
}

std::optional<double> TFloatEdit::Value() const
{
    double value = 0;
    if (!HunFormat::tryStrToFloat(text(), value) || !std::isfinite(value))
        return std::nullopt;
    return value;
}
