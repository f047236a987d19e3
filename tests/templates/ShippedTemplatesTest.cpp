#include "engine/MaskFile.h"
#include "engine/MaskList.h"
#include "engine/MaskRender.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// The official figures, in 0.1 mm (sources: templates/README.md). Head is chin to
// crown; eyes are measured from the photo's bottom edge.
struct Figures
{
    const char* displayName;
    int width, height;
    int headMin, headMax;
    int eyeMin, eyeMax;
};

const Figures Shipped[] = {
    {"Biometrisch 35 x 45 mm", 350, 450, 320, 360, 220, 320},
    {"Kinder 35 x 45 mm", 350, 450, 170, 400, 180, 320},
    {"USA 2 x 2 Zoll", 510, 510, 250, 350, 280, 350},
};

const QString Dir = QStringLiteral(KADRELLO_TEMPLATES);

std::optional<TMask> Find(const QList<TMask>& elements, const char* name)
{
    for (const TMask& m : elements)
        if (m.MaskName == QLatin1String(name))
            return m;
    return std::nullopt;
}

class ShippedTemplate : public ::testing::TestWithParam<Figures>
{ };

TEST_P(ShippedTemplate, HoldsTheOfficialFigures)
{
    const Figures& f = GetParam();
    const QStringList entries = MaskList::Read(Dir + "/MaskList.qjx");
    const qsizetype index = [&] {
        for (qsizetype i = 0; i < entries.size(); ++i)
            if (MaskList::EntryName(entries[i]) == QLatin1String(f.displayName))
                return i;
        return qsizetype(-1);
    }();
    ASSERT_GE(index, 0) << "not listed";
    const QString path = MaskList::FilePath(Dir, entries, int(index));
    ASSERT_FALSE(path.isEmpty()) << "file missing";

    QList<TMask> elements;
    MaskFile::Read(path, elements);
    ASSERT_FALSE(elements.isEmpty());
    const TMask& frame = elements.first();
    EXPECT_EQ(frame.X2, 0);
    EXPECT_EQ(frame.Y2, 0);
    EXPECT_EQ(frame.Width(), f.width);
    EXPECT_EQ(frame.Height(), f.height);

    const auto crown = Find(elements, "Scheitelbereich");
    const auto chin = Find(elements, "Kinnlinie");
    const auto eyes = Find(elements, "Augenbereich");
    const auto oval = Find(elements, "Gesichtsoval");
    const auto centre = Find(elements, "Mittellinie");
    ASSERT_TRUE(crown && chin && eyes && oval && centre);
    // y runs down from the top; lines are five units thick around their coordinate.
    const int chinY = (chin->Y1 + chin->Y2) / 2;
    EXPECT_EQ(chin->Height(), 5);
    EXPECT_EQ(chinY - crown->Y1, f.headMin);
    EXPECT_EQ(chinY - crown->Y2, f.headMax);
    EXPECT_GE(crown->Y2, 0) << "the largest head must fit";
    EXPECT_EQ(f.height - eyes->Y1, f.eyeMin);
    EXPECT_EQ(f.height - eyes->Y2, f.eyeMax);
    EXPECT_EQ(centre->Width(), 5);
    EXPECT_EQ(centre->X1 + centre->X2, f.width + 1);
    EXPECT_EQ(centre->Height(), f.height);
    EXPECT_EQ(oval->DrawType, TDrawType::Elli);
    EXPECT_EQ(oval->Y1, chinY);     // the face oval stands on the chin line
    EXPECT_GT(oval->Y2, crown->Y2); // and reaches into the crown band
    EXPECT_LT(oval->Y2, crown->Y1);
    EXPECT_EQ(oval->X1 + oval->X2, f.width); // centred

    // The guides must stay readable at the layer's 60/255 opacity: strong colours,
    // none white (white is cut out), and all of them inside the drawn picture.
    for (qsizetype i = 1; i < elements.size(); ++i) {
        const QColor c = ColorFromWord(elements[i].BrushColor);
        EXPECT_LE(std::min({c.red(), c.green(), c.blue()}), 60) << elements[i].MaskName.toStdString();
    }
    const QImage img = RenderMask(elements);
    ASSERT_EQ(img.size(), QSize(f.width, f.height));
    EXPECT_EQ(qAlpha(img.pixel(2, f.height - 2)), 0) << "the frame's white must be see-through";
    EXPECT_EQ(qAlpha(img.pixel(f.width / 4, (eyes->Y1 + eyes->Y2) / 2)), 255);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShippedTemplate, ::testing::ValuesIn(Shipped), [](const auto& c) {
    std::string s;
    for (const char* p = c.param.displayName; *p && *p != ' '; ++p)
        s += *p;
    return s;
});

} // namespace
