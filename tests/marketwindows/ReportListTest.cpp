// The market windows' lists at the column widths they are given, in the program's font.
#include "marketwindows/ReportList.h"

#include "core/XmlAttr.h"
#include "marketwindows/AjanlatForm.h"
#include "marketwindows/BetTablaForm.h"
#include "marketwindows/ReportModel.h"
#include "marketwindows/TeenForm.h"
#include "marketwindows/TradeRows.h"
#include "support/PaintedTexts.h"
#include "support/WholeTexts.h"

#include <QApplication>
#include <QHeaderView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// One list under test. The texts of widestRow go into the cells in column order, so a column added
// to the window's defaults needs a text here too.
struct ListCase
{
    const char *window;
    ReportColumns columns;
    QStringList widestRow;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ListCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ListCase &list, std::ostream *out)
{
    *out << list.window;
}

class ReportListTexts : public testing::TestWithParam<ListCase>
{
protected:
    // A list of the case's columns in a small window, one ordinary row and the case's widest row.
    void show(TReportList &list, TTextRows &rows)
    {
        // The ordinary row is filled with "1" to match however many columns the case has. The
        // widest row comes second, at index 1.
        rows.SetRows({QStringList(GetParam().columns.size(), QStringLiteral("1")), GetParam().widestRow});
        list.SetReportModel(&rows);
        list.resize(300, 200);
        list.show();
        // Delivers the pending show, resize and layout events, so that measuring sees the final
        // geometry.
        QApplication::processEvents();
    }

    // A fixture member is constructed before the test body runs, so the font is in place before a
    // list is created and measured.
    const ProgramFont pinned;
};

// The captions and the feed's numbers and times fit the design widths.
TEST_P(ReportListTexts, TheDesignWidthsHoldTheirCaptionsAndNumbers)
{
    TReportList list;
    TTextRows rows(GetParam().columns, nullptr);
    show(list, rows);
    // The cut texts are joined before comparing, so a failure prints the texts that did not fit
    // and not just a count.
    EXPECT_EQ(CutCells(&list).join(u'\n').toStdString(), "");
    // Texts would also fit if the list had quietly widened its columns. Comparing each section
    // with its design width rules that out.
    for (int column = 0; column < int(GetParam().columns.size()); ++column)
        EXPECT_EQ(list.header()->sectionSize(column), GetParam().columns[size_t(column)].Width) << column;
}

// Most instrument names are wider than the design widths of the name columns: they are left out.
const QString Name;
const QString Time = QStringLiteral("10:07:23");
const QString Price = QStringLiteral("26116,38");
const QString Quantity = QStringLiteral("1234567");

// The columns come from the windows' own defaults, so a changed design width is tested without an
// edit here.
INSTANTIATE_TEST_SUITE_P(
    MarketWindows, ReportListTexts,
    testing::Values(ListCase{"trade list", TTradeRows::DefaultColumns(), {Name, Price, Quantity, Time}},
                    ListCase{"quote board",
                             TBetTablaForm::DefaultColumns(),
                             {Name, Time, Price, QStringLiteral("-105,25"), QStringLiteral("-11,24"),
                              QStringLiteral("1444122391"), Price, Quantity, Price, Quantity, Price, Price,
                              Price, Price, QStringLiteral("12,5"), QStringLiteral("0")}},
                    ListCase{"top-ten table",
                             TTeenForm::DefaultColumns(),
                             {Name, Time, Price, QStringLiteral("-11,24"), QStringLiteral("1 444 122 391")}}),
    [](const testing::TestParamInfo<ListCase> &param) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "top-ten
        // table" turns into "toptentable".
        return QString::fromLatin1(param.param.window)
            .remove(QLatin1Char(' '))
            .remove(QLatin1Char('-'))
            .toStdString();
    });

// A list of two columns whose row texts are far wider than the columns.
class NarrowColumns : public testing::Test
{
protected:
    NarrowColumns()
    {
        // Both texts are far wider than their columns of 74 and 65 pixels, so a list that sized
        // its columns to their contents would give itself away.
        rows.SetRows({{QStringLiteral("A text far too wide for it"), QStringLiteral("1234567,25")}});
        list.SetReportModel(&rows);
        list.resize(300, 200);
        list.show();
        QApplication::processEvents();
    }

    // What the rows' updates do to a list: rows added, texts changed, the view scrolled and resized.
    void liveUpdates()
    {
        // Forty rows are more than fit in a view 200 pixels high, so scrolling to the last one
        // really moves the view.
        QList<QStringList> more;
        for (int i = 0; i < 40; ++i)
            more << QStringList{QStringLiteral("Another text far too wide %1").arg(i),
                                QStringLiteral("98765,5")};
        rows.SetRows(more);
        QApplication::processEvents();
        list.ScrollToLastRow();
        // Going from 300 to 320 pixels gives the header spare room, which a stretching column
        // would take up.
        list.resize(320, 220);
        QApplication::processEvents();
    }

    // Reads the width back through ColumnsToXML, as it would be stored, and not from the header.
    // Columns are numbered from 0, so column 1 is the element Column1.
    QString savedWidth(int column) const
    {
        XmlDocument doc;
        XmlNode root = doc.createDocumentElement(QStringLiteral("List"));
        list.ColumnsToXML(root);
        return root.firstChild(QStringLiteral("Columns"))
            .firstChild(QStringLiteral("Column%1").arg(column))
            .attribute(QStringLiteral("Width"));
    }

    const ProgramFont pinned;
    // Declared before list, so the list is destroyed first and its model outlives it.
    TTextRows rows{
        {{QStringLiteral("Értékpapír"), 74, AlignLeft}, {QStringLiteral("Árfolyam"), 65, AlignRight}},
        nullptr};
    TReportList list;
};

TEST_F(NarrowColumns, AColumnTheUserNarrowsStaysNarrowAndIsSavedSo)
{
    // Sets the width at the header, where a user's drag also ends up, without going through the
    // list's own methods.
    list.header()->resizeSection(0, 20);
    liveUpdates();
    EXPECT_EQ(list.header()->sectionSize(0), 20);
    // The header, the list's own width and the saved attribute have to agree. A width known only
    // to the header would be lost on saving.
    EXPECT_EQ(list.ColumnWidth(0), 20);
    EXPECT_EQ(savedWidth(0), QStringLiteral("20"));
}

TEST_F(NarrowColumns, StoredWidthsShowAsStoredThroughLiveUpdates)
{
    XmlDocument doc;
    XmlNode columns = doc.createDocumentElement(QStringLiteral("Columns"));
    SetAttrInt(columns.appendChild(QStringLiteral("Column0")), QStringLiteral("Width"), 30);
    // A stored width of 0 means a hidden column. It has to be saved as 0 again, or the column
    // would reappear at the next load.
    SetAttrInt(columns.appendChild(QStringLiteral("Column1")), QStringLiteral("Width"), 0);
    list.ColumnsFromXML(columns, 60);
    liveUpdates();
    EXPECT_EQ(list.header()->sectionSize(0), 30);
    EXPECT_TRUE(list.header()->isSectionHidden(1));
    EXPECT_EQ(savedWidth(0), QStringLiteral("30"));
    EXPECT_EQ(savedWidth(1), QStringLiteral("0"));
}

// The last column dragged by its grip to its narrowest and then widened again by the same grip.
TEST_F(NarrowColumns, TheLastColumnDraggedToItsNarrowestCanBeWidenedAgain)
{
    // A header view receives its mouse events through its viewport, and the positions below are in
    // the viewport's coordinates.
    QWidget *header = list.header()->viewport();
    // Worked out anew at each call because the edge moves with the drag. At the design widths it
    // is 74 + 65 - 1 = 138, the last pixel inside the column and so within reach of its grip.
    auto rightEdge = [this] {
        return list.header()->sectionViewportPosition(1) + list.header()->sectionSize(1) - 1;
    };
    const int y = list.header()->height() / 2;
    QTest::mousePress(header, Qt::LeftButton, Qt::NoModifier, QPoint(rightEdge(), y));
    // x = 1 lies left of the column's own start at 74, so the drag asks for less than no width and
    // the header has to stop at its minimum.
    QTest::mouseMove(header, QPoint(1, y));
    QTest::mouseRelease(header, Qt::LeftButton, Qt::NoModifier, QPoint(1, y));
    // Read from the header instead of being fixed here. The test only requires that it is below
    // the design width of 65.
    const int narrowest = list.header()->sectionSize(1);
    ASSERT_LT(narrowest, 65);
    EXPECT_EQ(list.header()->sectionSize(0), 74);

    // Pressing on the narrowed column's own edge only works while the column is still wide enough
    // to offer its grip.
    QTest::mousePress(header, Qt::LeftButton, Qt::NoModifier, QPoint(rightEdge(), y));
    QTest::mouseMove(header, QPoint(rightEdge() + 40, y));
    QTest::mouseRelease(header, Qt::LeftButton, Qt::NoModifier, QPoint(rightEdge() + 40, y));
    EXPECT_EQ(list.header()->sectionSize(1), narrowest + 40);
    // The neighbour keeps its 74 pixels. Had the press caught the grip between the columns, this
    // width would have changed instead.
    EXPECT_EQ(list.header()->sectionSize(0), 74);
    EXPECT_EQ(savedWidth(1), QString::number(narrowest + 40));
}

// The order book's captions and prices are wider than its 49-pixel columns: cut at their ends, so the bid and
// the ask columns still read apart.
TEST(OrderBookList, CaptionsAndCellsTooWideForTheirColumnsKeepTheirFirstLetters)
{
    const ProgramFont pinned;
    TTextRows rows(TAjanlatForm::DefaultColumns(), nullptr);
    rows.SetRows({{QStringLiteral("12/34"), QStringLiteral("1234567890"), QStringLiteral("26116,38"),
                   QStringLiteral("26117,40"), QStringLiteral("9876543210"), QStringLiteral("5/6")}});
    TReportList list;
    list.SetReportModel(&rows);
    list.resize(320, 120);
    list.show();
    QApplication::processEvents();

    // Captions and cells are looked up by column number below, so this relies on one painted text
    // per column, in column order. A missing text reads as an empty string and fails the check.
    QStringList captions;
    for (const PaintedText &painted : PaintedTexts(list.header()))
        captions << painted.text;
    QStringList cells;
    for (const PaintedText &painted : PaintedTexts(list.viewport()))
        cells << painted.text;
    const QChar ellipsis(0x2026);
    // Only the four inner columns are checked. Columns 0 and 5 hold the short texts "12/34" and
    // "5/6".
    for (int column = 1; column <= 4; ++column) {
        ASSERT_EQ(list.header()->sectionSize(column), 49);
        const QString caption = rows.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        const QString painted = captions.value(column);
        // The first four letters in front and the ellipsis at the end together show that the cut
        // is at the end, not in the middle or at the front.
        EXPECT_TRUE(painted.startsWith(caption.left(4)) && painted.endsWith(ellipsis))
            << caption.toStdString() << " painted as \"" << painted.toStdString() << "\"";
        const QString cell = rows.CellText(0, column);
        const QString cellPainted = cells.value(column);
        // A cell may also fit whole. "26116,38" passes unchanged, or cut to anything that starts
        // with "26" and ends in the ellipsis.
        EXPECT_TRUE(cellPainted == cell ||
                    (cellPainted.startsWith(cell.left(2)) && cellPainted.endsWith(ellipsis)))
            << cell.toStdString() << " painted as \"" << cellPainted.toStdString() << "\"";
    }
    // Both captions can pass the check above and still be cut to the same text, so the two
    // neighbours are compared directly.
    EXPECT_NE(captions.value(2), captions.value(3));
}

} // namespace
