#include "calc/builtin_tables.h"

#include <algorithm>

namespace cw {
namespace {

AmountMap whole_map(std::initializer_list<std::pair<const char*, std::int64_t>> rows)
{
    AmountMap map;
    for (const auto& [key, value] : rows)
        map.set(key, Amount::whole(value));
    return map;
}

ItemEntry item(const char* type, const char* display_name, AmountMap craft)
{
    ItemEntry entry;
    entry.type = type;
    if (display_name)
        entry.display_name = display_name;
    if (!craft.empty())
        entry.craft = std::move(craft);
    return entry;
}

std::vector<std::pair<std::string, ItemEntry>> make_synthetic_items()
{
    std::vector<std::pair<std::string, ItemEntry>> rows;
    rows.emplace_back("wooden_spear", item("weapon", "Wooden Spear", whole_map({{"wood", 300}})));
    rows.emplace_back("stone_spear", item("weapon", "Stone Spear",
                                          whole_map({{"wooden_spear", 1}, {"stone", 20}})));
    ItemEntry shell = item("ammo", "Handmade Shell", whole_map({{"stone", 5}, {"gunpowder", 5}}));
    shell.craft_yield = 2;
    rows.emplace_back("handmade_shell", std::move(shell));
    rows.emplace_back("eoka_pistol", item("weapon", "Eoka Pistol",
                                          whole_map({{"wood", 75}, {"metal_fragments", 30}})));
    rows.emplace_back("pickaxe", item("tool", "Metal Pickaxe",
                                      whole_map({{"wood", 100}, {"metal_fragments", 125}})));
    rows.emplace_back("machete", item("weapon", "Machete",
                                      whole_map({{"wood", 100}, {"metal_fragments", 40}})));
    rows.emplace_back("longsword", item("weapon", "Longsword",
                                        whole_map({{"metal_blade", 2}, {"metal_fragments", 100}})));
    rows.emplace_back("animal_fat", item("item", nullptr, {}));

    ItemEntry bomb = item("explosive", "Propane Explosive Bomb",
                          whole_map({{"empty_propane_tank", 1},
                                     {"charcoal", 1350},
                                     {"sulfur", 900},
                                     {"animal_fat", 15},
                                     {"cloth", 5}}));
    AmountMap bomb_damage;
    bomb_damage.set("wood_wall", Amount::real(144.15));
    bomb_damage.set("stone_wall", Amount::real(80.15));
    bomb_damage.set("metal_wall", Amount::real(80.075));
    bomb_damage.set("armored_wall", Amount::real(80.075));
    bomb_damage.set("wood_door", Amount::real(320.375));
    bomb_damage.set("wood_double_door", Amount::real(320.375));
    bomb.damage = std::move(bomb_damage);
    rows.emplace_back("propane_explosive_bomb", std::move(bomb));

    ItemEntry cupboard = item("structure", "Tool Cupboard", whole_map({{"wood", 1000}}));
    cupboard.health = 100;
    rows.emplace_back("tool_cupboard", std::move(cupboard));
    return rows;
}

}  // namespace

const std::vector<std::pair<std::string, ItemEntry>>& SYNTHETIC_ITEM_DATA()
{
    static const auto rows = make_synthetic_items();
    return rows;
}

const std::vector<RaidOverrideRow>& RAID_COUNT_OVERRIDES()
{
    static const std::vector<RaidOverrideRow> rows = {
        {"wood_wall",
         {{"molotov_cocktail", 5}, {"explosive_5.56", 49}, {"satchel_charge", 3}, {"c4", 1},
          {"rocket", 2}, {"propane_explosive_bomb", 2}}},
        {"stone_wall",
         {{"c4", 2}, {"explosive_5.56", 185}, {"satchel_charge", 10}, {"rocket", 4},
          {"propane_explosive_bomb", 4}}},
        {"metal_wall",
         {{"c4", 4}, {"explosive_5.56", 400}, {"satchel_charge", 23}, {"rocket", 8},
          {"propane_explosive_bomb", 8}}},
        {"armored_wall",
         {{"c4", 8}, {"explosive_5.56", 799}, {"beancan_grenade", 223}, {"satchel_charge", 46},
          {"rocket", 15}, {"propane_explosive_bomb", 15}}},
        {"wood_door",
         {{"molotov_cocktail", 1}, {"explosive_5.56", 19}, {"satchel_charge", 2}, {"rocket", 1},
          {"c4", 1}, {"propane_explosive_bomb", 1}}},
        {"wood_double_door",
         {{"molotov_cocktail", 1}, {"explosive_5.56", 19}, {"satchel_charge", 2}, {"rocket", 1},
          {"c4", 1}, {"propane_explosive_bomb", 1}}},
        {"sheet_metal_door",
         {{"explosive_5.56", 63}, {"satchel_charge", 4}, {"rocket", 2}, {"c4", 1},
          {"propane_explosive_bomb", 2}}},
        // Every source gives the garage door 2 C4; with 1 a player's raid fails.
        {"garage_door", {{"explosive_5.56", 150}, {"c4", 2}}},
    };
    return rows;
}

const std::vector<std::pair<std::string, std::string>>& CANONICAL_ITEM_ALIASES()
{
    static const std::vector<std::pair<std::string, std::string>> rows = {
        {"wooden_door", "wood_door"},
        {"wood_single_door", "wood_door"},
        {"single_wood_door", "wood_door"},
        {"wooden_double_door", "wood_double_door"},
        {"double_wood_door", "wood_double_door"},
        {"wood_doubledoor", "wood_double_door"},
        {"wooden_doubledoor", "wood_double_door"},
        {"wooden_wall", "wood_wall"},
        {"sheet_metal_doubledoor", "sheet_metal_double_door"},
        {"armored_doubledoor", "armored_double_door"},
        {"armor_doubledoor", "armored_double_door"},
        {"armor_double_door", "armored_double_door"},
    };
    return rows;
}

bool is_hidden_search_alias(const std::string& key)
{
    const auto& aliases = CANONICAL_ITEM_ALIASES();
    return std::any_of(aliases.begin(), aliases.end(),
                       [&](const auto& row) { return row.first == key; });
}

const std::vector<std::string>& PROPANE_BOMB_TARGETS()
{
    static const std::vector<std::string> targets = {"wood_wall",  "stone_wall", "metal_wall",
                                                     "armored_wall", "wood_door",
                                                     "wood_double_door"};
    return targets;
}

}  // namespace cw
