#pragma once

#include <QDialog>
#include <QString>
#include <memory>

class QLabel;
class TGlassButton;

// Dialog types (the icon and the sound of the message dialog).
enum TDialogType : int
{
    dtWarning = 0,
    dtError = 1,
    dtInformation = 2,
    dtConfirmation = 3,
    dtCustom = 4
};

// Bits of a button set; a set selects its buttons in this order.
enum TDialogButtonBit : int
{
    mbYes = 1 << 0,
    mbNo = 1 << 1,
    mbOK = 1 << 2,
    mbCancel = 1 << 3,
    mbAbort = 1 << 4,
    mbRetry = 1 << 5,
    mbIgnore = 1 << 6,
    mbAll = 1 << 7,
    mbNoToAll = 1 << 8,
    mbYesToAll = 1 << 9,
    mbHelp = 1 << 10,
};

// Modal results the dialog returns.
enum TModalResult : int
{
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrAll = 8,
    mrNoToAll = 9,
    mrYesToAll = 10,
};

// The program's message box: a message with an icon for its type and a row of buttons.
// Enter clicks the focused button (or the default one), Esc the cancel button, Ctrl+C
// copies the dialog as text; the title-bar close box returns mrCancel.
class TDialogForm : public QDialog
{
    Q_OBJECT

public:
    TDialogForm();

    int HelpContext() const { return m_helpContext; }
    void SetHelpContext(int context) { m_helpContext = context; }
    QString HelpFile() const { return m_helpFile; }
    void SetHelpFile(const QString &fileName) { m_helpFile = fileName; }

    // The buttons in creation order.
    QList<TGlassButton *> Buttons() const;
    TGlassButton *DefaultButton() const;
    TGlassButton *CancelButton() const;
    // Divider, caption, message and captions as Ctrl+C puts them on the clipboard.
    QString ClipboardText() const;

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend std::unique_ptr<TDialogForm> CreateDialogForm(const QString &, int, int);

    bool HandleKey(QKeyEvent *event);
    void AddButton(TGlassButton *button);

    QLabel *m_message = nullptr;
    QString m_messageText;
    QList<TGlassButton *> m_buttons;
    int m_helpContext = 0;
    QString m_helpFile;
};

// Builds the dialog for a message, a dialog type (TDialogType) and a button set
// (TDialogButtonBit); plays the platform's alert sound for warnings and errors.
std::unique_ptr<TDialogForm> CreateDialogForm(const QString &msg, int dlgType, int buttons);

// Shows the dialog modally at (x, y) (a negative coordinate keeps the centred one) and
// returns the modal result.
int ShowDialogPos(const QString &msg, int dlgType, int buttons, int helpCtx, int x, int y,
                  const QString &helpFileName);

// ShowDialogPos centred on the screen, without a help file.
int ShowDialog(const QString &msg, int dlgType, int buttons, int helpCtx = 0);
