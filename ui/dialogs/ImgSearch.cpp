/*
 * Runs the archive window: a toolbar of three actions, a find panel and a card view over the
 * engine's image table. ShowEx opens the table, binds a card model once, clears the filter and the
 * cached pictures, makes the remembered card current and shows the window modally. The view's
 * current index is mirrored into the table's CurrentID, which the caller reads after mrOk. Editing
 * keywords goes through the keyword editor and writes the tags into the table and, when an archive
 * folder was given, into the photo's file as well.
 */
#include "ui/dialogs/ImgSearch.h"

#include "engine/CommandImages.h"
#include "engine/Data.h"
#include "engine/KeywordText.h"
#include "platform/base/Action.h"
#include "platform/base/ActionList.h"
#include "platform/base/DialogSeam.h"
#include "platform/base/Error.h"
#include "platform/base/ErrorBox.h"
#include "platform/db/ArchiveCardModel.h"
#include "platform/db/ArchiveTable.h"
#include "platform/widgets/CardDelegate.h"
#include "platform/widgets/CardView.h"
#include "platform/widgets/FindPanel.h"
#include "ui/dialogs/ImageTagEdit.h"
#include "ui/main/MainCenter.h"

#include <QToolBar>
#include <QVBoxLayout>

TfmImgSearch* fmImgSearch = nullptr;

namespace {

// Tells the delegate how to draw each model role shown on a card; IdRole and NameRole are also
// handed to it.
CardDelegate* MakeCardDelegate()
{
    using R = ArchiveCardModel::Roles;
    using K = CardDelegate::Kind;
    return new CardDelegate({{R::CreatedRole, K::DateTime},
                             {R::ThumbRole, K::Picture},
                             {R::NameRole, K::Text},
                             {R::TypeRole, K::Text},
                             {R::TagsRole, K::Lines}},
                            R::IdRole, R::NameRole);
}

} // namespace

TfmImgSearch::TfmImgSearch(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("fmImgSearch"));
    setWindowTitle(QStringLiteral("Bild Archiv"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    resize(618, 570);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    CreateActions();
    layout->addWidget(BarManagerBar1);
    findPanel = new FindPanel;
    layout->addWidget(findPanel);
    imgGrid = new CardView(MakeCardDelegate());
    imgGrid->setObjectName(QStringLiteral("imgGrid"));
    imgGrid->setAccessibleName(QStringLiteral("Bild Archiv"));
    layout->addWidget(imgGrid, 1);

    // The current photo is kept across a filter change by its ID. CurrentID is read before
    // SetFilter, then looked up in the filtered rows by ShowRow, which falls back to the first
    // card when the photo is filtered out.
    connect(findPanel, &FindPanel::FilterChanged, this, Guarded([this](const QString& text) {
                if (!model)
                    return;
                const qint64 keep = Data && Data->ImgTable ? Data->ImgTable->CurrentID : 0;
                model->SetFilter(text);
                ShowRow(keep);
            }));
    connect(imgGrid, &QAbstractItemView::doubleClicked, this,
            Guarded([this](const QModelIndex& index) { imgGridDBCvCellDblClick(index); }));
    fmImgSearch = this;
}

TfmImgSearch::~TfmImgSearch()
{
    if (fmImgSearch == this)
        fmImgSearch = nullptr;
}

void TfmImgSearch::CreateActions()
{
    actionList = new ActionList(this);
    actionList->SetImages([](int index) { return Data ? Data->img16.Icon(index) : QIcon(); });
    struct Command
    {
        // A member pointer lets the single loop below create each action and store it in its own
        // field.
        Action* TfmImgSearch::*member;
        const char* name;
        const char* caption;
        int image;
        void (TfmImgSearch::*execute)(Action*);
    };
    const Command commands[] = {
        {&TfmImgSearch::acPrintImg, "acPrintImg", "zum Druck öffnen", CommandImage::Print,
         &TfmImgSearch::acPrintImgExecute},
        {&TfmImgSearch::acEditTags, "acEditTags", "Tags bearbeiten", CommandImage::EditTags,
         &TfmImgSearch::acEditTagsExecute},
        {&TfmImgSearch::acClose, "acClose", "Fenster schließen", CommandImage::Close, &TfmImgSearch::acCloseExecute},
    };
    BarManagerBar1 = new QToolBar;
    BarManagerBar1->setObjectName(QStringLiteral("BarManagerBar1"));
    BarManagerBar1->setMovable(false);
    BarManagerBar1->setFloatable(false);
    BarManagerBar1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    BarManagerBar1->setContextMenuPolicy(Qt::PreventContextMenu);
    for (const Command& c : commands) {
        auto* action = new Action(actionList, QLatin1String(c.name));
        // This fills acPrintImg, acEditTags and acClose, so acClose is set by the time its
        // shortcut is assigned after the loop.
        this->*c.member = action;
        action->SetCaption(QString::fromUtf8(c.caption));
        action->SetImageIndex(c.image);
        action->OnExecute = [this, execute = c.execute](Action* sender) { (this->*execute)(sender); };
        BarManagerBar1->addAction(action);
        // The action is also added to the window, so its shortcut works wherever the focus is
        // inside the window.
        addAction(action);
    }
    acClose->SetShortCut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    acClose->setShortcutContext(Qt::WindowShortcut);
}

void TfmImgSearch::BindTable()
{
    // The model is created only once. Later shows keep it and its single selection connection.
    // selectionModel exists only after setModel, so the connection has to follow it.
    if (!model) {
        model = new ArchiveCardModel(*Data->ImgTable, this);
        imgGrid->setModel(model);
        connect(imgGrid->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this](const QModelIndex& current) { CurrentChanged(current); });
    }
}

int TfmImgSearch::ShowEx(const QString& aImagePath)
{
    ImagePath = aImagePath;
    if (!Data || !Data->ImgTable)
        throw Error(QStringLiteral("Die Bilddatenbank ist nicht geöffnet."));
    Data->ImgTable->Open();
    BindTable();
    // Every row shown again, read afresh: archiving may have added rows since.
    {
        // Signals are blocked while clearing so that FilterChanged does not run a second SetFilter
        // and ShowRow pass. The empty filter is applied once, just below.
        const QSignalBlocker quiet(findPanel);
        findPanel->Clear();
    }
    imgGrid->Delegate()->ClearPictures();
    model->SetFilter(QString());
    ShowRow(chosenID);
    return Dialogs().ShowModal(*this);
}

void TfmImgSearch::ShowRow(qint64 id)
{
    // Example: when the ID is no longer listed, or is 0, row 0 (the newest card) becomes current.
    // With no cards, index(0,0) is invalid, so the current index is cleared and CurrentID is set
    // to 0.
    int row = model->RowOf(id);
    if (row < 0)
        row = 0;
    const QModelIndex index = model->index(row, 0);
    imgGrid->setCurrentIndex(index);
    if (!index.isValid())
        Data->ImgTable->CurrentID = 0;
    imgGrid->scrollTo(index);
}

void TfmImgSearch::CurrentChanged(const QModelIndex& current)
{
    // chosenID follows valid indexes only. When a filter leaves no cards it keeps the last card,
    // and reopening returns to that card.
    Data->ImgTable->CurrentID = model->IdAt(current.row());
    if (current.isValid())
        chosenID = Data->ImgTable->CurrentID;
}

void TfmImgSearch::acPrintImgExecute(Action* /*Sender*/) { done(mrOk); }

void TfmImgSearch::acCloseExecute(Action* /*Sender*/) { done(mrCancel); }

void TfmImgSearch::imgGridDBCvCellDblClick(const QModelIndex& index)
{
    // A double-click beside the cards gives an invalid index; the window still closes with mrOk,
    // and the table's current row stays as it was.
    if (index.isValid())
        Data->ImgTable->CurrentID = chosenID = model->IdAt(index.row());
    done(mrOk);
}

void TfmImgSearch::acEditTagsExecute(Action* /*Sender*/)
{
    if (!model || model->rowCount() == 0)
        return;
    const auto row = Data->ImgTable->Current();
    if (!row)
        return;
    // fmImageTagEdit is dereferenced without a check, so the keyword editor must exist before this
    // action runs.
    if (fmImageTagEdit->ShowEx(row->ImgTags) != mrOk)
        return;
    const QString text = fmImageTagEdit->Text();
    // Confirmed unchanged: the row and its file stay as they are.
    if (text == row->ImgTags)
        return;
    // The tags are stored first. Reload and ShowRow then find the edited card again by ID, or make
    // the first card current if the filter now hides it.
    Data->ImgTable->SetTags(row->ID, text);
    model->Reload();
    ShowRow(row->ID);
    // Without an archive folder only the table is updated, and the photo file is left untouched.
    if (ImagePath.isEmpty())
        return;
    // The edited row's own file, found by its ID: with the find panel filtering, the
    // edited card may have left the cards and another one become current.
    const QString fileName = Data->GetFileNameFromRecord(ImagePath, row->ID);
    Data->RewriteIptcToImage(fileName, FirstKeywordLine(text), text);
}

void TfmImgSearch::showEvent(QShowEvent* event)
{
    CenterOverMainWindow(*this);
    QDialog::showEvent(event);
}
