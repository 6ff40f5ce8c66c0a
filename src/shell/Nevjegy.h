#pragma once

#include <QDialog>

class QLabel;
class TGlassButton;

// The about box "Quorvel - Névjegy": the product, its version and two links, the web site ([Links]
// "WebSite") and the support e-mail ([Support] "Email"). Made once by the program block and kept;
// "Névjegy..." shows it modally, centred on the main window. OK, Enter and Esc close it.
class TNevjegy : public QDialog
{
    Q_OBJECT
public:
    explicit TNevjegy(QWidget *parent = nullptr);
    ~TNevjegy() override;

    QLabel *VersionLabel = nullptr;
    QLabel *WebLabel = nullptr;
    QLabel *EmailLabel = nullptr;
    TGlassButton *OKButton = nullptr;

    // Centred on the main window when there is one, then modal.
    int ShowModal();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void OpenLink(const QString &link);
};

// The about box while it exists.
extern TNevjegy *Nevjegy;
