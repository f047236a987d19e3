// Not a benchmark: the archive window over a few archived photos, to look at by hand
// and to take its screenshot. An argument is typed into the find panel.
#include "engine/Data.h"
#include "platform/widgets/WidgetDialogs.h"
#include "platform/view/LayeredView.h"
#include "platform/widgets/FindPanel.h"
#include "platform/widgets/ShellScheme.h"
#include "tests/support/TempHome.h"
#include "ui/dialogs/ImageTagEdit.h"
#include "ui/dialogs/ImgSearch.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>

int main(int argc, char** argv)
{
    // home.Root() is used only for the archive folder below.
    TempHome home;
    QApplication app(argc, argv);
    ShellScheme::ApplyLight(app);
    WidgetDialogs dialogs;
    SetDialogs(&dialogs);
    TData data;
    data.InitSystem();
    TfmImageTagEdit tagEdit;
    TfmImgSearch search;

    const QString archive = home.Root() + "/Archiv";
    QDir().mkpath(archive);
    // A 350 x 450 crop of the sample photo starting at x 96, the same face for every card.
    const QImage face = QImage(QStringLiteral(KADRELLO_SAMPLES "/photos/astronaut.png"))
                            .convertToFormat(QImage::Format_RGB32)
                            .copy(96, 0, 350, 450);
    const char* const keywords[] = {"Müller\r\nMax\r\nReisepass",
                                    "Schmidt\r\nAnna",
                                    "Müller\r\nLena\r\nKind",
                                    "Özdemir\r\nAyşe",
                                    "Weber\r\nJonas\r\nVisum",
                                    "Łódź\r\nKowalski",
                                    "Schäfer\r\nPaul",
                                    "Müller\r\nAnna\r\nFührerschein",
                                    "Krüger\r\nSophie"};
    int i = 0;
    for (const char* k : keywords) {
        QImage img = face;
        QPainter p(&img);
        // A translucent tint, alpha 60, whose hue moves 40 degrees per photo so the nine cards
        // differ: photo 0 red, photo 3 at 120.
        p.fillRect(img.rect(), QColor::fromHsv(i * 40 % 360, 120, 200, 60));
        p.end();
        LayeredView view;
        view.IEBitmap() = LayerBitmap(Picture(img, 300, 300));
        // Odd photos get Visum_USA.qjx, even ones Reisepass.qjx.
        data.MaskName = i % 2 ? QStringLiteral("Visum_USA.qjx") : QStringLiteral("Reisepass.qjx");
        const QString text = QString::fromUtf8(k);
        // All lines become the keywords; the first line alone, Müller for the first photo, is the
        // last argument.
        data.SaveImageToArchiv(view, archive, text, text.section(QStringLiteral("\r\n"), 0, 0));
        ++i;
    }
    if (argc > 1)
        QTimer::singleShot(300, [&] { search.findPanel->FindEdit->setText(QString::fromUtf8(argv[1])); });
    search.ShowEx(archive);
    return 0;
}
