/*
 * Drives the image archive search window through its modal loop. Each test archives cards through
 * the fixture, queues callbacks in dialogs.ModalAnswers and calls ShowEx. The callbacks run in
 * queue order, one for each modal window opened, so when the first callback triggers acEditTags,
 * the second answer is the tag editor. Each callback's return value is the modal result of its
 * window, and ShowEx returns the search window's result. The tests then check the list model, the
 * table's CurrentID, the stored tags and the photo files on disk.
 */
#include "tests/dialogs/ArchiveFixture.h"

#include "platform/base/Action.h"
#include "platform/db/ArchiveCardModel.h"
#include "platform/db/SqliteDatabase.h"
#include "platform/widgets/CardView.h"
#include "platform/widgets/FindPanel.h"
#include "tests/imagefiles/ImageFilesTestSupport.h"

#include <QAccessible>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

class ImgSearchTest : public ArchiveFixture
{
protected:
    // Reads the card ids in the model's row order, so one comparison checks both which cards pass
    // the filter and their order. The cards are shown newest first in every test below.
    QList<qint64> Shown()
    {
        QList<qint64> ids;
        for (int i = 0; i < search.Model()->rowCount(); ++i)
            ids << search.Model()->IdAt(i);
        return ids;
    }
};

// Pins the window's title, fixed size and title-bar buttons, and the three actions' captions,
// shortcut and image indices.
TEST_F(ImgSearchTest, ShapeAndCommands)
{
    EXPECT_EQ(search.windowTitle(), QStringLiteral("Bild Archiv"));
    EXPECT_EQ(search.size(), QSize(618, 570));
    EXPECT_FALSE(search.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(search.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(search.acPrintImg->Caption(), QStringLiteral("zum Druck öffnen"));
    EXPECT_EQ(search.acEditTags->Caption(), QStringLiteral("Tags bearbeiten"));
    EXPECT_EQ(search.acClose->Caption(), QStringLiteral("Fenster schließen"));
    EXPECT_EQ(search.acClose->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    EXPECT_EQ(search.acPrintImg->ImageIndex(), 8);
    EXPECT_EQ(search.acEditTags->ImageIndex(), 30);
    EXPECT_EQ(search.acClose->ImageIndex(), 1);
}

// The cards are archived as Max Müller, Anna Schmidt, Anna Müller, so newest first puts Anna
// Müller at the top.
TEST_F(ImgSearchTest, NewestFirstAndTheFindPanelFilters)
{
    const auto mueller = Archive(QStringLiteral("Müller\r\nMax"));
    const auto schmidt = Archive(QStringLiteral("Schmidt\r\nAnna"));
    const auto muellerin = Archive(QStringLiteral("Müller\r\nAnna"));
    dialogs.ModalAnswers = {[&](QDialog&) {
        EXPECT_EQ(Shown(), (QList<qint64>{muellerin, schmidt, mueller}));
        EXPECT_EQ(data.ImgTable->CurrentID, muellerin);
        // Setting the text filters at once, without a key press; the lower-case "müller" still
        // matches "Müller", so the match ignores case.
        search.findPanel->FindEdit->setText(QStringLiteral("müller"));
        EXPECT_EQ(Shown(), (QList<qint64>{muellerin, mueller}));
        // The typed keys append to the text, giving "müller max", which only Max Müller matches;
        // the current card then moves to that card, since it is the one still shown.
        QTest::keyClicks(search.findPanel->FindEdit, QStringLiteral(" max"));
        EXPECT_EQ(Shown(), (QList<qint64>{mueller}));
        EXPECT_EQ(data.ImgTable->CurrentID, mueller);
        search.findPanel->ClearButton->click();
        EXPECT_EQ(Shown().size(), 3);
        // Closing through the action gives the result that ShowEx returns below.
        search.acCloseExecute(search.acClose);
        return search.result();
    }};
    EXPECT_EQ(search.ShowEx(archive), mrCancel);
}

TEST_F(ImgSearchTest, ADoubleClickOrOpenChoosesTheCard)
{
    const auto first = Archive(QStringLiteral("Eins"));
    Archive(QStringLiteral("Zwei"));
    dialogs.ModalAnswers = {[&](QDialog&) {
                                // Row 1 is the older card "Eins", because the rows run newest
                                // first.
                                const QModelIndex second = search.Model()->index(1, 0);
                                // The double click alone ends the first modal run with mrOk and
                                // makes that card current.
                                emit search.imgGrid->doubleClicked(second);
                                return search.result();
                            },
                            [&](QDialog&) {
                                // The print action also ends the run with mrOk and keeps the
                                // current card.
                                search.acPrintImg->trigger();
                                return search.result();
                            }};
    EXPECT_EQ(search.ShowEx(archive), mrOk);
    EXPECT_EQ(data.ImgTable->CurrentID, first);
    // Shown again: every card back, the chosen one still current.
    EXPECT_EQ(search.ShowEx(archive), mrOk);
    EXPECT_EQ(data.ImgTable->CurrentID, first);
}

// A screen reader user finds the photos as list items, named by their file, and chooses
// one by pressing it.
TEST_F(ImgSearchTest, ThePhotosAreListItemsAndPressingOneChoosesIt)
{
    const auto first = Archive(QStringLiteral("Müller\r\nMax"));
    const auto newest = Archive(QStringLiteral("Schmidt"));
    dialogs.ModalAnswers = {[&](QDialog&) {
        // Asks Qt's accessibility layer for the grid, as a screen reader would; on null, the
        // callback returns early so the loop below never dereferences it.
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(search.imgGrid);
        EXPECT_NE(list, nullptr);
        if (!list)
            return int(mrCancel);
        EXPECT_EQ(list->role(), QAccessible::List);
        EXPECT_EQ(list->text(QAccessible::Name), QStringLiteral("Bild Archiv"));
        EXPECT_EQ(list->childCount(), 2);
        // Row 0 is the newest card, Schmidt, and row 1 is the Müller card archived first.
        for (const auto& [row, id] : {std::pair{0, newest}, std::pair{1, first}}) {
            const auto archived = data.ImgTable->Read(id);
            QAccessibleInterface* card = list->child(row);
            EXPECT_EQ(card->role(), QAccessible::ListItem);
            EXPECT_EQ(card->text(QAccessible::Name), archived->ImgName);
            // The description joins the creation time, a fixed second line and the tags, with
            // their CRLF line ends turned into plain newlines.
            EXPECT_EQ(card->text(QAccessible::Description),
                      archived->ImgErstellt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) +
                          QStringLiteral("\nReisepass.qjx\n") +
                          QString(archived->ImgTags).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        }
        EXPECT_TRUE(list->child(0)->state().selected) << "the newest photo is current";
        EXPECT_FALSE(list->child(1)->state().selected);

        // Pressing row 1 through its action interface moves the grid's current index and selection
        // there, and makes that card the table's current one.
        list->child(1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_EQ(search.imgGrid->currentIndex().row(), 1);
        EXPECT_TRUE(list->child(1)->state().selected);
        EXPECT_FALSE(list->child(0)->state().selected);
        EXPECT_EQ(data.ImgTable->CurrentID, first);
        search.acPrintImg->trigger();
        return search.result();
    }};
    EXPECT_EQ(search.ShowEx(archive), mrOk);
    EXPECT_EQ(data.ImgTable->CurrentID, first);
}

TEST_F(ImgSearchTest, ReopenedTheChosenCardStaysCurrentWhileItExists)
{
    const auto older = Archive(QStringLiteral("Eins"));
    const auto chosen = Archive(QStringLiteral("Zwei"));
    Archive(QStringLiteral("Drei"));
    // choose builds an answer that makes the given card the grid's current one and then cancels;
    // id is copied into the inner lambda because the outer call's parameter is gone by the time
    // the answer runs.
    const auto choose = [&](qint64 id) {
        return [&, id](QDialog&) {
            search.imgGrid->setCurrentIndex(search.Model()->index(search.Model()->RowOf(id), 0));
            return int(mrCancel);
        };
    };
    const auto close = [&](QDialog&) { return int(mrCancel); };
    // The window is shown so that viewport geometry is real; the check passes only if the current
    // card's rectangle lies inside the viewport, that is, the view has scrolled to it.
    const auto chosenInView = [&](QDialog& window) {
        window.show();
        EXPECT_TRUE(
            search.imgGrid->viewport()->rect().contains(search.imgGrid->visualRect(search.imgGrid->currentIndex())));
        window.hide();
        return int(mrCancel);
    };
    // One answer for each of the three openings below: choose on the first, chosenInView on the
    // second, and close on the third.
    dialogs.ModalAnswers = {choose(chosen), chosenInView, close};
    search.ShowEx(archive);
    // Archiving makes the new row the table's current one; the window still shows the
    // card the user chose, also when that card sits below the first screen.
    for (int i = 0; i < 12; ++i)
        Archive(QStringLiteral("Neu %1").arg(i));
    search.ShowEx(archive);
    EXPECT_EQ(data.ImgTable->CurrentID, chosen);
    // Gone: the newest card instead.
    data.ImgTable->Database().Exec(QStringLiteral("DELETE FROM ImgDB WHERE ID = %1").arg(chosen));
    search.ShowEx(archive);
    EXPECT_EQ(data.ImgTable->CurrentID, search.Model()->IdAt(0));
    // IdAt(0) is the newest "Neu" card; the oldest card still exists, and it must not be the one
    // picked.
    EXPECT_NE(data.ImgTable->CurrentID, older);
}

// Editing a card that then leaves the filtered cards: the edited row's file gets the
// keywords, the photo that becomes current keeps its own.
TEST_F(ImgSearchTest, EditingWithAFilterWritesTheEditedRowsFile)
{
    const auto mueller = Archive(QStringLiteral("Müller\r\nMax"));
    const auto schmidt = Archive(QStringLiteral("Schmidt"));
    const auto muellerin = Archive(QStringLiteral("Müller\r\nAnna"));
    // Reads a file whole, so the Max Müller photo can be compared byte for byte before and after.
    const auto bytes = [&](qint64 id) {
        QFile f(FileOf(id));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    };
    const QByteArray muellerBefore = bytes(mueller);
    // Types the given text into the tag editor and confirms it; typed is captured by copy because
    // the parameter ends with the outer call.
    const auto edit = [&](const QString& typed) {
        return [&, typed](QDialog&) {
            tagEdit.TagMemo->setPlainText(typed);
            return int(mrOk);
        };
    };
    dialogs.ModalAnswers = {[&](QDialog&) {
                                // The filter leaves the two Müller cards, with the newest, Anna
                                // Müller, current.
                                search.findPanel->FindEdit->setText(QStringLiteral("müller"));
                                EXPECT_EQ(data.ImgTable->CurrentID, muellerin);
                                search.acEditTags->trigger(); // the newest Müller becomes Weber
                                // "Weber" no longer matches "müller", so the edited card drops out
                                // and Max Müller becomes current.
                                EXPECT_EQ(Shown(), QList<qint64>{mueller});
                                EXPECT_EQ(data.ImgTable->CurrentID, mueller);
                                search.findPanel->FindEdit->setText(QStringLiteral("schmidt"));
                                search.acEditTags->trigger(); // the only card left goes
                                EXPECT_TRUE(Shown().isEmpty());
                                return int(mrCancel);
                            },
                            edit(QStringLiteral("Weber\nLena")), edit(QStringLiteral("Koch"))};
    search.ShowEx(archive);

    EXPECT_TRUE(dialogs.Messages.isEmpty()) << dialogs.Messages.join('\n').toStdString();
    // The memo's plain newline is stored as CRLF in the row; the file gets the first line as
    // ObjectName and all lines, joined by commas, as Keywords.
    EXPECT_EQ(data.ImgTable->Read(muellerin)->ImgTags, QStringLiteral("Weber\r\nLena"));
    EXPECT_EQ(testsupport::ExifTool(FileOf(muellerin), QStringLiteral("ObjectName")), QStringLiteral("Weber"));
    EXPECT_EQ(testsupport::ExifTool(FileOf(muellerin), QStringLiteral("Keywords")), QStringLiteral("Weber,Lena"));
    EXPECT_EQ(data.ImgTable->Read(schmidt)->ImgTags, QStringLiteral("Koch"));
    EXPECT_EQ(testsupport::ExifTool(FileOf(schmidt), QStringLiteral("ObjectName")), QStringLiteral("Koch"));
    EXPECT_EQ(testsupport::ExifTool(FileOf(schmidt), QStringLiteral("Keywords")), QStringLiteral("Koch"));
    // The card current after the first edit: row and file as archived.
    EXPECT_EQ(data.ImgTable->Read(mueller)->ImgTags, QStringLiteral("Müller\r\nMax"));
    EXPECT_EQ(testsupport::ExifTool(FileOf(mueller), QStringLiteral("Keywords")), QStringLiteral("Müller,Max"));
    // Identical bytes show that the card made current by the filter had its file left untouched.
    EXPECT_EQ(bytes(mueller), muellerBefore);
}

// Keywords confirmed as they came, no-break spaces and all: neither row nor file is written.
TEST_F(ImgSearchTest, UnchangedKeywordsRewriteNothing)
{
    // Tags with no-break spaces and CRLF; the editor's text, confirmed as it came, must count as
    // unchanged.
    const QString tags = QStringLiteral("Jean\u00A0Paul\r\nSankt\u00A0Gallen");
    const auto id = Archive(tags);
    const QString file = FileOf(id);
    // The file's time is set 30 days back, so any rewrite would show as a newer modification time;
    // the check compares whole seconds only.
    const QDateTime old = QDateTime::currentDateTime().addDays(-30);
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
    }
    dialogs.ModalAnswers = {[&](QDialog&) {
                                search.acEditTags->trigger();
                                return int(mrCancel);
                            },
                            [&](QDialog&) { return int(mrOk); }};
    search.ShowEx(archive);
    EXPECT_EQ(data.ImgTable->Read(id)->ImgTags, tags);
    EXPECT_EQ(QFileInfo(file).lastModified().toSecsSinceEpoch(), old.toSecsSinceEpoch());
}

TEST_F(ImgSearchTest, EditedKeywordsGoIntoRowAndFile)
{
    const auto id = Archive(QStringLiteral("Alt"));
    dialogs.ModalAnswers = {[&](QDialog&) {
                                search.acEditTags->trigger();
                                return int(mrCancel);
                            },
                            [&](QDialog&) {
                                // The editor opens with the stored tags.
                                EXPECT_EQ(tagEdit.TagMemo->toPlainText(), QStringLiteral("Alt"));
                                tagEdit.TagMemo->setPlainText(QStringLiteral("Müller\nMax"));
                                return int(mrOk);
                            }};
    search.ShowEx(archive);
    EXPECT_EQ(data.ImgTable->Read(id)->ImgTags, QStringLiteral("Müller\r\nMax"));
    const QString file = FileOf(id);
    EXPECT_EQ(testsupport::ExifTool(file, QStringLiteral("ObjectName")), QStringLiteral("Müller"));
    EXPECT_EQ(testsupport::ExifTool(file, QStringLiteral("Keywords")), QStringLiteral("Müller,Max"));
    EXPECT_TRUE(dialogs.Messages.isEmpty());
}

TEST_F(ImgSearchTest, CancelledEditingChangesNothing)
{
    const auto id = Archive(QStringLiteral("Alt"));
    // The bytes are taken beforehand, so the check at the end proves the cancelled edit wrote
    // nothing to the file.
    const QByteArray before = [&] {
        QFile f(FileOf(id));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    dialogs.ModalAnswers = {[&](QDialog&) {
                                search.acEditTags->trigger();
                                return int(mrCancel);
                            },
                            [&](QDialog&) {
                                tagEdit.TagMemo->setPlainText(QStringLiteral("Neu"));
                                return int(mrCancel);
                            }};
    search.ShowEx(archive);
    EXPECT_EQ(data.ImgTable->Read(id)->ImgTags, QStringLiteral("Alt"));
    QFile f(FileOf(id));
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), before);
}

TEST_F(ImgSearchTest, KeywordsOfAMovedFileAreStoredAndTheUserIsTold)
{
    const auto id = Archive(QStringLiteral("Alt"));
    const QString file = FileOf(id);
    // Renaming the photo leaves its row in place with no file at the stored path.
    ASSERT_TRUE(QFile::rename(file, file + QStringLiteral(".weg")));
    dialogs.ModalAnswers = {[&](QDialog&) {
                                search.acEditTags->trigger();
                                return int(mrCancel);
                            },
                            [&](QDialog&) {
                                // An empty text is confirmed: the row is still written, and the
                                // missing file only produces the message checked below.
                                tagEdit.TagMemo->setPlainText(QString());
                                return int(mrOk);
                            }};
    search.ShowEx(archive);
    EXPECT_EQ(data.ImgTable->Read(id)->ImgTags, QString());
    EXPECT_EQ(dialogs.Messages,
              QStringList{QStringLiteral("Datei ") + file + QStringLiteral(" konnte nicht gefunden werden!")});
    // The file is not recreated at its old path.
    EXPECT_FALSE(QFileInfo::exists(file));
}

TEST_F(ImgSearchTest, AnEmptyArchiveShowsNoCardsAndEditingDoesNothing)
{
    // With no rows, neither action may open another dialog, so Kinds records only the search
    // window's own modal run; ShowEx still returns mrOk.
    dialogs.ModalAnswers = {[&](QDialog&) {
        EXPECT_EQ(search.Model()->rowCount(), 0);
        search.acEditTags->trigger();
        search.acPrintImg->trigger();
        return search.result();
    }};
    EXPECT_EQ(search.ShowEx(archive), mrOk);
    EXPECT_EQ(dialogs.Kinds(), QStringList{QStringLiteral("ShowModal")});
}

} // namespace
