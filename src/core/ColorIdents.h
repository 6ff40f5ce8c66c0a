#pragma once

#include <QStringView>

// The colour identifiers that older files write in place of numbers ("clRed", "clBtnFace"), with the
// values the program stores: 0x00BBGGRR, system colours as 0xFF000000 plus the system colour index.
// Identifiers are compared without regard to letter case.
namespace ColorIdents {

bool identToColor(QStringView ident, int &color);

// A colour as older files give it: a text starting with a digit is a number; otherwise an identifier,
// or failing that a number ("$" hexadecimal). False when it is neither.
bool textToColor(QStringView text, int &color);

} // namespace ColorIdents
