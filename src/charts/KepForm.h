#pragma once

#include "core/DeactivatingForm.h"

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QToolButton;
class TGrafForm;
class TQVButton;

// "Quorvel - Kép beállítás": saves the whole chart of one chart window as a JPEG, GIF, PNG, PCX or bitmap
// file of the chosen pixel size. The chart is laid out at exactly that size for the picture and given back
// its place at once. The folder is remembered in [Picture] "Directory" after every save; with "Beállítások
// használata mindig" checked the size, the ratio box and the type are remembered as well. Enter and Esc only
// close the dialog; so does the program losing activation.
class TKepForm : public QDialog, public TDeactivatingForm
{
    Q_OBJECT
public:
    static constexpr const char *Section = "Picture";
    static constexpr int MinSize = 1;
    static constexpr int MaxSize = 10000;

    explicit TKepForm(TGrafForm *grafForm, QWidget *parent = nullptr);

    QLabel *Label4 = nullptr;
    QLineEdit *Edit4 = nullptr;
    QToolButton *OpenButton = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *Edit3 = nullptr;
    QComboBox *Combobox1 = nullptr;
    QLabel *Label1 = nullptr;
    QSpinBox *WidthSet = nullptr;
    QLabel *Label2 = nullptr;
    QSpinBox *HeightSet = nullptr;
    QCheckBox *Checkbox1 = nullptr;
    QCheckBox *SaveCheck = nullptr;
    TQVButton *QVButton1 = nullptr;
    TQVButton *QVButton2 = nullptr;

    // Width divided by height as shown when the dialog opened, in single precision.
    float AspectRatio() const { return m_aspectRatio; }

    // The folder, the size, the type and the boxes from [Picture] and the chart, then the suggested name.
    void Prepare(const QString &fileName);
    // The other side of the picture for one side while the ratio is kept: rounded half to even, within
    // the size limits.
    static int KeptHeight(int width, float ratio);
    static int KeptWidth(int height, float ratio);
    // The starting folder: the stored one when not empty, else the documents folder of the program when it
    // exists, else the user's documents; a folder that does not exist gives the user's documents.
    static QString StartFolder(const QString &stored);

    void QVButton1Click();
    void OpenButtonClick();
    void FormDeactivate(QObject *sender) override;

    void done(int result) override;

protected:
    bool event(QEvent *event) override;

private:
    void WidthSetChange(int width);
    void HeightSetChange(int height);
    void writeSettings();
    void saveImage();

    QPointer<TGrafForm> m_grafForm;
    float m_aspectRatio = 1.0f;
    // The stored type when it selected nothing; written back as it was.
    int m_unselectedType = -1;
    bool m_closed = false;
};

// Opens the dialog modally over the active window for the chart window, with the name field holding
// fileName; the chart window shows its red frame meanwhile.
void SaveChartImage(const QString &fileName, TGrafForm *grafForm);
