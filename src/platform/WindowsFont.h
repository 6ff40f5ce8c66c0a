#pragma once

#include <QFont>
#include <QString>

// The faces the program names (Tahoma, Verdana, Arial and the like), drawn with installed faces. A face that
// is installed is used as it is; otherwise its stand-in, which is metric-compatible where a packaged one
// exists (Liberation for Arial, Times New Roman and Courier New, Wine's Tahoma) and otherwise narrower
// (DejaVu Sans Condensed for Verdana), so text never needs more room than the windows were laid out for.
// Sizes given in points become pixels at 96 to the inch whatever resolution the desktop reports, since the
// windows' sizes are in those pixels too.
namespace WindowsFont {

// The pixel height of a point size on a 96-dpi screen (8 pt: 11 px).
int pixelSize(int points);
// The whole point size a pixel height stands for: the inverse of pixelSize.
int points(int pixelSize);
// The installed family that draws the face; a face without a stand-in is returned as given. The first call
// also makes each stand-in a substitute of its face, so a font that names the face itself (a style sheet, a
// stored font name) is drawn with the stand-in too.
QString family(const QString &face);
// The face at the point size.
QFont font(const QString &face, int points);
// The point size of a font made by font().
int pointsOf(const QFont &font);
// The font of the windows and dialogs that name no face of their own: Tahoma 8.
QFont defaultFont();
// How far apart lines of the font stand in a text of several lines: the face's whole height (the win ascent
// and descent of its OS/2 table), never less than the font's own line spacing. Some faces report a line
// spacing below their glyphs' height, which sets accents onto the descenders of the line above.
int lineSpacing(const QFont &font);

} // namespace WindowsFont
