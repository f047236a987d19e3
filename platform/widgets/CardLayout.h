#pragma once

#include <QRect>

#include <vector>

// Cards stretched to fill the width: as many cards of at least `minWidth` as fit into
// `viewWidth` with `indent` pixels before, between and after them, then widened so the
// row is filled. One card at least, never narrower than 1 pixel.
struct CardColumns
{
    int Count = 1;
    int Width = 1;
    bool operator==(const CardColumns&) const = default;
};

CardColumns StretchCards(int viewWidth, int minWidth, int indent);

// Where the cards of a wall lie: left to right in rows of `Columns`, `indent` pixels
// around and between them, each card as tall as it was measured and each row as tall
// as its tallest card. Cards are measured a row at a time, only when they are about
// to be seen, so a wall of any size is laid out at once; a row not measured yet is
// taken to be as tall as the measured rows are on average.
class CardLayout
{
public:
    // `guess` is the height of a row while no row has been measured.
    void Reset(int count, CardColumns columns, int indent, int guess);

    int Count() const { return int(heights.size()); }
    const CardColumns& Columns() const { return columns; }
    int RowCount() const { return int(rowHeights.size()); }
    int RowOf(int card) const { return card / columns.Count; }
    int FirstOfRow(int row) const { return row * columns.Count; }
    // One past the last card of the row.
    int EndOfRow(int row) const;

    bool RowMeasured(int row) const { return rowHeights[size_t(row)] > 0; }
    // The heights of the row's cards, in order, EndOfRow - FirstOfRow of them.
    void SetRowHeights(int row, const std::vector<int>& cardHeights);
    // Forgets the measurements of every row (new width, new font).
    void ForgetHeights();

    int RowTop(int row) const;
    int RowHeight(int row) const;
    // The row drawn at y (a row owns the indent below it); clamped to the rows there are.
    int RowAt(int y) const;
    // From the top of the first row to below the last, indents included.
    int Height() const;
    // The card's rectangle; a card not measured yet fills its row.
    QRect CardRect(int card) const;
    // The card whose rectangle holds the point, or -1.
    int CardAt(int x, int y) const;

private:
    int Guess() const;
    void UpdateTops() const;

    CardColumns columns;
    int indent = 0;
    int firstGuess = 1;
    std::vector<int> heights;    // per card, 0 while not measured
    std::vector<int> rowHeights; // per row, 0 while not measured
    long long measuredSum = 0;
    int measuredRows = 0;
    // Top of each row and, last, the bottom of the wall; valid below `topsValid`.
    mutable std::vector<int> tops;
    mutable size_t topsValid = 0;
    mutable int topsGuess = 0;
};
