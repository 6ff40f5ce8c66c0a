#pragma once

#include "controls/OfficeColor.h"

#include <QString>
#include <functional>

class QWidget;
class TQvOfficeColorSelector;
class TQvOfficeFontSelector;
class TQvOfficePenStyleSelector;

// The pickers of the settings dialog, made alike: 115 pixels wide with a blue border; a colour picker's
// entry 41 reads "Több szín..." and opens the main window's colour dialog; a pen-style picker offers the
// eight pen styles without "More Styles".
namespace SetupPickers {

constexpr int Width = 115;

// changed runs after every choice with the picker's colour, a cancelled colour dialog included.
TQvOfficeColorSelector *ColorPicker(QWidget *parent, TColor color, std::function<void(TColor)> changed);
TQvOfficePenStyleSelector *PenStylePicker(QWidget *parent, int style, std::function<void(int)> changed);
TQvOfficeFontSelector *FontPicker(QWidget *parent, const QString &name,
                                  std::function<void(const QString &)> changed);

// The picker's style code; fallback when it shows none.
int PenStyleCode(const TQvOfficePenStyleSelector *picker, int fallback);
// Shows the style code, or nothing for a code the picker does not offer.
void ShowPenStyle(TQvOfficePenStyleSelector *picker, int style);

} // namespace SetupPickers
