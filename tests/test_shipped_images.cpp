// The shipped pictures decode and have the sizes the window and the cards draw them at.

#include <gtest/gtest.h>

#include <QImageReader>

#include <filesystem>

#include "support/data_fixture.h"

namespace {

QImage decode(const std::filesystem::path& file)
{
    QImageReader reader(QString::fromStdString(file.string()), "png");
    return reader.read();
}

TEST(ShippedImages, EveryIconDecodesAsASquarePng)
{
    const auto folder = cw::test::shipped_resources() / "rust_icons";
    int icons = 0;
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        ASSERT_EQ(file.path().extension(), ".png") << file.path();
        const QImage image = decode(file.path());
        ASSERT_FALSE(image.isNull()) << file.path();
        // Drawn at up to 46 px in the result header: no upscaling there.
        EXPECT_EQ(image.width(), image.height()) << file.path();
        EXPECT_GE(image.width(), 46) << file.path();
        ++icons;
    }
    EXPECT_GE(icons, 120);
}

TEST(ShippedImages, BrandImageAndHeaderIconDecodeAtUsableSizes)
{
    const auto root = cw::test::shipped_resources();
    const QImage background = decode(root / "background.png");
    ASSERT_FALSE(background.isNull());
    EXPECT_GE(background.width(), 1600);
    EXPECT_GE(background.height(), 1200);
    // Scaled to the window on every repaint: keep it modest.
    EXPECT_LT(std::filesystem::file_size(root / "background.png"), 1024u * 1024u);

    const QImage icon = decode(root / "wizard_small.png");
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.width(), icon.height());
    EXPECT_GE(icon.width(), 36);
    EXPECT_TRUE(icon.hasAlphaChannel());
}

}  // namespace
