#pragma once

#include "chartengine/PointLabels.h"

#include <QHash>

class TReszveny;

// The date texts of an instrument's bars by x position, made when asked: the points of every indicator
// over these bars share it instead of holding a text each. The instrument's owner detaches it before the
// instrument goes; from then on it has no labels.
class BarDateLabels : public PointLabels
{
public:
    explicit BarDateLabels(const TReszveny *instrument) : m_instrument(instrument) {}

    QString labelAt(double x) const override;
    void detach() { m_instrument = nullptr; }

private:
    const TReszveny *m_instrument;
    // The texts of the dates asked for lately: the time axis asks for the same dates on every frame.
    mutable QHash<double, QString> m_texts;
    static constexpr qsizetype MaxTexts = 4096;
};
