/*
 * Checks, case by case, that StoredWindowBounds restores bounds only when both PosX and PosY are
 * non-zero, negative values included, and that WindowBoundsToLayerPos turns the restored bounds
 * back into the stored TLayerPos.
 */
#include "ui/main/MainGeometry.h"

#include <gtest/gtest.h>

namespace {

struct GeometryCase
{
    const char* what;
    TLayerPos stored;
    bool restored;
};

TEST(MainGeometry, BoundsAreRestoredOnlyWhenTopAndLeftAreBothNonZero)
{
    const GeometryCase cases[] = {
        {"nothing stored", {0, 0, 0, 0}, false},
        {"closed against the top edge", {0, 120, 800, 700}, false},
        {"closed against the left edge", {80, 0, 800, 700}, false},
        {"ordinary bounds", {80, 120, 800, 700}, true},
        {"monitor left of the primary one", {40, -1500, 800, 700}, true},
        {"monitor above the primary one", {-900, 60, 800, 700}, true},
    };
    for (const GeometryCase& c : cases) {
        const auto bounds = StoredWindowBounds(c.stored);
        EXPECT_EQ(bounds.has_value(), c.restored) << c.what;
        if (bounds) {
            // PosX is the top edge and PosY the left edge.
            EXPECT_EQ(*bounds, QRect(c.stored.PosY, c.stored.PosX, c.stored.Width, c.stored.Height)) << c.what;
            // The round trip must give back all four stored values, so saving restored bounds
            // again stores exactly what was read.
            EXPECT_EQ(WindowBoundsToLayerPos(*bounds), c.stored) << c.what;
        }
    }
}

} // namespace
