// The named colour codes paint what their names say: the role of a role
// code, the own bytes of an own-bytes code, nothing for a transparent one.
#include <gtest/gtest.h>

#include <QColor>

#include "app/palette.h"
#include "core/colors.h"

namespace {

QColor plain(rt::ULong bgr) { return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)); }

} // namespace

TEST(Palette, CodesResolveToTheirRoleOrTheirBytes)
{
    const struct { const char* name; rt::Long code; QColor expected; } cases[] = {
        {"kNavy", palette::kNavy, QColor(0, 0, 128)},
        {"kOwnBlueViolet", palette::kOwnBlueViolet, QColor(128, 128, 192)},
        {"kButtonFaceSteel", palette::kButtonFaceSteel, rt::resolveColor(rt::Long(rt::kColorButtonFace))},
        {"kDesktop", palette::kDesktop, plain(rt::sysColor(rt::COLOR_BACKGROUND))},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(rt::isTransparentColor(c.code)) << c.name;
        EXPECT_EQ(rt::resolveColor(c.code), c.expected) << c.name;
    }
    EXPECT_TRUE(rt::isTransparentColor(palette::kTransparentWhite));
}
