/*
 * Tests the widget dialogs: message boxes, the input query, modal windows, file filter parsing and
 * the file open and save dialogs with their picture preview. Each dialog call blocks in its own
 * event loop, so every test first uses OnNextModal to queue a zero-delay timer that finds the
 * active modal window, notes its caption and drives it by pressing, typing or picking a filter.
 * The test then makes the blocking call and checks both what the timer noted and what the call
 * returned. FolderDialogTest gives the file dialog tests a temporary folder of generated files,
 * which PictureOpenTest and PictureSaveTest fill and describe in a request.
 */
#include "platform/widgets/WidgetDialogs.h"

#include "platform/widgets/FileDialog.h"
#include "tests/support/QStringPrinter.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileSystemModel>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Works the next modal window as soon as the loop runs; notes its caption.
void OnNextModal(std::function<void(QWidget&)> act, QString* caption = nullptr)
{
    // A zero timeout fires only once an event loop runs, which is the dialog's own loop, so this
    // must be queued before the blocking call. The action is moved into the lambda so it outlives
    // this function.
    QTimer::singleShot(0, qApp, [act = std::move(act), caption] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        if (caption)
            *caption = modal->windowTitle();
        act(*modal);
    });
}

// The cast is unchecked, so the widget must be a message box; the button must be one the box
// shows.
void Press(QWidget& box, QMessageBox::StandardButton which) { static_cast<QMessageBox&>(box).button(which)->click(); }

class WidgetDialogsTest : public ::testing::Test
{
protected:
    // The application title that every box's caption is checked against.
    WidgetDialogs dialogs{QStringLiteral("Biometrische Kadrello Prof")};
};

// The texts of a box's buttons, in the order of `which`.
QStringList ButtonTexts(QWidget& box, std::initializer_list<QMessageBox::StandardButton> which)
{
    QStringList texts;
    // Example: {Yes, No} yields the Yes button's text first, then the No button's.
    for (QMessageBox::StandardButton button : which)
        texts << static_cast<QMessageBox&>(box).button(button)->text();
    return texts;
}

TEST_F(WidgetDialogsTest, BoxesCarryTheApplicationTitleAndMapTheirButtons)
{
    struct Case
    {
        QMessageBox::StandardButton press;
        int result;
    };
    // Each case presses one button and expects Confirm to return the matching modal result.
    for (const Case& c : {Case{QMessageBox::Yes, mrYes}, Case{QMessageBox::No, mrNo}}) {
        QString caption;
        QStringList texts;
        OnNextModal(
            [&](QWidget& box) {
                texts = ButtonTexts(box, {QMessageBox::Yes, QMessageBox::No});
                Press(box, c.press);
            },
            &caption);
        EXPECT_EQ(dialogs.Confirm(QStringLiteral("Wirklich löschen?"), true), c.result);
        EXPECT_EQ(caption, QStringLiteral("Biometrische Kadrello Prof"));
        // The boxes are expected to carry German button texts with their accelerator marks.
        EXPECT_EQ(texts, (QStringList{QStringLiteral("&Ja"), QStringLiteral("&Nein")}));
    }
    QString caption;
    OnNextModal([](QWidget& box) { Press(box, QMessageBox::Ok); }, &caption);
    dialogs.ShowError(QStringLiteral("Fehler"));
    EXPECT_EQ(caption, QStringLiteral("Biometrische Kadrello Prof"));
}

TEST_F(WidgetDialogsTest, InputQueryKeepsTheProposalWhenCancelled)
{
    QString value = QStringLiteral("Standard Profile");
    // Rejecting the input dialog counts as a cancel, so the proposed value must come back
    // unchanged.
    OnNextModal([](QWidget& w) { static_cast<QInputDialog&>(w).reject(); });
    EXPECT_FALSE(dialogs.InputQuery(QStringLiteral("Profil"), QStringLiteral("Name"), value));
    EXPECT_EQ(value, QStringLiteral("Standard Profile"));

    OnNextModal([](QWidget& w) {
        auto& input = static_cast<QInputDialog&>(w);
        input.setTextValue(QStringLiteral("Neu"));
        input.accept();
    });
    EXPECT_TRUE(dialogs.InputQuery(QStringLiteral("Profil"), QStringLiteral("Name"), value));
    EXPECT_EQ(value, QStringLiteral("Neu"));
}

TEST_F(WidgetDialogsTest, ShowModalGivesTheWindowsResult)
{
    QDialog window;
    // done passes its code through unchanged, while a plain reject must come back as mrCancel.
    OnNextModal([](QWidget& w) { static_cast<QDialog&>(w).done(mrYes); });
    EXPECT_EQ(dialogs.ShowModal(window), mrYes);
    OnNextModal([](QWidget& w) { static_cast<QDialog&>(w).reject(); });
    EXPECT_EQ(dialogs.ShowModal(window), mrCancel);
}

TEST(FileDialog, FilterEntriesShowTheirCaptionsAsWritten)
{
    struct Case
    {
        const char* entry;
        const char* caption;
        QStringList masks;
    };
    // An entry is a caption, then a bar, then masks separated by semicolons. A caption without
    // masks in brackets gains them, so "Kurven|*.acv" shows as "Kurven (*.acv)". An entry without
    // a bar keeps its text as the caption and matches every file.
    const Case cases[] = {
        {"GIF-Bild (*.gif)|*.gif", "GIF-Bild (*.gif)", {"*.gif"}},
        {"Alle (*.png;*.jpg)|*.png;*.jpg", "Alle (*.png;*.jpg)", {"*.png", "*.jpg"}},
        {"Kurven|*.acv", "Kurven (*.acv)", {"*.acv"}},
        {"Alles", "Alles", {"*"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileDialog::FilterCaption(QString::fromUtf8(c.entry)), QString::fromUtf8(c.caption)) << c.entry;
        EXPECT_EQ(FileDialogRequest::FilterMasks(QString::fromUtf8(c.entry)), c.masks) << c.entry;
    }
}

// A file dialog on a folder of its own, filled with pictures and other files.
class FolderDialogTest : public WidgetDialogsTest
{
protected:
    // A red picture of 300 x 150 pixels.
    void AddPicture(const QString& name, const char* format)
    {
        // An ASSERT here only leaves the helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
        // stop the test as well.
        ASSERT_TRUE(folder.isValid());
        // The 2:1 shape is what the preview checks rely on: scaled into a square of PreviewSize it
        // gives PreviewSize by PreviewSize / 2.
        QImage picture(300, 150, QImage::Format_RGB32);
        picture.fill(Qt::red);
        ASSERT_TRUE(picture.save(folder.filePath(name), format));
    }

    void AddFile(const QString& name, const QByteArray& bytes)
    {
        ASSERT_TRUE(folder.isValid());
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // A new empty temporary folder for each test, removed with the fixture.
    QTemporaryDir folder;
    FileDialogRequest request;
};

// A folder with pictures and other files, and an open dialog on it.
class PictureOpenTest : public FolderDialogTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(AddPicture(QStringLiteral("PASS.JPG"), "JPEG"));
        ASSERT_NO_FATAL_FAILURE(AddPicture(QStringLiteral("kind.png"), "PNG"));
        ASSERT_NO_FATAL_FAILURE(AddFile(QStringLiteral("liesmich.txt"), "kein Bild"));
        request.Title = QStringLiteral("Öffnen");
        request.InitialDir = folder.path();
        // The "Text" entry has no masks in its caption, which the test expects the dialog to add.
        request.Filters = {QStringLiteral("Alle (*.png;*.jpg)|*.png;*.jpg"), QStringLiteral("JPEG (*.jpg)|*.jpg"),
                           QStringLiteral("Text|*.txt")};
        request.PicturePreview = true;
    }

    // The files the dialog lists, once its folder is read.
    static QStringList Listed(QFileDialog& dialog, int expected)
    {
        auto* model = dialog.findChild<QFileSystemModel*>();
        auto* view = dialog.findChild<QListView*>(QStringLiteral("listView"));
        QStringList names;
        // Collects the visible rows under the view's root, sorted, and reports whether their count
        // is the expected one. qWaitFor polls it while processing events, because the model fills
        // the folder in over later events.
        auto read = [&] {
            names.clear();
            const QModelIndex root = view->rootIndex();
            for (int row = 0; row < view->model()->rowCount(root); ++row)
                if (!view->isRowHidden(row))
                    names << view->model()->index(row, 0, root).data().toString();
            names.sort();
            return names.size() == expected;
        };
        if (!QTest::qWaitFor(read))
            ADD_FAILURE() << "the folder was not read";
        (void)model;
        return names;
    }
};

TEST_F(PictureOpenTest, ListsByTheMasksWithoutCaseAndPreviewsTheSelectedPicture)
{
    QStringList filters, all, jpegOnly, buttons;
    QPixmap thumbnail;
    bool textPreviewEmpty = false;
    OnNextModal([&](QWidget& w) {
        auto& dialog = static_cast<FileDialog&>(w);
        filters = dialog.nameFilters();
        // Two of the three files match "*.png;*.jpg"; PASS.JPG counts, so the masks must match
        // regardless of case.
        all = Listed(dialog, 2);
        dialog.selectNameFilter(QStringLiteral("JPEG (*.jpg)"));
        // Also picks the entry in the type box and emits activated, as a user's pick would.
        if (auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
            types->setCurrentIndex(1);
            emit types->activated(1);
        }
        jpegOnly = Listed(dialog, 1);
        // Only visible buttons count, so hidden ones with other texts do not affect the cancel
        // text check.
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
            if (button->isVisible())
                buttons << button->text();

        auto* model = dialog.findChild<QFileSystemModel*>();
        auto* view = dialog.findChild<QListView*>(QStringLiteral("listView"));
        // Selecting the picture in the view is expected to fill the preview with a thumbnail of
        // the 300 x 150 picture.
        view->setCurrentIndex(model->index(folder.filePath(QStringLiteral("PASS.JPG"))));
        ASSERT_NE(dialog.Preview(), nullptr);
        thumbnail = dialog.Preview()->pixmap();
        // The signal is emitted directly for the text file; a file that is no picture must leave
        // the preview empty.
        emit dialog.currentChanged(folder.filePath(QStringLiteral("liesmich.txt")));
        textPreviewEmpty = dialog.Preview()->pixmap().isNull();
        dialog.reject();
    });
    QString chosen;
    // The dialog was rejected, so OpenFile returns false and the test checks only what the timer
    // noted.
    EXPECT_FALSE(dialogs.OpenFile(request, chosen));

    EXPECT_EQ(filters, (QStringList{"Alle (*.png;*.jpg)", "JPEG (*.jpg)", "Text (*.txt)"}));
    EXPECT_EQ(all, (QStringList{"PASS.JPG", "kind.png"}));
    EXPECT_EQ(jpegOnly, QStringList{"PASS.JPG"});
    EXPECT_TRUE(buttons.contains(QStringLiteral("Abbrechen"))) << buttons.join(u'|').toStdString();
    EXPECT_FALSE(buttons.contains(QStringLiteral("Cancel"))) << buttons.join(u'|').toStdString();
    ASSERT_FALSE(thumbnail.isNull()) << "a preview of the selected picture";
    EXPECT_EQ(thumbnail.size(), QSize(FileDialog::PreviewSize, FileDialog::PreviewSize / 2));
    EXPECT_TRUE(textPreviewEmpty) << "no preview of a file that is no picture";
}

TEST_F(PictureOpenTest, OtherFileDialogsHaveNoPreview)
{
    // With PicturePreview off, the dialog is expected to build no preview widget at all.
    request.PicturePreview = false;
    bool hasPreview = true;
    OnNextModal([&](QWidget& w) {
        hasPreview = static_cast<FileDialog&>(w).Preview() != nullptr;
        static_cast<QDialog&>(w).reject();
    });
    QString chosen;
    EXPECT_FALSE(dialogs.OpenFile(request, chosen));
    EXPECT_FALSE(hasPreview);
}

// The picture save dialog on a folder that holds one picture and one saved sheet.
class PictureSaveTest : public FolderDialogTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(AddPicture(QStringLiteral("Foto.jpg"), "JPEG"));
        // The sheet's name is the proposed FileName plus ".pdf", so saving it under the PDF filter
        // must ask whether to replace it.
        ASSERT_NO_FATAL_FAILURE(AddFile(QStringLiteral("Max.Muster_kmt.pdf"), "%PDF-1.4 alt"));
        request.Title = QStringLiteral("Passbild speichern");
        request.InitialDir = folder.path();
        request.FileName = QStringLiteral("Max.Muster_kmt");
        request.DefaultExt = QStringLiteral("jpg");
        request.Filters = {QStringLiteral("JPEG-Grafikdatei (*.jpg)|*.jpg"), QStringLiteral("Bitmaps (*.bmp)|*.bmp"),
                           QStringLiteral("PDF|*.pdf")};
        request.OverwritePrompt = true;
        request.PicturePreview = true;
        // The 1:2 shape scales into the preview as PreviewSize / 2 by PreviewSize, which tells it
        // apart from a selected file's thumbnail.
        request.PreviewPicture = QImage(200, 400, QImage::Format_RGB32);
        request.PreviewPicture.fill(Qt::blue);
    }

    static void ChooseFilter(FileDialog& dialog, int index)
    {
        auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        ASSERT_NE(types, nullptr);
        // The index is 0-based in the box, while the request's FilterIndex is 1-based.
        types->setCurrentIndex(index);
        emit types->activated(index);
    }
    static void Type(FileDialog& dialog, const QString& name)
    {
        auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        edit->setText(name);
    }
    // Presses "Speichern" as the user does, answering a question whether to replace
    // a file with `replace` and noting its text.
    static void Save(FileDialog& dialog, QString* question = nullptr, bool replace = true)
    {
        // The question box is modal and opens inside the click below, so its handler must be
        // queued first. No handler is queued when no question is expected.
        if (question)
            OnNextModal([question, replace](QWidget& box) {
                *question = static_cast<QMessageBox&>(box).text();
                Press(box, replace ? QMessageBox::Yes : QMessageBox::No);
            });
        auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        ASSERT_NE(buttons, nullptr);
        buttons->button(QDialogButtonBox::Save)->click();
    }
};

TEST_F(PictureSaveTest, TheChosenFilterGivesTheNameItsExtensionBeforeTheQuestionToReplace)
{
    struct Case
    {
        int filter; // 0-based in the list
        const char* typed;
        const char* saved;
        bool asked; // the saved name is there already
    };
    // Cases as traced: filter 0 turns "Max.Muster_kmt" into a .jpg name, so the dot inside the
    // name does not count as an extension; filter 1 keeps "Foto.jpg" as typed, while "Passbild"
    // gains .bmp.
    const Case cases[] = {
        {0, "Max.Muster_kmt", "Max.Muster_kmt.jpg", false},
        {2, "Max.Muster_kmt", "Max.Muster_kmt.pdf", true},
        {1, "Passbild", "Passbild.bmp", false},
        {1, "Foto.jpg", "Foto.jpg", true},
        {0, "Foto.jpg ", "Foto.jpg", true}, // blanks around the name are dropped first
        {1, "  Passbild ", "Passbild.bmp", false},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so the FilterIndex written back by one case does not feed
        // the next.
        FileDialogRequest asked = request;
        QString question;
        OnNextModal([&](QWidget& w) {
            auto& dialog = static_cast<FileDialog&>(w);
            ChooseFilter(dialog, c.filter);
            Type(dialog, QString::fromUtf8(c.typed));
            Save(dialog, c.asked ? &question : nullptr);
        });
        QString chosen;
        ASSERT_TRUE(dialogs.SaveFile(asked, chosen)) << c.typed;
        EXPECT_EQ(chosen, folder.filePath(QString::fromUtf8(c.saved))) << c.typed;
        // Example: picking box index 0 must come back as FilterIndex 1.
        EXPECT_EQ(asked.FilterIndex, c.filter + 1) << "the filter chosen goes back to the caller";
        if (c.asked) {
            EXPECT_TRUE(question.contains(QString::fromUtf8(c.saved))) << question.toStdString();
        }
    }

    // Declining to replace keeps the dialog open; cancelling then leaves the filter as offered.
    request.FilterIndex = 2;
    OnNextModal([&](QWidget& w) {
        auto& dialog = static_cast<FileDialog&>(w);
        ChooseFilter(dialog, 2);
        Type(dialog, QStringLiteral("Max.Muster_kmt"));
        QString question;
        Save(dialog, &question, false);
        // This timer runs once control is back in the save dialog's loop after the question box
        // answered No, so the dialog's visibility is checked after the refusal.
        QTimer::singleShot(0, &dialog, [&dialog] {
            EXPECT_TRUE(dialog.isVisible()) << "still open after No";
            dialog.reject();
        });
    });
    QString chosen;
    EXPECT_FALSE(dialogs.SaveFile(request, chosen));
    // A cancelled dialog does not write the picked filter back, so the offered 2 remains.
    EXPECT_EQ(request.FilterIndex, 2);
}

TEST_F(PictureSaveTest, ThePreviewShowsThePictureToBeSavedOrTheSelectedFile)
{
    QPixmap offered, selected, again;
    OnNextModal([&](QWidget& w) {
        auto& dialog = static_cast<FileDialog&>(w);
        ASSERT_NE(dialog.Preview(), nullptr);
        offered = dialog.Preview()->pixmap();
        emit dialog.currentChanged(folder.filePath(QStringLiteral("Foto.jpg")));
        selected = dialog.Preview()->pixmap();
        // An empty path stands for no selection, and the preview is expected to show the offered
        // picture again.
        emit dialog.currentChanged(QString());
        again = dialog.Preview()->pixmap();
        dialog.reject();
    });
    QString chosen;
    EXPECT_FALSE(dialogs.SaveFile(request, chosen));
    ASSERT_FALSE(offered.isNull()) << "the picture to be saved";
    EXPECT_EQ(offered.size(), QSize(FileDialog::PreviewSize / 2, FileDialog::PreviewSize));
    // The blue pixel proves the preview shows the request's picture rather than a file from the
    // folder.
    EXPECT_EQ(offered.toImage().pixelColor(10, 10), QColor(Qt::blue));
    ASSERT_FALSE(selected.isNull());
    EXPECT_EQ(selected.size(), QSize(FileDialog::PreviewSize, FileDialog::PreviewSize / 2)) << "the selected file";
    EXPECT_EQ(again.size(), offered.size()) << "back to the picture when no file is selected";
}

} // namespace
