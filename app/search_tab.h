#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

#include "app/result_view.h"
#include "calc/page_model.h"
#include "calc/search_input.h"
#include "settings/settings_parts.h"

class QCheckBox;
class QComboBox;
class QCompleter;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QUrl;

namespace cw {

struct Appearance;
class ItemSuggestionModel;

// The Search tab: the calculator's front end. Every keystroke runs the whole query set on
// the field's text; Return, "Search", a picked suggestion, a "did you mean" link or a recent
// entry run it as a tracked search that goes to the front of the recent list. Escape clears
// the field. Changes of the options and of
// the recent list ask for a save (`changed`); the settings document reads and restores the
// tab through SearchSettings (app/search_settings.cpp).
class SearchTab : public QWidget, public SearchSettings {
    Q_OBJECT

public:
    // The cards take the colours of `appearance`, which outlives the tab.
    explicit SearchTab(const Appearance& appearance, QWidget* parent = nullptr);

    SearchValues get_current_search_values(const std::optional<QString>& raw_text = std::nullopt) const;
    void run(const QString& text, bool track = false);
    void search_now();
    void refresh_current_output();
    void on_settings_changed();
    void set_search_values(const QString& item, int amount);
    void add_to_recent(const QString& entry);
    void refresh_recent_ui();
    void load_selected_recent();
    void on_completion_selected(const QString& text);
    void enable_all_filters();
    // Lists the suggestions for text the player typed, under the Amount row, or closes the
    // list when nothing matches.
    void show_suggestions(const QString& text);
    // The suggestion list is a window of its own: it takes the theme from here.
    void apply_suggestion_theme();

    // Newest first, no two equal; a restored list keeps its length until the next search.
    const QStringList& recent_searches() const { return recent_searches_; }
    // Every searchable item, taken once when the tab is built.
    const QStringList& item_names() const { return item_names_; }
    // The page the result view was last given, as markup.
    QString last_results_page() const;

    void collect_search_settings(SettingsValues& values) const override;
    void restore_search_options(const SettingsValues& values) override;
    void restore_search_amount(const SettingsValues& values) override;
    void restore_recent_searches(const SettingsValues& values) override;
    void restore_search_text(const SettingsValues& values) override;

    QLineEdit* input = nullptr;
    QPushButton* search_now_button = nullptr;
    QCheckBox* cheapest_allow_hv = nullptr;
    QCheckBox* eco_raid_enabled = nullptr;
    QLabel* amount_label = nullptr;
    QSpinBox* amount_input = nullptr;
    QComboBox* recent_combo = nullptr;
    QPushButton* load_recent_button = nullptr;
    QLabel* filter_label = nullptr;
    QPushButton* show_all_button = nullptr;
    QCheckBox* filter_direct = nullptr;
    QCheckBox* filter_base = nullptr;
    QCheckBox* filter_raid = nullptr;
    QCheckBox* filter_recycler = nullptr;
    QCheckBox* filter_damage = nullptr;
    ResultView* out = nullptr;
    QCompleter* completer = nullptr;
    ItemSuggestionModel* completer_model = nullptr;
    QWidget* amount_row_widget = nullptr;
    QWidget* recent_row_widget = nullptr;
    QWidget* filter_row_widget = nullptr;

signals:
    // An option or the recent list changed: the settings are to be saved.
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build_search_tab();
    void on_return_pressed();
    void on_link_clicked(const QUrl& link);

    const Appearance& appearance_;
    QStringList recent_searches_;
    QStringList item_names_;
    page::Page last_page_;
};

}  // namespace cw
