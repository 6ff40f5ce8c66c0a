#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QSpinBox;

// "X tengely beállítása": how far the bottom axis reaches beyond the newest bar, in percent of the
// chart's width. OK sets the result flag and closes; "Mégse" and Esc clear it and close.
class TXAxisSetForm : public QDialog
{
    Q_OBJECT
public:
    explicit TXAxisSetForm(QWidget *parent = nullptr);

    QLabel *Label11 = nullptr;
    QSpinBox *WidthSet = nullptr;
    QPushButton *QVButton1 = nullptr;
    QPushButton *QVButton2 = nullptr;

    bool ResultFlag() const { return m_result; }

private:
    bool m_result = false;
};

// Shows the dialog with percent, centred over the active window; when the user confirms, percent
// takes the dialog's value and the result is true.
bool EditXAxisOffset(int &percent);
