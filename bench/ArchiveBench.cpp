// The archive: N rows (the first argument, 10,000 when none) with real 180-pixel
// thumbnails, then the archive window's first screen, words typed into the find panel a
// keystroke at a time, scrolling to the bottom, the memory of the open window, and
// archiving one 24 MP sheet against the JPEG save of that picture alone. Each figure is
// printed beside its goal.
#include "bench/ProcessMemory.h"
#include "engine/Data.h"
#include "platform/base/DialogSeam.h"
#include "platform/db/ArchiveCardModel.h"
#include "platform/db/ArchiveTable.h"
#include "platform/db/CardIndex.h"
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
#include <QFile>
#include <QLineEdit>
#include <QPainter>
#include <QRandomGenerator>
#include <QScrollBar>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace {

// The one moment every row time is counted from, fixed at program start, so the date typed later
// as `shown` equals a stored row's time exactly.
const QDateTime Start = QDateTime::currentDateTime();

// The pool the rows' keywords are drawn from, with umlauts, ß and Polish letters, so the find
// panel is also timed on non-ASCII text.
const char* const Words[] = {
    "Müller",  "Schmidt",       "Schneider",    "Fischer",    "Weber",   "Meyer",      "Wagner",
    "Becker",  "Schulz",        "Hoffmann",     "Schäfer",    "Koch",    "Bauer",      "Richter",
    "Klein",   "Wolf",          "Schröder",     "Neumann",    "Schwarz", "Zimmermann", "Braun",
    "Krüger",  "Hofmann",       "Hartmann",     "Lange",      "Schmitt", "Werner",     "Krause",
    "Meier",   "Lehmann",       "Anna",         "Max",        "Paul",    "Lena",       "Jonas",
    "Sophie",  "Lukas",         "Marie",        "Felix",      "Emma",    "Reisepass",  "Personalausweis",
    "Visum",   "Kind",          "Führerschein", "Bewerbung",  "Łódź",    "Straße",     "Jürgen",
    "Özdemir", "Bahnhofsplatz", "Äpfel",        "Marktplatz",
};
// The element count of Words, used as the bound for the random picks in Fill.
constexpr int WordCount = int(sizeof Words / sizeof *Words);

// Answers the window's modal show by showing it and running the measurement.
class BenchSeam : public DialogSeam
{
public:
    // Set by main before the window opens; ShowModal calls it while the window is visible, so
    // every measurement runs inside that call.
    std::function<void(QDialog&)> OnShow;
    // The other dialogs answer at once: messages are dropped, questions get No, and input, file,
    // folder and printer dialogs report cancel, so no step waits for a person.
    void ShowMessage(const QString&) override { }
    int Confirm(const QString&, bool) override { return mrNo; }
    bool InputQuery(const QString&, const QString&, QString&) override { return false; }
    void ShowError(const QString& m) override { std::fprintf(stderr, "error: %s\n", qPrintable(m)); }
    bool OpenFile(const FileDialogRequest&, QString&) override { return false; }
    bool SaveFile(FileDialogRequest&, QString&) override { return false; }
    bool BrowseFolder(const QString&, QString&) override { return false; }
    bool PrinterSetup() override { return false; }
    // Runs no event loop of its own: the window is shown, OnShow runs to its end, the window is
    // hidden, and mrCancel tells the caller that nothing was chosen.
    int ShowModal(QDialog& window) override
    {
        window.show();
        OnShow(window);
        window.hide();
        return mrCancel;
    }
};

// A 140 x 180 picture that differs with i: hues i*37 and i*53 modulo 360, ellipse radii growing
// with i % 7 and i % 5, and i written at the bottom. For i = 10 the hues are 10 and 170 and the
// radii 41 and 48.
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

// The stored time of row i: one photo every 50 minutes, the newest now.
QDateTime RowTime(int i, int rows) { return Start.addSecs(qint64(i - rows) * 3000); }

// Inserts `rows` rows in one transaction, committed only at the end: each row takes its ID from
// Insert, gets its fields, and is written with Post.
void Fill(TData& data, int rows)
{
    // A fixed seed, so every run draws the same keywords and timings compare across runs.
    QRandomGenerator random(7);
    // Real thumbnails of the real size; a few hundred different ones cycle, so filling
    // 100,000 rows does not take minutes of encoding.
    std::vector<QByteArray> thumbs;
    // 512 thumbnails are encoded once; row i uses number i % 512, so row 512 shares row 0's
    // picture.
    for (int i = 0; i < 512; ++i)
        thumbs.push_back(ImageIO::SaveToJpegStream(Picture(ThumbPicture(i))));
    SqliteDatabase::Transaction t(*data.ImgDatabase);
    for (int i = 0; i < rows; ++i) {
        ArchiveRow row;
        row.ID = data.ImgTable->Insert();
        // The month is i % 12 + 1 and both parts are zero-padded: row 13 with an ID of 14 is named
        // 2025_02_00014.jpg.
        row.ImgName = QStringLiteral("2025_%1_%2.jpg")
                          .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                          .arg(row.ID, 5, 10, QLatin1Char('0'));
        // Rows 0, 3, 6 and so on get Visum_USA.qjx, the other two of every three Reisepass.qjx.
        row.ImgType = i % 3 ? QStringLiteral("Reisepass.qjx") : QStringLiteral("Visum_USA.qjx");
        row.ImgAblage = QStringLiteral("2025/01");
        // With 10,000 rows, row 9,999 lies 3,000 seconds before Start and row 0 lies 30,000,000
        // seconds before it.
        row.ImgErstellt = RowTime(i, rows);
        QStringList words;
        // bounded(4) yields 0 to 3, so each row gets 1 to 4 words, repeats possible.
        const int n = 1 + int(random.bounded(4));
        for (int w = 0; w < n; ++w)
            words << QString::fromUtf8(Words[random.bounded(WordCount)]);
        row.ImgTags = words.join(QStringLiteral("\r\n"));
        row.ImgThumb = thumbs[size_t(i) % thumbs.size()];
        data.ImgTable->Post(row);
    }
    t.Commit();
}

double Ms(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

// 4000 x 6000 pixels, 24 million, at 300 dpi, for the archiving test at the end of main.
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
            // One offset from -4 to 4 per pixel, added to all three channels and clamped to
            // 0..255.
            const int n = int(random.bounded(9)) - 4;
            const QRgb c = line[x];
            line[x] = qRgb(std::clamp(qRed(c) + n, 0, 255), std::clamp(qGreen(c) + n, 0, 255),
                           std::clamp(qBlue(c) + n, 0, 255));
        }
    }
    return Picture(img, 300, 300);
}

// Sorts a copy; with an even count it returns the upper of the two middle values, so for four
// values the third smallest.
double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Returns 0 for an empty list, so a run with no scroll frames still prints.
double Max(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

// The resident memory of the process, in MB.
double ResidentMb() { return std::max(0L, bench::StatusKb("VmRSS:")) / 1024.0; }

// A value equal to its goal counts as met.
const char* Verdict(double value, double goal) { return value <= goal ? "met" : "MISSED"; }

} // namespace

int main(int argc, char** argv)
{
    // atoi gives 0 for text that is not a number, which the check below refuses like a negative
    // count.
    const int rows = argc > 1 ? std::atoi(argv[1]) : 10000;
    if (rows < 1) {
        std::fprintf(stderr, "usage: bench_archive [rows]\n");
        return 2;
    }
    TempHome home;
    QApplication app(argc, argv);
    ShellScheme::ApplyLight(app);
    BenchSeam seam;
    SetDialogs(&seam);

    TData data;
    // Must come before Fill, which writes through data.ImgDatabase and data.ImgTable.
    data.InitSystem();
    QElapsedTimer fill;
    fill.start();
    Fill(data, rows);
    std::printf("filled %d rows with 180-pixel thumbnails in %.0f ms\n", rows, Ms(fill));
    {
        // What an archive from before the find index pays once, at the first start.
        QElapsedTimer build;
        build.start();
        SqliteDatabase::Transaction t(*data.ImgDatabase);
        CardIndex::Build(*data.ImgDatabase);
        t.Commit();
        std::printf("find index built afresh over %d rows (once, for an older archive): %.0f ms\n", rows, Ms(build));
    }

    // What is typed, a keystroke at a time: names whole and in part, words inside
    // compound words, a year, and the date and time of one card as it shows them.
    const QString shown = RowTime(rows / 2, rows).toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    // Each entry is typed letter by letter: Müller costs six keystrokes, M, Mü, Mül and so on.
    const QStringList typed{QStringLiteral("Müller"),
                            QStringLiteral("platz"),
                            QStringLiteral("ller"),
                            QStringLiteral("Reisepass"),
                            QStringLiteral("Schmidt Anna"),
                            QStringLiteral("pfel"),
                            QStringLiteral("ódź"),
                            RowTime(rows / 3, rows).toString(QStringLiteral("yyyy")),
                            shown};

    TfmImageTagEdit tagEdit;
    TfmImgSearch search;
    // Filled inside OnShow; shownCards stays -1 unless the loop reaches the word equal to `shown`.
    double openMs = 0, openMb = 0, scrolledMb = 0;
    std::vector<double> scrollFrames;
    std::vector<double> keystrokes, shortKeystrokes;
    int shownCards = -1;
    const double filledMb = ResidentMb();
    QElapsedTimer open;
    seam.OnShow = [&](QDialog& window) {
        // grab() paints the window, so openMs runs from open.start() to the first screen actually
        // drawn.
        window.grab(); // the first screen of cards painted
        openMs = Ms(open);
        openMb = ResidentMb();
        for (const QString& word : typed) {
            for (int n = 1; n <= word.size(); ++n) {
                QElapsedTimer t;
                t.start();
                search.findPanel->FindEdit->setText(word.left(n));
                // Grabbing the grid's viewport forces its repaint, so each time covers both
                // filtering and painting.
                search.imgGrid->viewport()->grab();
                // Only the word after the last space picks the bucket: for Schmidt An it is An,
                // two characters, so that keystroke counts as short.
                const QString last = word.left(n).section(QLatin1Char(' '), -1);
                (last.size() < 3 ? shortKeystrokes : keystrokes).push_back(Ms(t));
            }
            // Counted once the whole date and time is in the box, before it is cleared.
            if (word == shown)
                shownCards = search.Model()->rowCount();
            QElapsedTimer t;
            t.start();
            search.findPanel->Clear(); // every card again
            search.imgGrid->viewport()->grab();
            keystrokes.push_back(Ms(t));
        }
        QScrollBar* bar = search.imgGrid->verticalScrollBar();
        // From the top, one page per step until the bar reaches its maximum, each step timed with
        // its repaint.
        bar->setValue(0);
        while (bar->value() < bar->maximum()) {
            QElapsedTimer t;
            t.start();
            bar->setValue(bar->value() + bar->pageStep());
            search.imgGrid->viewport()->grab();
            scrollFrames.push_back(Ms(t));
        }
        scrolledMb = ResidentMb();
    };
    open.start();
    // Returns only after OnShow has run, since the seam's ShowModal does all the work inside it.
    search.ShowEx(home.Root());
    std::vector<double> all = keystrokes;
    all.insert(all.end(), shortKeystrokes.begin(), shortKeystrokes.end());
    std::printf("%d rows\n", rows);
    std::printf("open archive window, first screen painted: %.1f ms (goal <= 300: %s)\n", openMs, Verdict(openMs, 300));
    std::printf("find panel, one keystroke to the cards painted, %zu keystrokes: median %.1f ms, slowest %.1f ms "
                "(goal <= 50: %s)\n",
                all.size(), Median(all), Max(all), Verdict(Max(all), 50));
    std::printf("  of them the last word of 3 characters and more or the box cleared: median %.1f ms, slowest %.1f "
                "ms; 1 or 2 characters: median %.1f ms, slowest %.1f ms\n",
                Median(keystrokes), Max(keystrokes), Median(shortKeystrokes), Max(shortKeystrokes));
    std::printf("  \"%s\" typed finds %d card(s)\n", qPrintable(shown), shownCards);
    std::vector<double> sortedFrames = scrollFrames;
    std::sort(sortedFrames.begin(), sortedFrames.end());
    const double worstFrame = Max(scrollFrames);
    std::printf("scroll top to bottom by pages: %zu frames, median %.1f ms, 99th percentile %.1f ms, slowest %.1f ms "
                "(goal <= 50: %s)\n",
                scrollFrames.size(), Median(scrollFrames),
                sortedFrames.empty() ? 0 : sortedFrames[sortedFrames.size() * 99 / 100], worstFrame,
                Verdict(worstFrame, 50));
    std::printf("memory of the process with the window open: %.0f MB at its first screen, %.0f MB after scrolling "
                "through every card (goal <= 200: %s); %.0f MB before it opened\n",
                openMb, scrolledMb, Verdict(std::max(openMb, scrolledMb), 200), filledMb);

    // One 24 MP sheet: archiving (row, file, thumbnail) against its JPEG save alone.
    const QString archive = home.Root() + "/Archiv";
    QDir().mkpath(archive);
    LayeredView view;
    view.IEBitmap() = LayerBitmap(Sheet24());
    view.IO.Params.SetDpi(300);
    std::vector<double> saves, archives;
    // Four rounds of a plain save and an archive of the same sheet; the medians damp one slow
    // round, and every round adds one more row and file.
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
    // With an archive median of 600 ms and a save median of 450 ms the ratio is 1.33, met.
    std::printf("archive one 24 MP sheet: %.0f ms, its JPEG save alone %.0f ms, ratio %.2f (goal <= 1.5: %s)\n", arch,
                save, arch / save, Verdict(arch / save, 1.5));
    SetDialogs(nullptr);
    return 0;
}
