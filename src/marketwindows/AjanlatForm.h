#pragma once

#include "controls/OfficeColor.h"
#include "marketwindows/ListForm.h"
#include "marketwindows/ReportModel.h"

#include <QStringList>

class TTextRows;

// "Ajánlati könyv": the five best bids and offers of one instrument with their quantities and the counts of
// firms and orders, and the instrument's last trade in the caption. Fed by the Best5 feed. Form type 4.
class TAjanlatForm : public TListForm
{
    Q_OBJECT
public:
    TAjanlatForm(int formType, const TInstData &record, QMdiArea *parentPanel, bool isVedazuv);

    static constexpr const char *Section = "Ajánlat";
    static constexpr int FieldCount = 42;
    static const QString NoRightNotice;
    static ReportColumns DefaultColumns();

    QStringList Best5Lines;
    int SavedFontSize = 8;
    TInstData Inst;

    TTextRows *Rows() const { return m_rows; }
    // The list's background, also of its rows.
    TColor ListColor() const { return m_color; }
    void SetListColor(TColor color);

    void DataChanged(int kind) override;
    void FillBook();
    TInstData SelectedInstrument() const override { return Inst; }

    void ToXML(XmlDocument &doc, XmlNode parent, int index) override;
    void FromXML(const XmlNode &node, int dayShift) override;
    void LoadSettings(int restoring) override;
    void CopyProp(TQvForm *source) override;
    TInstData FormInstrument() const override { return Inst; }

    void Bellts1Click();

private:
    void takeLines();

    TTextRows *m_rows = nullptr;
    TColor m_color = 0xFFFF80;
};
