#pragma once

#include <nlohmann/json.hpp>

namespace cw {

class SearchTab;
struct SettingsValues;

// The Search tab's keys of the settings document, each group appended to `document` at its
// place in the key table: the seven check boxes, the amount box, the search text.
void collect_search_options(const SearchTab& tab, nlohmann::ordered_json& document);
void collect_search_amount(const SearchTab& tab, nlohmann::ordered_json& document);
void collect_search_text(const SearchTab& tab, nlohmann::ordered_json& document);

// Apply those keys to the tab's widgets. Each widget that changes runs its own handler (the
// live query); the saves those ask for are skipped because the restore is under way.
void restore_search_options(SearchTab& tab, const SettingsValues& values);
void restore_search_amount(SearchTab& tab, const SettingsValues& values);
void restore_search_text(SearchTab& tab, const SettingsValues& values);

}  // namespace cw
