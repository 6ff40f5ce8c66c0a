#pragma once

#include "controls/OfficeColor.h"

#include <QObject>
#include <array>
#include <cstddef>

// Gradient kinds of the tab and button faces.
enum TGDIPGradient
{
    ggRadial,
    ggVertical,
    ggDiagonalForward,
    ggDiagonalBackward
};

// The change signal of the keyed appearances (a class template cannot declare signals).
class AppearanceNotifier : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    void changed();
};

// Colours and gradients addressed by key, so that scheme tables can set them. Keys declares the enums
// ColorKey and GradientKey, each ending with its count (ColorKeyCount, GradientKeyCount).
template <class Keys> class KeyedAppearance : public AppearanceNotifier, public Keys
{
public:
    using ColorKey = typename Keys::ColorKey;
    using GradientKey = typename Keys::GradientKey;

    using AppearanceNotifier::AppearanceNotifier;

    TColor color(ColorKey key) const { return m_colors[key]; }
    TGDIPGradient gradient(GradientKey key) const { return m_gradients[key]; }

    // Store a differing value and announce it.
    void SetColor(ColorKey key, TColor value) { store(m_colors, key, value); }
    void SetGradient(GradientKey key, TGDIPGradient value) { store(m_gradients, key, value); }

protected:
    std::array<TColor, Keys::ColorKeyCount> m_colors{};
    std::array<TGDIPGradient, Keys::GradientKeyCount> m_gradients{};

private:
    template <class Value, std::size_t Count>
    void store(std::array<Value, Count> &values, std::size_t key, Value value)
    {
        if (values[key] == value)
            return;
        values[key] = value;
        Q_EMIT changed();
    }
};
