#pragma once

#include <atomic>
#include <memory>
#include <thread>

#include <QColor>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <nlohmann/json.hpp>

#include "overlays/ping.h"
#include "style/border_layers.h"
#include "style/theme_table.h"

class QLabel;
class QTimer;

namespace cw {

struct Appearance;

// The small draggable FPS / ping box. Every two seconds it reads the screen's refresh rate
// and starts one ping on a worker thread, at most one at a time.
class StatsOverlay : public QWidget {
    Q_OBJECT

public:
    // The box pings through `runner`: the system's ping command, or a test's fake.
    explicit StatsOverlay(std::shared_ptr<PingRunner> runner);
    // Cancels a ping still under way (its child is killed) and waits for the worker.
    ~StatsOverlay() override;

    void refresh_stats();
    void apply_theme(const Theme& theme, bool rgb_enabled, int rgb_hue, bool lightweight_mode = false);
    // apply_theme with the main window's theme, RGB switch, hue and lightweight mode.
    void apply_appearance(const Appearance& appearance);
    nlohmann::ordered_json get_data() const;
    void set_data(const nlohmann::ordered_json& record);

    // The figure shown after "FPS" for a refresh rate in hertz (0 when unknown).
    static int fps_for_refresh_rate(double rate);
    // The box's painting, which tests compare with painting it directly.
    BorderLayers& border_layers() { return layers; }

    bool dragging = false;
    QPoint drag_position;
    Theme theme;
    bool rgb_enabled = true;
    bool lightweight_mode = false;
    int rgb_hue = 0;
    QString ping_host = QStringLiteral(CINDERWATCH_DEFAULT_PING_HOST);
    std::atomic<bool> ping_worker_running{false};
    int fps_value = 60;
    QTimer* update_timer = nullptr;
    QLabel* title_label = nullptr;
    QLabel* stats_label = nullptr;

signals:
    void ping_updated(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void _set_ping_text(const QString& text);
    void _ping_worker(std::shared_ptr<PingRunner> runner, QString host);

    std::shared_ptr<PingRunner> ping_runner;
    std::thread ping_thread;
    std::atomic<bool> ping_cancelled{false};
    QColor border_color;
    int background_alpha = 185;
    int inner_line_alpha = 32;
    BorderLayers layers;  // fill, inner line and border, reused by repaints
    bool sheet_themed_ = false;  // the style sheet holds the current theme
};

}  // namespace cw
