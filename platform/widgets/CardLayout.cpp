/*
 * Geometry for the card wall: StretchCards picks the column count and width, and CardLayout stores
 * measured heights per card and per row. The average of the measured rows stands in for the rest,
 * and a lazily filled table of row tops gives positions, hit tests and the total height.
 */
#include "platform/widgets/CardLayout.h"

#include <algorithm>

CardColumns StretchCards(int viewWidth, int minWidth, int indent)
{
    CardColumns c;
    // 800 pixels, cards of at least 150, indent 10: 790 / 160 gives 4 columns, and (800 - 50) / 4
    // gives cards 187 wide.
    c.Count = std::max(1, (viewWidth - indent) / (minWidth + indent));
    c.Width = std::max(1, (viewWidth - indent * (c.Count + 1)) / c.Count);
    return c;
}

void CardLayout::Reset(int count, CardColumns columns_, int indent_, int guess)
{
    columns = columns_;
    columns.Count = std::max(1, columns.Count);
    indent = indent_;
    firstGuess = std::max(1, guess);
    heights.assign(size_t(std::max(0, count)), 0);
    ForgetHeights();
}

void CardLayout::ForgetHeights()
{
    std::fill(heights.begin(), heights.end(), 0);
    // One row per Count cards, rounded up: 10 cards in 4 columns make 3 rows.
    rowHeights.assign((heights.size() + size_t(columns.Count) - 1) / size_t(columns.Count), 0);
    measuredSum = 0;
    measuredRows = 0;
    topsValid = 0;
}

int CardLayout::EndOfRow(int row) const { return std::min(Count(), (row + 1) * columns.Count); }

void CardLayout::SetRowHeights(int row, const std::vector<int>& cardHeights)
{
    int tallest = 1;
    // Heights beyond the row's cards are ignored; a height below 1 is stored as 1.
    for (size_t i = 0; i < cardHeights.size() && FirstOfRow(row) + int(i) < EndOfRow(row); ++i) {
        heights[size_t(FirstOfRow(row)) + i] = std::max(1, cardHeights[i]);
        tallest = std::max(tallest, cardHeights[i]);
    }
    int& h = rowHeights[size_t(row)];
    if (h > 0) {
        measuredSum -= h;
        --measuredRows;
    }
    h = tallest;
    measuredSum += h;
    ++measuredRows;
    // Only the tops below this row depend on its height, so the tops up to and including it stay
    // valid.
    topsValid = std::min(topsValid, size_t(row) + 1);
}

// Integer average: measured rows of 100 and 131 give 115.
int CardLayout::Guess() const { return measuredRows > 0 ? int(measuredSum / measuredRows) : firstGuess; }

int CardLayout::RowHeight(int row) const
{
    const int h = rowHeights[size_t(row)];
    return h > 0 ? h : Guess();
}

void CardLayout::UpdateTops() const
{
    // A new average moves every row below the first one not measured; the whole list is
    // short work next to drawing one card.
    if (topsGuess != Guess()) {
        topsGuess = Guess();
        topsValid = 0;
    }
    const size_t rows = rowHeights.size();
    if (tops.size() != rows + 1) {
        tops.resize(rows + 1);
        topsValid = 0;
    }
    if (topsValid == 0) {
        tops[0] = indent;
        topsValid = 1;
    }
    for (size_t r = topsValid; r <= rows; ++r)
        tops[r] = tops[r - 1] + RowHeight(int(r - 1)) + indent;
    topsValid = rows + 1;
}

int CardLayout::RowTop(int row) const
{
    UpdateTops();
    return tops[size_t(row)];
}

int CardLayout::Height() const
{
    if (heights.empty())
        return 0;
    UpdateTops();
    return tops.back();
}

int CardLayout::RowAt(int y) const
{
    if (rowHeights.empty())
        return 0;
    UpdateTops();
    // The last row whose top lies at or above y.
    const auto after = std::upper_bound(tops.begin(), tops.end() - 1, y);
    return std::clamp(int(after - tops.begin()) - 1, 0, RowCount() - 1);
}

QRect CardLayout::CardRect(int card) const
{
    const int row = RowOf(card);
    const int column = card % columns.Count;
    const int h = heights[size_t(card)];
    return {indent + column * (columns.Width + indent), RowTop(row), columns.Width, h > 0 ? h : RowHeight(row)};
}

int CardLayout::CardAt(int x, int y) const
{
    if (heights.empty() || x < indent)
        return -1;
    // A point in the gap right of a card lands in that card's column, and the CardRect check below
    // rejects it.
    const int column = (x - indent) / (columns.Width + indent);
    if (column >= columns.Count)
        return -1;
    const int card = FirstOfRow(RowAt(y)) + column;
    return card < Count() && CardRect(card).contains(x, y) ? card : -1;
}
