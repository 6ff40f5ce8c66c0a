#pragma once

#include <QDialog>

class QFileDialog;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QToolButton;

// The dialog "Adatok fájlból": an instrument name, a ticker and a bar file for a chart fed from the file.
// Made anew for each use and freed when closed. OK needs a name and an existing file (not a folder); the
// ticker may be empty. Esc and "Mégse" leave it unconfirmed.
class TFileForm : public QDialog
{
    Q_OBJECT
public:
    explicit TFileForm(QWidget *parent = nullptr);

    QFileDialog *OpenDialog = nullptr;
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QLineEdit *Edit3 = nullptr; // the file
    QToolButton *BrowseButton = nullptr;
    QLineEdit *Edit2 = nullptr; // the ticker
    QLineEdit *Edit1 = nullptr; // the name
    bool Confirmed = false;

    void OKButtonClick();
    void CancelButtonClick();
    void BrowseButtonClick();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

// Shows the file-data dialog centred over the active window; true with the three texts when the user
// confirmed it.
bool AskFileData(QString &name, QString &ticker, QString &fileName);
