/*
 * Item view that shows a model's rows as a wall of cards, with CardLayout holding the geometry and
 * CardDelegate measuring and painting. Rows are measured only as they come into view, from
 * painting, scrolling, resizing and scrollTo. After each batch the scroll range is recomputed and
 * an anchor row is put back at its place on screen, so the content does not jump while guessed
 * heights give way to real ones. The adjusting flag keeps scroll bar changes made during that work
 * from measuring again through scrollContentsBy.
 */
#include "platform/widgets/CardView.h"

#include "platform/widgets/CardDelegate.h"
#include "platform/widgets/CardViewAccessible.h"

#include <QAccessible>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>

CardView::CardView(CardDelegate* delegate, QWidget* parent) : QAbstractItemView(parent), delegate(delegate)
{
    // Once for all card views, before any is asked for its interface.
    [[maybe_unused]] static const bool accessible = (QAccessible::installFactory(&CardViewAccessible::Factory), true);
    // The view takes ownership of the delegate.
    delegate->setParent(this);
    setItemDelegate(delegate);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With the bar always shown, the viewport width does not change as the wall grows past the
    // view height, so the columns stay put.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Relayout();
}

void CardView::setModel(QAbstractItemModel* model)
{
    if (this->model())
        disconnect(this->model(), nullptr, this, nullptr);
    QAbstractItemView::setModel(model);
    if (model) {
        // Rows removed: the layout follows once the model is done. (Moved rows and a
        // changed layout are laid out again by the item view itself.)
        connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { scheduleDelayedItemsLayout(); });
    }
    Relayout();
}

QModelIndex CardView::IndexOf(int card) const
{
    return model() && card >= 0 ? model()->index(card, 0, rootIndex()) : QModelIndex();
}

void CardView::Relayout()
{
    const int count = model() ? model()->rowCount(rootIndex()) : 0;
    const CardColumns columns = StretchCards(viewport()->width(), MinCardWidth, CardIndent);
    delegate->SetCardWidth(columns.Width);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // Reset drops all measurements; rows count as TypicalHeight tall until measured.
    layout.Reset(count, columns, CardIndent, delegate->TypicalHeight(option));
    UpdateScrollRange();
    viewport()->update();
}

void CardView::reset()
{
    QAbstractItemView::reset();
    Relayout();
    // A new model or root starts at the top.
    SetOffset(0);
}

void CardView::doItemsLayout()
{
    Relayout();
    QAbstractItemView::doItemsLayout();
}

void CardView::rowsInserted(const QModelIndex& parent, int start, int end)
{
    QAbstractItemView::rowsInserted(parent, start, end);
    // Several inserts lead to one later doItemsLayout, which calls Relayout.
    scheduleDelayedItemsLayout();
}

void CardView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles)
{
    QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
    // New texts may need other heights: measure again, the first card in view staying.
    RelayoutInPlace();
}

void CardView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    if (QAccessible::isActive() && current.isValid() && hasFocus()) {
        QAccessibleEvent event(this, QAccessible::Focus);
        // The child number is the card's row.
        event.setChild(current.row());
        QAccessible::updateAccessibility(&event);
    }
    QAbstractItemView::currentChanged(current, previous);
}

void CardView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    if (QAccessible::isActive()) {
        // One card at a time is selected.
        const auto tell = [this](const QItemSelection& cards, QAccessible::Event type) {
            if (cards.isEmpty())
                return;
            QAccessibleEvent event(this, type);
            // With single selection, only the top row of the first range is reported.
            event.setChild(cards.first().top());
            QAccessible::updateAccessibility(&event);
        };
        tell(deselected, QAccessible::SelectionRemove);
        tell(selected, QAccessible::SelectionAdd);
    }
    QAbstractItemView::selectionChanged(selected, deselected);
}

int CardView::verticalOffset() const { return verticalScrollBar()->value(); }

void CardView::UpdateScrollRange()
{
    // Setting the range may clamp the value and call scrollContentsBy; adjusting keeps that from
    // measuring. The previous value is restored, so nested calls stay covered.
    const bool was = std::exchange(adjusting, true);
    const int h = viewport()->height();
    verticalScrollBar()->setRange(0, std::max(0, layout.Height() - h));
    verticalScrollBar()->setPageStep(h);
    verticalScrollBar()->setSingleStep(20);
    adjusting = was;
}

void CardView::SetOffset(int y)
{
    const bool was = std::exchange(adjusting, true);
    verticalScrollBar()->setValue(y);
    adjusting = was;
}

void CardView::MeasureRow(int row)
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // The rectangle has the card width and no height; the delegate wraps Lines at its own card
    // width.
    option.rect = QRect(0, 0, layout.Columns().Width, 0);
    std::vector<int> heights;
    for (int card = layout.FirstOfRow(row); card < layout.EndOfRow(row); ++card)
        heights.push_back(delegate->sizeHint(option, IndexOf(card)).height());
    layout.SetRowHeights(row, heights);
}

int CardView::AnchorRow() const
{
    const int y = verticalOffset();
    const int row = layout.RowAt(y);
    // The first row whose top is on screen: with rows starting at 10 and 120 and an offset of 50,
    // row 0 starts above the view, so row 1 is the anchor. The last row is taken even when it
    // starts above.
    return layout.RowTop(row) < y && row + 1 < layout.RowCount() ? row + 1 : row;
}

void CardView::MeasureRowsInView(int anchor)
{
    if (layout.Count() == 0) {
        UpdateScrollRange();
        return;
    }
    if (anchor < 0)
        anchor = AnchorRow();
    // The anchor's distance from the top of the view, kept while rows change height.
    const int shown = layout.RowTop(anchor) - verticalOffset();
    const int h = std::max(1, viewport()->height());
    // Each pass measures at least one row, so this ends; rows that turn out shorter
    // than thought bring further rows into view.
    for (;;) {
        const int y = verticalOffset();
        bool measured = false;
        for (int row = layout.RowAt(y), last = layout.RowAt(y + h - 1); row <= last; ++row) {
            if (!layout.RowMeasured(row)) {
                MeasureRow(row);
                measured = true;
            }
        }
        if (!measured)
            break;
        UpdateScrollRange();
        // Puts the anchor back at its old screen position after the heights above it changed.
        SetOffset(layout.RowTop(anchor) - shown);
    }
}

void CardView::updateGeometries()
{
    UpdateScrollRange();
    QAbstractItemView::updateGeometries();
}

void CardView::scrollContentsBy(int /*dx*/, int /*dy*/)
{
    // Positions above may change as rows are measured, so the whole view is drawn
    // again instead of moving the pixels already there.
    if (!adjusting)
        MeasureRowsInView();
    viewport()->update();
}

void CardView::resizeEvent(QResizeEvent* event)
{
    QAbstractItemView::resizeEvent(event);
    const CardColumns columns = StretchCards(viewport()->width(), MinCardWidth, CardIndent);
    // Same columns: the measured heights still hold, and only rows newly in view need measuring.
    if (columns == layout.Columns()) {
        UpdateScrollRange();
        MeasureRowsInView();
        return;
    }
    // Another width wraps the texts anew.
    RelayoutInPlace();
}

void CardView::RelayoutInPlace()
{
    // Without a model, with no cards, or with a changed card count, there is no anchor to keep.
    if (layout.Count() == 0 || !model() || model()->rowCount(rootIndex()) != layout.Count()) {
        Relayout();
        return;
    }
    const int anchorRow = AnchorRow();
    // The anchor is kept as a card, because new columns move it to another row: card 20 is row 5
    // with 4 columns and row 6 with 3.
    const int anchorCard = layout.FirstOfRow(anchorRow);
    const int shown = layout.RowTop(anchorRow) - verticalOffset();
    Relayout();
    const int row = layout.RowOf(anchorCard);
    SetOffset(layout.RowTop(row) - shown);
    MeasureRowsInView(row);
}

void CardView::showEvent(QShowEvent* event)
{
    QAbstractItemView::showEvent(event);
    if (pendingScroll.isValid())
        scrollTo(pendingScroll, pendingHint);
    // While hidden the viewport size is not final, so scrollTo stores the request and it is done
    // here.
    pendingScroll = QPersistentModelIndex();
}

void CardView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!index.isValid() || index.model() != model() || index.row() >= layout.Count())
        return;
    if (!isVisible()) {
        pendingScroll = index;
        pendingHint = hint;
        return;
    }
    const int row = layout.RowOf(index.row());
    // The target row is measured first, so its real height sets the position.
    if (!layout.RowMeasured(row))
        MeasureRow(row);
    UpdateScrollRange();
    // top and bottom include the indent above and below the row.
    const int top = layout.RowTop(row) - CardIndent;
    const int bottom = layout.RowTop(row) + layout.RowHeight(row) + CardIndent;
    const int h = viewport()->height();
    int y = verticalOffset();
    switch (hint) {
    case PositionAtTop: y = top; break;
    case PositionAtBottom: y = bottom - h; break;
    case PositionAtCenter: y = (top + bottom - h) / 2; break;
    case EnsureVisible:
        if (top < y)
            y = top;
        else if (bottom > y + h)
            y = std::min(top, bottom - h);
        break;
    }
    SetOffset(y);
    // The target row is the anchor while the rows around it are measured.
    MeasureRowsInView(row);
    viewport()->update();
}

QRect CardView::visualRect(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != model() || index.row() >= layout.Count())
        return {};
    return layout.CardRect(index.row()).translated(0, -verticalOffset());
}

QModelIndex CardView::indexAt(const QPoint& point) const
{
    const int card = layout.CardAt(point.x(), point.y() + verticalOffset());
    return card >= 0 && model() && card < model()->rowCount(rootIndex()) ? IndexOf(card) : QModelIndex();
}

QModelIndex CardView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers /*modifiers*/)
{
    const int count = layout.Count();
    if (count == 0)
        return {};
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return IndexOf(0);
    const int columns = layout.Columns().Count;
    int card = current.row();
    const auto sameColumnAt = [&](int y) {
        // Keeps the column of the current card, capped at the last card when the target row is
        // shorter.
        return std::min(count - 1, layout.FirstOfRow(layout.RowAt(y)) + card % columns);
    };
    switch (cursorAction) {
    case MoveLeft:
    // Left and right wrap to the neighbouring row; the clamp below stops at the first and the last
    // card.
    case MovePrevious: --card; break;
    case MoveRight:
    case MoveNext: ++card; break;
    case MoveUp:
        if (card >= columns)
            card -= columns;
        break;
    case MoveDown:
        // A move down into a short last row can land on its last card: with 10 cards in 4 columns,
        // card 7 goes to 9.
        if (layout.RowOf(card) + 1 < layout.RowCount())
            card = std::min(count - 1, card + columns);
        break;
    case MovePageUp: card = sameColumnAt(layout.CardRect(card).top() - viewport()->height()); break;
    case MovePageDown: card = sameColumnAt(layout.CardRect(card).top() + viewport()->height()); break;
    case MoveHome: card = 0; break;
    case MoveEnd: card = count - 1; break;
    }
    return IndexOf(std::clamp(card, 0, count - 1));
}

void CardView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command)
{
    if (layout.Count() == 0)
        return;
    // Turns the viewport rectangle into wall coordinates.
    const QRect area = rect.normalized().translated(0, verticalOffset());
    QItemSelection selection;
    for (int row = layout.RowAt(area.top()), last = layout.RowAt(area.bottom()); row <= last; ++row)
        for (int card = layout.FirstOfRow(row); card < layout.EndOfRow(row); ++card)
            if (layout.CardRect(card).intersects(area))
                selection.select(IndexOf(card), IndexOf(card));
    selectionModel()->select(selection, command);
}

QRegion CardView::visualRegionForSelection(const QItemSelection& selection) const
{
    QRegion region;
    if (layout.Count() == 0)
        return region;
    const int y = verticalOffset();
    // Only cards in the rows now in view are included.
    const int first = layout.FirstOfRow(layout.RowAt(y));
    const int end = layout.EndOfRow(layout.RowAt(y + viewport()->height()));
    for (const QItemSelectionRange& range : selection)
        for (int card = std::max(range.top(), first); card <= std::min(range.bottom(), end - 1); ++card)
            region += visualRect(IndexOf(card));
    return region;
}

void CardView::paintEvent(QPaintEvent* event)
{
    // Runs a pending delayed layout, as after inserts or removals, before the layout is read.
    executeDelayedItemsLayout();
    if (layout.Count() == 0)
        return;
    const int before = verticalOffset();
    MeasureRowsInView();
    const int y = verticalOffset();
    // The offset moved while measuring, so the whole viewport is painted rather than only the
    // exposed region.
    if (y != before)
        viewport()->update();
    QPainter painter(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QStyle::State state = option.state;
    const QModelIndex current = currentIndex();
    const QRect area = (y != before ? viewport()->rect() : event->rect()).translated(0, y);
    for (int row = layout.RowAt(area.top()), last = layout.RowAt(area.bottom()); row <= last; ++row) {
        for (int card = layout.FirstOfRow(row); card < layout.EndOfRow(row); ++card) {
            const QModelIndex index = IndexOf(card);
            option.rect = layout.CardRect(card).translated(0, -y);
            // The state is reset for each card, so selection and focus flags do not carry over to
            // the next one.
            option.state = state;
            if (selectionModel()->isSelected(index))
                option.state |= QStyle::State_Selected;
            if (index == current && hasFocus())
                option.state |= QStyle::State_HasFocus;
            delegate->paint(&painter, option, index);
        }
    }
}
