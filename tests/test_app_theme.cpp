#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

#include "app/app.h"
#include "overlays/crosshair_overlay.h"
#include "overlays/notes_tab.h"
#include "overlays/sticky_note.h"
#include "settings/settings_tab.h"
#include "style/border_color.h"
#include "support/fresh_settings.h"
#include "support/test_world.h"

namespace cw {
namespace {

TEST(RgbBorderColor, TellingHuesAndTheirTurn)
{
    const std::vector<std::pair<int, const char*>> rows = {
        {0, "#ff2323"}, {60, "#ffff23"}, {120, "#23ff23"},
        {180, "#23ffff"}, {240, "#2323ff"}, {300, "#ff23ff"},
        {30, "#ff9123"}, {360, "#ff2323"}, {420, "#ffff23"}, {-60, "#ff23ff"},
    };
    for (const auto& [hue, colour] : rows)
        EXPECT_EQ(rgb_border_color(hue).name(), colour) << hue;
    for (int hue = 0; hue < 360; hue += 2) {
        const QColor c = rgb_border_color(hue);
        EXPECT_EQ(std::max({c.red(), c.green(), c.blue()}), 255) << hue;
        EXPECT_EQ(std::min({c.red(), c.green(), c.blue()}), 35) << hue;
    }
}

class AppTheme : public ::testing::Test {
protected:
    test::FreshSettings fresh_settings;
    test::TestWorld world;
    CrosshairOverlay overlay;
    std::unique_ptr<App> window = std::make_unique<App>(overlay, world.outside());
    // Stand-ins when the Settings tab has not made its switches.
    QPushButton own_rgb_button, own_lightweight_button;

    void SetUp() override
    {
        if (!window->settings_tab->rgb_button)
            window->settings_tab->rgb_button = &own_rgb_button;
        if (!window->settings_tab->lightweight_toggle)
            window->settings_tab->lightweight_toggle = &own_lightweight_button;
    }
    void TearDown() override
    {
        if (window->settings_tab->rgb_button == &own_rgb_button)
            window->settings_tab->rgb_button = nullptr;
        if (window->settings_tab->lightweight_toggle == &own_lightweight_button)
            window->settings_tab->lightweight_toggle = nullptr;
        window.reset();
    }
    QString static_border() const
    {
        return QString::fromStdString(window->appearance.current_theme().static_border);
    }
};

TEST_F(AppTheme, StartsAnimatingInTheDefaultTheme)
{
    EXPECT_EQ(window->appearance.theme_name, "Tactical Green");
    EXPECT_EQ(window->appearance.current_theme(), *find_theme("Tactical Green"));
    EXPECT_TRUE(window->rgb_timer->isActive());
    EXPECT_EQ(window->rgb_timer->interval(), 35);
    EXPECT_EQ(window->appearance.current_border_color().name(), "#ff2323");
}

TEST_F(AppTheme, HueStepsWrapWithoutReaching360)
{
    window->appearance.rgb_hue = 354;
    std::vector<int> hues;
    for (int i = 0; i < 4; ++i) {
        window->advance_rgb_border();
        hues.push_back(window->appearance.rgb_hue);
    }
    EXPECT_EQ(hues, (std::vector<int>{356, 358, 0, 2}));
    EXPECT_EQ(window->appearance.current_border_color(), rgb_border_color(2));

    window->appearance.rgb_hue = 120;
    window->appearance.rgb_enabled = false;
    window->advance_rgb_border();
    EXPECT_EQ(window->appearance.rgb_hue, 120);
    EXPECT_EQ(window->appearance.current_border_color().name(), static_border());
}

TEST_F(AppTheme, UnknownThemeNamesFallBackAndAreNotChosen)
{
    window->appearance.theme_name = "Sunset";
    EXPECT_EQ(window->appearance.current_theme(), *find_theme("Tactical Green"));

    window->settings_tab->change_theme("Neon");
    EXPECT_EQ(window->appearance.theme_name, "Neon");
    EXPECT_EQ(window->appearance.current_theme().accent, "#7c3aed");
    window->settings_tab->change_theme("No Such Theme");
    EXPECT_EQ(window->appearance.theme_name, "Neon");
}

TEST_F(AppTheme, RgbSwitchStartsAndStopsTheAnimation)
{
    window->settings_tab->toggle_rgb_mode();
    EXPECT_FALSE(window->appearance.rgb_enabled);
    EXPECT_EQ(window->settings_tab->rgb_button->text(), "RGB Border: OFF");
    EXPECT_FALSE(window->rgb_timer->isActive());
    EXPECT_EQ(window->appearance.current_border_color().name(), static_border());

    window->settings_tab->toggle_rgb_mode();
    EXPECT_TRUE(window->appearance.rgb_enabled);
    EXPECT_EQ(window->settings_tab->rgb_button->text(), "RGB Border: ON");
    EXPECT_TRUE(window->rgb_timer->isActive());
    EXPECT_EQ(window->rgb_timer->interval(), 35);
}

TEST_F(AppTheme, LightweightModeSwitchesTheBorderOffForGood)
{
    window->settings_tab->toggle_lightweight_mode();
    EXPECT_TRUE(window->appearance.lightweight_mode);
    EXPECT_FALSE(window->appearance.rgb_enabled);
    EXPECT_EQ(window->settings_tab->lightweight_toggle->text(), "Lightweight Mode: ON");
    EXPECT_EQ(window->settings_tab->rgb_button->text(), "RGB Border: OFF");
    EXPECT_FALSE(window->rgb_timer->isActive());
    EXPECT_NEAR(window->windowOpacity(), 0.985, 1.0 / 255);  // stored in 8 bits

    // The switch may be set in lightweight mode, but the border stays static.
    window->settings_tab->toggle_rgb_mode();
    EXPECT_TRUE(window->appearance.rgb_enabled);
    EXPECT_EQ(window->settings_tab->rgb_button->text(), "RGB Border: ON");
    EXPECT_FALSE(window->rgb_timer->isActive());
    EXPECT_EQ(window->appearance.current_border_color().name(), static_border());
    const int hue = window->appearance.rgb_hue;
    window->advance_rgb_border();
    EXPECT_EQ(window->appearance.rgb_hue, hue);

    // Leaving lightweight mode then starts the animation.
    window->settings_tab->toggle_lightweight_mode();
    EXPECT_EQ(window->settings_tab->lightweight_toggle->text(), "Lightweight Mode: OFF");
    EXPECT_EQ(window->settings_tab->rgb_button->text(), "RGB Border: ON");
    EXPECT_TRUE(window->rgb_timer->isActive());
    EXPECT_DOUBLE_EQ(window->windowOpacity(), 1.0);
    window->advance_rgb_border();
    EXPECT_EQ(window->appearance.rgb_hue, hue + 2);
}

TEST_F(AppTheme, LeavingLightweightModeKeepsTheBorderOffWhileTheTimerRuns)
{
    window->settings_tab->toggle_lightweight_mode();
    window->settings_tab->toggle_lightweight_mode();
    EXPECT_FALSE(window->appearance.lightweight_mode);
    EXPECT_FALSE(window->appearance.rgb_enabled);
    EXPECT_EQ(window->settings_tab->rgb_button->text(), "RGB Border: OFF");
    EXPECT_TRUE(window->rgb_timer->isActive());
    EXPECT_EQ(window->appearance.current_border_color().name(), static_border());
}

TEST_F(AppTheme, StepsReThemeNotesWithTheNewHue)
{
    StickyNote* note = window->notes_tab->create_note(std::nullopt);
    ASSERT_NE(note, nullptr);
    window->appearance.rgb_hue = 100;
    window->advance_rgb_border();
    EXPECT_EQ(note->rgb_hue, 102);
    EXPECT_TRUE(note->rgb_enabled);

    // Switching the border off re-themes nothing: the note keeps the last step's colour.
    window->settings_tab->toggle_rgb_mode();
    EXPECT_TRUE(note->rgb_enabled);
    EXPECT_EQ(note->rgb_hue, 102);
    EXPECT_EQ(window->appearance.current_border_color().name(), static_border());

    // A theme change reaches the main window at once and the note at its next re-theming.
    window->settings_tab->change_theme("Clean");
    EXPECT_EQ(window->appearance.current_border_color().name(), "#60a5fa");
    EXPECT_EQ(note->theme, *find_theme("Tactical Green"));
    window->settings_tab->toggle_lightweight_mode();
    EXPECT_EQ(note->theme, *find_theme("Clean"));
    EXPECT_FALSE(note->rgb_enabled);
}

TEST_F(AppTheme, NotesTakeNoHueWhileLightweightModeHoldsTheBorderBack)
{
    StickyNote* note = window->notes_tab->create_note(std::nullopt);
    window->appearance.lightweight_mode = true;
    window->appearance.rgb_enabled = true;
    window->notes_tab->update_note_themes();
    EXPECT_FALSE(note->rgb_enabled);
    window->appearance.lightweight_mode = false;
    window->notes_tab->update_note_themes();
    EXPECT_TRUE(note->rgb_enabled);
}

}  // namespace
}  // namespace cw
