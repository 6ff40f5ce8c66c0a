#pragma once

#include "controls/OfficeColor.h"
#include "core/InstrumentsById.h"
#include "marketwindows/ListForm.h"
#include "marketwindows/ReportModel.h"

#include <QPoint>
#include <optional>

class TTextRows;

// "BÉT TÁBLA": the exchange's quote board for a chosen set of instruments, one row per instrument, and the
// day's total turnover in the caption. Fed by the quote-board feed: every notification rebuilds the rows
// and keeps the scroll position. Form type 2.
class TBetTablaForm : public TListForm
{
    Q_OBJECT
public:
    TBetTablaForm(int formType, const TInstrumentList &list, QMdiArea *parentPanel, bool isVedazuv);

    static constexpr const char *Section = "BÉTTábla";
    static constexpr int StatusColumn = 15;
    static ReportColumns DefaultColumns();

    // 0 alternating backgrounds with the text coloured by the change, 1 the background coloured by it.
    quint8 View = 0;
    TColor UpColor = 0x80FF80, DownColor = 0x8080FF, UnColor = 0x90FFFF;
    TColor FontUpColor = 0x008000, FontDownColor = 0x0000FF, FontUnColor = 0;
    TColor OddColor = 0xFFCCCC, EvenColor = 0xFFFFFF;
    TInstrumentList InstList;
    // Set at the first fill with rows; while set, later fills keep the scroll position. Emptied when the
    // row height changes.
    std::optional<int> FirstRowTop;
    int SavedFontSize = 8;

    TTextRows *Rows() const { return m_rows; }
    void DataChanged(int kind) override;
    void FillBoard();
    // The rows made again from the quote-board lines held now; caption and scroll position stay.
    void RebuildRows();
    void ShowTotalTurnover();
    // The rows of the lines of the chosen instruments: the name from table, then fields 1 to 13, 16 and 17;
    // the index (id 1) first, the others in line order. A line with fewer than 18 fields or an id that is no
    // integer or names no instrument is skipped.
    static QList<QStringList> BoardRows(const QStringList &lines, const TInstrumentList &chosen,
                                        const InstrumentsById &table);
    // The colours of a row with these cells (caption, then fields 1 to 13, 16 and 17).
    RowColors RowColor(int row, const QStringList &cells) const;

    void ToXML(XmlDocument &doc, XmlNode parent, int index) override;
    void FromXML(const XmlNode &node, int dayShift) override;
    void LoadSettings(int restoring) override;
    void CopyProp(TQvForm *source) override;
    TInstrumentList FormInstruments() const override;

    void Instrumentumok1Click();
    void Bellts1Click();

protected:
    const TInstrumentList *RowInstruments() const override { return &InstList; }

private:
    TTextRows *m_rows = nullptr;
};
