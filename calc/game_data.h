#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "calc/amount.h"

namespace cw {

// One item's record. Every field is optional; unknown fields of the items file are ignored.
struct ItemEntry {
    std::optional<std::string> display_name;
    std::optional<std::string> shortname;
    std::optional<std::string> type;
    // Ingredients of one craft in display order. Amounts that are not numbers are dropped
    // when loading, and a craft member that is not an object counts as absent.
    std::optional<AmountMap> craft;
    // Kept raw: how odd values read is decided by get_craft_yield. Absent and null differ:
    // only an absent yield takes the built-in default of the ammunition.
    std::optional<nlohmann::ordered_json> craft_yield;
    // Damage per target key or other key; values that are not numbers are kept as text.
    std::optional<AmountMap> damage;
    // Kept raw: a health that is not a number is passed over by the structure lookup.
    nlohmann::ordered_json health;  // null when absent
    // The target whose damage figures this piece shares: every building block of one grade
    // takes damage as the grade's wall, so damage maps name the wall alone.
    std::optional<std::string> damage_as;
};

// An insertion-ordered table with keyed lookup. The order is the file's order followed by
// built-in additions; the cheapest-mix search walks it in this order.
template <typename Value>
class OrderedTable {
public:
    using Entry = std::pair<std::string, Value>;

    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    const Value* find(const std::string& key) const
    {
        const auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    Value* find(const std::string& key)
    {
        const auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    bool contains(const std::string& key) const { return index_.count(key) != 0; }

    // Appends a new key, or replaces the value of a present key in its place.
    Value& put(const std::string& key, Value value)
    {
        if (Value* present = find(key)) {
            *present = std::move(value);
            return *present;
        }
        index_.emplace(key, entries_.size());
        entries_.emplace_back(key, std::move(value));
        return entries_.back().second;
    }

    void clear()
    {
        entries_.clear();
        index_.clear();
    }

private:
    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::size_t> index_;
};

// How many of each raid method destroy one target. Keys beginning with "+" continue the
// method before them ("eoka_pistol" then "+handmade_shell" is one combination).
struct RaidEntry {
    AmountMap raid;
    // Method keys whose count no source pins down (fire counted by its direct hit alone, a
    // built-in count no source supports): shown marked, and never planned with.
    std::vector<std::string> uncertain;
};

using ItemTable = OrderedTable<ItemEntry>;
using RaidTable = OrderedTable<RaidEntry>;
using RecyclerTable = OrderedTable<AmountMap>;

// The game tables. Written only by load_game_data; read-only for everything else.
extern ItemTable DATA;
extern RaidTable RAID;
extern RecyclerTable RECYCLER;

// The shipped files hold a few dozen kilobytes; a file far beyond any real data (a log, an
// image, a disk image put there by mistake) is refused before it is read, as its document
// would take about ten times its size in memory.
inline constexpr std::uintmax_t MAX_DATA_FILE_BYTES = std::uintmax_t{32} << 20;

// A data file that is missing, not a regular file, larger than MAX_DATA_FILE_BYTES,
// unreadable, not JSON, or not an object at the top level.
class DataLoadError : public std::runtime_error {
public:
    DataLoadError(std::filesystem::path file, const std::string& problem);
    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
};

// The texts of the data files: the three game tables and the names players use.
struct GameDataTexts {
    std::string items;
    std::string raid;
    std::string recycler;
    std::string aliases = "{}";
};

// Reads, cleans and completes the data files of a folder that holds "data/".
// Throws DataLoadError; on failure the tables keep what they held before.
void load_game_data(const std::filesystem::path& resource_folder);
// The same from the program's resource folder.
void load_game_data();
// The same from the files' texts; errors name the files as if read from data_folder.
void load_game_data_from_texts(const GameDataTexts& texts,
                               const std::filesystem::path& data_folder = "data");
// The same without aliases.
void load_game_data_from_texts(const std::string& items_text, const std::string& raid_text,
                               const std::string& recycler_text,
                               const std::filesystem::path& data_folder = "data");

// Counts the loads, so caches derived from the tables know when to start over.
std::uint64_t game_data_generation();

std::string canonicalize_item_name(const std::string& name);
// Every key of DATA except the hidden aliases, in ascending code-point order.
std::vector<std::string> get_searchable_item_names();

}  // namespace cw
