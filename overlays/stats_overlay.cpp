#include "overlays/stats_overlay.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

#include "overlays/shown_place.h"
#include "style/appearance.h"
#include "style/border_color.h"

namespace cw {
namespace {

constexpr int refresh_interval_ms = 2000;
constexpr int corner_radius = 14;
const QString fps_separator = QStringLiteral("   FPS ");

double primary_refresh_rate()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->refreshRate() : 0.0;
}

// A stored coordinate as a whole number: integers as they are, reals cut toward zero.
std::optional<int> whole_coordinate(const nlohmann::ordered_json& value)
{
    double number = 0;
    if (value.is_number_integer() && !value.is_number_unsigned())
        number = static_cast<double>(value.get<long long>());
    else if (value.is_number())
        number = value.get<double>();
    else
        return std::nullopt;
    number = std::trunc(number);
    if (!std::isfinite(number) || number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(number);
}

QString stats_style_sheet(const Theme& theme)
{
    return QStringLiteral(
               "QLabel#StatsTitleLabel { color: %1; font-size: 11px; font-weight: 800; background: transparent; border: none; }"
               "QLabel#StatsValueLabel { color: %2; font-size: 13px; font-weight: 900; background: transparent; border: none; }")
        .arg(QString::fromStdString(theme.muted), QString::fromStdString(theme.text));
}

// The fill and the inner line change with lightweight mode alone; the inner line lies clear
// of the border, so the border drawn last gives the same pixels as drawn between them.
BorderLayers::Painters stats_painters(int background_alpha, int inner_line_alpha)
{
    return {[=](QPainter& painter, const QRect& rect) {
                const QRectF outer = QRectF(rect).adjusted(2, 2, -2, -2);
                painter.setRenderHint(QPainter::Antialiasing);
                painter.setPen(Qt::NoPen);
                painter.setBrush(QColor(0, 0, 0, background_alpha));
                painter.drawRoundedRect(outer, corner_radius, corner_radius);
                painter.setBrush(Qt::NoBrush);
                painter.setPen(QPen(QColor(255, 255, 255, inner_line_alpha), 1));
                painter.drawRoundedRect(outer.adjusted(5, 5, -5, -5), 10, 10);
            },
            [](QPainter& painter, const QRect& rect, const QColor& color) {
                painter.setRenderHint(QPainter::Antialiasing);
                painter.setBrush(Qt::NoBrush);
                painter.setPen(QPen(color, 2));
                painter.drawRoundedRect(QRectF(rect).adjusted(2, 2, -2, -2), corner_radius, corner_radius);
            }};
}

}  // namespace

StatsOverlay::StatsOverlay(std::shared_ptr<PingRunner> runner)
    : QWidget(nullptr), theme(theme_or_default(DEFAULT_THEME_NAME)), ping_runner(std::move(runner))
{
    setWindowTitle(QStringLiteral("Stats Overlay"));
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool);
    setAttribute(Qt::WA_TranslucentBackground);
    resize(150, 58);
    move(140, 140);
    keep_place_when_shown(*this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->setSpacing(2);
    title_label = new QLabel(QStringLiteral("Rust Stats"), this);
    title_label->setObjectName(QStringLiteral("StatsTitleLabel"));
    stats_label = new QLabel(QStringLiteral("PING ") + no_ping_text + fps_separator + QStringLiteral("--"), this);
    stats_label->setObjectName(QStringLiteral("StatsValueLabel"));
    layout->addWidget(title_label);
    layout->addWidget(stats_label);

    // Emitted on the worker thread, so the label is set on the GUI thread.
    connect(this, &StatsOverlay::ping_updated, this, &StatsOverlay::_set_ping_text, Qt::QueuedConnection);
    update_timer = new QTimer(this);
    connect(update_timer, &QTimer::timeout, this, &StatsOverlay::refresh_stats);
    update_timer->start(refresh_interval_ms);

    apply_theme(theme, rgb_enabled, rgb_hue, lightweight_mode);
    refresh_stats();
}

StatsOverlay::~StatsOverlay()
{
    // A ping under way is abandoned: its child is killed and its result never shown.
    ping_cancelled = true;
    if (ping_thread.joinable())
        ping_thread.join();
}

int StatsOverlay::fps_for_refresh_rate(double rate)
{
    const double rounded = (std::isfinite(rate) && rate > 0) ? std::nearbyint(std::min(rate, 100000.0)) : 0.0;
    if (rounded == 0)
        return 60;
    return std::max(30, static_cast<int>(rounded));
}

void StatsOverlay::refresh_stats()
{
    fps_value = fps_for_refresh_rate(primary_refresh_rate());
    if (!ping_worker_running.load()) {
        // The last worker has cleared its flag and only has its emit left to finish.
        if (ping_thread.joinable())
            ping_thread.join();
        ping_worker_running = true;
        try {
            ping_thread = std::thread(&StatsOverlay::_ping_worker, this, ping_runner, ping_host);
        } catch (const std::system_error&) {
            // No thread to be had now; the next refresh tries again.
            ping_worker_running = false;
        }
        return;
    }
    // The previous ping is still under way: keep its text, show the new FPS figure.
    const QString text = stats_label->text();
    QString ping_part = text.left(text.indexOf(QStringLiteral("FPS"))).trimmed();
    if (!ping_part.contains(QStringLiteral("PING")))
        ping_part = QStringLiteral("PING ") + no_ping_text;
    stats_label->setText(ping_part + fps_separator + QString::number(fps_value));
}

void StatsOverlay::_ping_worker(std::shared_ptr<PingRunner> runner, QString host)
{
    const QString result = measure_ping(*runner, host, ping_cancelled);
    ping_worker_running = false;
    emit ping_updated(result);
}

void StatsOverlay::_set_ping_text(const QString& text)
{
    stats_label->setText(QStringLiteral("PING ") + text + fps_separator + QString::number(fps_value));
}

void StatsOverlay::apply_theme(const Theme& new_theme, bool new_rgb_enabled, int new_rgb_hue, bool new_lightweight_mode)
{
    // An RGB step keeps the theme: the sheet is built again only for a new one.
    const bool new_look = !sheet_themed_ || !(new_theme == theme);
    theme = new_theme;
    rgb_enabled = new_rgb_enabled;
    rgb_hue = new_rgb_hue;
    lightweight_mode = new_lightweight_mode;

    const QColor new_border = cw::border_color(theme, rgb_enabled && !lightweight_mode, rgb_hue);
    const int new_background_alpha = lightweight_mode ? 228 : 185;
    const int new_inner_line_alpha = lightweight_mode ? 245 : 32;
    const bool only_border_changed =
        new_background_alpha == background_alpha && new_inner_line_alpha == inner_line_alpha;
    border_color = new_border;
    background_alpha = new_background_alpha;
    inner_line_alpha = new_inner_line_alpha;

    // Re-polishing is the costly part of a style sheet, and an RGB step leaves it as it is.
    if (new_look) {
        const QString sheet = stats_style_sheet(theme);
        if (styleSheet() != sheet)
            setStyleSheet(sheet);
        sheet_themed_ = true;
    }

    if (only_border_changed) {
        // Only the outer ring takes the new colour; the labels need no repaint.
        update(layers.ring(size(), devicePixelRatioF(), stats_painters(background_alpha, inner_line_alpha)));
    } else {
        update();
    }
}

void StatsOverlay::apply_appearance(const Appearance& appearance)
{
    apply_theme(appearance.current_theme(), appearance.rgb_enabled, appearance.rgb_hue, appearance.lightweight_mode);
}

nlohmann::ordered_json StatsOverlay::get_data() const
{
    nlohmann::ordered_json record = nlohmann::ordered_json::object();
    record["visible"] = isVisible();
    record["x"] = x();
    record["y"] = y();
    record["ping_host"] = ping_host.toStdString();
    return record;
}

void StatsOverlay::set_data(const nlohmann::ordered_json& record)
{
    if (!record.is_object())
        return;

    const auto coordinate = [&record](const char* key, int current) {
        const auto value = record.find(key);
        return value == record.end() ? std::optional<int>(current) : whole_coordinate(*value);
    };
    const auto x_value = coordinate("x", x());
    const auto y_value = coordinate("y", y());
    if (x_value && y_value)
        move(*x_value, *y_value);

    // A host that is not text, empty, or would read as a ping option ("-t", or "/t" to
    // Windows' ping) keeps the current one.
    if (const auto host = record.find("ping_host"); host != record.end() && host->is_string()) {
        const QString trimmed = QString::fromStdString(host->get<std::string>()).trimmed();
        if (!trimmed.isEmpty() && !trimmed.startsWith(QLatin1Char('-')) && !trimmed.startsWith(QLatin1Char('/')))
            ping_host = trimmed;
    }

    const auto visible = record.find("visible");
    setVisible(visible != record.end() && visible->is_boolean() && visible->get<bool>());
}

void StatsOverlay::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    layers.paint(painter, event->region(), size(), devicePixelRatioF(), {background_alpha, inner_line_alpha},
                 stats_painters(background_alpha, inner_line_alpha), border_color);
}

void StatsOverlay::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        dragging = true;
        drag_position = event->globalPosition().toPoint() - frameGeometry().topLeft();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void StatsOverlay::mouseMoveEvent(QMouseEvent* event)
{
    if (dragging && (event->buttons() & Qt::LeftButton)) {
        move(event->globalPosition().toPoint() - drag_position);
        event->accept();
        return;
    }
    QWidget::mouseMoveEvent(event);
}

void StatsOverlay::mouseReleaseEvent(QMouseEvent* event)
{
    dragging = false;
    QWidget::mouseReleaseEvent(event);
}

}  // namespace cw

#include "moc_stats_overlay.cpp"
