#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;

// The find panel above a list: what is typed filters the list at once; "Leeren"
// (or Esc in the box) clears the text and shows everything again.
class FindPanel : public QWidget
{
    Q_OBJECT
public:
    explicit FindPanel(QWidget* parent = nullptr);

    QLineEdit* FindEdit = nullptr;
    QPushButton* ClearButton = nullptr;

    QString Text() const;
    void Clear();

signals:
    void FilterChanged(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
