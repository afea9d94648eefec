// The shipped pictures decode and have the sizes the window and the cards draw them at.

#include <gtest/gtest.h>

#include <QFile>
#include <QImageReader>
#include <QUrl>
#include <QtEndian>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "calc/item_icons.h"
#include "calc/resource_folder.h"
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

QByteArray pixels_of(const QImage& image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    return {reinterpret_cast<const char*>(argb.constBits()), argb.sizeInBytes()};
}

// Found the way the cards look them up, and each its own picture: an alias that points two items
// at one file, or a generator that draws two items alike, shows one item's icon for another.
TEST(ShippedImages, EveryItemHasAnIconOfItsOwn)
{
    const auto root = cw::test::shipped_resources();
    std::ifstream items_file(root / "data" / "items_base.json");
    const auto items = nlohmann::json::parse(items_file);
    const auto earlier_folder = cw::resource_folder();
    cw::set_resource_folder(root);
    cw::clear_icon_path_cache();

    std::map<QByteArray, std::string> seen;
    for (const auto& [key, entry] : items.items()) {
        const std::string uri = cw::get_item_icon_path(key);
        ASSERT_FALSE(uri.empty()) << key << " has no icon";
        const QImage icon = decode(QUrl(QString::fromStdString(uri)).toLocalFile().toStdString());
        ASSERT_FALSE(icon.isNull()) << key;
        const auto [same, unique] = seen.emplace(pixels_of(icon), key);
        EXPECT_TRUE(unique) << key << " has the icon of " << same->second;
    }
    EXPECT_GE(seen.size(), 300u);
    cw::set_resource_folder(earlier_folder);
    cw::clear_icon_path_cache();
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

// Windows shows a program's icon at up to 256 px (large icon views, the taskbar at high
// DPI); an .ico without that picture is scaled up from a smaller one.
TEST(ShippedImages, WindowsIconHoldsEveryPictureUpTo256Px)
{
    QFile file(QString::fromStdString((cw::test::shipped_resources() / "packaging" / "cinderwatch.ico").string()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray ico = file.readAll();
    auto u16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(ico.constData() + at); };
    auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(ico.constData() + at); };
    ASSERT_GE(ico.size(), 6);
    ASSERT_EQ(u16(2), 1) << "not an icon file";
    const int count = u16(4);
    ASSERT_GE(ico.size(), 6 + 16 * count);
    std::set<int> sizes;
    for (int i = 0; i < count; ++i) {
        const qsizetype entry = 6 + 16 * i;
        // A side of 256 is written as 0.
        const int side = static_cast<quint8>(ico[entry]) == 0 ? 256 : static_cast<quint8>(ico[entry]);
        const quint32 length = u32(entry + 8);
        const quint32 offset = u32(entry + 12);
        ASSERT_LE(qsizetype(offset) + qsizetype(length), ico.size()) << side;
        const QImage picture = QImage::fromData(ico.mid(offset, length));
        ASSERT_FALSE(picture.isNull()) << side;
        EXPECT_EQ(picture.size(), QSize(side, side));
        EXPECT_TRUE(picture.hasAlphaChannel()) << side;
        sizes.insert(side);
    }
    EXPECT_EQ(sizes, (std::set<int>{16, 24, 32, 48, 64, 128, 256}));
}

}  // namespace
