#include "calc/item_icons.h"

#include <algorithm>
#include <unordered_set>

#include "calc/item_text.h"
#include "calc/resource_folder.h"

namespace cw {
namespace {

const IconFileSystem* active_file_system = nullptr;

const IconFileSystem& file_system()
{
    return active_file_system ? *active_file_system : native_icon_file_system();
}

std::unordered_map<std::string, std::string>& icon_path_cache()
{
    static std::unordered_map<std::string, std::string> cache;
    return cache;
}

std::string compact_form(const std::string& name)
{
    std::string compact;
    for (const char c : lower_text(name))
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            compact += c;
    return compact;
}

const std::vector<std::string>* alias_names(const std::string& base)
{
    for (const auto& [key, names] : ICON_FILE_ALIASES())
        if (key == base)
            return &names;
    return nullptr;
}

void append_unique(std::vector<std::string>& list, const std::string& name)
{
    if (!name.empty() && std::find(list.begin(), list.end(), name) == list.end())
        list.push_back(name);
}

// A candidate is only ever a file name inside an icon folder: one that could reach
// another folder ("../x", "a/b") is never probed.
bool is_plain_file_name(const std::string& name)
{
    return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

// An icon folder's PNG files by the compact form of their names, each with the first file in
// listing order that has it. Listed once per run: a data folder of thousands of items
// without icons would otherwise list the folder once for each of them.
struct FolderListing {
    std::unordered_map<std::string, std::pair<std::size_t, std::filesystem::path>> by_compact_name;
};

std::unordered_map<std::string, FolderListing>& folder_listings()
{
    static std::unordered_map<std::string, FolderListing> listings;
    return listings;
}

const FolderListing& listing_of(const IconFileSystem& fs, const std::filesystem::path& folder)
{
    auto [it, added] = folder_listings().try_emplace(folder.string());
    if (added) {
        const std::vector<std::filesystem::path> files = fs.list_png_files(folder);
        for (std::size_t i = 0; i < files.size(); ++i)
            it->second.by_compact_name.try_emplace(compact_form(utf8_text(files[i].stem())), i, files[i]);
    }
    return it->second;
}

std::string find_icon_uri(const std::vector<std::string>& variants)
{
    std::unordered_set<std::string> wanted;
    for (const auto& variant : variants)
        if (std::string compact = compact_form(variant); !compact.empty())
            wanted.insert(std::move(compact));

    const IconFileSystem& fs = file_system();
    for (const auto& folder_name : ICON_DIR_CANDIDATES()) {
        const std::filesystem::path folder = utf8_path(resource_path(folder_name));
        if (!fs.is_directory(folder))
            continue;
        for (const auto& variant : variants) {
            if (!is_plain_file_name(variant))
                continue;
            const std::filesystem::path file = folder / utf8_path(variant + ".png");
            if (fs.is_file(file))
                return file_uri(fs.resolve(file));
        }
        // The first file in listing order whose name matches any variant.
        const std::pair<std::size_t, std::filesystem::path>* first = nullptr;
        const FolderListing& listing = listing_of(fs, folder);
        for (const std::string& compact : wanted) {
            const auto match = listing.by_compact_name.find(compact);
            if (match != listing.by_compact_name.end() && (!first || match->second.first < first->first))
                first = &match->second;
        }
        if (first)
            return file_uri(fs.resolve(first->second));
    }
    return {};
}

}  // namespace

const std::vector<std::string>& ICON_DIR_CANDIDATES()
{
    static const std::vector<std::string> folders = {"rust_icons", "icons", "assets/icons"};
    return folders;
}

const std::vector<std::pair<std::string, std::vector<std::string>>>& ICON_FILE_ALIASES()
{
    static const std::vector<std::pair<std::string, std::vector<std::string>>> aliases = {
        {"explosive_5.56", {"explosive_556"}},
        {"satchel_charge", {"satchel"}},
        {"molotov_cocktail", {"molotov"}},
        {"propane_explosive_bomb", {"propain_bomb", "propane_bomb"}},
        {"propane_tank", {"propanetank"}},
        {"basic_blueprint_fragment", {"basicblueprintfragment"}},
        {"advanced_blueprint_fragment", {"advancedblueprintfragment"}},
        {"high_quality_metal", {"hqm"}},
        {"sheet_metal", {"sheetmetal"}},
        {"semi_auto_body", {"semibody"}},
        {"rifle_body", {"riflebody"}},
        {"smg_body", {"smgbody"}},
        {"metal_blade", {"metalblade"}},
        {"electric_fuse", {"fuse"}},
        {"low_grade_fuel", {"lowgradefuel"}},
        {"tool_cupboard", {"Tool_Cupboard", "toolcupboard"}},
        {"wood_double_door", {"wood_double_door"}},
        {"wood_door", {"wood_door"}},
        {"stone_wall", {"stone_wall"}},
        {"metal_wall", {"metal_wall", "sheet_metal_wall"}},
        {"armored_wall", {"armoured_wall", "armored_wall"}},
        {"sheet_metal_door", {"sheet_metal_door"}},
        {"sheet_metal_double_door", {"sheet_metal_double_door"}},
        {"armored_door", {"armoured_door", "armored_door"}},
        {"armored_double_door", {"armoured_double_door", "armored_double_door"}},
        {"high_external_wooden_gate", {"high_external_wood_gate"}},
        {"metal_vertical_embrasure", {"Metal_Vertical_embrasure", "metal_vertical_embrasure"}},
        {"metal_horizontal_embrasure", {"Metal_horizontal_embrasure", "metal_horizontal_embrasure"}},
        {"strengthened_glass_window", {"Strengthened_Glass_Window", "strengthened_glass_window"}},
        {"reinforced_window_bars", {"reinforced_window_bars", "reinforced_window", "window_bars"}},
        {"metal_barricade", {"barricade.metal", "metal_barricade", "barricade_metal"}},
        {"vending_machine", {"vending.machine", "vending_machine", "vendingmachine"}},
        {"auto_turret", {"autoturret", "auto_turret"}},
        {"chain_link_fence", {"chainlinkfence", "chain_link_fence"}},
        {"satchel", {"satchel_charge"}},
        {"molotov", {"molotov_cocktail"}},
        {"hqm", {"high_quality_metal"}},
    };
    return aliases;
}

std::vector<std::string> _icon_key_variants(const std::string& item_name)
{
    const std::string base = lower_text(trim_text(item_name));
    if (base.empty())
        return {};
    std::vector<std::string> variants = {base};
    const auto* aliases = alias_names(base);
    if (aliases)
        variants.insert(variants.end(), aliases->begin(), aliases->end());
    append_unique(variants, compact_form(base));
    if (aliases)
        for (const auto& alias : *aliases)
            append_unique(variants, compact_form(alias));
    return variants;
}

std::string get_item_icon_path(const std::string& item_name)
{
    const std::string key = lower_text(trim_text(item_name));
    auto& cache = icon_path_cache();
    if (const auto it = cache.find(key); it != cache.end())
        return it->second;
    std::string uri = key.empty() ? std::string() : find_icon_uri(_icon_key_variants(key));
    cache.emplace(key, uri);
    return uri;
}

const std::unordered_map<std::string, std::string>& ICON_PATH_CACHE()
{
    return icon_path_cache();
}

void clear_icon_path_cache()
{
    icon_path_cache().clear();
    folder_listings().clear();
}

void set_icon_file_system(const IconFileSystem* fs)
{
    active_file_system = fs;
    folder_listings().clear();
}

}  // namespace cw
