#pragma once

#include <QLineEdit>
#include <optional>

// A right-aligned number field with the decimal comma, shown with a fixed number of decimals. Typing is
// limited to what can still become a number; the value is read from the text as typed.
class TFloatEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TFloatEdit(QWidget *parent = nullptr, int decimals = 2);

    int Decimals() const { return m_decimals; }
    // Shows the value with the field's decimals.
    void SetValue(double value);
    // The text as a number; none for an empty or unreadable text.
    std::optional<double> Value() const;

private:
    int m_decimals;
};
