#include "platform/widgets/CardView.h"

#include "platform/widgets/CardDelegate.h"
#include "platform/widgets/CardLayout.h"

#include <QResizeEvent>
#include <QScrollBar>

CardView::CardView(CardDelegate* delegate, QWidget* parent) : QListView(parent), delegate(delegate)
{
    delegate->setParent(this);
    setItemDelegate(delegate);
    setViewMode(QListView::ListMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true);
    setSpacing(CardIndent);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalScrollBar()->setSingleStep(20);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void CardView::resizeEvent(QResizeEvent* event)
{
    StretchToWidth();
    QListView::resizeEvent(event);
}

void CardView::StretchToWidth()
{
    // The list view puts its spacing before, between and after the cards, and wraps a
    // row a little early; keep one more indent free so the last card stays in its row.
    const CardColumns columns = StretchCards(viewport()->width() - 2 * spacing(), MinCardWidth, spacing());
    if (columns.Width != delegate->CardWidth()) {
        delegate->SetCardWidth(columns.Width);
        scheduleDelayedItemsLayout();
    }
}
