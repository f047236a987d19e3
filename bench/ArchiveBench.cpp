// The archive: 10,000 rows with real 180-pixel thumbnails, then the archive window's
// first screen, one keystroke in the find panel, scrolling to the bottom, and archiving
// one 24 MP sheet against the JPEG save of that picture alone.
#include "engine/Data.h"
#include "platform/base/DialogSeam.h"
#include "platform/db/ArchiveCardModel.h"
#include "platform/db/ArchiveTable.h"
#include "platform/db/SqliteDatabase.h"
#include "platform/imagefiles/ImageIO.h"
#include "platform/view/LayeredView.h"
#include "platform/widgets/CardView.h"
#include "platform/widgets/FindPanel.h"
#include "platform/widgets/ShellScheme.h"
#include "tests/support/TempHome.h"
#include "ui/dialogs/ImageTagEdit.h"
#include "ui/dialogs/ImgSearch.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPainter>
#include <QRandomGenerator>
#include <QScrollBar>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

const char* const Words[] = {
    "Müller",  "Schmidt", "Schneider",    "Fischer",   "Weber",   "Meyer",      "Wagner",
    "Becker",  "Schulz",  "Hoffmann",     "Schäfer",   "Koch",    "Bauer",      "Richter",
    "Klein",   "Wolf",    "Schröder",     "Neumann",   "Schwarz", "Zimmermann", "Braun",
    "Krüger",  "Hofmann", "Hartmann",     "Lange",     "Schmitt", "Werner",     "Krause",
    "Meier",   "Lehmann", "Anna",         "Max",       "Paul",    "Lena",       "Jonas",
    "Sophie",  "Lukas",   "Marie",        "Felix",     "Emma",    "Reisepass",  "Personalausweis",
    "Visum",   "Kind",    "Führerschein", "Bewerbung", "Łódź",    "Straße",     "Jürgen",
    "Özdemir",
};
constexpr int WordCount = int(sizeof Words / sizeof *Words);

// Answers the window's modal show by showing it and running the measurement.
class BenchSeam : public DialogSeam
{
public:
    std::function<void(QDialog&)> OnShow;
    void ShowMessage(const QString&) override { }
    int Confirm(const QString&, bool) override { return mrNo; }
    bool InputQuery(const QString&, const QString&, QString&) override { return false; }
    void ShowError(const QString& m) override { std::fprintf(stderr, "error: %s\n", qPrintable(m)); }
    bool OpenFile(const FileDialogRequest&, QString&) override { return false; }
    bool SaveFile(FileDialogRequest&, QString&) override { return false; }
    bool BrowseFolder(const QString&, QString&) override { return false; }
    bool PrinterSetup() override { return false; }
    int ShowModal(QDialog& window) override
    {
        window.show();
        OnShow(window);
        window.hide();
        return mrCancel;
    }
};

QImage ThumbPicture(int i)
{
    QImage img(140, 180, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 140, 180);
    g.setColorAt(0, QColor::fromHsv(i * 37 % 360, 80, 230));
    g.setColorAt(1, QColor::fromHsv(i * 53 % 360, 160, 120));
    p.fillRect(img.rect(), g);
    p.setBrush(QColor(230, 190, 160));
    p.drawEllipse(QPoint(70, 80), 38 + i % 7, 48 + i % 5);
    p.drawText(img.rect(), Qt::AlignBottom | Qt::AlignHCenter, QString::number(i));
    return img;
}

void Fill(TData& data, int rows)
{
    QRandomGenerator random(7);
    SqliteDatabase::Transaction t(*data.ImgDatabase);
    const QDateTime start = QDateTime::currentDateTime().addDays(-400);
    for (int i = 0; i < rows; ++i) {
        ArchiveRow row;
        row.ID = data.ImgTable->Insert();
        row.ImgName = QStringLiteral("2025_%1_%2.jpg")
                          .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                          .arg(row.ID, 5, 10, QLatin1Char('0'));
        row.ImgType = i % 3 ? QStringLiteral("Reisepass.qjx") : QStringLiteral("Visum_USA.qjx");
        row.ImgAblage = QStringLiteral("2025/01");
        row.ImgErstellt = start.addSecs(qint64(i) * 3000);
        QStringList words;
        const int n = 1 + int(random.bounded(4));
        for (int w = 0; w < n; ++w)
            words << QString::fromUtf8(Words[random.bounded(WordCount)]);
        row.ImgTags = words.join(QStringLiteral("\r\n"));
        row.ImgThumb = ImageIO::SaveToJpegStream(Picture(ThumbPicture(i)));
        data.ImgTable->Post(row);
    }
    t.Commit();
}

double Ms(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

Picture Sheet24()
{
    QImage source(QStringLiteral(KADRELLO_SAMPLES "/photos/astronaut.png"));
    QImage img = source.convertToFormat(QImage::Format_RGB32)
                     .scaled(4000, 6000, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Sensor-like noise, so the JPEG is as large as a camera's.
    QRandomGenerator random(3);
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const int n = int(random.bounded(9)) - 4;
            const QRgb c = line[x];
            line[x] = qRgb(std::clamp(qRed(c) + n, 0, 255), std::clamp(qGreen(c) + n, 0, 255),
                           std::clamp(qBlue(c) + n, 0, 255));
        }
    }
    return Picture(img, 300, 300);
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    TempHome home;
    QApplication app(argc, argv);
    ShellScheme::ApplyLight(app);
    BenchSeam seam;
    SetDialogs(&seam);

    TData data;
    data.InitSystem();
    QElapsedTimer fill;
    fill.start();
    Fill(data, 10000);
    std::printf("filled 10000 rows with 180-pixel thumbnails in %.0f ms\n", Ms(fill));

    TfmImageTagEdit tagEdit;
    TfmImgSearch search;
    double openMs = 0, worstFrame = 0;
    std::vector<double> keystrokes;
    int frames = 0;
    QElapsedTimer open;
    seam.OnShow = [&](QDialog& window) {
        window.grab(); // the first screen of cards painted
        openMs = Ms(open);
        for (int i = 0; i < 50; ++i) {
            const QString word = QString::fromUtf8(Words[i % WordCount]).left(4 + i % 3);
            QElapsedTimer t;
            t.start();
            search.findPanel->FindEdit->setText(word);
            search.imgGrid->viewport()->grab();
            keystrokes.push_back(Ms(t));
        }
        search.findPanel->Clear();
        QScrollBar* bar = search.imgGrid->verticalScrollBar();
        bar->setValue(0);
        while (bar->value() < bar->maximum()) {
            QElapsedTimer t;
            t.start();
            bar->setValue(bar->value() + bar->pageStep());
            search.imgGrid->viewport()->grab();
            worstFrame = std::max(worstFrame, Ms(t));
            ++frames;
        }
    };
    open.start();
    search.ShowEx(home.Root());
    std::printf("open archive window, first screen painted: %.1f ms (target <= 300)\n", openMs);
    std::printf("find panel, one keystroke to filtered cards: median %.1f ms over 50 words (target <= 50)\n",
                Median(keystrokes));
    std::printf("scroll top to bottom by pages: %d frames, slowest %.1f ms (target <= 50)\n", frames, worstFrame);

    // One 24 MP sheet: archiving (row, file, thumbnail) against its JPEG save alone.
    const QString archive = home.Root() + "/Archiv";
    QDir().mkpath(archive);
    LayeredView view;
    view.IEBitmap() = LayerBitmap(Sheet24());
    view.IO.Params.SetDpi(300);
    std::vector<double> saves, archives;
    for (int i = 0; i < 4; ++i) {
        IOParams io = view.IO.Params;
        QElapsedTimer t;
        t.start();
        ImageIO::SaveToFile(home.Root() + "/plain.jpg", view.IEBitmap(), io);
        saves.push_back(Ms(t));
        t.restart();
        data.SaveImageToArchiv(view, archive, QStringLiteral("Bench\r\nMüller"), QStringLiteral("Bench"));
        archives.push_back(Ms(t));
    }
    const double save = Median(saves), arch = Median(archives);
    std::printf("archive one 24 MP sheet: %.0f ms, its JPEG save alone %.0f ms, ratio %.2f (target <= 1.5)\n", arch,
                save, arch / save);
    SetDialogs(nullptr);
    return 0;
}
