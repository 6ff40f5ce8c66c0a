#pragma once

#include "controls/OfficeColor.h"
#include "controls/TabAppearance.h"
#include "controls/TabSetTabSettings.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainterPath>
#include <QPen>
#include <QRect>
#include <QString>

class QPainter;

// Small painting routines shared by the tab set and the workbook control. All rectangles are in the
// painter's device pixels; a QRect here stands for the half-open span [x, x + width) × [y, y + height).

enum TTabPosition
{
    tpTop,
    tpBottom,
    tpLeft,
    tpRight
};
enum TAntiAlias
{
    aaNone,
    aaClearType,
    aaAntiAlias
};
enum TAlignment
{
    taLeftJustify,
    taRightJustify,
    taCenter
};
enum TXpColorScheme
{
    xcsNone,
    xcsNormalColor,
    xcsHomeStead,
    xcsMetallic
};

// Which measuring a caption is fitted with: the anti-aliased text path needs two pixels of slack.
enum class CaptionMeasure
{
    GdiPlus,
    Gdi
};
// The tab set and the workbook place the plain-text caption rectangle differently.
enum class CaptionVariant
{
    TabSet,
    WorkBook
};

// The tab area less the `depth` pixels next to the page: a pointer there has left the tabs.
QRect TabAreaAwayFromPage(QRect area, TTabPosition position, int depth);

// Percent is the share of color1; 100 or more returns color1 as given, 0 or less color2 as given.
TColor MixColors(TColor color1, TColor color2, int percent);

// Opaque 0xAARRGGBB of a colour (system colours resolved); the same layout as QRgb.
quint32 ColorToArgb(TColor color);

// Bands of colour from fromColor towards toColor; neighbouring bands overlap by one pixel and the last
// band stops one step short of toColor. Steps 0 is taken as 1.
void PaintBandGradient(QPainter &painter, TColor fromColor, TColor toColor, int steps, const QRect &rect,
                       bool horizontal);

// The desktop's colour scheme. Linux desktops have no such theme service: always xcsNone.
TXpColorScheme GetXpColorScheme();

// A closed rectangle outline with quarter-circle corners of the radius, drawn with the painter's
// current antialiasing.
void DrawRoundRectOutline(QPainter &painter, const QPen &pen, int x, int y, int width, int height,
                          int radius);
void DrawRectOutline(QPainter &painter, const QPen &pen, int x, int y, int width, int height);

// The caption as it fits the rectangle's length (its height for left and right tabs), shortened and
// followed by "..." when ellipsis is set; metrics is the font the caption will be drawn in.
QString FitCaption(QString caption, const QRect &rect, CaptionMeasure measure, const QFontMetrics &metrics,
                   bool ellipsis, TTabPosition position);

// Draws a tab caption. With aaNone the painter's current font and pen colour are used (enabled is then
// ignored); otherwise the font's family and point size in regular style, fontColor or grey when disabled,
// text running downwards for tpRight. textRect receives the rectangle the text takes; an empty caption
// draws nothing and leaves it unchanged.
void DrawOfficeCaption(QPainter &painter, TAlignment alignment, const QRect &rect, QString caption,
                       const QFont &font, TColor fontColor, bool enabled, TAntiAlias antiAlias,
                       TTabPosition position, bool ellipsis, QRect &textRect,
                       CaptionVariant variant = CaptionVariant::TabSet);

// Each channel of a non-zero channel scaled by (100 + percent) / 100, never above itself; a zero channel
// becomes the percent when that is not negative. Only the low 8 bits of each result count.
TColor AdjustColorPercent(TColor color, int percentRed, int percentGreen, int percentBlue);

// The two-part office face: an upper half from color to colorTo, a lower (mirror) half from colorMirror
// to colorMirrorTo, each as a glow from the middle of its outer edge (ggRadial) or a linear gradient,
// and a one-pixel frame unless borderColor is clNone. The top row and left column keep the flat fills.
void DrawOfficeFace(QPainter &painter, const QRect &rect, TColor color, TColor colorTo, TColor colorMirror,
                    TColor colorMirrorTo, TColor borderColor, TGDIPGradient gradient,
                    TGDIPGradient gradientMirror, bool rounded);

// A glow inside the ellipse: centreColor at centre, surroundColor on the ellipse, painted only where the
// ellipse and the target rectangle meet.
void PaintEllipseGlow(QPainter &painter, const QRectF &ellipse, QPointF centre, TColor centreColor,
                      TColor surroundColor, const QRectF &target);

// Stepwise bands from startColor towards endColor, each overlapping the next by one pixel.
void DrawGradientBands(QPainter &painter, TColor startColor, TColor endColor, int steps, const QRect &rect,
                       bool horizontal);

// A down-pointing triangle five pixels wide and three high with its top-left pixel at (x, y).
void DrawDropArrow(QPainter &painter, int x, int y, TColor color);

// An X of two-pixel strokes, size pixels across, centred in the rectangle.
void DrawCross(QPainter &painter, const QRect &rect, TColor color, int size);

// Every pixel of exactly oldColor becomes newColor.
void ReplaceBitmapColor(QImage &image, TColor oldColor, TColor newColor);

// One line of text, vertically centred and clipped to the rectangle; grey when disabled. A scalable
// font with smoothing on is drawn smoothed in the font's own face, otherwise the painter's current font
// is used without smoothing.
void DrawSmoothText(QPainter &painter, TAlignment alignment, const QRect &rect, const QString &text,
                    const QFont &font, TColor fontColor, bool enabled, TAntiAlias antiAlias);

// The colours and gradient kinds of one tab face: the free half from color to colorTo, the half that
// joins the page from colorMirror to colorMirrorTo; border clNone draws no outline.
struct TabFaceColors
{
    TColor color = clNone;
    TColor colorTo = clNone;
    TColor colorMirror = clNone;
    TColor colorMirrorTo = clNone;
    TColor border = clNone;
    TGDIPGradient gradient = ggVertical;
    TGDIPGradient gradientMirror = ggVertical;
};

// The tab set fills the halves' base colours edge to edge; the workbook fills each half exactly half the
// face high (or wide), and with fullMirror off also stops a top face's linear mirror fill a row short.
enum class FaceVariant
{
    TabSet,
    WorkBook
};

// A rectangular two-half face with a rounded (radius 3) or square one-pixel outline.
void PaintGradientFace(QPainter &painter, const QRect &rect, const TabFaceColors &colors, bool roundEdges,
                       TTabPosition position, FaceVariant variant = FaceVariant::TabSet,
                       bool fullMirror = true);

// The closed outline of a tab: corners rounded by rounding, ramps made of cubic Béziers and the rounded
// corners of cardinal splines (tension 0.8) through three points.
QPainterPath BuildTabPath(const QRect &rect, TQvTabShape shape, int rounding, bool rotateTabLeftRight,
                          TTabPosition position);

// A two-half face clipped to the tab's outline, the outline drawn over it 1.6 pixels wide.
void PaintTabShape(QPainter &painter, const QRect &rect, const TabFaceColors &colors, TQvTabShape shape,
                   int rounding, bool rotateTabLeftRight, TTabPosition position);
