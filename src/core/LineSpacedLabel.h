#pragma once

#include <QLabel>

class QTextLayout;

// A label of plain text whose lines stand the face's whole line spacing apart (WindowsFont::lineSpacing),
// so descenders and accents of neighbouring lines keep clear of each other. Lines break at line feeds, and
// also between words to fit the label's width when word wrap is on.
class LineSpacedLabel : public QLabel
{
    Q_OBJECT
public:
    explicit LineSpacedLabel(const QString &text, QWidget *parent = nullptr);

    // The size the text takes in the font: its widest line and its lines' height, lines broken between
    // words to fit wrapWidth when it is above 0.
    static QSize TextSize(const QString &text, const QFont &font, int wrapWidth);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
