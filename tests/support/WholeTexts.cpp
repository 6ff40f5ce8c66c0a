/*
 * Measures whether texts fit the widgets that show them and returns one readable line for each
 * that does not. CutTexts() runs checkShown() on the window as it stands and again for each page
 * of each tab widget; that in turn checks the title, then the caption and fields of each visible
 * child. CutCells() does the same for a tree view's header and visible rows. Widths depend on the
 * application font, which ProgramFont swaps in for its lifetime, so it must exist before the
 * measuring.
 */
#include "support/WholeTexts.h"

#include "core/TitleBar.h"
#include "platform/WindowsFont.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyleOptionComboBox>
#include <QStyleOptionHeader>
#include <QStyleOptionSpinBox>
#include <QTabWidget>
#include <QTreeView>

namespace {

QString name(const QWidget *widget, const QString &text)
{
    return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(widget->metaObject()->className()), text);
}

int advance(const QWidget *widget, const QString &text)
{
    // Ampersands mark shortcut letters and are not drawn as such, so they must not count towards
    // the width.
    return widget->fontMetrics().horizontalAdvance(QString(text).remove(QLatin1Char('&')));
}

// The caption's text and the width it needs, for the kinds of widget that show one.
std::optional<std::pair<QString, int>> caption(QWidget *widget)
{
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        // A wrapping label breaks its text into further lines, so a single-line width says nothing
        // about it.
        if (label->text().isEmpty() || label->wordWrap())
            return std::nullopt;
        return std::pair{label->text(), label->sizeHint().width()};
    }
    if (qobject_cast<QCheckBox *>(widget) || qobject_cast<QRadioButton *>(widget)) {
        const QString text = static_cast<QAbstractButton *>(widget)->text();
        if (text.isEmpty())
            return std::nullopt;
        // The size hint covers the indicator beside the text as well as the text itself.
        return std::pair{text, widget->sizeHint().width()};
    }
    if (auto *button = qobject_cast<QPushButton *>(widget)) {
        if (button->text().isEmpty())
            return std::nullopt;
        // Text width plus a small fixed allowance, not the size hint, which may ask for more than
        // the text needs.
        return std::pair{button->text(), advance(button, button->text()) + 8};
    }
    if (auto *box = qobject_cast<QGroupBox *>(widget)) {
        if (box->title().isEmpty())
            return std::nullopt;
        return std::pair{box->title(), advance(box, box->title()) + 12};
    }
    return std::nullopt;
}

void checkCaption(QWidget *widget, QStringList &cut)
{
    const auto shown = caption(widget);
    if (!shown)
        return;
    const auto &[text, need] = *shown;
    if (widget->width() < need)
        cut << QStringLiteral("%1: %2 px wide, needs %3")
                   .arg(name(widget, text))
                   .arg(widget->width())
                   .arg(need);
    // One pixel less than the font's height is still accepted; a font 15 px high needs a widget of
    // at least 14.
    if (widget->height() < widget->fontMetrics().height() - 1)
        cut << QStringLiteral("%1: %2 px high").arg(name(widget, text)).arg(widget->height());
    if (qobject_cast<QPushButton *>(widget) || qobject_cast<QGroupBox *>(widget))
        return;
    // The text runs from the left edge; nothing beside it may cover it.
    const QRect textRect(widget->pos(), QSize(std::min(need, widget->width()), widget->height()));
    // The parent is never null here, because checkShown() passes on only widgets that ownText()
    // accepted.
    for (QObject *object : widget->parentWidget()->children()) {
        auto *sibling = qobject_cast<QWidget *>(object);
        if (sibling && sibling != widget && !sibling->isHidden() && !sibling->isWindow() &&
            sibling->geometry().intersects(textRect))
            cut << QStringLiteral("%1 runs into %2")
                       .arg(name(widget, text), sibling->metaObject()->className());
    }
}

void checkFields(QWidget *widget, QStringList &cut)
{
    if (auto *combo = qobject_cast<QComboBox *>(widget)) {
        // The style is asked for the edit field's rectangle, as frame and arrow take a share of
        // the combo box that differs between styles.
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        const int field =
            combo->style()
                ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
                .width();
        // Every item is measured, not just the current one, since any of them may be chosen later.
        for (int i = 0; i < combo->count(); ++i)
            if (advance(combo, combo->itemText(i)) + 2 > field)
                cut << QStringLiteral("%1: field %2 px").arg(name(combo, combo->itemText(i))).arg(field);
    } else if (auto *spin = qobject_cast<QAbstractSpinBox *>(widget)) {
        // The maximum with prefix and suffix stands for the longest text. Spin boxes of other
        // kinds leave this empty and are not checked.
        QString widest;
        if (auto *whole = qobject_cast<QSpinBox *>(spin))
            widest = whole->prefix() + QString::number(whole->maximum()) + whole->suffix();
        else if (auto *real = qobject_cast<QDoubleSpinBox *>(spin))
            widest = real->prefix() + real->textFromValue(real->maximum()) + real->suffix();
        QStyleOptionSpinBox option;
        option.initFrom(spin);
        option.frame = spin->hasFrame();
        option.buttonSymbols = spin->buttonSymbols();
        option.subControls = QStyle::SC_SpinBoxEditField | QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
        const int field = spin->style()
                              ->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxEditField, spin)
                              .width();
        if (!widest.isEmpty() && advance(spin, widest) + 4 > field)
            cut << QStringLiteral("%1: field %2 px").arg(name(spin, widest)).arg(field);
    } else if (auto *list = qobject_cast<QListWidget *>(widget)) {
        for (int i = 0; i < list->count(); ++i) {
            // Trailing blanks only widen a row's background, which fills the row anyway.
            const QString text = list->item(i)->text();
            // The hint also holds margins and any icon, so only the text's share is exchanged: a
            // hint of 130 with text of 120, or 90 once trimmed, needs 100.
            const int need = list->sizeHintForIndex(list->model()->index(i, 0)).width() -
                             advance(list, text) + advance(list, text.trimmed());
            if (need > list->viewport()->width())
                cut << QStringLiteral("%1: row needs %2 px, list shows %3")
                           .arg(name(list, list->item(i)->text()))
                           .arg(need)
                           .arg(list->viewport()->width());
        }
    }
}

bool ownText(const QWidget *widget)
{
    // Leaves out Qt's internal helpers and the editors inside spin boxes and combo boxes, whose
    // room checkFields() measures on the outer widget. The parent test comes before the casts and
    // guarantees later checks a parent.
    return !widget->objectName().startsWith(QLatin1String("qt_")) && widget->parentWidget() &&
           !qobject_cast<QAbstractSpinBox *>(widget->parentWidget()) &&
           !qobject_cast<QComboBox *>(widget->parentWidget());
}

void checkShown(QWidget *window, QStringList &cut)
{
    if (window->isWindow() && !window->windowTitle().isEmpty() &&
        window->width() < TitleBar::Width(window->windowTitle()))
        cut << QStringLiteral("title \"%1\": window %2 px wide, needs %3")
                   .arg(window->windowTitle())
                   .arg(window->width())
                   .arg(TitleBar::Width(window->windowTitle()));
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        // isVisibleTo() asks whether the widget would show if the window did, so a window not yet
        // on screen can be checked too. Separate child windows have their own geometry and are
        // skipped.
        if (!widget->isVisibleTo(window) || widget->isWindow() || !ownText(widget))
            continue;
        // A child's geometry is in its parent's coordinates, hence the parent's rectangle placed
        // at the origin. Plain containers may reach past it; only widgets that show text are
        // reported.
        if (!QRect(QPoint(), widget->parentWidget()->size()).contains(widget->geometry()) &&
            (caption(widget) || qobject_cast<QComboBox *>(widget) ||
             qobject_cast<QAbstractSpinBox *>(widget)))
            cut << QStringLiteral("%1 reaches past its parent").arg(name(widget, widget->objectName()));
        checkCaption(widget, cut);
        checkFields(widget, cut);
    }
}

// Shows the page of every tab widget above widget that holds it.
void reveal(QWidget *widget)
{
    for (QWidget *page = widget; page; page = page->parentWidget()) {
        auto *tabs = qobject_cast<QTabWidget *>(page);
        if (!tabs)
            continue;
        // A tab widget keeps its pages in an inner container, so the page is found by ancestry and
        // not as the direct parent. For a tab widget passed in itself no page matches, and only
        // outer ones are switched.
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->isAncestorOf(widget) || tabs->widget(i) == widget)
                tabs->setCurrentIndex(i);
    }
}

} // namespace

QStringList CutCells(QTreeView *list)
{
    QStringList cut;
    const QAbstractItemModel *model = list->model();
    QHeaderView *header = list->header();
    // The style's rule for a cell: its text between margins of the focus frame's width and one pixel.
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    // A view without a model runs no round of this loop and returns an empty list.
    for (int column = 0; model && column < header->count(); ++column) {
        if (header->isSectionHidden(column))
            continue;
        QStyleOptionHeader option;
        option.initFrom(header);
        // Only the label's width is used, so the section can be placed at the origin whatever its
        // position in the header.
        option.rect = QRect(0, 0, header->sectionSize(column), header->height());
        option.section = column;
        const QString caption = model->headerData(column, Qt::Horizontal).toString();
        const int room = header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header).width();
        if (header->fontMetrics().horizontalAdvance(caption) > room)
            cut << QStringLiteral("caption \"%1\": %2 px").arg(caption).arg(room);
        // rowCount() without a parent covers the top-level rows only; children of expanded rows
        // are not measured.
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, column);
            const QRect cell = list->visualRect(index);
            // Rows scrolled out of view are passed over, so the result depends on the scroll
            // position.
            if (!cell.intersects(list->viewport()->rect()))
                continue;
            const QString text = index.data().toString();
            // The margin is taken off on both sides: with a margin of 3, a cell 60 px wide has 54
            // px for its text.
            if (list->fontMetrics().horizontalAdvance(text) > cell.width() - 2 * margin)
                cut << QStringLiteral("cell \"%1\": %2 px").arg(text).arg(cell.width());
        }
    }
    return cut;
}

// The old font is saved in the initializer, before the body replaces it for the whole application.
ProgramFont::ProgramFont() : m_saved(QApplication::font())
{
    QApplication::setFont(WindowsFont::defaultFont());
}

ProgramFont::~ProgramFont()
{
    QApplication::setFont(m_saved);
}

QStringList CutTexts(QWidget *window)
{
    QStringList cut;
    checkShown(window, cut);
    for (QTabWidget *tabs : window->findChildren<QTabWidget *>()) {
        for (int i = 0; i < tabs->count(); ++i) {
            // Needed for nested tab widgets: going through an outer one leaves its last page
            // current, which may not be the page that holds this one.
            reveal(tabs);
            tabs->setCurrentIndex(i);
            // Lets pending layout and resize events run, so the page just shown has its real
            // geometry when measured.
            QApplication::processEvents();
            checkShown(window, cut);
        }
    }
    // Widgets outside the tabs are checked again for each page, so the same finding comes up
    // repeatedly. The current pages are not put back afterwards.
    cut.removeDuplicates();
    return cut;
}
