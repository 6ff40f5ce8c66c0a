/*
 * Fills a ranking table of shares from the quote board. An accepted notification refetches the
 * board's lines, keeps the shares that traded, sorts them by turnover or change according to the
 * form type and shows the first Ranked of them. The instrument list and the displayed rows are
 * filled in one loop, so the same index means the same share in both. Row colours come from a
 * callback that reads the cell texts, so a changed colour needs a repaint but no new data.
 */
#include "marketwindows/TeenForm.h"

#include "core/ProgramState.h"
#include "core/ProgressPanel.h"
#include "core/QvIniFile.h"
#include "core/XmlAttr.h"
#include "core/XrChangeMgr.h"
#include "dataservice/HttpConn.h"
#include "marketwindows/MarketRefresh.h"
#include "marketwindows/ReportList.h"
#include "marketwindows/ReportModel.h"
#include "marketwindows/SetTableForm.h"
#include "marketwindows/SorList.h"
#include "platform/HunFormat.h"

#include <QMenu>
#include <QMenuBar>

namespace {

const QStringList LoggedOutNotice = {QStringLiteral("Nincs bejelentkezve a felhasználó!"),
                                     QStringLiteral("Indítsa újra a programot!")};
// The highest field read is 14, so a line needs at least 15 fields.
constexpr int FieldCount = 15;
// Index into the displayed cells, not the feed line: the change is field 4 there but cell 3 here.
constexpr int ChangeCell = 3;

int iniInt(const QString &key, int fallback)
{
    return GlobalIni ? GlobalIni->readInteger(QString::fromUtf8(TTeenForm::Section), key, fallback)
                     : fallback;
}

// A share of the quote board that traded today, with its change and turnover readable.
std::optional<TSorList::Row> tradedShare(const QString &text, const InstrumentsById &table)
{
    FeedLine line(text);
    const std::optional<int> id = line.Int(0);
    const std::optional<int> quantity = line.Int(5);
    const std::optional<double> change = line.Float(4);
    const std::optional<double> turnover = line.Float(14);
    // The order matters: each optional is tested before it is dereferenced, and the table is asked
    // for the id before its record is read.
    if (line.Count() < FieldCount || !id || !quantity || *quantity == 0 || !change || !turnover ||
        !table.Contains(*id) || table.GetItem(*id).Kind != QStringLiteral("rv"))
        return std::nullopt;
    return TSorList::Row{std::move(line), *id, *change, *turnover};
}

} // namespace

ReportColumns TTeenForm::DefaultColumns()
{
    return {{QStringLiteral("Ticker"), 76, AlignLeft},
            {QStringLiteral("Idő"), 50, AlignCentre},
            {QStringLiteral("Utolsó ár"), 60, AlignRight},
            {QStringLiteral("Vált. %"), 50, AlignRight},
            {QStringLiteral("Forg. Ft"), 85, AlignRight}};
}

QString TTeenForm::CaptionOf(int formType)
{
    switch (formType) {
    case ftTeenForgalom:
        return QStringLiteral("10 legforgalmasabb részvény");
    case ftTeenLegjobb:
        return QStringLiteral("10 legjobb részvény");
    case ftTeenLegrosszabb:
        return QStringLiteral("10 legrosszabb részvény");
    default:
        return QStringLiteral("TeenForm");
    }
}

TTeenForm::TTeenForm(int formType, QMdiArea *parentPanel, bool isVedazuv)
    : TListForm(formType, parentPanel, isVedazuv, QStringLiteral("Táblázat"), true)
{
    setWindowTitle(CaptionOf(formType));
    m_rows = new TTextRows(DefaultColumns(),
                           [this](int row, const QStringList &cells) { return RowColor(row, cells); });
    SetUpList(m_rows);
    // Each reply of the quote-board feed rebuilds the rows: the chosen one is found again by its caption.
    List()->KeepSelectionByCaption();
    SetContentSize(QSize(325, 163 + AdvMainMenu1->sizeHint().height()));
    // Settings are applied to the list and to m_rows, so both must be set up by now.
    LoadSettings(0);

    PopupMenu->addAction(QStringLiteral("IntraDay Grafikon"), this, &TListForm::MenuItem1Click);
    PopupMenu->addAction(QStringLiteral("Ajánlati könyv"), this, &TListForm::Ajnlatiknyv1Click);
    PopupMenu->addAction(QStringLiteral("Kötéslista szűrve"), this, &TListForm::Ktslistaszrve1Click);
    // A table ranks the whole board: it has no instrument list of its own to pick.
    PopupMenu->addAction(QStringLiteral("Instrumentumok"))->setEnabled(false);
    AddDockItems(true);
    PopupMenu->addSeparator();
    PopupMenu->addAction(QStringLiteral("Tulajdonságok..."), this, &TTeenForm::Bellts1Click);

    Subscribe(ckArfolyam);
    // The first fill does not wait for a notification, but it passes the same refresh test as
    // later ones.
    DataChanged(ckArfolyam);
}

void TTeenForm::DataChanged(int kind)
{
    // FromXML calls RefreshTable directly and so skips this test.
    if (kind == ckArfolyam && MarketRefresh::MayRefresh(*this))
        RefreshTable();
}

void TTeenForm::RefreshTable()
{
    if (!HttpConn || !HttpConn->IsLoggedIn()) {
        m_rows->Clear();
        List()->SetNotice(LoggedOutNotice, QPoint(60, 20));
        return;
    }
    List()->ClearNotice();
    QStringList lines;
    HttpConn->ArfolyamGet(lines);
    // An empty reply leaves the previous rows and instruments in place.
    if (lines.isEmpty())
        return;
    const InstrumentsById &table = ProgramState::Instruments();
    TSorList shares;
    for (const QString &text : std::as_const(lines)) {
        if (std::optional<TSorList::Row> row = tradedShare(text, table))
            shares.Add(std::move(*row));
    }
    // Only the table of the worst shares sorts upwards: changes of 2.5, -1 and -4 put -4 first
    // there, and 2.5 first in the table of the best.
    const bool largestFirst = FormType() != ftTeenLegrosszabb;
    if (FormType() == ftTeenForgalom)
        shares.SortByTurnover(largestFirst);
    else
        shares.SortByChange(largestFirst);

    InstList.Clear();
    QList<QStringList> rows;
    // With fewer traded shares than Ranked the table is simply shorter.
    for (int i = 0; i < shares.Count() && i < Ranked; ++i) {
        const TSorList::Row &share = shares.GetItem(i);
        // The lookup relies on tradedShare having dropped ids that the table lacks.
        const TInstData &record = table.GetItem(share.Id);
        InstList.Add(record);
        rows << QStringList{record.Name, share.Line.Text(1), share.Line.Text(2), share.Line.Text(4),
                            HunFormat::formatFloat(u"#,##0", share.Turnover)};
    }
    m_rows->SetRows(rows);
}

RowColors TTeenForm::RowColor(int row, const QStringList &cells) const
{
    double change = 0;
    // A missing or unreadable cell counts as no change and gets the neutral text colour.
    if (!HunFormat::tryStrToFloat(cells.value(ChangeCell), change))
        change = 0;
    RowColors colors;
    // Rows count from 0, so the top row takes EvenColor and the second OddColor.
    colors.Background = row % 2 == 1 ? OddColor : EvenColor;
    colors.Text = change > 0 ? 0x008000 : change < 0 ? 0x0000FF : clBlack;
    return colors;
}

void TTeenForm::ToXML(XmlDocument &doc, XmlNode parent, int index)
{
    TListForm::ToXML(doc, parent, index);
    // The base call comes first because this element is appended to the form's own node.
    XmlNode element = FormNode().appendChild(QStringLiteral("BetTabla"));
    SetAttrInt(element, QStringLiteral("OddColor"), int(OddColor));
    SetAttrInt(element, QStringLiteral("EvenColor"), int(EvenColor));
    SetAttrBool(element, QStringLiteral("GridLines"), List()->GridLines());
    SetAttrInt(element, QStringLiteral("FontSize"), List()->FontSize());
    List()->ColumnsToXML(element);
}

void TTeenForm::FromXML(const XmlNode &node, int dayShift)
{
    TListForm::FromXML(node, dayShift);
    SetProgressMessage(QStringLiteral("Táblázat létrehozása..."));
    const QList<XmlNode> children = node.childElements();
    // The element is found by position, not by name; with no child, an empty node goes to the
    // attribute reads along with their defaults.
    const XmlNode element = children.isEmpty() ? XmlNode() : children.first();
    OddColor = TColor(GetAttrInt(element, QStringLiteral("OddColor"), 0xFFCCCC));
    EvenColor = TColor(GetAttrInt(element, QStringLiteral("EvenColor"), 0xFFFFFF));
    SavedFontSize = GetAttrInt(element, QStringLiteral("FontSize"), 8);
    const QList<XmlNode> columns = element ? element.childElements() : QList<XmlNode>();
    // Only the first child is used for the columns; without one the present columns stay.
    if (!columns.isEmpty())
        List()->ColumnsFromXML(columns.first(), 60);
    RefreshTable();
    // The saved size is applied after the refresh, once the rows have been rebuilt.
    List()->SetFontSize(SavedFontSize);
    List()->SetGridLines(GetAttrBool(element, QStringLiteral("GridLines"), false));
    // The refresh may have returned without setting rows, so the restored colours need their own
    // repaint.
    m_rows->Repaint();
}

// The argument is ignored: the values come from the ini section, or from the defaults when there
// is no ini file.
void TTeenForm::LoadSettings(int)
{
    OddColor = TColor(iniInt(QStringLiteral("OddColor"), 0xFFCCCC));
    EvenColor = TColor(iniInt(QStringLiteral("EvenColor"), 0xFFFFFF));
    List()->SetGridLines(GlobalIni &&
                         GlobalIni->readBool(QString::fromUtf8(Section), QStringLiteral("Grid"), false));
    List()->SetFontSize(iniInt(QStringLiteral("FontSize"), 8));
    // Read back from the list, so that the field holds the size the list reports rather than the
    // raw ini value.
    SavedFontSize = List()->FontSize();
    m_rows->Repaint();
}

void TTeenForm::Bellts1Click()
{
    TSetTableForm dialog(this);
    TListSetupDialog::ShowFor(this, dialog);
}
