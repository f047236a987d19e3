// Rewrites one file of the program over and over, alternating between two contents,
// until it is killed: the kill tests stop it at random moments and look at what is left.
//   kadrello_rewrite_driver <kind> <file> [once A|B]
// With "once" it writes the named content one time and exits (the tests take the two
// contents from there, and the full-disk tests run it under a file-size limit).
#include "engine/Mask.h"
#include "engine/MaskFile.h"
#include "platform/imagefiles/IOParams.h"
#include "platform/imagefiles/ImageIO.h"
#include "platform/base/IniFile.h"
#include "platform/widgets/PropertyStore.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>

#include <cstdio>
#include <cstring>
#include <exception>
#include <functional>
#include <map>
#include <stdexcept>

namespace {

using Writer = std::function<void(const QString& file, bool b)>;

// Each INI write is one rewrite of the whole file; the program writes one value at a
// time. The file is filled first, then one value toggles between a short and a long text.
void IniWrite(const QString& file, const QString& section, const QString& key, bool b)
{
    IniFile ini(file);
    if (!ini.SectionExists(QStringLiteral("Profil 39"))) {
        for (int i = 0; i < 40; ++i)
            ini.WriteString(QStringLiteral("Profil %1").arg(i), QStringLiteral("File"),
                            QStringLiteral("profile%1.TMP").arg(i, 4, 16, QLatin1Char('0')));
    }
    ini.WriteString(section, key, b ? QString(400, QLatin1Char('b')) : QStringLiteral("a"));
}

// A list file of named profiles, as "Profiles.ini" and "Printerprofiles42.ini" are written.
void ProfileList(const QString& file, bool b)
{
    IniWrite(file, QStringLiteral("Profil 20"), QStringLiteral("File"), b);
}

// The position file: a template's placement.
void PositionFile(const QString& file, bool b)
{
    IniWrite(file, QStringLiteral("Biometrisch_35x45.msk 512x512"), QStringLiteral("PosX"), b);
}

// A setting profile's file through the property store.
void ProfileFile(const QString& file, bool b)
{
    QCheckBox box;
    box.setObjectName(QStringLiteral("ImageAutoSave"));
    box.setChecked(b);
    QLineEdit edit;
    edit.setObjectName(QStringLiteral("ImageDestinationDir"));
    edit.setText(QString(b ? 3000 : 10, QLatin1Char('x')));
    PropertyStore store;
    store.AddItem(&box, {QStringLiteral("Checked")});
    store.AddItem(&edit, {QStringLiteral("Text")});
    store.StorageName = file;
    store.StoreTo();
}

// A template file.
void TemplateFile(const QString& file, bool b)
{
    QList<TMask> elements;
    for (int i = 0; i < (b ? 200 : 3); ++i) {
        TMask m;
        m.X1 = 350;
        m.Y1 = 450;
        m.MaskName = QStringLiteral("Element %1").arg(i);
        elements.append(m);
    }
    MaskFile::Write(file, elements);
}

// A photo saved over an existing one.
void Photo(const QString& file, bool b)
{
    QImage image(b ? 1200 : 600, 800, QImage::Format_RGB32);
    image.fill(b ? Qt::darkCyan : Qt::darkYellow);
    Picture pic(image);
    pic.SetDpi(300, 300);
    IOParams io;
    ImageIO::SaveToFile(file, pic, io);
}

// The keywords of an archived photo rewritten in place.
void Keywords(const QString& file, bool b)
{
    if (!QFileInfo::exists(file))
        Photo(file, false);
    QList<IptcItem> items;
    items.append({2, 5, b ? QStringLiteral("Müller") : QStringLiteral("Max")});
    for (int i = 0; i < (b ? 50 : 2); ++i)
        items.append({2, 25, QStringLiteral("Wort%1").arg(i)});
    ImageIO::InjectJpegIPTC(file, items);
}

const std::map<std::string, Writer> writers = {
    {"profile-list", ProfileList}, {"position", PositionFile}, {"profile", ProfileFile},
    {"template", TemplateFile},     {"photo", Photo},           {"keywords", Keywords},
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || !writers.count(argv[1]))
        return 2;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const Writer& write = writers.at(argv[1]);
    const QString file = QString::fromLocal8Bit(argv[2]);
    try {
        if (argc >= 5 && std::strcmp(argv[3], "once") == 0) {
            write(file, std::strcmp(argv[4], "B") == 0);
            return 0;
        }
        std::puts("ready");
        std::fflush(stdout);
        for (bool b = true;; b = !b)
            write(file, b);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
