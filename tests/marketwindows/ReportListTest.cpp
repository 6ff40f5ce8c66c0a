// The market windows' lists at their stored column widths, in the program's font: every caption and every
// text of the rows in view shows whole.
#include "marketwindows/ReportList.h"

#include "marketwindows/AjanlatForm.h"
#include "marketwindows/BetTablaForm.h"
#include "marketwindows/ReportModel.h"
#include "marketwindows/TeenForm.h"
#include "marketwindows/TradeRows.h"
#include "support/WholeTexts.h"

#include <QApplication>
#include <QHeaderView>
#include <gtest/gtest.h>

namespace {

struct ListCase
{
    const char *window;
    ReportColumns columns;
    QStringList widestRow;
};

void PrintTo(const ListCase &list, std::ostream *out)
{
    *out << list.window;
}

class ReportListTexts : public testing::TestWithParam<ListCase>
{
protected:
    // A list of the case's columns in a small window, one ordinary row and the case's widest row.
    void show(TReportList &list, TTextRows &rows, int extraRows = 0)
    {
        QList<QStringList> content{QStringList(GetParam().columns.size(), QStringLiteral("1"))};
        for (int i = 0; i < extraRows; ++i)
            content << QStringList(GetParam().columns.size(), QStringLiteral("2"));
        content << GetParam().widestRow;
        rows.SetRows(content);
        list.SetReportModel(&rows);
        list.resize(300, 200);
        list.show();
        QApplication::processEvents();
    }

    const ProgramFont pinned;
};

TEST_P(ReportListTexts, StoredWidthsWidenToTheirCaptionsAndTexts)
{
    TReportList list;
    TTextRows rows(GetParam().columns, nullptr);
    show(list, rows);
    EXPECT_EQ(CutCells(&list).join(u'\n').toStdString(), "");
    for (int column = 0; column < int(GetParam().columns.size()); ++column)
        EXPECT_GE(list.ColumnWidth(column), GetParam().columns[size_t(column)].Width) << column;
}

TEST_P(ReportListTexts, ARowComingIntoViewWidensItsColumns)
{
    TReportList list;
    TTextRows rows(GetParam().columns, nullptr);
    show(list, rows, 200);
    list.ScrollToLastRow();
    QApplication::processEvents();
    EXPECT_EQ(CutCells(&list).join(u'\n').toStdString(), "");
}

const QString Name = QStringLiteral("Hungária Távközlés");
const QString Time = QStringLiteral("10:07:23");
const QString Price = QStringLiteral("26116,38");
const QString Quantity = QStringLiteral("1234567");

INSTANTIATE_TEST_SUITE_P(
    MarketWindows, ReportListTexts,
    testing::Values(ListCase{"trade list", TTradeRows::DefaultColumns(), {Name, Price, Quantity, Time}},
                    ListCase{"quote board",
                             TBetTablaForm::DefaultColumns(),
                             {Name, Time, Price, QStringLiteral("-105,25"), QStringLiteral("-11,24"),
                              QStringLiteral("1444122391"), Price, Quantity, Price, Quantity, Price, Price,
                              Price, Price, QStringLiteral("12,5"), QStringLiteral("0")}},
                    ListCase{"order book",
                             TAjanlatForm::DefaultColumns(),
                             {QStringLiteral("16/120"), Quantity, Price, Price, Quantity,
                              QStringLiteral("16/120")}},
                    ListCase{"top-ten table",
                             TTeenForm::DefaultColumns(),
                             {Name, Time, Price, QStringLiteral("-11,24"), QStringLiteral("1 444 122 391")}}),
    [](const testing::TestParamInfo<ListCase> &param) {
        return QString::fromLatin1(param.param.window)
            .remove(QLatin1Char(' '))
            .remove(QLatin1Char('-'))
            .toStdString();
    });

TEST(ReportList, ColumnsThatHoldTheirTextsKeepTheirWidthsAndAHiddenOneStaysHidden)
{
    const ProgramFont pinned;
    TReportList list;
    TTextRows rows({{QStringLiteral("A"), 90, AlignLeft},
                    {QStringLiteral("B"), 60, AlignRight},
                    {QStringLiteral("C"), 60, AlignRight}},
                   nullptr);
    rows.SetRows({{QStringLiteral("x"), QStringLiteral("1"), QStringLiteral("A text far too wide for it")}});
    list.SetReportModel(&rows);
    list.SetColumnWidth(2, 0);
    list.show();
    QApplication::processEvents();
    EXPECT_EQ(list.ColumnWidth(0), 90);
    EXPECT_EQ(list.ColumnWidth(1), 60);
    EXPECT_EQ(list.ColumnWidth(2), 0);
}

TEST(ReportList, ShownWiderItKeepsAndWritesItsOwnWidthsTillTheUserDragsOne)
{
    const ProgramFont pinned;
    TReportList list;
    TTextRows rows({{QStringLiteral("A"), 30, AlignLeft}, {QStringLiteral("B"), 30, AlignRight}}, nullptr);
    rows.SetRows({{QStringLiteral("A text far too wide for it"), QStringLiteral("1")}});
    list.SetReportModel(&rows);
    list.show();
    QApplication::processEvents();
    ASSERT_GT(list.header()->sectionSize(0), 30);
    XmlDocument doc;
    XmlNode root = doc.createDocumentElement(QStringLiteral("List"));
    list.ColumnsToXML(root);
    EXPECT_EQ(root.firstChild(QStringLiteral("Columns"))
                  .firstChild(QStringLiteral("Column0"))
                  .attribute(QStringLiteral("Width")),
              QStringLiteral("30"));
    EXPECT_EQ(list.ColumnWidth(0), 30);

    list.header()->resizeSection(1, 75);
    EXPECT_EQ(list.ColumnWidth(1), 75);
}

} // namespace
