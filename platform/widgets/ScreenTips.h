#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

// Tips with a bold header and, where a tip asks for it, the repository's standard
// footer under a rule. They replace the widget's plain tool tip, also one that a bound
// command sets again whenever it changes.
class ScreenTips : public QObject
{
    Q_OBJECT
public:
    explicit ScreenTips(QObject* parent = nullptr);

    QString Footer;

    void Attach(QWidget* widget, const QString& header, bool showFooter);
    // The rich text that `widget`'s tip shows; empty when none is attached.
    QString TipText(const QWidget* widget) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Tip
    {
        QString header;
        bool showFooter;
    };
    QHash<const QObject*, Tip> tips;
};
