#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// The defaults a new drawing of one kind takes, kept in the settings section "DrawObject<kind code>":
// pen, font, Fibonacci levels, which level labels show and on which side. Colours are 0x00BBGGRR values.
class TDrawData
{
public:
    quint8 DrawType = 0;
    // The Fibonacci levels, each as text with one decimal and the decimal comma.
    QStringList Levels;
    int PenColor = 0xFF0000;
    int PenWidth = 1;
    quint8 PenStyle = 0;
    int FontColor = 0xFF0000;
    int FontSize = 12;
    QString FontName = QStringLiteral("Arial");
    // Bit 0 bold, bit 1 italic.
    quint8 FontStyle = 0;
    // Level labels: bit 0 the per cent, bit 1 the price value.
    quint8 ValueTypes = 1;
    // Side of the level labels; the vertical Fibonacci uses 2 top and 3 bottom.
    quint8 TextSide = 0;

    // Remembers the kind and reads its section of GlobalIni, every key with its default.
    void LoadFromIni(quint8 drawType);
    // Writes the section; false when the settings file could not be written.
    bool SaveToIni() const;

    // Adds a level, rounded to one decimal, at its ascending place: nothing when it is 0, 100 or already
    // there. Stored levels that are no number are passed over. True when added.
    bool InsertLevel(double value);
    // The stored indexes of the levels above 0, in order: the rows a refilled level list shows.
    QList<int> LevelsAboveZero() const;
    // Ignored for an index outside the levels.
    void DeleteLevel(int index);

    static QString SectionName(int drawType);
};

// The kind's name on the settings page; empty for a kind without one.
QString DrawTypeName(int drawType);
// The named kinds in code order.
QList<quint8> NamedDrawTypes();
