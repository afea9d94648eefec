#include "calc/card_notes.h"

#include <unordered_map>

#include "calc/game_data.h"
#include "calc/item_text.h"
#include "calc/structures.h"

namespace cw {
namespace {

const std::string uncertain_note = "uncertain";
const std::string loot_only_note = "loot only";

std::string grade_note(std::size_t others)
{
    return "and " + std::to_string(others) + " more " + (others == 1 ? "piece" : "pieces") +
           " of its grade";
}

void add_note(RowNotes& notes, const std::string& key, const std::string& text)
{
    for (auto& [row_key, row_text] : notes) {
        if (row_key == key) {
            row_text += ", " + text;
            return;
        }
    }
    notes.emplace_back(key, text);
}

const std::string* damage_as_of(const std::string& key)
{
    const ItemEntry* entry = DATA.find(key);
    return entry && entry->damage_as ? &*entry->damage_as : nullptr;
}

// How many of the card's rows take damage as each of its targets.
std::unordered_map<std::string, std::size_t> listed_pieces_by_stand_in(const AmountMap& card)
{
    std::unordered_map<std::string, std::size_t> listed;
    for (const auto& [key, count] : card)
        if (const std::string* stand_in = damage_as_of(key))
            ++listed[*stand_in];
    return listed;
}

}  // namespace

const std::string* find_note(const RowNotes& notes, const std::string& key)
{
    for (const auto& [row_key, text] : notes)
        if (row_key == key)
            return &text;
    return nullptr;
}

RowNotes get_raid_card_notes(const std::string& item, const AmountMap& card)
{
    RowNotes notes;
    if (get_structure_health(item)) {
        for (const auto& [method, count] : card) {
            if (method.starts_with("+"))
                continue;
            if (is_uncertain_raid_count(item, method))
                add_note(notes, method, uncertain_note);
            if (is_loot_only(canonicalize_item_name(trim_text(method))))
                add_note(notes, method, loot_only_note);
        }
        return notes;
    }
    const std::string raid_item = canonicalize_item_name(item);
    const auto listed = listed_pieces_by_stand_in(card);
    for (const auto& [target, count] : card) {
        if (is_uncertain_raid_count(target, raid_item))
            add_note(notes, target, uncertain_note);
        const auto found = listed.find(target);
        const std::size_t others = count_pieces_taking_damage_as(target) -
                                   (found == listed.end() ? 0 : found->second);
        if (others > 0)
            add_note(notes, target, grade_note(others));
    }
    return notes;
}

RowNotes get_damage_card_notes(const AmountMap& damage)
{
    RowNotes notes;
    for (const auto& [target, value] : damage)
        if (const std::size_t others = count_pieces_taking_damage_as(target); others > 0)
            add_note(notes, target, grade_note(others));
    return notes;
}

AmountMap fold_building_grades(const AmountMap& targets)
{
    std::unordered_map<std::string, const Amount*> counts;
    for (const auto& [key, count] : targets)
        counts.emplace(key, &count);
    AmountMap folded;
    for (const auto& [key, count] : targets) {
        if (const std::string* stand_in = damage_as_of(key)) {
            const auto found = counts.find(*stand_in);
            if (found != counts.end() && *found->second == count)
                continue;
        }
        folded.set(key, count);
    }
    return folded;
}

}  // namespace cw
