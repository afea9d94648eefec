// Checks on the data files the program ships, loaded through the program's own loader: what
// must hold in any correct data, and a table of figures every player knows.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "calc/builtin_tables.h"
#include "calc/game_data.h"
#include "calc/queries.h"
#include "support/data_fixture.h"

namespace cw {
namespace {

// Items whose counts live in the eco raid table: they carry no structure damage, so the
// cheapest mix stays a mix of explosives, ammunition and fire.
const std::set<std::string> kEcoItems = {"wooden_spear", "stone_spear", "pickaxe", "machete",
                                         "longsword", "eoka_pistol", "handmade_shell"};

nlohmann::ordered_json read_shipped(const std::string& file)
{
    std::ifstream in(test::shipped_resources() / "data" / file);
    return nlohmann::ordered_json::parse(in);
}

double health_of(const std::string& key)
{
    const ItemEntry* entry = DATA.find(key);
    return entry && entry->health.is_number() ? entry->health.get<double>() : 0.0;
}

class ShippedData : public ::testing::Test {
protected:
    void SetUp() override { test::load_shipped_data(); }
};

TEST_F(ShippedData, LoaderKeepsEveryMemberOfTheFiles)
{
    // The loader drops wrong-shaped members silently; shipped files must lose nothing.
    const auto items = read_shipped("items_base.json");
    EXPECT_GE(items.size(), 120u);
    for (const auto& [key, entry] : items.items())
        EXPECT_TRUE(DATA.contains(key)) << key;
    // The file gives every built-in item its own entry with the game's figures.
    for (const auto& [key, entry] : SYNTHETIC_ITEM_DATA())
        EXPECT_TRUE(items.contains(key)) << key;

    const auto raid = read_shipped("raid.json");
    for (const auto& [target, entry] : raid.items()) {
        const RaidEntry* loaded = RAID.find(target);
        ASSERT_NE(loaded, nullptr) << target;
        for (const auto& [method, count] : entry.at("raid").items())
            EXPECT_TRUE(loaded->raid.contains(method)) << target << " " << method;
    }
    const auto recycler = read_shipped("recycler.json");
    for (const auto& [item, outputs] : recycler.items()) {
        const AmountMap* loaded = RECYCLER.find(item);
        ASSERT_NE(loaded, nullptr) << item;
        EXPECT_EQ(loaded->size(), outputs.size()) << item;
    }
}

TEST_F(ShippedData, RecipesNameKnownItemsAndNeverLeadBack)
{
    std::set<std::string> done;
    // Depth-first walk; a key met again on the current path is a cycle.
    std::function<void(const std::string&, std::vector<std::string>&)> visit =
        [&](const std::string& key, std::vector<std::string>& path) {
            if (std::find(path.begin(), path.end(), key) != path.end()) {
                ADD_FAILURE() << "recipe cycle through " << key;
                return;
            }
            if (done.count(key))
                return;
            const ItemEntry* entry = DATA.find(key);
            ASSERT_NE(entry, nullptr) << "unknown ingredient " << key << " in " << path.back();
            path.push_back(key);
            if (entry->craft)
                for (const auto& [ingredient, amount] : *entry->craft) {
                    EXPECT_TRUE(amount.is_whole() && amount.whole_value() > 0)
                        << key << " needs " << ingredient;
                    visit(ingredient, path);
                }
            path.pop_back();
            done.insert(key);
        };
    for (const auto& [key, entry] : DATA) {
        std::vector<std::string> path;
        visit(key, path);
    }
}

TEST_F(ShippedData, EveryStructureHasHealthAndEveryTargetIsAStructure)
{
    for (const auto& [key, entry] : DATA) {
        if (!entry.health.is_null()) {
            EXPECT_GT(health_of(key), 0.0) << key;
        }
    }
    for (const auto& [target, entry] : RAID) {
        EXPECT_GT(health_of(target), 0.0) << target;
        for (const auto& [method, count] : entry.raid)
            EXPECT_TRUE(count.is_whole() && count.whole_value() > 0) << target << " " << method;
    }
}

TEST_F(ShippedData, DamageAgreesWithTheRaidCounts)
{
    // For a target of health H that N items destroy, one item's damage d meets d*N >= H and
    // d*(N-1) < H; then the raid card, the reverse lookup and the cheapest mix agree.
    for (const auto& [target, entry] : RAID) {
        const double health = health_of(target);
        for (const auto& [method, count] : entry.raid) {
            if (method.front() == '+')
                continue;
            const ItemEntry* item = DATA.find(method);
            ASSERT_NE(item, nullptr) << method;
            if (kEcoItems.count(method)) {
                EXPECT_FALSE(item->damage.has_value()) << method;
                continue;
            }
            ASSERT_TRUE(item->damage.has_value()) << method << " has no damage";
            const Amount* damage = item->damage->find(target);
            ASSERT_NE(damage, nullptr) << method << " has no damage against " << target;
            const double d = damage->to_double();
            const auto n = static_cast<double>(count.whole_value());
            EXPECT_GE(d * n, health) << method << " x" << n << " against " << target;
            EXPECT_LT(d * (n - 1), health) << method << " x" << n << " against " << target;
        }
    }
    // And no damage entry names a target without a raid row for that item.
    for (const auto& [key, entry] : DATA) {
        if (!entry.damage)
            continue;
        EXPECT_FALSE(kEcoItems.count(key)) << key;
        for (const auto& [target, value] : *entry.damage) {
            const RaidEntry* raid = RAID.find(target);
            EXPECT_TRUE(raid && raid->raid.contains(key)) << key << " against " << target;
        }
    }
}

TEST_F(ShippedData, SulfurInTheRawCostOfWellKnownItems)
{
    struct Case {
        const char* item;
        std::int64_t amount;
        std::int64_t sulfur;
    };
    for (const Case& c : {Case{"c4", 1, 2200}, Case{"rocket", 1, 1400},
                          Case{"satchel_charge", 1, 480}, Case{"beancan_grenade", 1, 120},
                          Case{"explosive_5.56", 2, 50}, Case{"explosives", 1, 110},
                          Case{"gunpowder", 10, 20}}) {
        const AmountMap cost = get_base_cost(c.item, c.amount);
        const Amount* sulfur = cost.find("sulfur");
        ASSERT_NE(sulfur, nullptr) << c.item;
        EXPECT_EQ(*sulfur, Amount::whole(c.sulfur)) << c.amount << " " << c.item;
    }
}

}  // namespace
}  // namespace cw
