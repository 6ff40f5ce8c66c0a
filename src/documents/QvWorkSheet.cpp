#include "documents/QvWorkSheet.h"

#include "core/ExceptionText.h"
#include "core/ProgramState.h"
#include "core/XmlAttr.h"
#include "documents/QvForm.h"
#include "documents/QvWorkBook.h"
#include "platform/Rounding.h"

#include <QScopeGuard>
#include <cmath>

namespace {

constexpr int kTabSetHeight = 22;
constexpr int kInset = 2;

double referenceDate()
{
    return ProgramState::ReferenceDate();
}

bool isListForm(int code)
{
    return code == ftKotesList || code == ftBetTabla;
}

bool isInstForm(int code)
{
    return code == ftGraf || (code >= ftSmallGraf && code <= ftTeenLegrosszabb);
}

} // namespace

TQvWorkSheet::TQvWorkSheet(TQvWorkBook *owner) : QWidget(owner)
{
    m_tabSet = new TQvOfficeMDITabSet(this);
    m_tabSet->SetSheet(this);
    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("VedazuvPanel"));
    m_panel->hide();
    layOut();
}

TQvWorkSheet::~TQvWorkSheet()
{
    if (m_book)
        m_book->removeSheet(this);
}

void TQvWorkSheet::SetCaption(const QString &caption)
{
    m_caption = caption;
    if (m_book)
        m_book->update();
}

void TQvWorkSheet::SetTabVisible(bool value)
{
    m_tabVisible = value;
    if (m_book)
        m_book->update();
}

void TQvWorkSheet::SetTabEnabled(bool value)
{
    m_tabEnabled = value;
    if (m_book)
        m_book->update();
}

int TQvWorkSheet::PageIndex() const
{
    return m_book ? m_book->IndexOfSheet(this) : -1;
}

void TQvWorkSheet::SetPageIndex(int index)
{
    if (m_book)
        m_book->MoveSheet(PageIndex(), index);
}

void TQvWorkSheet::SetBottomTabs(int height)
{
    m_bottomTabsHeight = height;
    m_panel->show();
    layOut();
}

void TQvWorkSheet::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOut();
}

void TQvWorkSheet::layOut()
{
    const QRect client = rect().adjusted(kInset, kInset, -kInset, -kInset);
    if (m_bottomTabsHeight > 0) {
        m_tabSet->setGeometry(client.x(), client.bottom() + 1 - m_bottomTabsHeight, client.width(),
                              m_bottomTabsHeight);
        m_panel->setGeometry(client.adjusted(0, 0, 0, -m_bottomTabsHeight));
    } else {
        m_tabSet->setGeometry(client.x(), client.y(), client.width(), kTabSetHeight);
        m_panel->setGeometry(client.adjusted(0, kTabSetHeight, 0, 0));
    }
}

TQvOfficeMDITabSet *TQvWorkSheet::ActiveSheetTabSet() const
{
    const TQvWorkSheet *active = m_book ? m_book->ActivePage() : nullptr;
    return active ? active->TabSet() : nullptr;
}

QWidget *TQvWorkSheet::ActiveSheetPanel() const
{
    const TQvWorkSheet *active = m_book ? m_book->ActivePage() : nullptr;
    return active ? active->Panel() : nullptr;
}

bool TQvWorkSheet::IsVedazuv() const
{
    return m_book && m_book->IsVedazuv();
}

void TQvWorkSheet::ToXML(XmlDocument &doc, XmlNode parent)
{
    if (!m_loaded) {
        const XmlNode stored = m_doc.documentElement().childElements().value(0);
        XmlNode copy = parent.appendCopy(stored);
        // Without its own date the copy's windows would be shifted from the wrong day when read again.
        if (!IsVedazuv() && !copy.hasAttribute(QStringLiteral("LastOpenDate")))
            SetAttrInt(copy, QStringLiteral("LastOpenDate"), m_savedDay);
        return;
    }
    XmlNode page = parent.appendChild(QStringLiteral("Page%1").arg(PageIndex()));
    SetAttrStr(page, QStringLiteral("PageCaption"), m_caption);
    SetAttrInt(page, QStringLiteral("ActiveTab"), m_tabSet->GetActiveTabIndex());
    SetAttrInt(page, QStringLiteral("LastOpenDate"), int(roundHalfEven(referenceDate())));
    for (int i = 0; i < m_tabSet->GetTabCount(); ++i) {
        if (TQvForm *form = TQvOfficeMDITabSet::TabForm(m_tabSet->GetTab(i)))
            form->ToXML(doc, page, i);
    }
}

void TQvWorkSheet::FromXML(bool inPanel, const XmlNode &page, int dayOffset, bool loadNow, QString &errors)
{
    m_dayOffset = dayOffset;
    m_savedDay = int(std::trunc(referenceDate())) - dayOffset;
    m_loaded = false;
    m_doc.createDocumentElement(QStringLiteral("root")).appendCopy(page);
    errors.clear();
    if (loadNow)
        LoadForms(inPanel, errors);
}

void TQvWorkSheet::LoadForms(bool inPanel, QString &errors)
{
    errors.clear();
    const XmlNode page = m_doc.documentElement().childElements().value(0);
    if (m_loaded || !page)
        return;
    const auto markLoaded = qScopeGuard([this] { m_loaded = true; });
    const int lastOpen = GetAttrInt(page, QStringLiteral("LastOpenDate"), -1);
    if (lastOpen != -1)
        m_dayOffset = int(std::trunc(referenceDate())) - lastOpen;

    const TInstrumentList emptyList;
    const TInstData emptyRecord;
    QWidget *panel = inPanel ? m_panel : nullptr;
    const QList<XmlNode> children = page.childElements();
    for (qsizetype i = 0; i < children.size(); ++i) {
        const int code = GetAttrInt(children[i], QStringLiteral("FormType"), 0);
        if (!isListForm(code) && !isInstForm(code))
            continue;
        try {
            TQvForm *form = isListForm(code)
                                ? m_tabSet->CreateListForm(code, emptyList, true, panel, inPanel)
                                : m_tabSet->CreateInstForm(code, emptyRecord, true, panel, inPanel);
            if (form)
                form->FromXML(children[i], m_dayOffset);
        } catch (const std::exception &error) {
            if (!errors.isEmpty())
                errors += QLatin1Char('\r');
            errors += QStringLiteral("    #%1: %2").arg(QString::number(i), ExceptionText(error));
        }
    }
    m_tabSet->SetActiveTabIndex(GetAttrInt(page, QStringLiteral("ActiveTab"), -1));
    if (m_tabSet->GetActiveTabIndex() >= 0)
        m_tabSet->ActivateTabForm();
}
