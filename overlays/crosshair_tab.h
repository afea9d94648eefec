#pragma once

#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;

namespace cw {

class CrosshairOverlay;
class DialogProvider;

// The crosshair button's label for the overlay's state: "Crosshair: ON" or "Crosshair: OFF".
// The tab's toggle and the settings restore both label the button with it.
QString crosshair_button_text(bool enabled);

// Indexes of the Crosshair tab's mode combo box.
inline constexpr int built_in_mode_index = 0;
inline constexpr int custom_mode_index = 1;

// The Crosshair tab: the user's controls of the crosshair overlay. It keeps no state of its
// own: every handler changes the overlay through its operations and asks for a save
// (`changed`).
class CrosshairTab : public QWidget {
    Q_OBJECT

public:
    // Drives `overlay`, opens its dialogs through `dialogs` (both outlive the tab) and keeps
    // the uploaded image in `custom_crosshair_folder`.
    CrosshairTab(CrosshairOverlay& overlay, DialogProvider& dialogs, QString custom_crosshair_folder,
                 QWidget* parent = nullptr);

    void toggle_crosshair();
    void change_crosshair_mode(int index);
    void change_crosshair_style(int index);
    void pick_crosshair_color();
    void upload_custom_crosshair();
    void clear_custom_crosshair();
    void change_custom_crosshair_size(int value);
    void change_custom_crosshair_opacity(int value);
    void update_custom_crosshair_path_label();
    // The monitor box: entry 0 follows the primary screen, entry i + 1 is the toolkit's
    // screen i. Choosing one moves the overlay there.
    void change_crosshair_screen(int entry);
    void change_crosshair_offset();
    // Lists the screens as they are now and selects the overlay's choice (entry 0 when the
    // chosen screen is gone), without touching the overlay or saving.
    void refresh_screen_choices();

    CrosshairOverlay& overlay() const { return overlay_; }

    QPushButton* crosshair_button = nullptr;
    QComboBox* crosshair_mode_combo = nullptr;
    QComboBox* crosshair_style_combo = nullptr;
    QPushButton* crosshair_color_button = nullptr;
    QPushButton* upload_crosshair_button = nullptr;
    QPushButton* clear_crosshair_button = nullptr;
    QSlider* custom_crosshair_size_slider = nullptr;
    QLabel* custom_crosshair_size_value = nullptr;
    QSlider* custom_crosshair_opacity_slider = nullptr;
    QLabel* custom_crosshair_opacity_value = nullptr;
    QLabel* custom_crosshair_path_label = nullptr;
    QComboBox* crosshair_screen_combo = nullptr;
    QSpinBox* crosshair_offset_x_input = nullptr;
    QSpinBox* crosshair_offset_y_input = nullptr;

signals:
    // The overlay changed: the settings are to be saved.
    void changed();

private:
    void build_crosshair_tab();

    CrosshairOverlay& overlay_;
    DialogProvider& dialogs_;
    const QString custom_crosshair_folder_;
};

}  // namespace cw
