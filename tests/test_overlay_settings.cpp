#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QLabel>

#include <gtest/gtest.h>

#include "app/app.h"
#include "overlays/clock.h"
#include "overlays/crosshair_overlay.h"
#include "overlays/notes_tab.h"
#include "overlays/stats_overlay.h"
#include "overlays/sticky_note.h"
#include "overlays/timer_tab.h"
#include "settings/settings_document.h"
#include "settings/settings_tab.h"
#include "support/fresh_settings.h"
#include "support/save_counter.h"
#include "support/test_world.h"

namespace cw {
namespace {

using Json = nlohmann::ordered_json;

const std::vector<std::string> overlay_keys = {"notes_visible", "notes", "timer_minutes", "timer_seconds",
                                               "timer_remaining_seconds", "stats_overlay"};

Json overlay_part(const Json& document)
{
    Json part = Json::object();
    for (const auto& [key, value] : document.items())
        if (std::find(overlay_keys.begin(), overlay_keys.end(), key) != overlay_keys.end())
            part[key] = value;
    return part;
}

class OverlaySettings : public ::testing::Test {
protected:
    ~OverlaySettings() override
    {
        window.notes_tab->clear_all_notes();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    test::FreshSettings fresh_settings;
    test::TestWorld world;
    CrosshairOverlay overlay;
    App window{overlay, world.outside()};
    test::SaveCounter saves;

    void restore(const Json& document)
    {
        window.settings_document().settings = document;
        saves.reset();
        window.settings_document().restore_settings();
    }
    QString status() const { return window.timer_tab->timer_status->text(); }
};

TEST_F(OverlaySettings, StoredStateComesBackAndIsCollectedUnchanged)
{
    const Json document = Json::parse(R"({
        "notes_visible": true,
        "notes": [{"id": "memo", "text": "c4 x2\nrockets", "x": 900, "y": 40},
                  {"id": "note_x", "text": "", "x": 10.9, "y": -5},
                  {"id": "note_3", "text": "loot"}],
        "timer_minutes": 20, "timer_seconds": 30, "timer_remaining_seconds": 611,
        "stats_overlay": {"visible": true, "x": 1500, "y": 20, "ping_host": "127.0.0.1"}})");
    restore(document);
    EXPECT_EQ(saves.count(), 1);

    ASSERT_EQ(window.notes_tab->notes().size(), 3u);
    EXPECT_EQ(window.notes_tab->notes()[0].first, "memo");
    EXPECT_EQ(window.notes_tab->notes()[0].second->editor->toPlainText(), "c4 x2\nrockets");
    EXPECT_EQ(window.notes_tab->notes()[1].second->pos(), QPoint(10, -5));
    EXPECT_EQ(window.notes_tab->notes()[2].second->pos(), QPoint(200, 200));
    for (const auto& entry : window.notes_tab->notes())
        EXPECT_TRUE(entry.second->isVisible()) << entry.first.toStdString();
    EXPECT_EQ(window.notes_tab->notes_button->text(), "Notes: ON");
    EXPECT_EQ(window.notes_tab->count_notes_label->text(), "Saved Notes: 3");
    // Stored ids stay; only "note_3" counts towards the next one.
    EXPECT_EQ(window.notes_tab->create_note(std::nullopt)->note_id, "note_4");
    window.notes_tab->delete_note(QStringLiteral("note_4"));

    EXPECT_EQ(window.timer_tab->timer_display->text(), "10:11");
    EXPECT_EQ(status(), "Paused");
    EXPECT_FALSE(window.timer_tab->countdown_timer().is_active());
    EXPECT_EQ(window.timer_tab->timer_total_seconds(), 1230);

    EXPECT_TRUE(window.stats_overlay->isVisible());
    EXPECT_EQ(window.stats_overlay->pos(), QPoint(1500, 20));
    EXPECT_EQ(window.settings_tab->stats_overlay_button->text(), "FPS / Ping Overlay: ON");

    Json expected = document;
    expected["notes"][1]["x"] = 10;
    expected["notes"][2]["x"] = 200;
    expected["notes"][2]["y"] = 200;
    EXPECT_EQ(overlay_part(window.settings_document().collect_settings()).dump(), expected.dump());
}

TEST_F(OverlaySettings, VisibilityAndBadRecordsOfNotesAndStatsBox)
{
    restore(Json::parse(R"({"notes_visible": true, "notes": []})"));
    EXPECT_EQ(window.notes_tab->notes_button->text(), "Notes: ON");

    restore(Json::parse(R"({"notes_visible": false, "notes": [{"id": null, "text": "a"}, 7, {"text": "b"}],
                            "stats_overlay": [true, 1, 2]})"));
    ASSERT_EQ(window.notes_tab->notes().size(), 2u);
    EXPECT_EQ(window.notes_tab->notes()[0].first, "note_1");
    EXPECT_EQ(window.notes_tab->notes()[1].first, "note_2");
    EXPECT_FALSE(window.notes_tab->notes()[0].second->isVisible());
    EXPECT_EQ(window.notes_tab->notes_button->text(), "Notes: OFF");
    EXPECT_FALSE(window.stats_overlay->isVisible());
    EXPECT_EQ(window.stats_overlay->pos(), QPoint(140, 140));

    // A restore replaces the notes before it: nothing of the earlier ones survives.
    restore(Json::parse(R"({"notes": [{"id": "memo"}]})"));
    ASSERT_EQ(window.notes_tab->notes().size(), 1u);
    EXPECT_EQ(window.notes_tab->notes()[0].first, "memo");
}

TEST_F(OverlaySettings, EveryChangeSavesAtOnce)
{
    StickyNote* note = window.notes_tab->create_note(std::nullopt);
    saves.reset();
    QTest::keyClicks(note->editor, "ab");
    EXPECT_EQ(saves.count(), 2);
    EXPECT_EQ(window.settings_document().settings["notes"][0]["text"], "ab");

    saves.reset();
    window.timer_tab->set_timer_preset(0, 2);
    window.timer_tab->start_timer();
    window.timer_tab->tick_timer();
    EXPECT_GE(saves.count(), 3);
    EXPECT_EQ(window.settings_document().settings["timer_remaining_seconds"], 1);

    saves.reset();
    window.settings_tab->toggle_stats_overlay();
    EXPECT_EQ(saves.count(), 1);
    EXPECT_TRUE(window.settings_document().settings["stats_overlay"]["visible"].get<bool>());
}

}  // namespace
}  // namespace cw
