#pragma once

#include <QAccessibleWidget>
#include <QHash>

class CardView;

// A card view as assistive technology sees it: a list whose items are the cards of the
// model (see CardAccessible), made only when asked for, so a wall of any size answers
// at once. Qt brings such an interface only for its own item views; without it the
// card view is an empty area.
class CardViewAccessible : public QAccessibleWidget
{
public:
    explicit CardViewAccessible(CardView* view);
    ~CardViewAccessible() override;

    // For QAccessible::installFactory: the interface of every CardView.
    static QAccessibleInterface* Factory(const QString& className, QObject* object);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

private:
    CardView* View() const;

    // The items made so far, by row; an item whose card moved or left is made anew.
    mutable QHash<int, QAccessible::Id> items;
    mutable int lastCount = 0;
};
