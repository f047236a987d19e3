#pragma once

#include <QWidget>

class ApplicationMenu;
class QLabel;
class QToolBar;
class QToolButton;

// A ribbon-like header without tabs: dark, with an accent line, the application button
// that opens the application menu, and the quick-access bar beside it.
// Pressing and releasing Alt alone shows the application button's key tip; the key
// tip's first letter or Return then opens the menu, any other key hides the tip.
class RibbonHeader : public QWidget
{
    Q_OBJECT
public:
    static constexpr int HeaderHeight = 70;

    explicit RibbonHeader(QWidget* parent = nullptr);
    ~RibbonHeader() override;

    QToolButton* ApplicationButton() const { return appButton; }
    ApplicationMenu* Menu() const { return menu; }
    QToolBar* QuickAccessBar() const { return quickAccess; }

    void SetApplicationPicture(const QPixmap& picture);
    void SetKeyTip(const QString& text);
    QString KeyTip() const { return keyTip; }
    bool KeyTipsShown() const;
    void ShowKeyTips(bool show);

    void OpenMenu();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* appButton;
    ApplicationMenu* menu;
    QToolBar* quickAccess;
    QLabel* keyTipBadge;
    QString keyTip;
    bool altAlone = false;
};
