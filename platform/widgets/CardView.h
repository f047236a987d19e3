#pragma once

#include "platform/widgets/CardLayout.h"

#include <QAbstractItemView>
#include <QPersistentModelIndex>

class CardDelegate;

// A read-only wall of cards over a list model: cards at least `MinCardWidth` wide,
// stretched to fill the width, `CardIndent` pixels apart, flowing left to right and
// then down, each as tall as its texts. The delegate draws and measures each card;
// only the cards about to be seen are measured, so the wall opens at once however many
// items the model holds, and what is on screen stays in place while cards are measured.
class CardView : public QAbstractItemView
{
    Q_OBJECT
public:
    static constexpr int MinCardWidth = 150;
    static constexpr int CardIndent = 7;

    explicit CardView(CardDelegate* delegate, QWidget* parent = nullptr);

    CardDelegate* Delegate() const { return delegate; }
    const CardLayout& Layout() const { return layout; }

    void setModel(QAbstractItemModel* model) override;
    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;
    void reset() override;
    void doItemsLayout() override;

protected:
    // Tell assistive technology which card became current and selected.
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override { return 0; }
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex&) const override { return false; }
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void updateGeometries() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // Lays the model's items out afresh at the viewport's width, nothing measured yet.
    void Relayout();
    // The same, keeping the first card in view where it is on screen.
    void RelayoutInPlace();
    // Measures the rows in view that are not measured yet. Row `anchor` keeps its place
    // on screen; by default the first row that starts in view, so rows growing above it
    // push nothing the user looks at.
    void MeasureRowsInView(int anchor = -1);
    void MeasureRow(int row);
    int AnchorRow() const;
    void UpdateScrollRange();
    // Scrolls to y without the scrolling measuring again.
    void SetOffset(int y);
    QModelIndex IndexOf(int card) const;

    CardDelegate* delegate;
    CardLayout layout;
    bool adjusting = false;
    // A scrollTo asked for while hidden, done when the view is shown at its real size.
    QPersistentModelIndex pendingScroll;
    ScrollHint pendingHint = EnsureVisible;
};
