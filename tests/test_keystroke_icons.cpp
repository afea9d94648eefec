// After the first keystroke that shows an item's icons, later keystrokes take them from
// memory: with the icon folder gone, the page still shows every icon as before. Once the
// program has idled after its first frame, even the first keystroke does.
#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QRegularExpression>
#include <QLineEdit>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>

#include "app/app.h"
#include "app/idle_warm_up.h"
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

QList<QTimer*> active_timers(const QObject& owner)
{
    QList<QTimer*> active;
    for (QTimer* timer : owner.findChildren<QTimer*>())
        if (timer->isActive())
            active.append(timer);
    return active;
}

TEST_F(KeystrokeIcons, IdleAfterTheFirstFrameReadiesEveryIconForTheFirstKeystroke)
{
    test::FreshSettings fresh_settings;
    test::TestWorld world;
    CrosshairOverlay overlay;
    App window(overlay, world.outside());
    window.rgb_timer->stop();
    const QList<QTimer*> own_timers = active_timers(window);
    warm_up_after_first_frame(window);

    QTest::qWait(100);
    EXPECT_TRUE(ICON_PATH_CACHE().empty());  // nothing before the window's first frame

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Done when it has let go of every timer it ran on.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ICON_PATH_CACHE().empty() && active_timers(window) == own_timers; }, 10000));
    EXPECT_EQ(ICON_PATH_CACHE().size(), get_searchable_item_names().size());

    fs::remove_all(folder / "rust_icons");
    for (const QString& text : {QStringLiteral("rocket"), QStringLiteral("stone_wall"), QStringLiteral("armored_door")}) {
        window.search_tab->input->setText(text);
        const QRegularExpression icon(QStringLiteral("src=\"([^\"]+)\""));
        int icons = 0;
        for (const QRegularExpressionMatch& found : icon.globalMatch(window.search_tab->last_results_page())) {
            ++icons;
            const QVariant pixels = window.search_tab->out->loadResource(QTextDocument::ImageResource, QUrl(found.captured(1)));
            EXPECT_FALSE(pixels.value<QPixmap>().isNull()) << text.toStdString() << ": " << found.captured(1).toStdString();
        }
        EXPECT_GT(icons, 3) << text.toStdString();
    }
}

}  // namespace
}  // namespace cw
