#pragma once

#include <QWidget>

// A panel with a soft vertical gradient in the Office 2007 Obsidian colours and a 5-pixel inner margin:
// the face of the small property windows.
class TShaderPanel : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Margin = 5;

    explicit TShaderPanel(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
