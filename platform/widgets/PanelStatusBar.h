#pragma once

#include <QList>
#include <QString>
#include <QWidget>

// A status bar of text panels side by side. A panel has a fixed width or, with width 0,
// takes what the fixed ones leave; a text too long for its panel is shortened in its
// middle, so a path keeps its start and its file name. A panel marked clickable reports
// clicks and shows the hand cursor.
class PanelStatusBar : public QWidget
{
    Q_OBJECT
public:
    explicit PanelStatusBar(QWidget* parent = nullptr);

    // Appends a panel and returns its index.
    int AddPanel(int width, const QString& text = QString(), bool clickable = false);
    int PanelCount() const { return int(panels.size()); }
    QString PanelText(int index) const;
    void SetPanelText(int index, const QString& text);
    // The panel's area inside the bar.
    QRect PanelRect(int index) const;
    // The text as drawn, shortened to the panel.
    QString ShownText(int index) const;

    QSize sizeHint() const override;

signals:
    void PanelClicked(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    struct Panel
    {
        int width;
        QString text;
        bool clickable;
    };
    int PanelAt(const QPoint& pos) const;

    QList<Panel> panels;
};
