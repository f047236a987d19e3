/*
 * Accessibility interface for one card: its texts come from the view's CardDelegate, its rectangle
 * from the view's visualRect mapped to the screen, and its state from the view's selection model,
 * focus and visibility. It holds the view through a QPointer and the card through a persistent
 * index, so each query first checks that both still point at the view's current model.
 */
#include "platform/widgets/CardAccessible.h"

#include "platform/widgets/CardDelegate.h"
#include "platform/widgets/CardView.h"

CardAccessible::CardAccessible(CardView* view, const QModelIndex& index) : view(view), index(index) { }

// False once the view is destroyed, the row is removed, or the view has another model.
bool CardAccessible::isValid() const { return view && index.isValid() && index.model() == view->model(); }

QAccessibleInterface* CardAccessible::parent() const { return QAccessible::queryAccessibleInterface(view.data()); }

QString CardAccessible::text(QAccessible::Text t) const
{
    if (!isValid())
        return {};
    switch (t) {
    case QAccessible::Name: return view->Delegate()->Name(index);
    case QAccessible::Description: return view->Delegate()->OtherTexts(index).join(QLatin1Char('\n'));
    default: return {};
    }
}

QRect CardAccessible::rect() const
{
    if (!isValid())
        return {};
    const QRect card = view->visualRect(index);
    // visualRect is in viewport coordinates and is translated to screen ones. A card outside the
    // layout gives a null rectangle.
    return card.isNull() ? QRect() : card.translated(view->viewport()->mapToGlobal(QPoint(0, 0)));
}

bool CardAccessible::Selectable() const
{
    return isValid() && (index.flags() & Qt::ItemIsSelectable) &&
           view->selectionMode() != QAbstractItemView::NoSelection;
}

QAccessible::State CardAccessible::state() const
{
    QAccessible::State s;
    if (!isValid()) {
        s.invalid = true;
        return s;
    }
    if (!view->isVisible())
        s.invisible = true;
    else if (!view->viewport()->rect().intersects(view->visualRect(index)))
        s.offscreen = true;
    if (!(index.flags() & Qt::ItemIsEnabled) || !view->isEnabled())
        s.disabled = true;
    if (Selectable()) {
        s.selectable = true;
        s.focusable = true;
    }
    if (view->selectionModel() && view->selectionModel()->isSelected(index))
        s.selected = true;
    if (view->currentIndex() == index && view->hasFocus())
        s.focused = true;
    return s;
}

void* CardAccessible::interface_cast(QAccessible::InterfaceType type)
{
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
}

QStringList CardAccessible::actionNames() const
{
    if (!Selectable())
        return {};
    return {pressAction(), setFocusAction()};
}

void CardAccessible::doAction(const QString& actionName)
{
    if (!Selectable())
        return;
    // SetFocus focuses the view and then also makes the card current; Press only makes it current;
    // any other name does nothing.
    if (actionName == setFocusAction())
        view->setFocus(Qt::OtherFocusReason);
    else if (actionName != pressAction())
        return;
    // As a click: the card becomes the current and only selected one, and is scrolled into view.
    view->setCurrentIndex(index);
}
