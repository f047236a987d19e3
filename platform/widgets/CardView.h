#pragma once

#include <QListView>

class CardDelegate;

// A read-only wall of cards over a list model: cards at least `MinCardWidth` wide,
// stretched to fill the width, `CardIndent` pixels apart, flowing left to right and
// then down. The delegate draws each card.
class CardView : public QListView
{
    Q_OBJECT
public:
    static constexpr int MinCardWidth = 150;
    static constexpr int CardIndent = 7;

    explicit CardView(CardDelegate* delegate, QWidget* parent = nullptr);

    CardDelegate* Delegate() const { return delegate; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void StretchToWidth();

    CardDelegate* delegate;
};
