#include "documents/QvWorkSheet.h"

#include "core/ExceptionText.h"
#include "core/ProgramState.h"
#include "core/XmlAttr.h"
#include "documents/QvForm.h"
#include "documents/QvWorkBook.h"
#include "platform/Rounding.h"

#include <QPainter>
#include <QScopeGuard>
#include <cmath>

namespace {

// Height of the tab strip while it lies on top, which is the case until SetBottomTabs is given a
// height above 0.
constexpr int kTabSetHeight = 22;
// Keeps the children 2 pixels off each edge, so pixels 0 and 1 stay free for the join line and the
// frame that paintEvent draws there.
constexpr int kInset = 2;
// The Obsidian panel's face.
constexpr QColor kPanelColor(0xC1, 0xC6, 0xCF);

double referenceDate()
{
    return ProgramState::ReferenceDate();
}

// LoadForms creates a window only for codes that pass this test or the next one; the test also
// picks between CreateListForm and CreateInstForm.
bool isListForm(int code)
{
    return code == ftKotesList || code == ftBetTabla;
}

// The range test relies on the order of the enumerators: a code inserted between ftSmallGraf and
// ftTeenLegrosszabb counts as an instrument form too.
bool isInstForm(int code)
{
    return code == ftGraf || (code >= ftSmallGraf && code <= ftTeenLegrosszabb);
}

} // namespace

// The owner becomes the Qt parent only. m_book is still null here, and for that reason the other
// methods test it before they use it.
TQvWorkSheet::TQvWorkSheet(TQvWorkBook *owner) : QWidget(owner)
{
    m_tabSet = new TQvOfficeMDITabSet(this);
    m_tabSet->SetSheet(this);
    // The VedAzuv windows live in frames of their own inside the panel, where the user moves and sizes them.
    m_panel = new QMdiArea(this);
    m_panel->setObjectName(QStringLiteral("VedazuvPanel"));
    m_panel->setBackground(kPanelColor);
    // The panel stays hidden until SetBottomTabs shows it.
    m_panel->hide();
    m_tabAppearance.BackGround().SetSteps(128);
    // The tab is drawn by the book and the page by this widget, so a change of the tab look
    // repaints both, while a change of the page look only has to renew the cached background here.
    connect(&m_tabAppearance, &TQvTabAppearance::changed, this, &TQvWorkSheet::lookChanged);
    connect(&m_pageAppearance, &TQvVistaBackground::changed, this, [this] {
        InvalidateCache();
        update();
    });
    layOut();
}

TQvWorkSheet::~TQvWorkSheet()
{
    // The QPointer turns null if the hint window has already been destroyed elsewhere, so the
    // delete then does nothing.
    delete m_shortCutHintWindow;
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

// Leaves m_cache as it is, because the cached image is built from pageLook and not from the tab
// look.
void TQvWorkSheet::lookChanged()
{
    if (m_book)
        m_book->update();
    update();
}

void TQvWorkSheet::SetImageIndex(int value)
{
    m_imageIndex = value;
    if (m_book)
        m_book->geometryChanged();
}

void TQvWorkSheet::SetPicture(const QPixmap &value)
{
    m_picture = value;
    if (m_book)
        m_book->geometryChanged();
    update();
}

void TQvWorkSheet::SetDisabledPicture(const QPixmap &value)
{
    m_disabledPicture = value;
    if (m_book)
        m_book->geometryChanged();
    update();
}

void TQvWorkSheet::SetShowClose(bool value)
{
    m_showClose = value;
    if (!m_book)
        return;
    m_book->UpdateButtons();
    m_book->update();
}

void TQvWorkSheet::SetUseTabAppearance(bool value)
{
    m_useTabAppearance = value;
    lookChanged();
}

// The cached image was painted from the other look, so a repaint alone would show the old
// background.
void TQvWorkSheet::SetUsePageAppearance(bool value)
{
    m_usePageAppearance = value;
    InvalidateCache();
    update();
}

// The sheet's own look is used when it is switched on and also when there is no book; the styler
// is reached only through a book.
const TQvVistaBackground &TQvWorkSheet::pageLook() const
{
    return m_usePageAppearance || !m_book ? m_pageAppearance : m_book->CurrentStyler().PageAppearance();
}

// Paints in layers: the cached background, the frame, the join to the active tab, then the
// corners, which must come last because they cover what the earlier layers left there. The helpers
// use m_book without a test and rely on the one made here.
void TQvWorkSheet::paintEvent(QPaintEvent *)
{
    if (!m_book)
        return;
    const TQvVistaBackground &page = pageLook();
    const bool rounded = m_book->CurrentStyler().RoundedCorners();
    const qreal ratio = devicePixelRatioF();
    // The cache is held in device pixels: a 100 x 50 sheet at ratio 2 needs a 200 x 100 image.
    // Only the size and the flag are compared, so a change of colours, rounding or tab position
    // shows up only after InvalidateCache.
    if (!m_cacheValid || m_cache.size() != size() * ratio) {
        m_cache = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
        m_cache.setDevicePixelRatio(ratio);
        // A new QImage has undefined content, so it gets a plain colour before the gradient is
        // painted.
        m_cache.fill(ToQColor(page.Color()));
        QPainter cache(&m_cache);
        const TabFaceColors face{page.Color(),         page.ColorTo(),     page.ColorMirror(),
                                 page.ColorMirrorTo(), page.BorderColor(), page.Gradient(),
                                 page.GradientMirror()};
        PaintGradientFace(cache, rect(), face, rounded, m_book->TabPosition(), FaceVariant::WorkBook, true);
        m_cacheValid = true;
    }
    QPainter painter(this);
    painter.drawImage(0, 0, m_cache);
    if (page.BorderColor() != clNone)
        paintFrame(painter, page.BorderColor());
    if (m_book->ActivePage() == this && m_book->TabSettings().Height() > 0)
        paintJoin(painter, page.Color());
    if (rounded && m_book->PageMargin() > 0)
        paintCorners(painter);
}

// Three lines 1 pixel in from the edges away from the tabs.
void TQvWorkSheet::paintFrame(QPainter &painter, TColor border) const
{
    const QColor c = ToQColor(border);
    const int w = width(), h = height();
    // Number of pixels left free at the end of the side lines that faces the tabs. With tabs on
    // top and square corners, a 100 x 60 sheet gets side lines in rows 2 to 57 and a bottom line
    // in row 58, columns 3 to 97.
    const int tail = m_book->CurrentStyler().RoundedCorners() ? 3 : 2;
    switch (m_book->TabPosition()) {
    case tpTop:
        painter.fillRect(QRect(1, tail, 1, h - 2 - tail), c);
        painter.fillRect(QRect(w - 2, tail, 1, h - 2 - tail), c);
        painter.fillRect(QRect(3, h - 2, w - 5, 1), c);
        break;
    case tpLeft:
        painter.fillRect(QRect(tail, 1, w - 2 - tail, 1), c);
        painter.fillRect(QRect(tail, h - 2, w - 2 - tail, 1), c);
        painter.fillRect(QRect(w - 2, 3, 1, h - 5), c);
        break;
    case tpRight:
        painter.fillRect(QRect(2, 1, w - 2 - tail, 1), c);
        painter.fillRect(QRect(2, h - 2, w - 2 - tail, 1), c);
        painter.fillRect(QRect(1, 3, 1, h - 5), c);
        break;
    default:
        // With the tabs below or to the right, the side lines start at 2 and the tail is taken off
        // their far end instead.
        painter.fillRect(QRect(1, 2, 1, h - 2 - tail), c);
        painter.fillRect(QRect(w - 2, 2, 1, h - 2 - tail), c);
        painter.fillRect(QRect(3, 1, w - 5, 1), c);
        break;
    }
}

// The page's edge next to the active tab takes the page colour, so that tab and page read as one.
void TQvWorkSheet::paintJoin(QPainter &painter, TColor color) const
{
    const WorkBookLayout layout = m_book->Layout();
    const QRect tab = m_book->TabRect(m_book->GetActivePageIndex());
    if (tab.isNull())
        return;
    const TTabPosition position = m_book->TabPosition();
    const bool row = position == tpTop || position == tpBottom;
    // TabRect and the button area are in the book's coordinates; subtracting the sheet's position
    // turns them into its own.
    const int offset = row ? geometry().x() : geometry().y();
    int start = (row ? tab.x() : tab.y()) - offset;
    int end = (row ? tab.x() + tab.width() : tab.y() + tab.height()) - offset;
    const QRect buttons = layout.buttonArea();
    // A tab that reaches into the button area is joined only up to where the buttons begin.
    end = std::min(end, (row ? buttons.x() : buttons.y()) - offset);
    if (!layout.plainTab()) {
        // The tables need a shape from 0 to 3 and tab positions numbered in the order of the rows.
        // In the first row, shape 3 with Rounding 6 gives half = 3: start moves by 2 + 3 and end
        // by 1 + 3, so a span of 10 to 90 becomes 15 to 86.
        const int half = m_book->TabSettings().Rounding() / 2;
        // Start and end insets by shape, for the top, bottom, left and right rows.
        static constexpr int inset[4][4][2] = {{{1, 0}, {2, 0}, {1, 1}, {2, 1}},
                                               {{1, 0}, {2, 0}, {1, 0}, {1, 0}},
                                               {{1, 0}, {1, 1}, {2, 0}, {2, 1}},
                                               {{1, 0}, {1, 0}, {1, 1}, {2, 1}}};
        // Tells which ends of the span also lose half the rounding: 1 takes it off, 0 does not.
        static constexpr int halves[4][4][2] = {{{0, 0}, {1, 0}, {0, 1}, {1, 1}},
                                                {{0, 0}, {1, 0}, {0, 1}, {1, 1}},
                                                {{0, 0}, {0, 1}, {1, 0}, {1, 1}},
                                                {{0, 0}, {1, 0}, {0, 1}, {1, 1}}};
        const int shape = m_book->TabSettings().Shape();
        start += inset[position][shape][0] + halves[position][shape][0] * half;
        end -= inset[position][shape][1] + halves[position][shape][1] * half;
    }
    if (!row) {
        --start;
        --end;
    }
    // The end is exclusive, so nothing is left to draw once the insets or the buttons have used up
    // the span.
    if (end <= start)
        return;
    const QColor c = ToQColor(color);
    switch (position) {
    case tpTop:
        painter.fillRect(QRect(start, 0, end - start, 1), c);
        break;
    case tpLeft:
        painter.fillRect(QRect(0, start, 1, end - start), c);
        break;
    case tpRight:
        painter.fillRect(QRect(width() - 1, start, 1, end - start), c);
        break;
    default:
        painter.fillRect(QRect(start, height() - 1, end - start, 1), c);
        break;
    }
}

// Each corner's three pixels show what lies just outside them in the workbook.
void TQvWorkSheet::paintCorners(QPainter &painter) const
{
    const QImage &book = m_book->BackBuffer();
    if (book.isNull())
        return;
    const QPoint origin = geometry().topLeft();
    const qreal ratio = book.devicePixelRatio();
    const int w = width(), h = height();
    struct Corner
    {
        // The corner pixel, and the diagonal step that leads from it out of the sheet.
        QPoint at, step;
    };
    const Corner corners[] = {
        {{0, 0}, {-1, -1}}, {{w - 1, 0}, {1, -1}}, {{0, h - 1}, {-1, 1}}, {{w - 1, h - 1}, {1, 1}}};
    for (const Corner &c : corners) {
        // For a 100 x 60 sheet at (4, 26) the bottom right corner is (99, 59) and the sampled
        // point (104, 86); the pixels painted are (99, 59), (98, 59) and (99, 58).
        const QPoint outside = origin + c.at + c.step;
        if (!QRect(QPoint(0, 0), book.deviceIndependentSize().toSize()).contains(outside))
            continue;
        // The bounds test above works in logical pixels, but pixelColor expects device pixels.
        const QColor colour = book.pixelColor(outside * ratio);
        for (const QPoint &p : {c.at, c.at - QPoint(c.step.x(), 0), c.at - QPoint(0, c.step.y())})
            painter.fillRect(QRect(p, QSize(1, 1)), colour);
    }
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

// Strip and panel share the client area without overlap. QRect::bottom() is the last row inside,
// hence the + 1: in a sheet 200 high the client ends at row 197, so a strip of 22 covers rows 176
// to 197 and the panel ends at 175.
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

// Answers for the book's active sheet, which need not be this one; null without a book or an
// active sheet.
TQvOfficeMDITabSet *TQvWorkSheet::ActiveSheetTabSet() const
{
    const TQvWorkSheet *active = m_book ? m_book->ActivePage() : nullptr;
    return active ? active->TabSet() : nullptr;
}

QMdiArea *TQvWorkSheet::ActiveSheetPanel() const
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
    // No windows exist yet, so writing from the tab set would lose the stored ones; the kept
    // element is copied instead.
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
    SetAttrInt(page, QStringLiteral("LastOpenDate"), pageDate());
    for (int i = 0; i < m_tabSet->GetTabCount(); ++i) {
        // A tab without a form is skipped but still uses up its index, so the numbers written stay
        // those of the tabs.
        if (TQvForm *form = TQvOfficeMDITabSet::TabForm(m_tabSet->GetTab(i)))
            form->ToXML(doc, page, i);
    }
}

// A VedAzuv sheet's dates are used as stored, never shifted from its date: one read from the file keeps the
// date it was read with, so viewing it on a later day leaves the workspace equal to its file.
int TQvWorkSheet::pageDate() const
{
    const XmlNode stored = m_doc.documentElement().childElements().value(0);
    if (IsVedazuv() && stored.hasAttribute(QStringLiteral("LastOpenDate")))
        return GetAttrInt(stored, QStringLiteral("LastOpenDate"), 0);
    return int(roundHalfEven(referenceDate()));
}

void TQvWorkSheet::FromXML(bool inPanel, const XmlNode &page, int dayOffset, bool loadNow, QString &errors)
{
    m_dayOffset = dayOffset;
    // Today less the offset gives back the day of saving: day 45000 with offset 3 gives 44997.
    m_savedDay = int(std::trunc(referenceDate())) - dayOffset;
    m_loaded = false;
    // The page is wrapped in a root element, so the other methods fetch it as the root's first
    // child.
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
    // Runs on every exit from here on, also when windows fail, so they are created at most once
    // per FromXML and ToXML then writes the live windows.
    const auto markLoaded = qScopeGuard([this] { m_loaded = true; });
    // VedAzuv sheets keep their dates as stored.
    const int lastOpen = GetAttrDay(page, QStringLiteral("LastOpenDate"), -1);
    // The page's own date overrides the offset from FromXML: last opened on day 45000 and read on
    // 45003, its windows shift by 3. The -1 stands for a missing date.
    if (lastOpen != -1 && !inPanel)
        m_dayOffset = int(std::trunc(referenceDate())) - lastOpen;

    const TInstrumentList emptyList;
    const TInstData emptyRecord;
    QMdiArea *panel = inPanel ? m_panel : nullptr;
    const QList<XmlNode> children = page.childElements();
    for (qsizetype i = 0; i < children.size(); ++i) {
        const int code = GetAttrInt(children[i], QStringLiteral("FormType"), 0);
        if (!isListForm(code) && !isInstForm(code))
            continue;
        // Caught per window, so one that fails adds its line to errors and the rest are still
        // created. The number in that line counts all child elements, skipped ones included.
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
    // Has to follow the loop, since the index refers to tabs that the loop creates.
    m_tabSet->SetActiveTabIndex(GetAttrInt(page, QStringLiteral("ActiveTab"), -1));
    if (m_tabSet->GetActiveTabIndex() >= 0)
        m_tabSet->ActivateTabForm();
}
