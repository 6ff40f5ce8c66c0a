/*
 * Shows a table of quotes for a chosen set of instruments, made from the lines HttpConn holds. A
 * feed notification reaches DataChanged, which lets FillBoard read the lines, turn them into cells
 * with BoardRows and hand these to the row model, which asks RowColor for the colours. The
 * instruments, View and the colours are shared state, set by the picker, the workbook, the ini
 * file or a copied window; a refill or repaint has to follow. DefaultColumns, BoardRows and
 * RowColor rely on the same cell order.
 */
#include "marketwindows/BetTablaForm.h"

#include "core/ProgramState.h"
#include "core/ProgressPanel.h"
#include "core/QvIniFile.h"
#include "core/XmlAttr.h"
#include "core/XrChangeMgr.h"
#include "dataservice/HttpConn.h"
#include "documents/QuorvelDoc.h"
#include "marketwindows/FeedLine.h"
#include "marketwindows/InstForm.h"
#include "marketwindows/InstrumentIds.h"
#include "marketwindows/MarketRefresh.h"
#include "marketwindows/ReportList.h"
#include "marketwindows/ReportModel.h"
#include "marketwindows/SetBetTabla.h"
#include "platform/HunFormat.h"

#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <array>

namespace {

const QString DefaultCaption = QStringLiteral("BÉT TÁBLA");
const QStringList LoggedOutNotice = {QStringLiteral("Nincs bejelentkezve a felhasználó!"),
                                     QStringLiteral("Indítsa újra a programot!")};
// BoardRows skips a line with fewer fields. The highest index in ShownFields is 17, so 18 fields
// are enough for every read.
constexpr int FieldCount = 18;
// The fields shown after the caption, in column order.
constexpr std::array<int, 15> ShownFields = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 16, 17};
// An index into the finished cells, not into the feed line. Cell 0 is the name and cells 1 to 13
// hold fields 1 to 13, so cell 3 is field 3. After that the numberings part: cell 14 is field 16,
// and cell 15, StatusColumn, is field 17.
constexpr int ChangeCell = 3;
constexpr TColor Grey = 0x808080;

int iniInt(const QString &key, int fallback)
{
    return GlobalIni ? GlobalIni->readInteger(QString::fromUtf8(TBetTablaForm::Section), key, fallback)
                     : fallback;
}

} // namespace

// The order must match the cells of BoardRows: the name, then the 15 entries of ShownFields, 16
// columns in all. A column added here without its field there shifts the headings against the
// values, and a cell added there can also move the ones ChangeCell and StatusColumn point to.
ReportColumns TBetTablaForm::DefaultColumns()
{
    return {{QStringLiteral("Ticker"), 76, AlignLeft},     {QStringLiteral("Idő"), 50, AlignCentre},
            {QStringLiteral("Utolsó ár"), 60, AlignRight}, {QStringLiteral("Vált. Ft"), 50, AlignRight},
            {QStringLiteral("Vált. %"), 50, AlignRight},   {QStringLiteral("Forg. db"), 73, AlignRight},
            {QStringLiteral("Vétel ár"), 60, AlignRight},  {QStringLiteral("Vétel db"), 60, AlignRight},
            {QStringLiteral("Eladás ár"), 60, AlignRight}, {QStringLiteral("Eladás db"), 60, AlignRight},
            {QStringLiteral("Nyitó ár"), 60, AlignRight},  {QStringLiteral("Előző záró"), 60, AlignRight},
            {QStringLiteral("Min"), 60, AlignRight},       {QStringLiteral("Max"), 60, AlignRight},
            {QStringLiteral("P/E"), 50, AlignCentre},      {QStringLiteral("Status"), 50, AlignCentre}};
}

TBetTablaForm::TBetTablaForm(int formType, const TInstrumentList &list, QMdiArea *parentPanel, bool isVedazuv)
    : TListForm(formType, parentPanel, isVedazuv, QStringLiteral("BÉT tábla"), true)
{
    setWindowTitle(DefaultCaption);
    m_rows = new TTextRows(DefaultColumns(),
                           [this](int row, const QStringList &cells) { return RowColor(row, cells); });
    SetUpList(m_rows);
    // Each reply of the quote-board feed rebuilds the rows: the chosen one is found again by its caption.
    List()->KeepSelectionByCaption();
    SetContentSize(QSize(912, 573 + AdvMainMenu1->sizeHint().height()));
    InstList.CopyFrom(list);
    LoadSettings(0);
    SavedFontSize = List()->FontSize();

    PopupMenu->addAction(QStringLiteral("IntraDay Grafikon"), this, &TListForm::MenuItem1Click);
    PopupMenu->addAction(QStringLiteral("Ajánlati könyv"), this, &TListForm::Ajnlatiknyv1Click);
    PopupMenu->addAction(QStringLiteral("Kötéslista szűrve"), this, &TListForm::Ktslistaszrve1Click);
    PopupMenu->addAction(QStringLiteral("Instrumentumok"), this, &TBetTablaForm::Instrumentumok1Click);
    PopupMenu->addSeparator();
    const auto openTable = [this](int table) {
        if (Document())
            Document()->OpenForm(table);
    };
    PopupMenu->addAction(QStringLiteral("10 legjobb részvény"), this,
                         [openTable] { openTable(ftTeenLegjobb); });
    PopupMenu->addAction(QStringLiteral("10 legrosszabb részvény"), this,
                         [openTable] { openTable(ftTeenLegrosszabb); });
    PopupMenu->addAction(QStringLiteral("10 legforgalmasabb részvény"), this,
                         [openTable] { openTable(ftTeenForgalom); });
    AddDockItems(true);
    PopupMenu->addSeparator();
    PopupMenu->addAction(QStringLiteral("Tulajdonságok..."), this, &TBetTablaForm::Bellts1Click);

    Subscribe(ckArfolyam);
    // Fills the board at once from the lines already held instead of leaving it empty until the
    // next notification, unless MayRefresh holds this back.
    DataChanged(ckArfolyam);
}

void TBetTablaForm::DataChanged(int kind)
{
    if (kind == ckArfolyam && MarketRefresh::MayRefresh(*this))
        FillBoard();
}

// The sign of the change picks one of three colours, for the text in view 0 and for the background
// otherwise. A cell that is no number counts as no change. Row 3 with a change of "-12,5" gets
// FontDownColor on OddColor in view 0, and black on DownColor in view 1.
RowColors TBetTablaForm::RowColor(int row, const QStringList &cells) const
{
    double change = 0;
    if (!HunFormat::tryStrToFloat(cells.value(ChangeCell), change))
        change = 0;
    RowColors colors;
    if (View == 0) {
        colors.Background = row % 2 == 1 ? OddColor : EvenColor;
        colors.Text = change > 0 ? FontUpColor : change < 0 ? FontDownColor : FontUnColor;
    } else {
        colors.Text = clBlack;
        colors.Background = change > 0 ? UpColor : change < 0 ? DownColor : UnColor;
    }
    // The status is applied last because it overrides the background of both views; the text
    // colour stays. The flag is needed since toInt also returns 0 for an empty or unreadable cell,
    // which must not turn the row grey.
    bool statusRead = false;
    const int status = cells.value(StatusColumn).trimmed().toInt(&statusRead);
    if (statusRead && status == 0)
        colors.Background = Grey;
    return colors;
}

QList<QStringList> TBetTablaForm::BoardRows(const QStringList &lines, const TInstrumentList &list,
                                            const InstrumentsById &table)
{
    // With the ids in a set, each line costs one lookup however long the list is, and an
    // instrument listed twice does not double its row.
    QSet<int> chosen;
    for (const TInstData &record : list)
        chosen.insert(record.Id);
    QList<QStringList> rows;
    for (const QString &text : lines) {
        const FeedLine line(text);
        const std::optional<int> id = line.Int(0);
        if (line.Count() < FieldCount || !id || !chosen.contains(*id) || !table.Contains(*id))
            continue;
        QStringList cells;
        cells.reserve(int(ShownFields.size()) + 1);
        cells << table.GetItem(*id).Name;
        for (int field : ShownFields)
            cells << line.Text(field);
        // Lines for ids 5, 1 and 9 give rows in the order 1, 5, 9.
        if (*id == 1)
            rows.prepend(cells);
        else
            rows.append(cells);
    }
    return rows;
}

// The picker calls this after replacing InstList, without waiting for a notification. Unlike
// FillBoard it takes an empty answer as it is, so with no lines or no connection the board ends up
// empty.
void TBetTablaForm::RebuildRows()
{
    QStringList lines;
    if (HttpConn)
        HttpConn->ArfolyamGet(lines);
    m_rows->SetRows(BoardRows(lines, InstList, ProgramState::Instruments()));
}

void TBetTablaForm::FillBoard()
{
    if (!HttpConn || !HttpConn->IsLoggedIn()) {
        m_rows->Clear();
        List()->SetNotice(LoggedOutNotice, QPoint(60, 20));
        return;
    }
    List()->ClearNotice();
    QStringList lines;
    HttpConn->ArfolyamGet(lines);
    // With no lines the present rows and caption stay.
    if (lines.isEmpty())
        return;
    const int rowsBefore = m_rows->rowCount();
    const QPoint scrolled = List()->ScrollPosition();
    m_rows->SetRows(BoardRows(lines, InstList, ProgramState::Instruments()));
    // Moves by the difference between the position before SetRows and the one after it: from 120
    // before and 0 after, by 120. If the position did not change, the difference is 0. A board
    // that was empty before has no place to go back to.
    if (m_rows->rowCount() > 0 && rowsBefore != 0 && FirstRowTop) {
        List()->ScrollBy(scrolled.x() - List()->ScrollPosition().x(),
                         scrolled.y() - List()->ScrollPosition().y());
    }
    // Set after the scroll step, so the first fill with rows does not try to restore a position
    // and only later ones do.
    if (!FirstRowTop && m_rows->rowCount() > 0)
        FirstRowTop = List()->FirstRowPos().y();
    ShowTotalTurnover();
}

void TBetTablaForm::ShowTotalTurnover()
{
    const qint64 turnover = HttpConn ? HttpConn->GetOsszesForg() : 0;
    setWindowTitle(QStringLiteral("BÉT TÁBLA -- Összforgalom: ") +
                   HunFormat::formatFloat(u"#,#", double(turnover)) + QStringLiteral(" Ft"));
}

void TBetTablaForm::ToXML(XmlDocument &doc, XmlNode parent, int index)
{
    // The base class has to write first: FormNode, used next, is the node this window's element
    // goes into.
    TListForm::ToXML(doc, parent, index);
    XmlNode element = FormNode().appendChild(QStringLiteral("BetTabla"));
    SetAttrInt(element, QStringLiteral("UpColor"), int(UpColor));
    SetAttrInt(element, QStringLiteral("DownColor"), int(DownColor));
    SetAttrInt(element, QStringLiteral("UnColor"), int(UnColor));
    SetAttrInt(element, QStringLiteral("FontUpColor"), int(FontUpColor));
    SetAttrInt(element, QStringLiteral("FontDownColor"), int(FontDownColor));
    SetAttrInt(element, QStringLiteral("FontUnColor"), int(FontUnColor));
    SetAttrInt(element, QStringLiteral("OddColor"), int(OddColor));
    SetAttrInt(element, QStringLiteral("EvenColor"), int(EvenColor));
    SetAttrStr(element, QStringLiteral("Instrumentum"), InstrumentIdsText(InstList));
    SetAttrInt(element, QStringLiteral("View"), View);
    SetAttrBool(element, QStringLiteral("GridLines"), List()->GridLines());
    SetAttrInt(element, QStringLiteral("FontSize"), List()->FontSize());
    List()->ColumnsToXML(element);
}

void TBetTablaForm::FromXML(const XmlNode &node, int dayShift)
{
    TListForm::FromXML(node, dayShift);
    SetProgressMessage(QStringLiteral("BÉT tábla létrehozása..."));
    const QList<XmlNode> children = node.childElements();
    // The element ToXML wrote is found by its position as the first child, not by its name. A node
    // without children leaves an empty element, which is why its own children are asked for only
    // behind a check further down.
    const XmlNode element = children.isEmpty() ? XmlNode() : children.first();
    UpColor = TColor(GetAttrInt(element, QStringLiteral("UpColor"), 0x0CE4D8));
    DownColor = TColor(GetAttrInt(element, QStringLiteral("DownColor"), 0x8080FF));
    UnColor = TColor(GetAttrInt(element, QStringLiteral("UnColor"), 0x90FFFF));
    FontUpColor = TColor(GetAttrInt(element, QStringLiteral("FontUpColor"), 0x008000));
    FontDownColor = TColor(GetAttrInt(element, QStringLiteral("FontDownColor"), 0x0000FF));
    FontUnColor = TColor(GetAttrInt(element, QStringLiteral("FontUnColor"), 0));
    OddColor = TColor(GetAttrInt(element, QStringLiteral("OddColor"), 0xFFCCCC));
    EvenColor = TColor(GetAttrInt(element, QStringLiteral("EvenColor"), 0xFFFFFF));
    // Parsed into a local list because ParseInstrumentIds throws on an id the table lacks.
    // InstList then keeps its instruments, though the colours above are already replaced.
    TInstrumentList read;
    ParseInstrumentIds(GetAttrStr(element, QStringLiteral("Instrumentum"), QString()),
                       ProgramState::Instruments(), read);
    InstList.CopyFrom(read);
    View = quint8(GetAttrInt(element, QStringLiteral("View"), 0));
    SavedFontSize = GetAttrInt(element, QStringLiteral("FontSize"), 8);
    const QList<XmlNode> columns = element ? element.childElements() : QList<XmlNode>();
    if (!columns.isEmpty())
        List()->ColumnsFromXML(columns.first(), 60);
    // Comes after the instruments, View and the colours, since the rows are made and coloured from
    // them.
    FillBoard();
    List()->SetFontSize(SavedFontSize);
    List()->SetGridLines(GetAttrBool(element, QStringLiteral("GridLines"), false));
    m_rows->Repaint();
}

void TBetTablaForm::LoadSettings(int)
{
    View = quint8(iniInt(QStringLiteral("View"), 0));
    UpColor = TColor(iniInt(QStringLiteral("UpColor"), 0x80FF80));
    DownColor = TColor(iniInt(QStringLiteral("DownColor"), 0x8080FF));
    UnColor = TColor(iniInt(QStringLiteral("UnColor"), 0x90FFFF));
    OddColor = TColor(iniInt(QStringLiteral("OddColor"), 0xFFCCCC));
    EvenColor = TColor(iniInt(QStringLiteral("EvenColor"), 0xFFFFFF));
    FontUpColor = TColor(iniInt(QStringLiteral("FontUpColor"), 0x008000));
    FontDownColor = TColor(iniInt(QStringLiteral("FontDownColor"), 0x0000FF));
    FontUnColor = TColor(iniInt(QStringLiteral("FontUnColor"), 0));
    List()->SetGridLines(GlobalIni &&
                         GlobalIni->readBool(QString::fromUtf8(Section), QStringLiteral("Grid"), false));
    List()->SetFontSize(iniInt(QStringLiteral("FontSize"), 8));
    SavedFontSize = List()->FontSize();
    // Width 0 hides the status column. Its cell stays in the rows, where RowColor still reads it.
    List()->SetColumnWidth(StatusColumn, 0);
    m_rows->Repaint();
}

void TBetTablaForm::CopyProp(TQvForm *source)
{
    TListForm::CopyProp(source);
    const auto *other = qobject_cast<TBetTablaForm *>(source);
    if (!other)
        return;
    UpColor = other->UpColor;
    DownColor = other->DownColor;
    UnColor = other->UnColor;
    FontUpColor = other->FontUpColor;
    FontDownColor = other->FontDownColor;
    FontUnColor = other->FontUnColor;
    OddColor = other->OddColor;
    EvenColor = other->EvenColor;
    InstList.Clear();
    InstList.CopyFrom(other->InstList);
    View = other->View;
    List()->AssignColumns(*other->List());
    SavedFontSize = other->List()->FontSize();
    List()->SetGridLines(other->List()->GridLines());
    // The rows are not copied from the other window but made anew from the current lines, with the
    // instruments just taken over.
    FillBoard();
    List()->SetFontSize(SavedFontSize);
    m_rows->Repaint();
}

TInstrumentList TBetTablaForm::FormInstruments() const
{
    TInstrumentList copy;
    copy.CopyFrom(InstList);
    return copy;
}

void TBetTablaForm::Instrumentumok1Click()
{
    ShowInstForm(this, nullptr);
}

void TBetTablaForm::Bellts1Click()
{
    TSetBetTabla dialog(this);
    TListSetupDialog::ShowFor(this, dialog);
}
