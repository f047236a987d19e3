/*
 * Gives a CardView an accessible list whose children are per-row CardAccessible items, made lazily
 * in child() and cached by row as registered interface ids. childCount() reads the model's row
 * count under the view's root index and, when it has shrunk, deletes cached items past the new
 * end. child() reuses a cached item only while it still points at the model index now in that row;
 * otherwise it replaces it. childAt() and focusChild() map a point or the current index to a row
 * and go through child(), so every item handed out is cached and freed here.
 */
#include "platform/widgets/CardViewAccessible.h"

#include "platform/widgets/CardAccessible.h"
#include "platform/widgets/CardView.h"

#include <utility>

CardViewAccessible::CardViewAccessible(CardView* view) : QAccessibleWidget(view, QAccessible::List) { }

CardViewAccessible::~CardViewAccessible()
{
    // Every item in the cache was registered with QAccessible by child(), so it is released
    // through its id.
    for (const QAccessible::Id id : std::as_const(items))
        QAccessible::deleteAccessibleInterface(id);
}

QAccessibleInterface* CardViewAccessible::Factory(const QString& className, QObject* object)
{
    // Only the CardView class name is answered; returning nullptr lets other factories handle
    // other classes.
    if (className != QLatin1String(CardView::staticMetaObject.className()))
        return nullptr;
    auto* view = qobject_cast<CardView*>(object);
    return view ? new CardViewAccessible(view) : nullptr;
}

CardView* CardViewAccessible::View() const { return static_cast<CardView*>(widget()); }

int CardViewAccessible::childCount() const
{
    const CardView* view = View();
    const int count = view->model() ? view->model()->rowCount(view->rootIndex()) : 0;
    // When the count drops, say from 10 to 7, the items for rows 7, 8 and 9 are deleted; rows
    // below the new count are checked later in child().
    if (count < lastCount) {
        // Items beyond the last card would never be asked for again.
        for (auto it = items.begin(); it != items.end();) {
            if (it.key() >= count) {
                QAccessible::deleteAccessibleInterface(it.value());
                it = items.erase(it);
            } else {
                ++it;
            }
        }
    }
    lastCount = count;
    return count;
}

QAccessibleInterface* CardViewAccessible::child(int index) const
{
    // Going through childCount() also prunes the cache before the row is looked up.
    if (index < 0 || index >= childCount())
        return nullptr;
    CardView* view = View();
    const QModelIndex card = view->model()->index(index, 0, view->rootIndex());
    const auto found = items.constFind(index);
    // After rows are inserted or removed above, a row can hold another index; the stale item, or
    // one no longer registered, is deleted and a new one takes its place.
    if (found != items.cend()) {
        auto* item = static_cast<CardAccessible*>(QAccessible::accessibleInterface(*found));
        if (item && item->Index() == card)
            return item;
        QAccessible::deleteAccessibleInterface(*found);
    }
    auto* item = new CardAccessible(view, card);
    items.insert(index, QAccessible::registerAccessibleInterface(item));
    return item;
}

int CardViewAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    // Interfaces that are not cards, belong to another view or are no longer valid get -1.
    const auto* item = dynamic_cast<const CardAccessible*>(child);
    if (!item || item->View() != View() || !item->isValid())
        return -1;
    return item->Index().row();
}

QAccessibleInterface* CardViewAccessible::childAt(int x, int y) const
{
    const CardView* view = View();
    // The arguments are global screen coordinates; points outside the viewport have no card.
    const QPoint point = view->viewport()->mapFromGlobal(QPoint(x, y));
    if (!view->viewport()->rect().contains(point))
        return nullptr;
    const QModelIndex index = view->indexAt(point);
    return index.isValid() ? child(index.row()) : nullptr;
}

QAccessibleInterface* CardViewAccessible::focusChild() const
{
    const CardView* view = View();
    // A card is the focus child only while the view has focus and a current index; otherwise the
    // widget's own answer stands.
    if (view->hasFocus() && view->currentIndex().isValid())
        return child(view->currentIndex().row());
    return QAccessibleWidget::focusChild();
}
