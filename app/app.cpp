#include "app/app.h"

#include <QCloseEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>
#include <iostream>

#include "app/elided_label.h"
#include "app/search_tab.h"
#include "overlays/clock.h"
#include "overlays/crosshair_overlay.h"
#include "overlays/crosshair_tab.h"
#include "overlays/notes_tab.h"
#include "overlays/stats_overlay.h"
#include "overlays/timer_tab.h"
#include "settings/settings_document.h"
#include "settings/settings_store.h"
#include "settings/settings_tab.h"
#include "settings/size_presets.h"
#include "settings/toggle_key.h"
#include "settings/user_data_dir.h"
#include "settings/window_controls.h"
#include "style/border_color.h"
#include "style/text_halo_style.h"

namespace cw {
namespace {

const QString product_name = QStringLiteral("Cinderwatch");
constexpr int fade_duration_ms = 180;
constexpr int autosave_interval_ms = 3000;

}  // namespace

App::App(CrosshairOverlay& overlay, const OutsideWorld& outside_world)
    : QWidget(nullptr), world(outside_world), crosshair_overlay(overlay)
{
    // Before any widget of the window exists, so that every label is drawn with the halo.
    install_text_halo_style();
    stats_overlay = new StatsOverlay(world.ping_runner);

    setWindowTitle(product_name);
    setGeometry(300, 200, 820, 690);
    // Only the size presets size this frameless window; an explicit minimum keeps the layout
    // from raising it above the smallest preset when its contents ask for more room.
    const SizePreset smallest = smallest_size_preset();
    setMinimumSize(smallest.width, smallest.height);
    setAttribute(Qt::WA_TranslucentBackground);

    fade_anim = new QPropertyAnimation(this, "windowOpacity", this);
    fade_anim->setDuration(fade_duration_ms);
    fade_anim->setStartValue(0.0);
    fade_anim->setEndValue(1.0);
    fade_anim->setEasingCurve(QEasingCurve::OutCubic);
    connect(fade_anim, &QPropertyAnimation::finished, this, &App::_on_fade_finished);

    load_brand_pixmap_from_available_sources();
    build_ui();

    // The document is read once every part it restores into exists, and every part's save
    // request goes to it.
    document_ = std::make_unique<SettingsDocument>(
        SettingsParts{*this, *search_tab, *settings_tab, *crosshair_tab, *notes_tab, *timer_tab}, world.dialogs,
        world.settings_file_ops, *this, load_settings());
    connect(search_tab, &SearchTab::changed, this, &App::persist_settings);
    connect(notes_tab, &NotesTab::changed, this, &App::persist_settings);
    connect(timer_tab, &TimerTab::changed, this, &App::persist_settings);
    // Besides the beep and the blinking row, a message the player sees while in the game.
    connect(timer_tab, &TimerTab::finished, this, [this] {
        if (world.notify)
            world.notify(windowTitle(), QStringLiteral("The %1 countdown finished.")
                                            .arg(TimerTab::format_seconds(timer_tab->timer_total_seconds())));
    });
    connect(crosshair_tab, &CrosshairTab::changed, this, &App::persist_settings);
    connect(settings_tab, &SettingsTab::changed, this, &App::persist_settings);

    autosave_timer = new QTimer(this);
    connect(autosave_timer, &QTimer::timeout, this, &App::persist_settings);
    autosave_timer->start(autosave_interval_ms);
    rgb_timer = new QTimer(this);
    connect(rgb_timer, &QTimer::timeout, this, &App::advance_rgb_border);
    if (!appearance.lightweight_mode)
        rgb_timer->start(RGB_STEP_INTERVAL_MS);

    update_header_icon();
    update_window_flags();
    apply_styles();
    try {
        document_->restore_settings();
    } catch (const std::exception& error) {
        // The window opens with whatever the restore reached; the next save writes that state.
        std::cout << "Could not restore settings: " << error.what() << std::endl;
    }
    search_tab->run(QString());
}

App::~App()
{
    // The stats box is a top-level window without a parent.
    delete stats_overlay;
}

void App::build_ui()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(18, 18, 18, 18);
    outer->setSpacing(10);

    auto* header = header_row = new QHBoxLayout();
    // Narrow enough gaps that the whole subtitle fits beside the buttons from the Medium size up.
    header->setSpacing(6);

    logo_badge = new QLabel(QString(), this);
    logo_badge->setObjectName(QStringLiteral("LogoBadge"));
    logo_badge->setAlignment(Qt::AlignCenter);
    logo_badge->setFixedSize(48, 48);
    header->addWidget(logo_badge);

    auto* titles = new QVBoxLayout();
    titles->setSpacing(0);
    brand_label = new QLabel(product_name, this);
    brand_label->setObjectName(QStringLiteral("BrandLabel"));
    // Elided with its whole text as a tool tip where the header's buttons leave it too little room.
    subtitle_label = new ElidedLabel(
        QStringLiteral("premium overlay \u2022 calculator \u2022 notes \u2022 crosshair \u2022 timer"), this);
    subtitle_label->setObjectName(QStringLiteral("SubLabel"));
    // A dark halo keeps the titles readable over a bright game when the background is faint.
    for (QLabel* title : {static_cast<QLabel*>(brand_label), static_cast<QLabel*>(subtitle_label)}) {
        auto* halo = new QGraphicsDropShadowEffect(title);
        halo->setBlurRadius(8);
        halo->setOffset(0, 1);
        halo->setColor(QColor(0, 0, 0, 220));
        title->setGraphicsEffect(halo);
    }
    titles->addWidget(brand_label);
    titles->addWidget(subtitle_label);
    header->addLayout(titles);
    header->addStretch();

    help_button = new QPushButton(QStringLiteral("Help"), this);
    connect(help_button, &QPushButton::clicked, this, [this] { settings_tab->show_help(); });
    pin_button = new QPushButton(pin_button_text(locked_position), this);
    connect(pin_button, &QPushButton::clicked, this, &App::toggle_pin_mode);
    hide_button = new QPushButton(hide_button_text(DEFAULT_TOGGLE_KEY), this);
    connect(hide_button, &QPushButton::clicked, this, &App::toggle_visibility);
    // A click on a header button leaves the focus where it was (the search field, mostly),
    // so the next key types there rather than pressing the button again; Tab still reaches them.
    for (QPushButton* button : {help_button, pin_button, hide_button}) {
        button->setFocusPolicy(Qt::TabFocus);
        header->addWidget(button);
    }
    outer->addLayout(header);

    tabs = new QTabWidget(this);
    search_tab = new SearchTab(appearance);
    notes_tab = new NotesTab(appearance);
    timer_tab = new TimerTab(world.clock, world.beep);
    crosshair_tab = new CrosshairTab(crosshair_overlay, world.dialogs, CUSTOM_CROSSHAIR_DIR());
    settings_tab = new SettingsTab(appearance, *stats_overlay, world.dialogs, *this);
    tabs->addTab(search_tab, QStringLiteral("Search"));
    tabs->addTab(notes_tab, QStringLiteral("Notes"));
    tabs->addTab(timer_tab, QStringLiteral("Timer"));
    tabs->addTab(crosshair_tab, QStringLiteral("Crosshair"));
    tabs->addTab(settings_tab, QStringLiteral("Settings"));
    outer->addWidget(tabs);
    // Coming back to the Search tab, typing goes to the field again rather than to whatever
    // the hidden page's focus passed on to (a header button a space would press).
    connect(tabs, &QTabWidget::currentChanged, this, [this] { focus_search_field(); });
}

void App::focus_search_field()
{
    if (tabs->currentWidget() == search_tab)
        search_tab->input->setFocus(Qt::ActiveWindowFocusReason);
}

void App::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (is_hiding)
        return;
    // At start and after every F10 the player's first keys are a search.
    focus_search_field();
    fade_anim->stop();
    setWindowOpacity(0.0);
    fade_anim->setStartValue(0.0);
    fade_anim->setEndValue(1.0);
    fade_anim->start();
}

void App::fade_out_and_hide()
{
    if (is_hiding || !isVisible())
        return;
    is_hiding = true;
    fade_anim->stop();
    setWindowOpacity(1.0);
    fade_anim->setStartValue(1.0);
    fade_anim->setEndValue(0.0);
    fade_anim->start();
}

void App::_on_fade_finished()
{
    if (!is_hiding)
        return;
    is_hiding = false;
    hide();
    setWindowOpacity(1.0);
}

void App::toggle_visibility()
{
    if (isVisible()) {
        fade_out_and_hide();
        return;
    }
    show();
    raise();
    activateWindow();
}

void App::update_window_flags()
{
    const bool was_visible = isVisible();
    Qt::WindowFlags flags = Qt::FramelessWindowHint;
    if (always_on_top)
        flags |= Qt::WindowStaysOnTopHint;
    setWindowFlags(flags);
    if (was_visible)
        show();
}

bool App::_is_in_drag_zone(const QPoint& point) const
{
    const int x = point.x();
    const int y = point.y();
    return x <= drag_margin || x >= width() - drag_margin || y <= drag_margin ||
           y >= height() - drag_margin;
}

bool App::is_on_header(const QPoint& point) const
{
    return header_row && point.y() <= header_row->geometry().bottom();
}

void App::mousePressEvent(QMouseEvent* event)
{
    if (locked_position) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton && (_is_in_drag_zone(point) || is_on_header(point))) {
        dragging = true;
        drag_position = event->globalPosition().toPoint() - frameGeometry().topLeft();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void App::mouseMoveEvent(QMouseEvent* event)
{
    if (locked_position) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    if (dragging && drag_position && (event->buttons() & Qt::LeftButton)) {
        move(event->globalPosition().toPoint() - *drag_position);
        event->accept();
        return;
    }
    QWidget::mouseMoveEvent(event);
}

void App::mouseReleaseEvent(QMouseEvent* event)
{
    dragging = false;
    drag_position.reset();
    persist_settings();
    QWidget::mouseReleaseEvent(event);
}

void App::closeEvent(QCloseEvent* event)
{
    try {
        persist_settings();
    } catch (const std::exception& error) {
        std::cout << "Final save failed: " << error.what() << std::endl;
    }
    document_->close();
    timer_tab->countdown_timer().stop();
    autosave_timer->stop();
    notes_tab->close_notes();
    try {
        stats_overlay->close();
    } catch (...) {
    }
    QWidget::closeEvent(event);
}

void App::persist_settings()
{
    document_->persist_settings();
}

}  // namespace cw

#include "moc_app.cpp"
