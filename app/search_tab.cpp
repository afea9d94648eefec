#include "app/search_tab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QAbstractItemView>
#include <QCompleter>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

#include "app/flow_row.h"
#include "app/item_suggestion_model.h"
#include "app/result_view.h"
#include "calc/game_data.h"
#include "calc/item_text.h"
#include "calc/page_html.h"
#include "calc/results_page.h"
#include "calc/search_links.h"
#include "settings/settings_values.h"
#include "style/appearance.h"
#include "style/style_sheet.h"

namespace cw {
namespace {

constexpr int recent_limit = 10;
constexpr int suggestion_icon_size = 24;
constexpr int suggestion_gap = 4;  // between the Amount row and the list below it

QHBoxLayout* row_layout(QWidget* container, int spacing)
{
    auto* row = container ? new QHBoxLayout(container) : new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    return row;
}

QString to_qt(const std::string& text) { return QString::fromStdString(text); }

PageOptions page_options_of(const SearchTab& window)
{
    return {SectionFilters{window.filter_direct->isChecked(), window.filter_base->isChecked(),
                           window.filter_raid->isChecked(), window.filter_recycler->isChecked(),
                           window.filter_damage->isChecked()},
            window.cheapest_allow_hv->isChecked(), window.eco_raid_enabled->isChecked()};
}

}  // namespace

SearchTab::SearchTab(const Appearance& appearance, QWidget* parent) : QWidget(parent), appearance_(appearance)
{
    build_search_tab();
}

void SearchTab::build_search_tab()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(10);

    input = new QLineEdit(this);
    input->setPlaceholderText(
        QStringLiteral("Search item... example: c4, satchel_charge, spring, stone_wall"));
    search_now_button = new QPushButton(QStringLiteral("Search"), this);
    cheapest_allow_hv = new QCheckBox(QStringLiteral("Include HV"), this);
    eco_raid_enabled = new QCheckBox(QStringLiteral("Eco Raid"), this);
    QHBoxLayout* search_row = row_layout(nullptr, 8);
    search_row->addWidget(input);
    search_row->addWidget(search_now_button);
    search_row->addWidget(cheapest_allow_hv);
    search_row->addWidget(eco_raid_enabled);
    layout->addLayout(search_row);

    amount_row_widget = new QWidget(this);
    amount_label = new QLabel(QStringLiteral("Amount"), amount_row_widget);
    amount_input = new QSpinBox(amount_row_widget);
    amount_input->setRange(AMOUNT_MIN, AMOUNT_MAX);
    amount_input->setValue(1);
    QHBoxLayout* amount_row = row_layout(amount_row_widget, 8);
    amount_row->addWidget(amount_label);
    amount_row->addWidget(amount_input);
    amount_row->addStretch();
    layout->addWidget(amount_row_widget);

    recent_row_widget = new QWidget(this);
    auto* recent_label = new QLabel(QStringLiteral("Recent"), recent_row_widget);
    recent_combo = new QComboBox(recent_row_widget);
    recent_combo->setEditable(false);
    recent_combo->setMinimumWidth(180);
    load_recent_button = new QPushButton(QStringLiteral("Use Recent"), recent_row_widget);
    QHBoxLayout* recent_row = row_layout(recent_row_widget, 8);
    recent_row->addWidget(recent_label);
    recent_row->addWidget(recent_combo);
    recent_row->addWidget(load_recent_button);
    recent_row->addStretch();
    layout->addWidget(recent_row_widget);

    filter_row_widget = new QWidget(this);
    filter_label = new QLabel(QStringLiteral("Filters"), filter_row_widget);
    show_all_button = new QPushButton(QStringLiteral("Show All"), filter_row_widget);
    filter_direct = new QCheckBox(QStringLiteral("Direct Recipe"), filter_row_widget);
    filter_base = new QCheckBox(QStringLiteral("Base Cost"), filter_row_widget);
    filter_raid = new QCheckBox(QStringLiteral("Raid Options"), filter_row_widget);
    filter_recycler = new QCheckBox(QStringLiteral("Recycler"), filter_row_widget);
    filter_damage = new QCheckBox(QStringLiteral("Damage"), filter_row_widget);
    // Wraps onto a second line in a narrow window rather than cutting the boxes' labels.
    auto* filter_row = new FlowRow(filter_row_widget, 10);
    filter_row->addWidget(filter_label);
    filter_row->addWidget(show_all_button);
    for (QCheckBox* box : {filter_direct, filter_base, filter_raid, filter_recycler, filter_damage}) {
        box->setChecked(true);
        filter_row->addWidget(box);
    }
    layout->addWidget(filter_row_widget);

    out = new ResultView(this);
    out->setReadOnly(true);
    // "Did you mean" links run their search here; the view follows no link itself.
    out->setOpenLinks(false);
    layout->addWidget(out, 1);

    item_names_.clear();
    for (const std::string& name : get_searchable_item_names())
        item_names_.append(to_qt(name));
    // The list is filled and ranked here on every edit (every typed word anywhere, in any
    // order), so the completer shows it unfiltered. It is tied to the field with setWidget
    // alone: a line edit's own completer would write each highlighted display name into the
    // field.
    completer_model = new ItemSuggestionModel(this);
    completer = new QCompleter(completer_model, this);
    completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    completer->setWidget(input);
    completer->popup()->setIconSize(QSize(suggestion_icon_size, suggestion_icon_size));
    apply_suggestion_theme();
    input->installEventFilter(this);

    connect(input, &QLineEdit::textChanged, this, [this](const QString& text) { run(text); });
    connect(input, &QLineEdit::textEdited, this, &SearchTab::show_suggestions);
    connect(input, &QLineEdit::returnPressed, this, &SearchTab::on_return_pressed);
    connect(out, &QTextBrowser::anchorClicked, this, &SearchTab::on_link_clicked);
    connect(search_now_button, &QPushButton::clicked, this, &SearchTab::search_now);
    for (QCheckBox* box : {cheapest_allow_hv, eco_raid_enabled, filter_direct, filter_base,
                           filter_raid, filter_recycler, filter_damage})
        connect(box, &QCheckBox::stateChanged, this, &SearchTab::on_settings_changed);
    connect(amount_input, &QSpinBox::valueChanged, this, &SearchTab::refresh_current_output);
    connect(load_recent_button, &QPushButton::clicked, this, &SearchTab::load_selected_recent);
    connect(show_all_button, &QPushButton::clicked, this, &SearchTab::enable_all_filters);
    connect(completer, qOverload<const QModelIndex&>(&QCompleter::activated), this,
            [this](const QModelIndex& picked) {
                on_completion_selected(picked.data(ItemSuggestionModel::ItemKeyRole).toString());
            });
}

void SearchTab::show_suggestions(const QString& text)
{
    completer_model->set_typed_text(text);
    if (completer_model->rowCount() == 0) {
        completer->popup()->hide();
        return;
    }
    // Under the Amount row rather than under the field, so the amount stays in sight.
    const int below_amount = input->mapFrom(this, amount_row_widget->geometry().bottomLeft()).y();
    completer->complete(QRect(0, 0, input->width(), below_amount + suggestion_gap));
    // Nothing is picked until the player moves into the list: Return searches the text.
    completer->popup()->setCurrentIndex(QModelIndex());
}

void SearchTab::apply_suggestion_theme()
{
    completer->popup()->setStyleSheet(build_suggestion_popup_style_sheet(appearance_.current_theme()));
}

bool SearchTab::eventFilter(QObject* watched, QEvent* event)
{
    // With the list open, the completer takes Escape to close it; the next Escape clears.
    if (watched == input && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && !completer->popup()->isVisible()) {
        input->clear();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void SearchTab::on_return_pressed()
{
    // Return on a highlighted suggestion is the completer's: it runs the search for that item.
    if (completer->popup()->isVisible() && completer->popup()->currentIndex().isValid())
        return;
    search_now();
}

void SearchTab::on_link_clicked(const QUrl& link)
{
    if (const std::optional<std::string> item = item_of_search_link(link.toString(QUrl::FullyEncoded).toStdString()))
        on_completion_selected(to_qt(*item));
}

SearchValues SearchTab::get_current_search_values(const std::optional<QString>& raw_text) const
{
    const QString text = raw_text.value_or(input->text());
    return read_search_text(text.toStdString(), amount_input->value());
}

void SearchTab::run(const QString& text, bool track)
{
    const SearchValues search = get_current_search_values(text);
    ResultsContent page = build_results_content(search, page_options_of(*this), appearance_.current_theme());
    if (page.kind == PageKind::results) {
        if (track)
            add_to_recent(to_qt(normalize_search_entry(search.item, search.amount)));
        // Setting the same page again would lay it out anew and scroll it back to the top.
        if (page.content == last_page_)
            return;
    }
    last_page_ = std::move(page.content);
    out->show_page(last_page_);
}

QString SearchTab::last_results_page() const
{
    return to_qt(page_html(last_page_));
}

void SearchTab::search_now() { run(input->text(), true); }

void SearchTab::refresh_current_output() { run(input->text()); }

void SearchTab::on_settings_changed()
{
    refresh_current_output();
    emit changed();
}

void SearchTab::set_search_values(const QString& item, int amount)
{
    {
        const QSignalBlocker block_input(input);
        const QSignalBlocker block_amount(amount_input);
        input->setText(item);
        amount_input->setValue(std::max(AMOUNT_MIN, amount));
    }
    run(input->text());
}

void SearchTab::add_to_recent(const QString& entry)
{
    if (entry.isEmpty())
        return;
    recent_searches_.removeAll(entry);
    recent_searches_.prepend(entry);
    while (recent_searches_.size() > recent_limit)
        recent_searches_.removeLast();
    refresh_recent_ui();
    emit changed();
}

void SearchTab::refresh_recent_ui()
{
    recent_combo->clear();
    recent_combo->addItems(recent_searches_);
}

void SearchTab::load_selected_recent()
{
    const std::string text = recent_combo->currentText().trimmed().toLower().toStdString();
    if (text.empty())
        return;
    const ParsedText parsed = parse(text);
    const std::int64_t amount = std::clamp<std::int64_t>(parsed.amount, AMOUNT_MIN, AMOUNT_MAX);
    set_search_values(to_qt(canonicalize_item_name(parsed.item)), static_cast<int>(amount));
    search_now();
}

void SearchTab::on_completion_selected(const QString& text)
{
    const SearchValues typed = get_current_search_values();
    const std::int64_t amount = typed.item.empty() ? amount_input->value() : typed.amount;
    set_search_values(text, static_cast<int>(std::clamp<std::int64_t>(amount, AMOUNT_MIN, AMOUNT_MAX)));
    search_now();
}

void SearchTab::enable_all_filters()
{
    for (QCheckBox* box : {filter_direct, filter_base, filter_raid, filter_recycler, filter_damage})
        box->setChecked(true);
    refresh_current_output();
    emit changed();
}

}  // namespace cw

#include "moc_search_tab.cpp"
