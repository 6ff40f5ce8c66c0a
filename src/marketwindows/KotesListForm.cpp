/*
 * Lists trades as they come in, for one instrument or several. A notification goes to DataChanged,
 * which shows a notice, fills the list whole while NeedFullFill is set, or appends the lines not
 * read yet. LinesRead and Generation record how far the feed has been read and have to match the
 * rows unless NeedFullFill is set. AtEnd records whether the view stands at the last row and
 * decides if new rows are followed. Loading a workbook or copying a window prepares the state; the
 * next full fill applies its font size and scroll position.
 */
#include "marketwindows/KotesListForm.h"

#include "core/DownLoadProgress.h"
#include "core/ProgramState.h"
#include "core/ProgressPanel.h"
#include "core/QvIniFile.h"
#include "core/XmlAttr.h"
#include "core/XrChangeMgr.h"
#include "dataservice/HttpConn.h"
#include "documents/QuorvelDoc.h"
#include "marketwindows/InstForm.h"
#include "marketwindows/InstrumentIds.h"
#include "marketwindows/MarketRefresh.h"
#include "marketwindows/ReportList.h"
#include "marketwindows/SetKotesList.h"
#include "marketwindows/TradeRows.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>

const QString TKotesListForm::DefaultCaption = QStringLiteral("KÖTÉSLISTA");

namespace {

const QString NoTradesNotice = QStringLiteral("Nincs még napon belüli adat!");
const QStringList LoggedOutNotice = {QStringLiteral("Nincs bejelentkezve a felhasználó!"),
                                     QStringLiteral("Indítsa újra a programot!")};

int iniInt(const char *section, const QString &key, int fallback)
{
    return GlobalIni ? GlobalIni->readInteger(QString::fromUtf8(section), key, fallback) : fallback;
}

bool iniBool(const char *section, const QString &key, bool fallback)
{
    return GlobalIni ? GlobalIni->readBool(QString::fromUtf8(section), key, fallback) : fallback;
}

} // namespace

TKotesListForm::TKotesListForm(int formType, const TInstrumentList &list, QMdiArea *parentPanel,
                               bool isVedazuv)
    : TListForm(formType, parentPanel, isVedazuv, QStringLiteral("Kötéslista"), false)
{
    setWindowTitle(DefaultCaption);
    m_rows = new TTradeRows;
    SetUpList(m_rows);
    SetContentSize(QSize(300, 428 + AdvMainMenu1->sizeHint().height()));
    InstList.CopyFrom(list);
    m_rows->SetInstruments(InstList);
    UpdateCaption();
    LoadSettings(0);
    SavedFontSize = List()->FontSize();

    PopupMenu->addAction(QStringLiteral("IntraDay Grafikon"), this, &TListForm::MenuItem1Click);
    PopupMenu->addAction(QStringLiteral("Ajánlati könyv"), this, &TListForm::Ajnlatiknyv1Click);
    PopupMenu->addAction(QStringLiteral("Kötéslista szűrve"), this, &TListForm::Ktslistaszrve1Click);
    PopupMenu->addAction(QStringLiteral("Instrumentumok"), this, &TKotesListForm::Instrumentumok1Click);
    AddDockItems(false);
    PopupMenu->addSeparator();
    PopupMenu->addAction(QStringLiteral("Tulajdonságok..."), this, &TKotesListForm::Bellts1Click);

    connect(List()->header(), &QHeaderView::sectionClicked, this, &TKotesListForm::KotesListColumnClick);
    connect(List(), &TListViewScroll::OnScroll, this, &TKotesListForm::KotesListScroll);
    List()->installEventFilter(this);

    Panel1 = new QWidget(this);
    Panel1->setAutoFillBackground(true);
    Panel1->setFixedSize(60, 60);
    Spinner = new TDownLoadProgress(Panel1);
    Spinner->setGeometry(Panel1->rect());
    Spinner->StartProgress();
    centrePanel();
    Panel1->raise();
    // No fill is made here: the rows come with a later notification, and the spinner turns until
    // FillList stops it.
    Subscribe(ckIntra);
}

void TKotesListForm::DataChanged(int kind)
{
    // TInstForm sets Paused while it swaps the instruments. A notification dropped here loses no
    // trades, since the next one reads on from LinesRead.
    if (kind != ckIntra || !MarketRefresh::MayRefresh(*this) || Paused || !HttpConn)
        return;
    // Asked before the login state, so this notice is the one shown when both apply.
    if (HttpConn->NoIntraData()) {
        showNotice({NoTradesNotice});
        return;
    }
    if (!HttpConn->IsLoggedIn()) {
        showNotice(LoggedOutNotice);
        return;
    }
    List()->ClearNotice();
    if (NeedFullFill)
        FillList();
    else
        AppendTrades();
}

void TKotesListForm::showNotice(const QStringList &lines)
{
    // The rows come back whole when the state ends.
    m_rows->Clear();
    // LinesRead no longer fits the emptied rows, and appending from it would leave out the earlier
    // trades.
    NeedFullFill = true;
    List()->SetNotice(lines, QPoint(60, 20));
}

void TKotesListForm::FillList()
{
    // Runs after RebuildRows, even if that throws, so the spinner does not go on turning. The font
    // size is set before the scrolling because it can change the row height.
    const auto finish = qScopeGuard([this] {
        NeedFullFill = false;
        Spinner->StopProgress();
        Panel1->hide();
        List()->SetFontSize(SavedFontSize);
        if (m_rows->rowCount() > 0) {
            // In sort 1 a view at the end goes to the last row. A view that was not at the end
            // goes back to TopItemPos, which CopyProp takes from the source window: a first row at
            // -140 means scrolling down by 140.
            if (m_rows->Sort() == 1 && AtEnd)
                List()->ScrollToLastRow();
            else if (!AtEnd)
                List()->ScrollBy(0, -TopItemPos.y());
        }
        List()->viewport()->repaint();
    });
    RebuildRows();
}

void TKotesListForm::RebuildRows()
{
    QStringList lines;
    quint32 generation = 0;
    if (HttpConn)
        HttpConn->KoteslistGet2(lines, 0, &generation);
    m_rows->Clear();
    m_rows->SetInstruments(InstList);
    m_rows->AddLines(lines, ProgramState::Instruments());
    // Counts the lines received, not the rows shown: after 500 lines the next request starts at
    // 500, even if only 12 of them became rows.
    LinesRead = int(lines.size());
    Generation = generation;
}

// Relies on DataChanged having checked HttpConn.
void TKotesListForm::AppendTrades()
{
    QStringList lines;
    quint32 generation = Generation;
    HttpConn->KoteslistGet2(lines, LinesRead, &generation);
    // Lines read from the old offset do not fit the new list, so they are dropped and it is read
    // from 0. After 500 old lines and 20 new ones LinesRead ends at 20, not 520.
    if (generation != Generation) {
        // A new trading day: the data module's list started again from its first line.
        m_rows->Clear();
        LinesRead = 0;
        Generation = generation;
        lines.clear();
        HttpConn->KoteslistGet2(lines, 0, &generation);
    }
    m_rows->AddLines(lines, ProgramState::Instruments());
    LinesRead += int(lines.size());
    followEnd();
}

void TKotesListForm::followEnd()
{
    if (m_rows->rowCount() > 0 && m_rows->Sort() == 1 && AtEnd)
        List()->ScrollToLastRow();
}

void TKotesListForm::UpdateCaption()
{
    // An empty list gets the default caption, as does one with several instruments.
    setWindowTitle(InstList.Count() == 1 ? InstList.GetItem(0).Name : DefaultCaption);
}

void TKotesListForm::KotesListColumnClick(int column)
{
    if (column != 3)
        return;
    const quint8 sort = m_rows->Sort() == 0 ? 1 : 0;
    m_rows->SetSort(sort);
    // Set here as well as in the scroll handler, since the scrolling below need not move a view
    // that is already in place.
    AtEnd = sort == 1;
    if (sort == 1)
        List()->ScrollToLastRow();
    else
        List()->ScrollBy(0, -List()->ScrollPosition().y());
}

void TKotesListForm::KotesListScroll()
{
    // An empty list says nothing about the user's place, so AtEnd outlives the clearing before a
    // refill.
    if (m_rows->rowCount() > 0)
        AtEnd = List()->LastRowInView();
}

bool TKotesListForm::eventFilter(QObject *watched, QEvent *event)
{
    // Home and End are looked at on release, when the list has already moved on the press.
    if (watched == List() && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Home || key == Qt::Key_End)
            KotesListScroll();
    }
    return TListForm::eventFilter(watched, event);
}

void TKotesListForm::resizeEvent(QResizeEvent *event)
{
    TListForm::resizeEvent(event);
    centrePanel();
}

void TKotesListForm::centrePanel()
{
    // A resize can arrive before the constructor has made the panel.
    if (!Panel1)
        return;
    const QRect area = List()->geometry();
    Panel1->move(area.left() + (area.width() - Panel1->width()) / 2,
                 area.top() + (area.height() - Panel1->height()) / 2);
}

void TKotesListForm::ToXML(XmlDocument &doc, XmlNode parent, int index)
{
    TListForm::ToXML(doc, parent, index);
    XmlNode element = FormNode().appendChild(QStringLiteral("KotesList"));
    SetAttrInt(element, QStringLiteral("UpColor"), int(m_rows->UpColor));
    SetAttrInt(element, QStringLiteral("DownColor"), int(m_rows->DownColor));
    SetAttrInt(element, QStringLiteral("UnColor"), int(m_rows->UnColor));
    SetAttrStr(element, QStringLiteral("Instrumentum"), InstrumentIdsText(InstList));
    SetAttrInt(element, QStringLiteral("Sort"), m_rows->Sort());
    SetAttrInt(element, QStringLiteral("View"), m_rows->View);
    SetAttrBool(element, QStringLiteral("GridLines"), List()->GridLines());
    SetAttrInt(element, QStringLiteral("FontSize"), List()->FontSize());
    List()->ColumnsToXML(element);
}

void TKotesListForm::FromXML(const XmlNode &node, int dayShift)
{
    TListForm::FromXML(node, dayShift);
    SetProgressMessage(QStringLiteral("Kötéslista betöltése..."));
    const QList<XmlNode> children = node.childElements();
    const XmlNode element = children.isEmpty() ? XmlNode() : children.first();
    m_rows->UpColor = TColor(GetAttrInt(element, QStringLiteral("UpColor"), 0x0CE4D8));
    m_rows->DownColor = TColor(GetAttrInt(element, QStringLiteral("DownColor"), 0x8080FF));
    m_rows->UnColor = TColor(GetAttrInt(element, QStringLiteral("UnColor"), 0x90FFFF));
    // A local list leaves InstList as it was if an id is unknown and the parser throws.
    TInstrumentList read;
    ParseInstrumentIds(GetAttrStr(element, QStringLiteral("Instrumentum"), QString()),
                       ProgramState::Instruments(), read);
    InstList.CopyFrom(read);
    m_rows->SetInstruments(InstList);
    UpdateCaption();
    m_rows->SetSort(quint8(GetAttrInt(element, QStringLiteral("Sort"), 0)));
    m_rows->View = quint8(GetAttrInt(element, QStringLiteral("View"), 0));
    List()->SetGridLines(GetAttrBool(element, QStringLiteral("GridLines"), false));
    const QList<XmlNode> columns = element ? element.childElements() : QList<XmlNode>();
    if (!columns.isEmpty())
        List()->ColumnsFromXML(columns.first(), 60);
    // Only noted here; FillList sets it on the list once the rows are there.
    SavedFontSize = GetAttrInt(element, QStringLiteral("FontSize"), 8);
}

void TKotesListForm::LoadSettings(int)
{
    // View is read from ViewSection, the other settings from Section.
    m_rows->View = quint8(iniInt(ViewSection, QStringLiteral("View"), 0));
    m_rows->UpColor = TColor(iniInt(Section, QStringLiteral("UpColor"), 0x80FF80));
    m_rows->DownColor = TColor(iniInt(Section, QStringLiteral("DownColor"), 0x8080FF));
    m_rows->UnColor = TColor(iniInt(Section, QStringLiteral("UnColor"), 0x90FFFF));
    List()->SetGridLines(iniBool(Section, QStringLiteral("Grid"), false));
    List()->SetFontSize(iniInt(Section, QStringLiteral("FontSize"), 8));
    m_rows->Repaint();
}

void TKotesListForm::CopyProp(TQvForm *source)
{
    TListForm::CopyProp(source);
    const auto *other = qobject_cast<TKotesListForm *>(source);
    if (!other)
        return;
    m_rows->UpColor = other->m_rows->UpColor;
    m_rows->DownColor = other->m_rows->DownColor;
    m_rows->UnColor = other->m_rows->UnColor;
    InstList.Clear();
    InstList.CopyFrom(other->InstList);
    m_rows->SetInstruments(InstList);
    UpdateCaption();
    m_rows->SetSort(other->m_rows->Sort());
    m_rows->View = other->m_rows->View;
    // AtEnd and TopItemPos carry over the source's place in the list. No scrolling is done here,
    // since the rows are not copied; FillList does it after making them.
    AtEnd = other->AtEnd;
    List()->AssignColumns(*other->List());
    List()->SetGridLines(other->List()->GridLines());
    SavedFontSize = other->List()->FontSize();
    if (other->m_rows->rowCount() > 0 && !other->AtEnd)
        TopItemPos = other->List()->FirstRowPos();
}

TInstrumentList TKotesListForm::FormInstruments() const
{
    TInstrumentList copy;
    copy.CopyFrom(InstList);
    return copy;
}

void TKotesListForm::Instrumentumok1Click()
{
    ShowInstForm(nullptr, this);
}

void TKotesListForm::Bellts1Click()
{
    TSetKotesList dialog(this);
    TListSetupDialog::ShowFor(this, dialog);
}
