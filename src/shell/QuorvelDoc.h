#pragma once

#include <QObject>

// A workbook document: joins a workbook to the rest of the program. Owned by its window.
class TQuorvelDoc : public QObject
{
    Q_OBJECT

public:
    explicit TQuorvelDoc(QObject *owner);

    // The reference date ("today" for date shifts on load, default chart dates and the
    // live-refresh limit): a day number whose whole part is the day; 0 until set. Only
    // MainDoc's is set, to the server's date from the login.
    double RefDate() const { return m_refDate; }
    void SetRefDate(double date) { m_refDate = date; }

private:
    double m_refDate = 0;
};

// The main window's document; set while the main window exists.
extern TQuorvelDoc *MainDoc;
