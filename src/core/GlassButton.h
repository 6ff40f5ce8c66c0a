#pragma once

#include <QAbstractButton>

// The message dialog's push button with a glassy face. A click first ends its dialog with
// the button's modal result (0 ends nothing), then reaches the other clicked() listeners.
class TGlassButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit TGlassButton(QWidget *parent = nullptr);

    bool Default() const { return m_default; }
    void SetDefault(bool isDefault);
    bool Cancel() const { return m_cancel; }
    void SetCancel(bool isCancel) { m_cancel = isCancel; }
    int ModalResult() const { return m_modalResult; }
    void SetModalResult(int result) { m_modalResult = result; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void ApplyModalResult();

    bool m_default = false;
    bool m_cancel = false;
    int m_modalResult = 0;
    bool m_hovered = false;
};
