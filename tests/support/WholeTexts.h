#pragma once

#include <QFont>
#include <QStringList>

class QTreeView;
class QWidget;

// The program's own font on the application for a test's lifetime, so measured texts do not depend on the
// desktop the test runs on.
class ProgramFont
{
public:
    ProgramFont();
    ~ProgramFont();
    ProgramFont(const ProgramFont &) = delete;
    ProgramFont &operator=(const ProgramFont &) = delete;

private:
    QFont m_saved;
};

// The texts of a shown window that do not show whole, one line each: a label, check box, radio button,
// push button or group box narrower than its text; a combo box or spin box whose field cannot hold its
// longest entry; a list row wider than its list; a child reaching past its parent; a caption running into
// a sibling; a title wider than the window's title bar. Each page of every tab widget is visited.
QStringList CutTexts(QWidget *window);
// The header captions and the texts of the rows in view of a list that the style would cut.
QStringList CutCells(QTreeView *list);
