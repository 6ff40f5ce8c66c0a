/*
 * Builds the colour, pen-style and font selectors and joins their selection signals to a callback
 * from the caller. The parent widget owns the picker, as its Qt parent. The starting value is set
 * before the signal is connected, so building a picker does not run the callback, and an empty
 * callback is accepted.
 */
#include "shell/SetupPickers.h"

#include "controls/GlowButtonAppearance.h"
#include "controls/MoreColorsDialog.h"
#include "controls/QvOfficeColorSelector.h"
#include "controls/QvOfficeFontSelector.h"
#include "controls/QvOfficePenStyleSelector.h"

#include <QPointer>

namespace SetupPickers {

namespace {

constexpr int Height = 22;
// Index of the entry that PenStylePicker removes; the styles it keeps are entries 0 to 7.
constexpr int MoreStylesTool = 8;

} // namespace

TQvOfficeColorSelector *ColorPicker(QWidget *parent, TColor color, std::function<void(TColor)> changed)
{
    auto *picker = new TQvOfficeColorSelector(parent);
    picker->setFixedSize(Width, Height);
    picker->Appearance.SetColor(GlowButtonKeys::BorderColor, clBlue);
    if (TQvSelectorItem *more = picker->Tools.GetItem(TQvCustomOfficeColorSelector::MoreColorsTool))
        more->Caption = QStringLiteral("Több szín...");
    picker->SetSelectedColor(color);
    QObject::connect(picker, &TQvCustomOfficeSelector::OnSelect, picker,
                     [picker, changed = std::move(changed)](int index, TQvSelectorItem *) {
                         // The picker can be destroyed while the colour dialog is up. The guard
                         // then turns null, and neither the picker nor the callback is touched.
                         QPointer<TQvOfficeColorSelector> guard(picker);
                         if (index == TQvCustomOfficeColorSelector::MoreColorsTool)
                             MoreColorsDialog::Run(picker);
                         if (guard && changed)
                             changed(picker->SelectedColor());
                     });
    return picker;
}

TQvOfficePenStyleSelector *PenStylePicker(QWidget *parent, int style, std::function<void(int)> changed)
{
    auto *picker = new TQvOfficePenStyleSelector(parent);
    picker->setFixedSize(Width, Height);
    picker->Appearance.SetColor(GlowButtonKeys::BorderColor, clBlue);
    // Removed before ShowPenStyle runs, so that its check against Tools.Count() already works on
    // the shortened list.
    picker->Tools.Delete(MoreStylesTool);
    ShowPenStyle(picker, style);
    QObject::connect(picker, &TQvOfficePenStyleSelector::OnSelectPenStyle, picker,
                     [changed = std::move(changed)](TPenStyle selected) {
                         if (changed)
                             changed(int(selected));
                     });
    return picker;
}

TQvOfficeFontSelector *FontPicker(QWidget *parent, const QString &name,
                                  std::function<void(const QString &)> changed)
{
    auto *picker = new TQvOfficeFontSelector(parent);
    picker->setFixedSize(Width + 20, Height);
    picker->SetBorderColor(clBlue);
    if (!name.isEmpty())
        picker->SetSelectedFontName(name);
    QObject::connect(picker, &TQvOfficeFontSelector::OnSelectFontName, picker,
                     [changed = std::move(changed)](const QString &selected) {
                         if (changed)
                             changed(selected);
                     });
    return picker;
}

int PenStyleCode(const TQvOfficePenStyleSelector *picker, int fallback)
{
    // The index is tested first because the style can only be asked for when an entry that still
    // exists is selected; -1 leads to the fallback.
    const int index = picker->SelectedIndex();
    if (index < 0 || index >= picker->Tools.Count())
        return fallback;
    return int(picker->GetSelectedPenStyle());
}

void ShowPenStyle(TQvOfficePenStyleSelector *picker, int style)
{
    // Two range checks: the code must lie between 0 and psAlternate before it is cast to
    // TPenStyle, and the entry found must still be in the list. A style of -1 fails the first and
    // selects nothing.
    const int tool = style >= 0 && style <= psAlternate ? ToolOfPenStyle(stOffice, TPenStyle(style)) : -1;
    picker->SetSelectedIndex(tool >= 0 && tool < picker->Tools.Count() ? tool : -1);
}

} // namespace SetupPickers
