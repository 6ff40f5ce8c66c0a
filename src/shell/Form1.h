#pragma once

#include "core/InstrumentPages.h"
#include "core/InstrumentsById.h"

#include <QMainWindow>

class QLabel;

// The main window. Created hidden by the program block; the login shows it. Its placement
// comes from [MForm] each time it is shown: "Left" and "Top" are the frame's position,
// "Width" and "Height" the client size, "Monitor" the monitor to keep it on.
class TForm1 : public QMainWindow
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // The provider's instruments by id, filled at login.
    InstrumentsById Instruments;
    // The pages and trees of the instrument pager, built at login.
    InstrumentPages InstrumentTrees;

    // The logo picture (never shown itself); the progress overlay draws a faded copy.
    QLabel *LogoImage() const { return m_logoImage; }

    static constexpr const char *PlacementSection = "MForm";
    static constexpr int DefaultLeft = 0;
    static constexpr int DefaultTop = 0;
    static constexpr int DefaultWidth = 600;
    static constexpr int DefaultHeight = 450;
    static constexpr int DefaultMonitor = 0;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void PlaceFromSettings();

    QLabel *m_logoImage = nullptr;
};

// The main window while it exists.
extern TForm1 *Form1;
