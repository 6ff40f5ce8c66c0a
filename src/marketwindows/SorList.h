#pragma once

#include "marketwindows/FeedLine.h"

#include <vector>

// The quote rows a top-ten table ranks: the readable share lines of one quote-board reply, each with its
// change in per cent (field 4) and turnover in forints (field 14) read once.
class TSorList
{
public:
    struct Row
    {
        FeedLine Line;
        int Id;
        double Change;
        double Turnover;
    };

    void Add(Row row) { m_rows.push_back(std::move(row)); }
    int Count() const { return int(m_rows.size()); }
    const Row &GetItem(int index) const { return m_rows.at(size_t(index)); }

    // Stable: rows of equal keys keep the order they were added in.
    void SortByChange(bool largestFirst);
    void SortByTurnover(bool largestFirst);

private:
    std::vector<Row> m_rows;
};
