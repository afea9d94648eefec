#pragma once

namespace cw {

class SearchTab;
struct SettingsValues;

// The Search tab's values of the settings document: the seven check boxes, the amount box,
// the recent list and the search text.
void collect_search_settings(const SearchTab& tab, SettingsValues& values);

// Apply those keys to the tab's widgets. Each widget that changes runs its own handler (the
// live query); the saves those ask for are skipped because the restore is under way.
void restore_search_options(SearchTab& tab, const SettingsValues& values);
void restore_search_amount(SearchTab& tab, const SettingsValues& values);
void restore_search_text(SearchTab& tab, const SettingsValues& values);

}  // namespace cw
