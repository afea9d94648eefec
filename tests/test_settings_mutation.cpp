// Many broken settings documents, made by mutating a full one, fed to the restore of a real
// main window: none may crash, hang or leave the restore flag set, and every save that
// follows must write a document that loads again without a single fallback.
#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "app/app.h"
#include "overlays/crosshair_overlay.h"
#include "overlays/ping.h"
#include "settings/settings_document.h"
#include "settings/settings_store.h"
#include "settings/settings_values.h"
#include "settings/user_data_dir.h"
#include "support/data_fixture.h"
#include "support/fake_dialogs.h"
#include "support/fake_ping.h"
#include "support/key_names.h"
#include "support/test_world.h"

namespace cw {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// One value of every JSON type, and the edges of the numbers.
std::vector<Json> replacement_values()
{
    return {
        Json(nullptr),
        Json(true),
        Json(std::numeric_limits<std::int64_t>::max()),
        Json(std::numeric_limits<std::int64_t>::min()),
        Json(std::numeric_limits<std::uint64_t>::max()),
        Json(3.7),
        Json(-1e300),
        Json(""),
        Json("Neon"),
        Json::array(),
        Json::array({1, 2}),
        Json::array({300, -5, 7, 1}),
        Json::array({"a", nullptr, Json::object(), Json::array()}),
        Json::object({{"id", 5}, {"visible", "yes"}, {"x", "1"}, {"y", Json::array()}, {"ping_host", 7}}),
    };
}

Json full_document()
{
    return Json::parse(R"({
        "main_window_pos": [312, 208], "filter_direct": true, "filter_base": false, "filter_raid": true,
        "filter_recycler": false, "filter_damage": true, "cheapest_allow_hv": true, "eco_raid_enabled": true,
        "crosshair_enabled": true, "crosshair_style": 2, "crosshair_color": [255, 64, 32, 235],
        "crosshair_mode": "custom", "custom_crosshair_path": "", "custom_crosshair_size": 96,
        "custom_crosshair_opacity": 180, "theme_name": "Neon", "size_preset": "Large", "bg_alpha": 0,
        "brand_image_opacity": 60, "brand_image_scale": 100, "brand_image_path": "background.png",
        "use_solid_background": true, "solid_background_color": [12, 34, 56], "amount_value": 4,
        "rgb_enabled": false, "lightweight_mode": true, "locked_position": true, "always_on_top": false,
        "recent_searches": ["rocket 4", "c4"], "notes_visible": true,
        "notes": [{"id": "note_1", "text": "raid at 8", "x": 40, "y": 90}, {"id": "memo", "text": "b", "x": 60, "y": 70}],
        "timer_minutes": 10, "timer_seconds": 30, "timer_remaining_seconds": 421, "search_text": "rocket 4",
        "stats_overlay": {"visible": true, "x": 140, "y": 150, "ping_host": "127.0.0.1"}})");
}

// The full document with each key replaced by every value and removed; each note replaced,
// each note field replaced and removed; each stats field replaced; and other top levels.
std::vector<Json> mutated_documents()
{
    const Json full = full_document();
    const std::vector<Json> values = replacement_values();
    std::vector<Json> documents;
    for (const std::string& key : test::setting_key_names()) {
        for (const Json& value : values) {
            Json document = full;
            document[key] = value;
            documents.push_back(document);
        }
        Json without = full;
        without.erase(key);
        documents.push_back(without);
    }
    for (const Json& value : values) {
        Json whole_note = full;
        whole_note["notes"][1] = value;
        documents.push_back(whole_note);
        for (const char* field : {"id", "text", "x", "y"}) {
            Json note_field = full;
            note_field["notes"][0][field] = value;
            documents.push_back(note_field);
        }
        for (const char* field : {"visible", "x", "y", "ping_host"}) {
            Json stats_field = full;
            stats_field["stats_overlay"][field] = value;
            documents.push_back(stats_field);
        }
        documents.push_back(value);
    }
    for (const char* field : {"id", "text", "x", "y"}) {
        Json note_field = full;
        note_field["notes"][0].erase(field);
        documents.push_back(note_field);
    }
    return documents;
}

// Lets the discarded notes go, as the event loop does between two restores of the program.
void run_posted_events()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// What the program wrote must load as an object of the table's keys with no fallback.
void expect_loadable_save(const std::string& context)
{
    const Json saved = load_settings();
    const std::vector<std::string> names = test::setting_key_names();
    ASSERT_EQ(saved.size(), names.size()) << context;
    std::size_t index = 0;
    for (const auto& [key, value] : saved.items())
        EXPECT_EQ(key, names[index++]) << context;
    EXPECT_NO_THROW((void)read_settings_values(saved, SettingsReadMode::strict)) << context << "\n" << saved.dump();
}

class SettingsMutation : public ::testing::Test {
protected:
    test::TestWorld world;
    test::FakeDialogs& fake_dialogs = world.dialogs;
    test::TempFolder folder;
    CrosshairOverlay overlay;
    std::unique_ptr<App> window;

    void SetUp() override { window = std::make_unique<App>(overlay, world.outside()); }

    void TearDown() override { window.reset(); }
};

TEST_F(SettingsMutation, RestoreSurvivesEveryMutationAndSavesALoadableDocument)
{
    const std::vector<Json> documents = mutated_documents();
    ASSERT_GT(documents.size(), 600u);
    QElapsedTimer clock;
    clock.start();
    for (std::size_t i = 0; i < documents.size(); ++i) {
        const std::string context = "document " + std::to_string(i) + ": " + documents[i].dump().substr(0, 300);
        window->settings_document().settings = documents[i];
        EXPECT_NO_THROW(window->settings_document().restore_settings()) << context;
        EXPECT_FALSE(window->settings_document().is_restoring()) << context;
        expect_loadable_save(context);
        run_posted_events();
        if (HasFailure())
            return;
    }
    // A hang would stop here long before the test's time limit.
    RecordProperty("documents", static_cast<int>(documents.size()));
    RecordProperty("milliseconds", static_cast<int>(clock.elapsed()));
}

TEST_F(SettingsMutation, ImportEitherAppliesOrRefusesEveryMutation)
{
    const std::vector<Json> documents = mutated_documents();
    int refused = 0;
    // Every third document keeps the import test short; the restore test above takes all.
    for (std::size_t i = 0; i < documents.size(); i += 3) {
        const std::string context = "document " + std::to_string(i) + ": " + documents[i].dump().substr(0, 300);
        test::write_text_file(folder.path() / "import.json", documents[i].dump());
        fake_dialogs.log.clear();
        fake_dialogs.next_open_path = QString::fromStdString((folder.path() / "import.json").string());
        const Json before = window->settings_document().collect_settings();
        window->import_settings();
        ASSERT_EQ(fake_dialogs.log.size(), 2) << context;
        EXPECT_FALSE(window->settings_document().is_restoring()) << context;
        if (fake_dialogs.log[1].startsWith("warning: Import Failed: Could not import settings.\n\n")) {
            ++refused;
            EXPECT_EQ(window->settings_document().collect_settings(), before) << context;
        } else {
            EXPECT_EQ(fake_dialogs.log[1], "information: Import Complete: Settings imported successfully.") << context;
            expect_loadable_save(context);
        }
        run_posted_events();
        if (HasFailure())
            return;
    }
    EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace cw
