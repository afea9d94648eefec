#pragma once

#include <QPoint>
#include <QString>
#include <QWidget>

#include <nlohmann/json.hpp>

#include "overlays/note_editor.h"
#include "overlays/overlay_limits.h"
#include "style/border_layers.h"
#include "style/theme_table.h"

class QLabel;
class QPushButton;

namespace cw {

// One floating, draggable note window.
class StickyNote : public QWidget {
    Q_OBJECT

public:
    explicit StickyNote(const QString& note_id, const QString& text = {}, int x = NOTE_DEFAULT_X,
                        int y = NOTE_DEFAULT_Y);

    void apply_theme(const Theme& theme, bool rgb_enabled, int rgb_hue);
    void delete_self();
    nlohmann::ordered_json get_data() const;
    // The note's painting, which tests compare with painting it directly.
    BorderLayers& border_layers() { return layers; }

    const QString note_id;
    bool dragging = false;
    QPoint drag_position;
    Theme theme;
    bool rgb_enabled = true;
    int rgb_hue = 0;
    QLabel* title_label = nullptr;
    QPushButton* close_button = nullptr;
    NoteEditor* editor = nullptr;

signals:
    void changed();
    void deleted(const QString& note_id);
    void drag_finished(const QString& note_id);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    BorderLayers layers;  // fill, inner line and border, reused by repaints
    bool sheet_themed_ = false;  // the note's own sheet holds the current theme
};

}  // namespace cw
