// After the first keystroke that shows an item's icons, later keystrokes take them from
// memory: with the icon folder gone, the page still shows every icon as before.
#include <QCoreApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>

#include "app/app.h"
#include "app/search_tab.h"
#include "calc/game_data.h"
#include "calc/item_icons.h"
#include "calc/resource_folder.h"
#include "overlays/crosshair_overlay.h"
#include "support/data_fixture.h"
#include "support/fresh_settings.h"
#include "support/test_world.h"

namespace cw {
namespace {

namespace fs = std::filesystem;

class KeystrokeIcons : public ::testing::Test {
protected:
    fs::path folder = fs::temp_directory_path() / ("cinderwatch-icons-" + std::to_string(QCoreApplication::applicationPid()));

    void SetUp() override
    {
        // A resource folder of its own, so its icons can be taken away.
        fs::remove_all(folder);
        fs::create_directories(folder);
        fs::copy(test::shipped_resources() / "data", folder / "data", fs::copy_options::recursive);
        fs::copy(test::shipped_resources() / "rust_icons", folder / "rust_icons", fs::copy_options::recursive);
        set_resource_folder(folder);
        load_game_data(folder);
        clear_icon_path_cache();
    }
    void TearDown() override
    {
        clear_icon_path_cache();
        fs::remove_all(folder);
        test::load_shipped_data();
    }
};

QImage shown_page(App& window, const QString& text)
{
    window.search_tab->input->setText(text);
    window.search_tab->out->document()->size();  // finishes the layout, which asks for the icons
    QCoreApplication::processEvents();
    return window.search_tab->out->viewport()->grab().toImage();
}

TEST_F(KeystrokeIcons, LaterKeystrokesShowTheIconsWithoutTheIconFiles)
{
    test::FreshSettings fresh_settings;
    test::TestWorld world;
    CrosshairOverlay overlay;
    App window(overlay, world.outside());
    window.rgb_timer->stop();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const QImage first = shown_page(window, QStringLiteral("rocket"));
    ASSERT_TRUE(window.search_tab->last_results_page().contains(QStringLiteral("rocket.png")));

    fs::remove_all(folder / "rust_icons");
    shown_page(window, QStringLiteral("c4"));
    const QImage again = shown_page(window, QStringLiteral("rocket"));
    EXPECT_TRUE(again == first);

    // An icon never shown before is looked for on disk, and the folder really is gone.
    shown_page(window, QStringLiteral("satchel_charge"));
    EXPECT_FALSE(window.search_tab->last_results_page().contains(QStringLiteral("satchel_charge.png")));
}

}  // namespace
}  // namespace cw
