/*
 * Checks PhotoView through its public surface: one test builds a two-layer LayeredView in code and
 * reads colours back from a grab of the widget, and the others send synthetic key and mouse events
 * and watch the OnKeyDown, OnKeyUp and OnMouseDown callbacks. The painting test sets up the layers
 * before Update and the grab, since the checked pixels come from that frame. The last test
 * installs ScriptedDialogs first, so the error boxes raised by throwing callbacks are collected
 * rather than shown.
 */
#include "platform/view/widget/PhotoView.h"

#include "platform/base/Error.h"
#include "tests/support/ScriptedDialogs.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <gtest/gtest.h>

namespace {
// Expected channel of over drawn on under at alpha out of 255, rounded to the nearest value by the
// +127. For the photo's red, Blend(100, 0, 60) = (0 + 100 * 195 + 127) / 255 = 76.
int Blend(int under, int over, int alpha) { return (over * alpha + under * (255 - alpha) + 127) / 255; }
} // namespace

TEST(PhotoView, PaintsTheTemplateAtOpacity60OverThePhotoWithItsWhiteLeftOut)
{
    PhotoView w;
    w.resize(200, 150);
    LayeredView& v = w.View();
    v.SetClientSize(200, 150);
    const QColor photo(100, 150, 200);
    v.Layers(0).Bitmap = LayerBitmap(200, 150, photo);

    // The template as the engine draws it: a black face on white, the white transparent.
    v.LayersAdd(50, 40);
    // The template added at (50, 40) covers widget pixels 50..149 by 40..119. Its black square at
    // 30..69 by 20..59 lands at 80..119 by 60..99, so (100, 80) is face, (60, 50) is template
    // white and (10, 10) is outside the template.
    LayerBitmap& tpl = v.Bitmap();
    tpl.SetSize(100, 80);
    {
        QPainter p(&tpl.Image());
        p.fillRect(0, 0, 100, 80, Qt::white);
        p.fillRect(30, 20, 40, 40, Qt::black);
    }
    tpl.Transparent = true;
    tpl.TransparentMode = tmFixed;
    v.Layers(1).Transparency = 60;
    v.LayersDrawBox = true;
    v.SetMouseInteractLayers(mlMoveLayers | mlResizeLayers);
    v.Update();

    // Converting to RGB32 drops alpha, so the QColor comparisons below look at red, green and blue
    // only.
    const QImage shot = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shot.size(), QSize(200, 150));
    EXPECT_EQ(QColor(shot.pixel(10, 10)), photo) << "photo outside the template";
    EXPECT_EQ(QColor(shot.pixel(60, 50)), photo) << "the template's white is transparent";
    const QColor face(shot.pixel(100, 80));
    // Transparency 60 is expected to act as alpha 60 of 255 for the black face, with a tolerance
    // of 2 for rounding in the painter.
    EXPECT_NEAR(face.red(), Blend(100, 0, 60), 2);
    EXPECT_NEAR(face.green(), Blend(150, 0, 60), 2);
    EXPECT_NEAR(face.blue(), Blend(200, 0, 60), 2);
    // The handle at the template's bottom-right corner (150, 120): white inside a black frame.
    EXPECT_EQ(QColor(shot.pixel(151, 121)), QColor(Qt::white));
    EXPECT_EQ(QColor(shot.pixel(147, 121)), QColor(Qt::black));
}

TEST(PhotoView, ForwardsKeysAndMouseButtonsToItsOwner)
{
    PhotoView w;
    w.resize(100, 100);
    std::vector<int> downs, ups;
    std::vector<QPoint> clicks;
    w.OnKeyDown = [&](int k) { downs.push_back(k); };
    w.OnKeyUp = [&](int k) { ups.push_back(k); };
    w.OnMouseDown = [&](Qt::MouseButton, int x, int y) { clicks.emplace_back(x, y); };

    QKeyEvent press(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    // The final true marks this release as an auto-repeat; only the plain release after it may
    // reach OnKeyUp.
    QKeyEvent repeatRelease(QEvent::KeyRelease, Qt::Key_Control, Qt::ControlModifier, QString(), true);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &press);
    QCoreApplication::sendEvent(&w, &repeatRelease);
    QCoreApplication::sendEvent(&w, &release);
    EXPECT_EQ(downs, std::vector<int>{Qt::Key_Control});
    EXPECT_EQ(ups, std::vector<int>{Qt::Key_Control}) << "a held key's repeats do not end panning";

    QMouseEvent click(QEvent::MouseButtonPress, QPointF(12, 34), QPointF(12, 34), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &click);
    EXPECT_EQ(clicks, std::vector<QPoint>{QPoint(12, 34)});
}

// What the owner does on a key or a click may fail; the error box shows it and the
// event goes no further than the view.
TEST(PhotoView, FailuresOfItsOwnerAreShownInTheErrorBox)
{
    ScriptedDialogs dialogs;
    PhotoView w;
    w.resize(100, 80);
    w.OnKeyDown = [](int) { throw Error(QStringLiteral("Taste")); };
    w.OnKeyUp = [](int) { throw Error(QStringLiteral("Taste los")); };
    w.OnMouseDown = [](Qt::MouseButton, int, int) { throw Error(QStringLiteral("Klick")); };
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Left, Qt::NoModifier);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    EXPECT_NO_THROW(QCoreApplication::sendEvent(&w, &down));
    EXPECT_NO_THROW(QCoreApplication::sendEvent(&w, &up));
    EXPECT_NO_THROW(QCoreApplication::sendEvent(&w, &press));
    EXPECT_EQ(dialogs.Errors, QStringList({"Taste", "Taste los", "Klick"}));
}
