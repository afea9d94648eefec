#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calc/amount.h"
#include "calc/card_notes.h"
#include "calc/eco_raid.h"
#include "calc/page_model.h"
#include "calc/raid_mix.h"
#include "calc/search_input.h"
#include "style/theme_table.h"

namespace cw {

// The page the search tab gives its result view, built from the search and the tab's
// options alone, so the window, the command-line tool and the tests share one builder.

// The five section check boxes: which of the query cards appear.
struct SectionFilters {
    bool direct = true;
    bool base = true;
    bool raid = true;
    bool recycler = true;
    bool damage = true;
    bool any() const { return direct || base || raid || recycler || damage; }
    static SectionFilters none() { return {false, false, false, false, false}; }
    bool operator==(const SectionFilters&) const = default;
};

struct PageOptions {
    SectionFilters filters;
    bool include_hv = false;  // "Include HV"
    bool eco_raid = false;    // "Eco Raid"
};

// Every answer one results page is drawn from, asked in a fixed order.
struct ResultsAnswers {
    std::string item;
    std::int64_t amount = 1;
    AmountMap direct_recipe;
    AmountMap base_cost;
    std::optional<AmountMap> recycle;
    std::optional<AmountMap> damage;
    std::optional<double> health;
    std::optional<AmountMap> raid_card;  // the rows of the RAID OPTIONS card
    RowNotes raid_card_notes;
    RowNotes damage_notes;
    std::optional<EcoRaidAnswer> eco_raid;
    std::optional<RaidMix> cheapest_mix;  // for `amount` separate pieces
};

enum class PageKind { welcome, no_match, did_you_mean, results };

// The page as data, for the window's document.
struct ResultsContent {
    PageKind kind = PageKind::welcome;
    page::Page content;
};

// The page as data and as markup, for the command-line tool and a browser.
struct ResultsPage : ResultsContent {
    std::string html;
};

page::Page welcome_page(const Theme& theme);
page::Page no_match_page();
// For a text that names no item but comes near some: the no-match heading and a card of the
// candidates, each its icon and display name, linked to the search for it.
page::Page did_you_mean_page(const std::vector<std::string>& candidates, const Theme& theme);
std::string build_welcome_html(const Theme& theme);
std::string build_no_match_html();
std::string build_did_you_mean_html(const std::vector<std::string>& candidates, const Theme& theme);

// The RAID OPTIONS rows: for a building piece its raid methods times the amount (high-velocity
// and special methods only with include_hv); for anything else what it destroys, unscaled, each
// grade of building blocks shown by its wall. No answer when that is empty.
std::optional<AmountMap> get_raid_card_data(const std::string& item, std::int64_t amount,
                                            bool include_hv);

// The queries behind a results page; item must be a key of the game data.
ResultsAnswers gather_results(const std::string& item, std::int64_t amount,
                              const PageOptions& options);
// The results page of those answers: header, craft-yield line and the cards.
page::Page results_page(const ResultsAnswers& answers, const PageOptions& options, const Theme& theme);
std::string render_results_page(const ResultsAnswers& answers, const PageOptions& options,
                                const Theme& theme);

// The whole decision: for a target list its raid plan (a results page once a name of it
// found an item, else no-match); welcome for an empty item; for an unknown one "did you
// mean" when it comes near some items, else no-match; else results. The window needs only
// the data; the markup is written for those that ask for it.
ResultsContent build_results_content(const SearchValues& search, const PageOptions& options,
                                     const Theme& theme);
ResultsPage build_results_page(const SearchValues& search, const PageOptions& options,
                               const Theme& theme);

}  // namespace cw
