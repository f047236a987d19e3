#pragma once

#include <QDialog>

class Action;
class ActionList;
class ArchiveCardModel;
class CardView;
class FindPanel;
class QModelIndex;
class QToolBar;

// The archive window: the archived photos as a wall of cards, newest first, with a
// find panel above them. The user edits a photo's keywords or chooses one to reopen.
class TfmImgSearch : public QDialog
{
    Q_OBJECT
public:
    explicit TfmImgSearch(QWidget* owner = nullptr);
    ~TfmImgSearch() override;

    ActionList* actionList = nullptr;
    Action* acPrintImg = nullptr;
    Action* acEditTags = nullptr;
    Action* acClose = nullptr;
    QToolBar* BarManagerBar1 = nullptr;
    FindPanel* findPanel = nullptr;
    CardView* imgGrid = nullptr;

    // Shows the window modally over the archive table for the archive folder
    // aImagePath; mrOk when a photo was chosen (the table's current row), else mrCancel.
    int ShowEx(const QString& aImagePath);

    void acPrintImgExecute(Action* Sender);
    void acEditTagsExecute(Action* Sender);
    void acCloseExecute(Action* Sender);
    void imgGridDBCvCellDblClick(const QModelIndex& index);

    // The card model while the window shows the table; null before the first ShowEx.
    ArchiveCardModel* Model() const { return model; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CreateActions();
    // Binds the cards to the engine's table (again, after the table was opened).
    void BindTable();
    void CurrentChanged(const QModelIndex& current);
    void ShowRow(qint64 id);

    QString ImagePath;
    ArchiveCardModel* model = nullptr;
    // The card last current, shown current again when the window is reopened while its
    // row exists; 0 for the newest.
    qint64 chosenID = 0;
};

// The archive window of this run; set while one exists.
extern TfmImgSearch* fmImgSearch;
