#pragma once

#include <QTimer>
#include <QWidget>

// The circular busy indicator shown while data downloads: a ring of segments whose highlight
// turns round. Its user places and sizes it; it stays hidden until started.
class TDownLoadProgress : public QWidget
{
    Q_OBJECT

public:
    explicit TDownLoadProgress(QWidget *parent = nullptr);

    // Enables the indicator, restarts its animation from the first segment and shows it.
    void StartProgress();
    // Disables the indicator, stops the animation and hides it.
    void StopProgress();

    bool IsSpinning() const { return m_timer.isActive(); }
    // The segment carrying the highlight (0 .. SegmentCount - 1).
    int ActiveSegment() const { return m_activeSegment; }

    static constexpr int SegmentCount = 12;
    static constexpr int IntervalMs = 80;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void Step();

    QTimer m_timer;
    int m_activeSegment = 0;
};
