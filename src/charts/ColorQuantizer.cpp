/*
 * Reduces a picture to a palette of at most maxColors opaque colours. A picture with few enough
 * distinct colours gets exactly those, in the order they are met. Otherwise its pixels are counted
 * in a 15-bit histogram, whose occupied bins are split into boxes until the palette is full or no
 * box can be divided, and each box yields its average colour.
 */
#include "charts/ColorQuantizer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <vector>

namespace {

// The picture's distinct colours while there are at most maxColors of them; empty when there are more.
QList<QRgb> distinctColors(const QImage &image, int maxColors)
{
    // Masked colours have a zero top byte, so this marker can never equal one.
    constexpr quint32 Empty = 0xFFFFFFFFu;
    std::vector<quint32> table(size_t(std::max(64, maxColors * 4)), Empty);
    // Rounding down to a power of two lets the mask wrap the probe: maxColors 100 gives 400
    // entries, of which 256 are used. At most maxColors are filled, so a probe always meets an
    // empty slot.
    const size_t mask = std::bit_floor(table.size()) - 1;
    QList<QRgb> found;
    quint32 previous = Empty;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const quint32 c = line[x] & 0xFFFFFFu;
            if (c == previous)
                continue;
            previous = c;
            size_t slot = (c * 2654435761u) & mask;
            while (table[slot] != Empty && table[slot] != c)
                slot = (slot + 1) & mask;
            if (table[slot] == c)
                continue;
            if (found.size() == maxColors)
                return {};
            table[slot] = c;
            found.append(0xFF000000u | c);
        }
    }
    return found;
}

struct Bin
{
    quint32 count = 0;
    quint64 r = 0, g = 0, b = 0;
    int key = 0;
};

// Axis 0 is red, 1 green, 2 blue, each five bits of the key.
int channel(int key, int axis)
{
    return (key >> (10 - 5 * axis)) & 31;
}

struct Box
{
    int first = 0, last = 0; // bins [first, last)
    quint64 population = 0;
    int axis = 0;
    int extent = 0;
};

void measure(Box &box, const std::vector<Bin> &bins)
{
    std::array<int, 3> lo{31, 31, 31}, hi{0, 0, 0};
    box.population = 0;
    for (int i = box.first; i < box.last; ++i) {
        box.population += bins[size_t(i)].count;
        for (int a = 0; a < 3; ++a) {
            lo[size_t(a)] = std::min(lo[size_t(a)], channel(bins[size_t(i)].key, a));
            hi[size_t(a)] = std::max(hi[size_t(a)], channel(bins[size_t(i)].key, a));
        }
    }
    // Starting below zero lets a single-bin box, whose extents are all 0, still take axis 0; on
    // ties the earlier axis stays.
    box.extent = -1;
    for (int a = 0; a < 3; ++a) {
        if (hi[size_t(a)] - lo[size_t(a)] > box.extent) {
            box.extent = hi[size_t(a)] - lo[size_t(a)];
            box.axis = a;
        }
    }
}

QList<QRgb> medianCut(const QImage &image, int maxColors)
{
    std::vector<Bin> histogram(32768);
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = line[x];
            // Keeps the top five bits of each channel: 0xFF8040 gives 31, 16 and 8, so key 32264.
            // The sums below keep full precision for the final average.
            Bin &bin = histogram[size_t(((c >> 9) & 0x7C00) | ((c >> 6) & 0x3E0) | ((c >> 3) & 0x1F))];
            ++bin.count;
            bin.r += qRed(c);
            bin.g += qGreen(c);
            bin.b += qBlue(c);
        }
    }
    std::vector<Bin> bins;
    for (int key = 0; key < int(histogram.size()); ++key) {
        if (histogram[size_t(key)].count) {
            bins.push_back(histogram[size_t(key)]);
            bins.back().key = key;
        }
    }
    std::vector<Box> boxes(1);
    boxes[0].last = int(bins.size());
    measure(boxes[0], bins);
    while (int(boxes.size()) < maxColors) {
        // The box to split: the widest among those with more than one bin, the more populous on a tie.
        auto widest = boxes.end();
        for (auto it = boxes.begin(); it != boxes.end(); ++it) {
            if (it->last - it->first < 2)
                continue;
            if (widest == boxes.end() || it->extent > widest->extent ||
                (it->extent == widest->extent && it->population > widest->population))
                widest = it;
        }
        if (widest == boxes.end())
            break;
        Box box = *widest;
        const int axis = box.axis;
        // Sorting touches only this box's range, so the index ranges of the other boxes stay
        // valid.
        std::sort(bins.begin() + box.first, bins.begin() + box.last,
                  [axis](const Bin &a, const Bin &b) { return channel(a.key, axis) < channel(b.key, axis); });
        quint64 seen = 0;
        int split = box.first + 1;
        // Cuts where half the pixels are reached: counts 5, 1, 1, 1 split after the first bin.
        // Stopping before the last bin leaves the upper box at least one, as with 1, 1, 6.
        for (int i = box.first; i < box.last - 1; ++i) {
            seen += bins[size_t(i)].count;
            split = i + 1;
            if (seen * 2 >= box.population)
                break;
        }
        Box upper = box;
        box.last = split;
        upper.first = split;
        measure(box, bins);
        measure(upper, bins);
        *widest = box;
        // Appending may reallocate the vector and invalidate widest, so the lower half is stored
        // first.
        boxes.push_back(upper);
    }
    QList<QRgb> colors;
    for (const Box &box : boxes) {
        quint64 r = 0, g = 0, b = 0, n = 0;
        for (int i = box.first; i < box.last; ++i) {
            r += bins[size_t(i)].r;
            g += bins[size_t(i)].g;
            b += bins[size_t(i)].b;
            n += bins[size_t(i)].count;
        }
        // Adding half the count rounds to nearest: a sum of 5 over 2 pixels gives 3.
        if (n)
            colors.append(qRgb(int((r + n / 2) / n), int((g + n / 2) / n), int((b + n / 2) / n)));
    }
    return colors;
}

} // namespace

// Expects 32-bit pixels, since scan lines are read as QRgb; alpha is ignored.
QList<QRgb> ColorQuantizer::Quantize(const QImage &rgb32, int maxColors)
{
    if (rgb32.isNull() || maxColors <= 0)
        return {};
    QList<QRgb> colors = distinctColors(rgb32, maxColors);
    // A non-null image has at least one pixel, so an empty list here can only mean too many
    // colours.
    return colors.isEmpty() ? medianCut(rgb32, maxColors) : colors;
}
