#pragma once

#include <atomic>

#include <QPoint>
#include <QString>
#include <QWidget>

#include <nlohmann/json.hpp>

#include "style/theme_table.h"

class QLabel;
class QTimer;

namespace cw {

// The small draggable FPS / ping box.
class StatsOverlay : public QWidget {
    Q_OBJECT

public:
    StatsOverlay();
    ~StatsOverlay() override;

    void refresh_stats();
    void apply_theme(const Theme& theme, bool rgb_enabled, int rgb_hue, bool lightweight_mode = false);
    nlohmann::ordered_json get_data() const;
    void set_data(const nlohmann::ordered_json& record);

    bool dragging = false;
    QPoint drag_position;
    Theme theme;
    bool rgb_enabled = true;
    bool lightweight_mode = false;
    int rgb_hue = 0;
    QString ping_host;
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
};

}  // namespace cw
