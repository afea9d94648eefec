#pragma once

#include <string>
#include <utility>
#include <vector>

#include "calc/amount.h"

namespace cw {

// Short notes shown after a row's value, by the row's key as it stands in the card's map.
using RowNotes = std::vector<std::pair<std::string, std::string>>;
const std::string* find_note(const RowNotes& notes, const std::string& key);
// Adds a note to a row, after the notes it has ("uncertain, loot only").
void add_note(RowNotes& notes, const std::string& key, const std::string& text);

inline const std::string uncertain_note = "uncertain";  // a count no source pins down
inline const std::string loot_only_note = "loot only";  // an item players cannot craft

// The RAID OPTIONS rows of an item. For a building piece: its methods whose count no source
// pins down ("uncertain") and those players cannot craft ("loot only"). For a raid item: the
// targets whose count of it is uncertain, and the rows that stand for other building blocks of
// their grade.
RowNotes get_raid_card_notes(const std::string& item, const AmountMap& card);
// The rows of a damage card whose figure other building blocks of the grade share.
RowNotes get_damage_card_notes(const AmountMap& damage);

// What one raid item destroys, with the building blocks of one grade that need the same count
// shown once: the first of them stands for the others, and its note says how many.
struct FoldedTargets {
    AmountMap rows;
    RowNotes notes;
};
FoldedTargets fold_building_grades(const AmountMap& targets);

}  // namespace cw
