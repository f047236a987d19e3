// The whole photo road on a 24 MP camera photo: open, template, crop with resolution
// and gap, a 2 x 4 sheet, JPEG save, with the photo view's automatic undo (10 steps)
// on the way. Timed against libvips doing the same steps (load with orientation and
// colour conversion, crop, embed, replicate, jpegsave) in the same run; then the
// peak resident memory of our road. See bench/README.md.
#include "engine/Data.h"
#include "engine/MaskFile.h"
#include "platform/base/DialogSeam.h"
#include "platform/view/LayeredView.h"
#include "tests/support/TempHome.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <sys/resource.h>

#include <vips/vips.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <vector>

namespace {

constexpr int Gap = 25;
constexpr double TargetRatio = 0.5;
constexpr int TileIndex = 0; // "2 x 4"
// The template as the user scales it over a 4000 x 6000 portrait.
const QRect TemplatePlace(600, 900, 2800, 3600);

double Median(std::vector<double> ms)
{
    std::nth_element(ms.begin(), ms.begin() + ms.size() / 2, ms.end());
    return ms[ms.size() / 2];
}

double Time(const std::function<void()>& op, int runs)
{
    std::vector<double> ms;
    for (int i = 0; i <= runs; ++i) {
        QElapsedTimer t;
        t.start();
        op();
        if (i > 0) // the first run warms caches and thread pools
            ms.push_back(t.nsecsElapsed() / 1e6);
    }
    return Median(ms);
}

// Answers nothing: the fast save's confirmation is the only box on this road.
class SilentDialogs : public DialogSeam
{
public:
    void ShowMessage(const QString&) override { }
    int Confirm(const QString&, bool) override { return mrNo; }
    bool InputQuery(const QString&, const QString&, QString&) override { return false; }
    void ShowError(const QString& message) override { throw std::runtime_error(message.toStdString()); }
    bool OpenFile(const FileDialogRequest&, QString&) override { return false; }
    bool SaveFile(FileDialogRequest&, QString&) override { return false; }
    bool BrowseFolder(const QString&, QString&) override { return false; }
    bool PrinterSetup() override { return false; }
    int ShowModal(QDialog&) override { return mrCancel; }
};

double PeakResidentMB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

struct Road
{
    TData& data;
    QString photo, maskFile, outFolder;
    int undoSteps = 0;
    // Peak resident memory after each stage: open, edits, template, sheet, save.
    std::array<double, 5> peaks{};
    // Wall-clock time of each stage of the last run: open, edits, template, sheet, save.
    std::array<double, 5> stageMs{};

    // The photo view as the main window sets it up: automatic undo of 10 steps. With
    // `edits`, six edits come first (four quarter turns, white balance, levels), so that
    // with the template, the cut, the gap and the sheet the undo list is full.
    void Run(bool edits)
    {
        QElapsedTimer clock;
        clock.start();
        const auto stage = [&](int i) {
            peaks[size_t(i)] = PeakResidentMB();
            stageMs[size_t(i)] = clock.nsecsElapsed() / 1e6;
            clock.restart();
        };
        LayeredView view;
        view.Proc.AutoUndo = true;
        view.Proc.SetUndoLimit(10);
        view.IO.LoadFromFileAuto(photo);
        stage(0);
        if (edits) {
            for (int i = 0; i < 4; ++i)
                view.Proc.Rotate(90, true, proc::Filter::Bicubic);
            view.Proc.WhiteBalance_AutoWhite();
            view.Proc.AdjustGainOffset();
        }
        stage(1);
        if (!data.MaskLoadFromFile(maskFile))
            throw std::runtime_error("no template");
        data.DrawMask(view);
        data.LoadLayer(view);
        ViewLayer& layer = view.Layers(1);
        layer.PosX = TemplatePlace.x();
        layer.PosY = TemplatePlace.y();
        layer.SetWidth(TemplatePlace.width());
        layer.SetHeight(TemplatePlace.height());
        stage(2);
        data.CropImage(view, TileIndex);
        stage(3);
        undoSteps = view.Proc.UndoCount();
        data.SaveImage(view, outFolder, QStringLiteral("bogen.jpg"), false);
        stage(4);
    }
};

void Check(int status)
{
    if (status != 0)
        throw std::runtime_error(vips_error_buffer());
}

// libvips on the same road: the same picture, cut, gap, sheet and JPEG settings.
void VipsRoad(const QString& photo, const QString& out)
{
    VipsImage *in = nullptr, *up = nullptr, *srgb = nullptr, *cut = nullptr, *gap = nullptr, *sheet = nullptr;
    in = vips_image_new_from_file(photo.toUtf8().constData(), "access", VIPS_ACCESS_RANDOM, nullptr);
    if (!in)
        throw std::runtime_error(vips_error_buffer());
    Check(vips_autorot(in, &up, nullptr));
    Check(vips_icc_transform(up, &srgb, "srgb", "embedded", TRUE, nullptr));
    Check(vips_crop(srgb, &cut, TemplatePlace.x(), TemplatePlace.y(), TemplatePlace.width(), TemplatePlace.height(),
                    nullptr));
    VipsArrayDouble* white = vips_array_double_newv(3, 255.0, 255.0, 255.0);
    Check(vips_embed(cut, &gap, Gap / 2, Gap / 2, TemplatePlace.width() + Gap, TemplatePlace.height() + Gap, "extend",
                     VIPS_EXTEND_BACKGROUND, "background", white, nullptr));
    vips_area_unref(VIPS_AREA(white));
    Check(vips_replicate(gap, &sheet, 4, 2, nullptr));
    Check(
        vips_jpegsave(sheet, out.toUtf8().constData(), "Q", 95, "subsample_mode", VIPS_FOREIGN_SUBSAMPLE_OFF, nullptr));
    for (VipsImage* v : {sheet, gap, cut, srgb, up, in})
        g_object_unref(v);
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s camera24.jpg\n", argv[0]);
        return 2;
    }
    const QString photo = QString::fromLocal8Bit(argv[1]);
    TempHome home;
    SilentDialogs dialogs;
    SetDialogs(&dialogs);

    try {
        TData data;
        data.InitSystem();
        data.Framesize = Gap;
        TMask frame;
        frame.DrawType = TDrawType::Rec;
        frame.X1 = 350;
        frame.Y1 = 450;
        const QString maskFile = home.Root() + QStringLiteral("/pass.msk");
        MaskFile::Write(maskFile, {frame});

        Road road{data, photo, maskFile, home.Root()};
        const double rssBefore = PeakResidentMB();
        road.Run(true);
        const double rssRoad = PeakResidentMB();
        const int undoSteps = road.undoSteps;
        const std::array<double, 5> peaks = road.peaks;
        std::vector<std::array<double, 5>> stages;
        const double ours = Time(
            [&] {
                road.Run(false);
                stages.push_back(road.stageMs);
            },
            3);
        std::array<double, 5> stageMs{}; // medians over the timed runs (the first warms up)
        for (size_t i = 0; i < stageMs.size(); ++i) {
            std::vector<double> ms;
            for (size_t run = 1; run < stages.size(); ++run)
                ms.push_back(stages[run][i]);
            stageMs[i] = Median(ms);
        }

        if (VIPS_INIT(argv[0]))
            vips_error_exit(nullptr);
        vips_cache_set_max(0); // every run does the work again
        const double ref = Time([&] { VipsRoad(photo, home.Root() + QStringLiteral("/vips.jpg")); }, 3);
        vips_shutdown();

        const double ratio = ours / ref;
        std::printf("%-34s ours %9.1f ms | %-22s %9.1f ms | ratio %5.2f  target <= %.1f  %s\n",
                    "road 24 MP to 2 x 4 JPEG", ours, "vips load..jpegsave", ref, ratio, TargetRatio,
                    ratio <= TargetRatio ? "met" : "MISSED");
        std::printf("  time in open %.0f, template %.0f, sheet %.0f, save %.0f ms\n", stageMs[0], stageMs[2],
                    stageMs[3], stageMs[4]);
        std::printf("%-34s %9.0f MB (before the road %.0f MB; undo steps held %d)  target <= 600  %s\n",
                    "peak resident memory of the road", rssRoad, rssBefore, undoSteps,
                    rssRoad <= 600 ? "met" : "MISSED");
        std::printf("  peak after open %.0f, edits %.0f, template %.0f, sheet %.0f, save %.0f MB\n", peaks[0], peaks[1],
                    peaks[2], peaks[3], peaks[4]);
        return ratio <= TargetRatio && rssRoad <= 600 ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "road: %s\n", e.what());
        return 2;
    }
}
