#include "calc/card_notes.h"

#include <algorithm>
#include <unordered_map>

#include "calc/game_data.h"
#include "calc/item_text.h"
#include "calc/structures.h"

namespace cw {
namespace {

std::string grade_note(std::size_t others)
{
    return "and " + std::to_string(others) + " more " + (others == 1 ? "piece" : "pieces") +
           " of its grade";
}

const std::string* damage_as_of(const std::string& key)
{
    const ItemEntry* entry = DATA.find(key);
    return entry && entry->damage_as ? &*entry->damage_as : nullptr;
}

// The grade a building block belongs to: the target it takes damage as, or itself when other
// pieces take damage as it.
const std::string* grade_of(const std::string& key)
{
    if (const std::string* stand_in = damage_as_of(key))
        return stand_in;
    return count_pieces_taking_damage_as(key) > 0 ? &key : nullptr;
}

}  // namespace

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
    for (const auto& [target, count] : card)
        if (is_uncertain_raid_count(target, raid_item))
            add_note(notes, target, uncertain_note);
    if (const auto all = get_reverse_raid_options(item))
        for (const auto& [target, note] : fold_building_grades(*all).notes)
            if (card.contains(target))
                add_note(notes, target, note);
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

FoldedTargets fold_building_grades(const AmountMap& targets)
{
    struct Kept {
        const Amount* count;
        std::string key;
        std::size_t others;
    };
    // Per grade, the rows kept: one for each count met. The grade's own wall comes first, so it
    // shows the grade wherever it needs the same count as the other pieces.
    std::unordered_map<std::string, std::vector<Kept>> kept;
    for (const auto& [key, count] : targets)
        if (const std::string* grade = grade_of(key); grade && *grade == key)
            kept[key].push_back({&count, key, 0});
    FoldedTargets folded;
    for (const auto& [key, count] : targets) {
        const std::string* grade = grade_of(key);
        if (!grade) {
            folded.rows.set(key, count);
            continue;
        }
        auto& rows = kept[*grade];
        const Amount& needed = count;
        auto same = std::find_if(rows.begin(), rows.end(), [&](const Kept& row) { return *row.count == needed; });
        if (same != rows.end() && same->key != key) {
            ++same->others;
            continue;
        }
        if (same == rows.end())
            rows.push_back({&count, key, 0});
        folded.rows.set(key, count);
    }
    for (const auto& [key, count] : folded.rows)
        if (const std::string* grade = grade_of(key))
            for (const Kept& row : kept[*grade])
                if (row.key == key && row.others > 0)
                    add_note(folded.notes, key, grade_note(row.others));
    return folded;
}

}  // namespace cw
