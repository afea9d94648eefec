#include "calc/game_data.h"

#include <algorithm>
#include <fstream>
#include <limits>

#include "calc/builtin_tables.h"
#include "calc/json_guard.h"
#include "calc/name_aliases.h"
#include "calc/resource_folder.h"

namespace cw {

ItemTable DATA;
RaidTable RAID;
RecyclerTable RECYCLER;

namespace {

using json = nlohmann::ordered_json;

std::uint64_t generation = 0;

std::string too_large_problem()
{
    return "it is larger than " + std::to_string(MAX_DATA_FILE_BYTES >> 20) + " MiB, the most a data file may hold";
}

Amount amount_from_json(const json& value)
{
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        const auto limit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
        return Amount::whole(static_cast<std::int64_t>(std::min(v, limit)));
    }
    if (value.is_number_integer())
        return Amount::whole(value.get<std::int64_t>());
    if (value.is_number_float())
        return Amount::real(value.get<double>());
    if (value.is_string())
        return Amount::other(value.get<std::string>());
    return Amount::other(value.dump());
}

std::optional<std::string> text_field(const json& entry, const char* name)
{
    const auto it = entry.find(name);
    if (it == entry.end() || !it->is_string())
        return std::nullopt;
    return it->get<std::string>();
}

ItemEntry item_from_json(const json& entry)
{
    ItemEntry item;
    item.display_name = text_field(entry, "display_name");
    item.shortname = text_field(entry, "shortname");
    item.type = text_field(entry, "type");
    if (const auto craft = entry.find("craft"); craft != entry.end() && craft->is_object()) {
        AmountMap recipe;
        for (const auto& [ingredient, amount] : craft->items())
            if (amount.is_number())
                recipe.set(ingredient, amount_from_json(amount));
        item.craft = std::move(recipe);
    }
    if (const auto yield = entry.find("craft_yield"); yield != entry.end())
        item.craft_yield = *yield;
    if (const auto damage = entry.find("damage"); damage != entry.end() && damage->is_object()) {
        AmountMap values;
        for (const auto& [key, value] : damage->items())
            values.set(key, amount_from_json(value));
        item.damage = std::move(values);
    }
    if (const auto health = entry.find("health"); health != entry.end())
        item.health = *health;
    item.damage_as = text_field(entry, "damage_as");
    return item;
}

std::string read_file_text(const std::filesystem::path& file)
{
    // Looked at before it is opened: opening a FIFO waits for a writer for ever, and a device
    // such as /dev/zero never ends.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    if (status.type() == std::filesystem::file_type::not_found)
        throw DataLoadError(file, "the file is missing");
    if (error)
        throw DataLoadError(file, "the file cannot be read: " + error.message());
    if (!std::filesystem::is_regular_file(status))
        throw DataLoadError(file, "it is not a regular file");
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (!error && size > MAX_DATA_FILE_BYTES)
        throw DataLoadError(file, too_large_problem());

    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw DataLoadError(file, "the file is missing or cannot be read");
    // At most one byte past the limit, for a file that grows while it is read.
    std::string text;
    char buffer[1 << 16];
    while (in && text.size() <= MAX_DATA_FILE_BYTES) {
        in.read(buffer, sizeof buffer);
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad())
        throw DataLoadError(file, "the file cannot be read");
    if (text.size() > MAX_DATA_FILE_BYTES)
        throw DataLoadError(file, too_large_problem());
    return text;
}

json parse_json_object(const std::string& text, const std::filesystem::path& file)
{
    json document;
    try {
        document = parse_json_text(text);
    } catch (const JsonTextError& error) {
        throw DataLoadError(file, std::string("it ") + error.what());
    }
    if (!document.is_object())
        throw DataLoadError(file, "its top level is not a JSON object");
    return document;
}

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\n\r\f\v");
    if (first == std::string::npos)
        return "";
    const auto last = text.find_last_not_of(" \t\n\r\f\v");
    return text.substr(first, last - first + 1);
}

// A raid method is kept when it names an item of the items file; a continuation key
// is judged by the item after its "+".
bool names_valid_item(const std::string& method, const ItemTable& items)
{
    if (!method.empty() && method.front() == '+')
        return items.contains(trimmed(method.substr(1)));
    return items.contains(method);
}

RaidTable clean_raid(const json& document, const ItemTable& items)
{
    RaidTable table;
    for (const auto& [target, value] : document.items()) {
        if (!items.contains(target) || !value.is_object())
            continue;
        RaidEntry entry;
        if (const auto raid = value.find("raid"); raid != value.end() && raid->is_object()) {
            for (const auto& [method, count] : raid->items())
                if (names_valid_item(method, items))
                    entry.raid.set(method, amount_from_json(count));
        }
        if (const auto uncertain = value.find("uncertain"); uncertain != value.end() && uncertain->is_array())
            for (const auto& method : *uncertain)
                if (method.is_string())
                    entry.uncertain.push_back(method.get<std::string>());
        table.put(target, std::move(entry));
    }
    return table;
}

RecyclerTable clean_recycler(const json& document, const ItemTable& items)
{
    RecyclerTable table;
    for (const auto& [item, outputs] : document.items()) {
        if (!items.contains(item) || !outputs.is_object())
            continue;
        AmountMap yield;
        for (const auto& [output, amount] : outputs.items())
            if (items.contains(output))
                yield.set(output, amount_from_json(amount));
        table.put(item, std::move(yield));
    }
    return table;
}

void add_builtin_items(ItemTable& items)
{
    for (const auto& [key, entry] : SYNTHETIC_ITEM_DATA())
        if (!items.contains(key))
            items.put(key, entry);

    ItemEntry* ammo = items.find("explosive_5.56");
    if (!ammo) {
        ItemEntry entry;
        entry.craft_yield = 2;
        items.put("explosive_5.56", std::move(entry));
    } else if (!ammo->craft_yield) {
        ammo->craft_yield = 2;
    }
}

RaidEntry& raid_entry_for(RaidTable& raid, const std::string& target)
{
    if (RaidEntry* entry = raid.find(target))
        return *entry;
    return raid.put(target, RaidEntry{});
}

void apply_raid_corrections(RaidTable& raid)
{
    for (const auto& target : PROPANE_BOMB_TARGETS()) {
        RaidEntry& entry = raid_entry_for(raid, target);
        if (!entry.raid.contains("propane_explosive_bomb"))
            entry.raid.set("propane_explosive_bomb", Amount::whole(0));
    }
    for (const auto& [target, methods] : RAID_COUNT_OVERRIDES()) {
        RaidEntry& entry = raid_entry_for(raid, target);
        for (const auto& [method, count] : methods)
            entry.raid.set(method, Amount::whole(count));
    }
}

}  // namespace

DataLoadError::DataLoadError(std::filesystem::path file, const std::string& problem)
    : std::runtime_error(file.string() + ": " + problem), file_(std::move(file))
{
}

void load_game_data(const std::filesystem::path& resource_folder)
{
    const auto folder = resource_folder / "data";
    const auto items_file = folder / "items_base.json";
    const auto raid_file = folder / "raid.json";
    const auto recycler_file = folder / "recycler.json";
    const auto aliases_file = folder / "aliases.json";
    GameDataTexts texts;
    texts.items = read_file_text(items_file);
    texts.raid = read_file_text(raid_file);
    texts.recycler = read_file_text(recycler_file);
    texts.aliases = read_file_text(aliases_file);
    load_game_data_from_texts(texts, folder);
}

void load_game_data_from_texts(const std::string& items_text, const std::string& raid_text,
                               const std::string& recycler_text,
                               const std::filesystem::path& data_folder)
{
    load_game_data_from_texts(GameDataTexts{items_text, raid_text, recycler_text}, data_folder);
}

void load_game_data_from_texts(const GameDataTexts& texts, const std::filesystem::path& data_folder)
{
    const json items_document = parse_json_object(texts.items, data_folder / "items_base.json");
    const json raid_document = parse_json_object(texts.raid, data_folder / "raid.json");
    const json recycler_document = parse_json_object(texts.recycler, data_folder / "recycler.json");
    const json aliases_document = parse_json_object(texts.aliases, data_folder / "aliases.json");

    ItemTable items;
    for (const auto& [key, value] : items_document.items())
        if (value.is_object())
            items.put(key, item_from_json(value));

    // Raid and recycle rows are checked against the items file alone, before the
    // built-in items join the table.
    RaidTable raid = clean_raid(raid_document, items);
    RecyclerTable recycler = clean_recycler(recycler_document, items);

    add_builtin_items(items);
    apply_raid_corrections(raid);
    // Aliases may name built-in items too.
    std::vector<NameAlias> aliases = clean_name_aliases(aliases_document, items);

    DATA = std::move(items);
    RAID = std::move(raid);
    RECYCLER = std::move(recycler);
    NAME_ALIASES = std::move(aliases);
    ++generation;
}

void load_game_data()
{
    load_game_data(resource_folder());
}

std::uint64_t game_data_generation()
{
    return generation;
}

std::string canonicalize_item_name(const std::string& name)
{
    for (const auto& [alternative, canonical] : CANONICAL_ITEM_ALIASES())
        if (alternative == name)
            return canonical;
    return name;
}

std::vector<std::string> get_searchable_item_names()
{
    std::vector<std::string> names;
    names.reserve(DATA.size());
    for (const auto& [key, entry] : DATA)
        if (!is_hidden_search_alias(key))
            names.push_back(key);
    // std::string compares bytes; for UTF-8 that is code-point order.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace cw
