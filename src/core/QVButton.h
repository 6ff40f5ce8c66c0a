#pragma once

#include "core/XiButton.h"

// The program's own push button: the gradient button in the makers' colours, with the system's
// dotted focus rectangle in place of a coloured one.
class TQVButton : public TXiButton
{
    Q_OBJECT

public:
    explicit TQVButton(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
