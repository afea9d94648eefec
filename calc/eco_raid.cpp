#include "calc/eco_raid.h"

#include <algorithm>

#include "calc/game_data.h"
#include "calc/item_text.h"
#include "calc/queries.h"

namespace cw {
namespace {

const std::string eoka_method = "eoka_pistol_handmade_shell";

}  // namespace

const std::vector<EcoRaidRow>& ECO_RAID_METHODS()
{
    static const std::vector<EcoRaidRow> rows = {
        {"wood_wall",
         {{"wooden_spear", 6}, {"stone_spear", 7}, {"pickaxe", 1}, {"machete", 2}, {"longsword", 1},
          {eoka_method, 47}}},
        {"stone_wall",
         {{"wooden_spear", 23}, {"stone_spear", 26}, {"pickaxe", 7}, {"machete", 28}, {"longsword", 21}}},
        {"metal_wall",
         {{"wooden_spear", 118}, {"stone_spear", 130}, {"pickaxe", 35}, {"machete", 110},
          {"longsword", 84}}},
        {"armored_wall",
         {{"wooden_spear", 236}, {"stone_spear", 260}, {"pickaxe", 69}, {"machete", 220},
          {"longsword", 167}}},
        {"wood_door",
         {{"wooden_spear", 95}, {"stone_spear", 104}, {"pickaxe", 14}, {"longsword", 12},
          {eoka_method, 45}}},
        {"wood_double_door",
         {{"wooden_spear", 95}, {"stone_spear", 104}, {"pickaxe", 14}, {"longsword", 12},
          {eoka_method, 45}}},
        {"tool_cupboard", {{"wooden_spear", 48}, {"stone_spear", 52}, {eoka_method, 23}}},
    };
    return rows;
}

std::optional<EcoRaidAnswer> get_eco_raid_methods(const std::string& target_key, std::int64_t amount)
{
    const std::string target = canonicalize_item_name(target_key);
    const std::int64_t targets = std::max<std::int64_t>(1, amount);
    const auto& rows = ECO_RAID_METHODS();
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [&](const EcoRaidRow& r) { return r.first == target; });
    if (row == rows.end())
        return std::nullopt;

    EcoRaidAnswer answer;
    for (const auto& [method, per_target] : row->second) {
        EcoMethod eco;
        eco.count = saturating_mul(per_target, targets);
        if (method == eoka_method) {
            // The pistol is reused for every target, so it is paid for once.
            eco.raw_cost = get_base_cost("handmade_shell", eco.count);
            eco.raw_cost.add_all(get_base_cost("eoka_pistol", 1));
            eco.display_name = "Eoka Pistol + Handmade Shell";
            eco.detail = "Eoka Pistol x1 + Handmade Shell x" + std::to_string(eco.count);
        } else {
            eco.raw_cost = get_base_cost(method, eco.count);
            eco.display_name = pretty_name(method);
            eco.detail = eco.display_name + " x" + std::to_string(eco.count);
        }
        answer.emplace_back(method, std::move(eco));
    }
    return answer;
}

}  // namespace cw
