#include "platform/widgets/FileDialog.h"

#include "platform/imagefiles/FilePreview.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

QPixmap Thumbnail(const QImage& image, int size)
{
    // A sheet can be tens of megapixels: a fast step down first, then a smooth one.
    const QImage near = image.width() > 4 * size || image.height() > 4 * size
                            ? image.scaled(4 * size, 4 * size, Qt::KeepAspectRatio, Qt::FastTransformation)
                            : image;
    return QPixmap::fromImage(near.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

} // namespace

QString FileDialog::FilterCaption(const QString& entry)
{
    const qsizetype bar = entry.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return entry;
    const QString caption = entry.left(bar);
    const QString named = QLatin1String(" (") + entry.mid(bar + 1) + QLatin1Char(')');
    // The caption usually names its masks already.
    return caption.endsWith(named) ? caption : caption + named;
}

FileDialog::FileDialog(QWidget* parent, const FileDialogRequest& request, AcceptMode mode)
    : QFileDialog(parent, request.Title),
      asked(request)
{
    // Qt's own dialog, in every desktop: the captions, the masks and the preview are ours.
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(mode);
    setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    QStringList captions;
    for (const QString& entry : request.Filters)
        captions << FilterCaption(entry);
    setNameFilters(captions);
    if (request.FilterIndex >= 1 && request.FilterIndex <= captions.size())
        selectNameFilter(captions[request.FilterIndex - 1]);
    if (!request.InitialDir.isEmpty())
        setDirectory(request.InitialDir);
    if (!request.FileName.isEmpty())
        selectFile(request.FileName);
    // Saving, the chosen filter decides the extension (accept); Qt's default suffix would
    // add the same one whatever the filter.
    if (mode == QFileDialog::AcceptOpen)
        setDefaultSuffix(request.DefaultExt);
    setOption(QFileDialog::DontConfirmOverwrite, !request.OverwritePrompt);

    // Qt reads the masks from the caption, where it splits them at blanks only; the
    // request's masks replace them after every change of the filter.
    if (auto* types = findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
        connect(types, &QComboBox::activated, this, [this] { ApplyMasks(); });
    ApplyMasks();

    if (request.PicturePreview) {
        preview = new QLabel(this);
        preview->setObjectName(QStringLiteral("Preview"));
        preview->setAccessibleName(QStringLiteral("Vorschau"));
        preview->setFixedSize(PreviewSize + 8, PreviewSize + 8);
        preview->setAlignment(Qt::AlignCenter);
        preview->setFrameShape(QFrame::StyledPanel);
        if (auto* grid = qobject_cast<QGridLayout*>(layout()))
            grid->addWidget(preview, 1, grid->columnCount(), grid->rowCount() - 1, 1, Qt::AlignTop);
        if (mode == QFileDialog::AcceptSave && !request.PreviewPicture.isNull())
            picturePreview = Thumbnail(request.PreviewPicture, PreviewSize);
        connect(this, &QFileDialog::currentChanged, this, [this](const QString& path) { ShowPreview(path); });
        ShowPreview(QString());
    }
    asked.PreviewPicture = QImage(); // shown as the thumbnail; the sheet itself is not kept
}

int FileDialog::ChosenFilter() const { return int(nameFilters().indexOf(selectedNameFilter())) + 1; }

void FileDialog::accept()
{
    if (acceptMode() == QFileDialog::AcceptSave) {
        // The name as it will be written, so that the question whether to replace a
        // file asks about that file.
        auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        const QString typed = edit ? edit->text() : QString();
        if (!typed.isEmpty() && !QFileInfo(directory().absoluteFilePath(typed)).isDir()) {
            const QString named = asked.SaveName(typed, ChosenFilter());
            if (named != typed)
                edit->setText(named);
        }
    }
    QFileDialog::accept();
}

void FileDialog::ApplyMasks()
{
    const qsizetype index = nameFilters().indexOf(selectedNameFilter());
    if (index < 0 || index >= asked.Filters.size())
        return;
    if (auto* model = findChild<QFileSystemModel*>())
        model->setNameFilters(FileDialogRequest::FilterMasks(asked.Filters[index]));
}

void FileDialog::ShowPreview(const QString& fileName)
{
    preview->clear();
    if (!QFileInfo(fileName).isFile()) {
        // Saving: no file selected, so the picture to be saved.
        if (!picturePreview.isNull())
            preview->setPixmap(picturePreview);
        return;
    }
    const QImage small = FilePreview::Load(fileName, PreviewSize);
    if (small.isNull())
        return; // nothing to preview; the open itself will say why
    preview->setPixmap(Thumbnail(small, PreviewSize));
}
