#pragma once

#include "controls/OfficeColor.h"
#include "marketwindows/ListForm.h"
#include "marketwindows/ReportModel.h"

class TTextRows;

// The top-ten tables of the quote board's shares with trades today: the ten most traded (form type 6), the
// ten best (7) and the ten worst (8) by the change in per cent. Ranked again at every quote-board
// notification.
class TTeenForm : public TListForm
{
    Q_OBJECT
public:
    TTeenForm(int formType, QMdiArea *parentPanel, bool isVedazuv);

    static constexpr const char *Section = "TeenTábla";
    static constexpr int Ranked = 10;
    static ReportColumns DefaultColumns();
    // The caption of each kind; other kinds keep "TeenForm".
    static QString CaptionOf(int formType);

    TColor OddColor = 0xFFCCCC, EvenColor = 0xFFFFFF;
    int SavedFontSize = 8;
    // The instruments of the rows shown, in row order.
    TInstrumentList InstList;

    TTextRows *Rows() const { return m_rows; }
    void DataChanged(int kind) override;
    void RefreshTable();
    RowColors RowColor(int row, const QStringList &cells) const;

    void ToXML(XmlDocument &doc, XmlNode parent, int index) override;
    void FromXML(const XmlNode &node, int dayShift) override;
    void LoadSettings(int restoring) override;

    void Bellts1Click();

protected:
    const TInstrumentList *RowInstruments() const override { return &InstList; }

private:
    TTextRows *m_rows = nullptr;
};
