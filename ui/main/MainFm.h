#pragma once

#include <QMainWindow>

// The main window: ribbon-like header, the "Bearbeiten" bar, the photo view and the status bar.
class TmainFm : public QMainWindow
{
    Q_OBJECT
public:
    explicit TmainFm(QWidget* parent = nullptr);
    ~TmainFm() override;
};
