/*
 * Shows a five-level order book for one instrument. The constructor builds the list and menu, then
 * subscribes to ckBest5; on such a change DataChanged copies the feed lines into Best5Lines and
 * FillBook turns the line matching Inst.Id into rows. The look comes from the settings file first,
 * and may be replaced by a saved layout in FromXML or by another window in CopyProp. Those two
 * also set the instrument, so they refill the book themselves.
 */
#include "marketwindows/AjanlatForm.h"

#include "core/ProgramState.h"
#include "core/ProgressPanel.h"
#include "core/QvIniFile.h"
#include "core/XmlAttr.h"
#include "core/XrChangeMgr.h"
#include "dataservice/HttpConn.h"
#include "marketwindows/FeedLine.h"
#include "marketwindows/InstrumentIds.h"
#include "marketwindows/MarketRefresh.h"
#include "marketwindows/ReportList.h"
#include "marketwindows/ReportModel.h"
#include "marketwindows/SetAjanlatList.h"

#include <QMenu>
#include <QMenuBar>

const QString TAjanlatForm::NoRightNotice =
    QStringLiteral("Nincs jogosultsága az ajánlati könyv lekéréséhez!");

namespace {

const QStringList LoggedOutNotice = {QStringLiteral("Nincs bejelentkezve a felhasználó!"),
                                     QStringLiteral("Indítsa újra a programot!")};
constexpr int Levels = 5;

QString iniSection()
{
    return QString::fromUtf8(TAjanlatForm::Section);
}

} // namespace

// The order must match the six cells FillBook puts in each row.
ReportColumns TAjanlatForm::DefaultColumns()
{
    return {
        {QStringLiteral("V. cég/Aj"), 50, AlignLeft},     {QStringLiteral("V. mennyiség"), 49, AlignRight},
        {QStringLiteral("V. árfolyam"), 49, AlignRight},  {QStringLiteral("E. árfolyam"), 49, AlignRight},
        {QStringLiteral("E. mennyiség"), 49, AlignRight}, {QStringLiteral("E. cég/Aj"), 49, AlignCentre}};
}

TAjanlatForm::TAjanlatForm(int formType, const TInstData &record, QMdiArea *parentPanel, bool isVedazuv)
    : TListForm(formType, parentPanel, isVedazuv, QStringLiteral("Ajánlati könyv"), true)
{
    Inst.Assign(record);
    setWindowTitle(QStringLiteral("AjanlatForm"));
    // The callback reads m_color each time it is called, so a colour change needs a repaint but no
    // new rows.
    m_rows = new TTextRows(DefaultColumns(), [this](int, const QStringList &) {
        return RowColors{m_color, clBlack};
    });
    SetUpList(m_rows);
    SetContentSize(QSize(299, 114 + AdvMainMenu1->sizeHint().height()));
    // Comes after SetUpList because it sets the colour, font and grid on the list and repaints
    // m_rows.
    LoadSettings(0);

    PopupMenu->addAction(QStringLiteral("IntraDay Grafikon"), this, &TListForm::MenuItem1Click);
    PopupMenu->addAction(QStringLiteral("Kötéslista szűrve"), this, &TListForm::Ktslistaszrve1Click);
    AddDockItems(true);
    PopupMenu->addSeparator();
    PopupMenu->addAction(QStringLiteral("Tulajdonságok..."), this, &TAjanlatForm::Bellts1Click);
    // Makes Qt emit the signal below instead of handling the menu itself. The signal's position is
    // relative to the form, while popup wants screen coordinates.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupMenu->popup(mapToGlobal(pos)); });

    if (!HttpConn || !HttpConn->Best5Allowed())
        List()->SetNotice({NoRightNotice}, QPoint(5, 4));
    // Comes last, so the list and rows exist before any change is delivered.
    Subscribe(ckBest5);
}

void TAjanlatForm::SetListColor(TColor color)
{
    m_color = color;
    // The palette colours the list's background; the rows get the same colour from the callback
    // given to m_rows.
    QPalette palette = List()->palette();
    palette.setColor(QPalette::Base, ToQColor(color));
    List()->setPalette(palette);
    m_rows->Repaint();
}

void TAjanlatForm::DataChanged(int kind)
{
    if (kind != ckBest5 || !MarketRefresh::MayRefresh(*this))
        return;
    takeLines();
    FillBook();
}

void TAjanlatForm::takeLines()
{
    // Without a connection the lines from the last fetch are kept.
    if (HttpConn)
        HttpConn->Best5Get(Best5Lines);
}

void TAjanlatForm::FillBook()
{
    if (!HttpConn || !HttpConn->IsLoggedIn()) {
        // Removes the old rows so that outdated prices do not stay visible after logout.
        m_rows->Clear();
        List()->SetNotice(LoggedOutNotice, QPoint(60, 20));
        return;
    }
    if (!HttpConn->Best5Allowed())
        List()->SetNotice({NoRightNotice}, QPoint(5, 4));
    else
        List()->ClearNotice();
    for (const QString &text : std::as_const(Best5Lines)) {
        const FeedLine line(text);
        // Field 1 holds the instrument id. The loop does not stop at a match, so the last suitable
        // line wins; with no match the previous rows remain.
        if (line.Int(1) != Inst.Id)
            continue;
        const InstrumentsById &table = ProgramState::Instruments();
        // Has to pass before the instrument is looked up and the level fields are read below.
        if (line.Count() < FieldCount || !table.Contains(Inst.Id))
            continue;
        setWindowTitle(table.GetItem(Inst.Id).Name + u' ' + HttpConn->GetUtolsoKotes(Inst.Id));
        QList<QStringList> rows;
        for (int k = 0; k < Levels; ++k) {
            // Each level takes four fields: price, quantity and the two parts joined by a slash.
            // For k = 1 the bid is in fields 6 to 9 and the ask in 26 to 29; the last level ends
            // at fields 21 and 41.
            const int bid = 2 + 4 * k;
            const int ask = 22 + 4 * k;
            // The bid cells run in reverse field order, which puts the bid and ask prices side by
            // side in the middle.
            rows << QStringList{line.Text(bid + 2) + u'/' + line.Text(bid + 3),
                                line.Text(bid + 1),
                                line.Text(bid),
                                line.Text(ask),
                                line.Text(ask + 1),
                                line.Text(ask + 2) + u'/' + line.Text(ask + 3)};
        }
        m_rows->SetRows(rows);
    }
}

void TAjanlatForm::ToXML(XmlDocument &doc, XmlNode parent, int index)
{
    TListForm::ToXML(doc, parent, index);
    SetAttrInt(FormNode(), QStringLiteral("RvNev"), Inst.Id);
    // FromXML takes the first child element whatever its name, so an element placed ahead of this
    // one would be read in its place.
    XmlNode element = FormNode().appendChild(QStringLiteral("AjanlatList"));
    SetAttrInt(element, QStringLiteral("Color"), int(m_color));
    SetAttrInt(element, QStringLiteral("FontSize"), List()->FontSize());
    SetAttrBool(element, QStringLiteral("GridLines"), List()->GridLines());
    List()->ColumnsToXML(element);
}

void TAjanlatForm::FromXML(const XmlNode &node, int dayShift)
{
    TListForm::FromXML(node, dayShift);
    const InstrumentsById &table = ProgramState::Instruments();
    const int id = InstrumentIdOfPiece(GetAttrStr(node, QStringLiteral("RvNev"), QString()), table);
    // Must be set before FillBook below, which picks the feed line by Inst.Id.
    Inst.Assign(CheckedInstrument(id, table));
    SetProgressMessage(QStringLiteral("Ajánlat lista létrehozása: ") + Inst.Name);
    const QList<XmlNode> children = node.childElements();
    const XmlNode element = children.isEmpty() ? XmlNode() : children.first();
    SetListColor(TColor(GetAttrInt(element, QStringLiteral("Color"), 0xFFFF80)));
    SavedFontSize = GetAttrInt(element, QStringLiteral("FontSize"), 8);
    // Grid lines default to on here but to off in LoadSettings.
    List()->SetGridLines(GetAttrBool(element, QStringLiteral("GridLines"), true));
    const QList<XmlNode> columns = element ? element.childElements() : QList<XmlNode>();
    if (!columns.isEmpty())
        List()->ColumnsFromXML(columns.first(), 50);
    takeLines();
    FillBook();
    List()->SetFontSize(SavedFontSize);
}

// The argument is ignored. Without a settings file the colour is 0xFFFF80, the font size 8 and the
// grid off.
void TAjanlatForm::LoadSettings(int)
{
    const QString section = iniSection();
    SetListColor(
        TColor(GlobalIni ? GlobalIni->readInteger(section, QStringLiteral("Color"), 0xFFFF80) : 0xFFFF80));
    List()->SetFontSize(GlobalIni ? GlobalIni->readInteger(section, QStringLiteral("FontSize"), 8) : 8);
    List()->SetGridLines(GlobalIni && GlobalIni->readBool(section, QStringLiteral("Grid"), false));
    SavedFontSize = List()->FontSize();
}

void TAjanlatForm::CopyProp(TQvForm *source)
{
    TListForm::CopyProp(source);
    // Null for a form of another type; then only what the base class copies is taken over.
    const auto *other = qobject_cast<TAjanlatForm *>(source);
    if (!other)
        return;
    Inst.Assign(other->Inst);
    SetListColor(other->m_color);
    SavedFontSize = other->List()->FontSize();
    List()->AssignColumns(*other->List());
    List()->SetGridLines(other->List()->GridLines());
    // Fetches lines anew instead of taking the other window's, then fills the book for the
    // instrument assigned above.
    takeLines();
    FillBook();
    List()->SetFontSize(SavedFontSize);
}

void TAjanlatForm::Bellts1Click()
{
    // The dialog lives on the stack, so it must be finished by the time ShowFor returns.
    TSetAjanlatList dialog(this);
    TListSetupDialog::ShowFor(this, dialog);
}
