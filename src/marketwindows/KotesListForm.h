#pragma once

#include "marketwindows/ListForm.h"

#include <QPoint>

class QWidget;
class TDownLoadProgress;
class TTradeRows;

// "KÖTÉSLISTA": the day's trades of a chosen set of instruments, newest or oldest first, each row coloured by
// how its price compares with the instrument's previous trade. Fed by the intraday feed: each notification
// takes the trade lines not shown yet. Form type 1.
class TKotesListForm : public TListForm
{
    Q_OBJECT
public:
    TKotesListForm(int formType, const TInstrumentList &list, QMdiArea *parentPanel, bool isVedazuv);

    static constexpr const char *ViewSection = "Kötéslista";
    static constexpr const char *Section = "Köteslista";
    static const QString DefaultCaption;

    TTradeRows *Rows() const { return m_rows; }
    // The last row is in view: with the oldest first, new trades are scrolled into view.
    bool AtEnd = false;
    bool NeedFullFill = true;
    TInstrumentList InstList;
    TDownLoadProgress *Spinner = nullptr;
    QWidget *Panel1 = nullptr;
    int SavedFontSize = 8;
    QPoint TopItemPos;
    // Set while the instrument picker rebuilds the rows.
    bool Paused = false;
    // Lines of the data module's trade list already taken, and that list's generation.
    int LinesRead = 0;
    quint32 Generation = 0;

    void DataChanged(int kind) override;
    void FillList();
    void AppendTrades();
    // The rows made again from every trade line held now; the next refresh reads on after them.
    void RebuildRows();
    // The one instrument's name, else "KÖTÉSLISTA".
    void UpdateCaption();

    void ToXML(XmlDocument &doc, XmlNode parent, int index) override;
    void FromXML(const XmlNode &node, int dayShift) override;
    void LoadSettings(int restoring) override;
    void CopyProp(TQvForm *source) override;
    TInstrumentList FormInstruments() const override;

    void Instrumentumok1Click();
    void Bellts1Click();
    // A click on a column header: "Időpont" turns the order round.
    void KotesListColumnClick(int column);
    void KotesListScroll();

protected:
    const TInstrumentList *RowInstruments() const override { return &InstList; }
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void centrePanel();
    void showNotice(const QStringList &lines);
    void followEnd();

    TTradeRows *m_rows = nullptr;
};
