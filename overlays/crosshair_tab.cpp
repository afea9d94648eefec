#include "overlays/crosshair_tab.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QSignalBlocker>
#include <QSlider>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <initializer_list>

#include "app/app.h"
#include "app/dialogs.h"
#include "app/tips_box.h"
#include "overlays/crosshair_overlay.h"
#include "overlays/image_decoding.h"
#include "settings/user_data_dir.h"

namespace cw {
namespace {

const QString custom_image_file_name = QStringLiteral("custom_crosshair.png");
const QString no_custom_text = QStringLiteral("No custom crosshair loaded");
const QString unspecified_write_failure = QStringLiteral("Could not save the custom crosshair image.");

const QString tips_heading = QStringLiteral("Crosshair Controls");
const QStringList tips_lines = {
    QStringLiteral("Turn the overlay crosshair on or off."),
    QStringLiteral("Built-in mode keeps the 3 stock styles."),
    QStringLiteral("Custom PNG mode lets users upload a transparent crosshair."),
    QStringLiteral("Best custom size is a 125x125 transparent PNG."),
    QStringLiteral("All changes save automatically."),
};

QHBoxLayout* make_row(std::initializer_list<QWidget*> items, bool end_with_stretch = true)
{
    auto* row = new QHBoxLayout();
    row->setSpacing(8);
    for (QWidget* item : items)
        row->addWidget(item);
    if (end_with_stretch)
        row->addStretch();
    return row;
}

QSlider* make_slider(QWidget* parent, int minimum, int maximum, int value)
{
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setRange(minimum, maximum);
    slider->setValue(value);
    return slider;
}

// Writes the image as PNG through a temporary file renamed over the old copy, so a failed
// write never leaves a half-written copy where the next start-up would look for it. An
// empty result means success; otherwise it is the reason shown to the user.
QString write_png_copy(const QImage& image, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString().isEmpty() ? unspecified_write_failure : file.errorString();
    QImageWriter writer(&file, "png");
    if (!writer.write(image)) {
        file.cancelWriting();
        return unspecified_write_failure;
    }
    if (!file.commit())
        return file.errorString().isEmpty() ? unspecified_write_failure : file.errorString();
    return {};
}

}  // namespace

QString crosshair_button_text(bool enabled)
{
    return enabled ? QStringLiteral("Crosshair: ON") : QStringLiteral("Crosshair: OFF");
}

void App::build_crosshair_tab()
{
    QWidget* tab = crosshair_tab;
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(10);

    crosshair_button = new QPushButton(crosshair_button_text(false), tab);
    layout->addLayout(make_row({crosshair_button}));

    crosshair_mode_combo = new QComboBox(tab);
    crosshair_mode_combo->addItems({QStringLiteral("Built-In"), QStringLiteral("Custom PNG")});
    crosshair_mode_combo->setCurrentIndex(built_in_mode_index);
    layout->addLayout(make_row({new QLabel(QStringLiteral("Mode"), tab), crosshair_mode_combo}));

    crosshair_style_combo = new QComboBox(tab);
    crosshair_style_combo->addItems(
        {QStringLiteral("Classic Cross"), QStringLiteral("Dot + Cross"), QStringLiteral("Circle + Dot")});
    crosshair_style_combo->setCurrentIndex(0);
    layout->addLayout(make_row({new QLabel(QStringLiteral("Crosshair Style"), tab), crosshair_style_combo}));

    crosshair_color_button = new QPushButton(QStringLiteral("Pick Crosshair Color"), tab);
    layout->addLayout(make_row({crosshair_color_button}));

    upload_crosshair_button = new QPushButton(QStringLiteral("Upload Custom Crosshair"), tab);
    clear_crosshair_button = new QPushButton(QStringLiteral("Clear Custom"), tab);
    layout->addLayout(make_row({upload_crosshair_button, clear_crosshair_button}));

    // The sliders end their rows without a stretch so that they take the free width.
    custom_crosshair_size_slider = make_slider(tab, 32, 125, 125);
    custom_crosshair_size_value = new QLabel(QStringLiteral("125"), tab);
    layout->addLayout(make_row({new QLabel(QStringLiteral("Custom Size"), tab), custom_crosshair_size_slider,
                                custom_crosshair_size_value},
                               false));

    custom_crosshair_opacity_slider = make_slider(tab, 25, 255, 255);
    custom_crosshair_opacity_value = new QLabel(QStringLiteral("255"), tab);
    layout->addLayout(make_row({new QLabel(QStringLiteral("Custom Opacity"), tab),
                                custom_crosshair_opacity_slider, custom_crosshair_opacity_value},
                               false));

    custom_crosshair_path_label = new QLabel(no_custom_text, tab);
    custom_crosshair_path_label->setObjectName(QStringLiteral("MutedInfoLabel"));
    custom_crosshair_path_label->setWordWrap(true);
    layout->addLayout(make_row({custom_crosshair_path_label}, false));

    layout->addWidget(make_tips_box(tips_heading, tips_lines, tab));
    layout->addStretch();

    // Connected only now, so that setting the initial values neither touches the overlay
    // nor saves.
    connect(crosshair_button, &QPushButton::clicked, this, &App::toggle_crosshair);
    connect(crosshair_mode_combo, &QComboBox::currentIndexChanged, this, &App::change_crosshair_mode);
    connect(crosshair_style_combo, &QComboBox::currentIndexChanged, this, &App::change_crosshair_style);
    connect(crosshair_color_button, &QPushButton::clicked, this, &App::pick_crosshair_color);
    connect(upload_crosshair_button, &QPushButton::clicked, this, &App::upload_custom_crosshair);
    connect(clear_crosshair_button, &QPushButton::clicked, this, &App::clear_custom_crosshair);
    connect(custom_crosshair_size_slider, &QSlider::valueChanged, this, &App::change_custom_crosshair_size);
    connect(custom_crosshair_opacity_slider, &QSlider::valueChanged, this,
            &App::change_custom_crosshair_opacity);
}

void App::toggle_crosshair()
{
    crosshair_overlay.toggle_crosshair();
    crosshair_button->setText(crosshair_button_text(crosshair_overlay.enabled));
    persist_settings();
}

void App::change_crosshair_mode(int index)
{
    if (index == custom_mode_index && crosshair_overlay.custom_crosshair_pixmap.isNull()) {
        {
            const QSignalBlocker quiet(crosshair_mode_combo);
            crosshair_mode_combo->setCurrentIndex(built_in_mode_index);
        }
        world.dialogs.information(this, QStringLiteral("No Custom Crosshair"),
                              QStringLiteral("Upload a transparent PNG first, then switch to Custom PNG mode."));
        return;
    }
    crosshair_overlay.set_crosshair_mode(index == custom_mode_index ? QStringLiteral("custom")
                                                                    : QStringLiteral("built_in"));
    persist_settings();
}

void App::change_crosshair_style(int index)
{
    crosshair_overlay.set_crosshair_style(index);
    // Reports the change, so change_crosshair_mode confirms built-in mode and saves too.
    if (crosshair_mode_combo->currentIndex() != built_in_mode_index)
        crosshair_mode_combo->setCurrentIndex(built_in_mode_index);
    persist_settings();
}

void App::pick_crosshair_color()
{
    const QColor chosen = world.dialogs.pick_color(this, crosshair_overlay.crosshair_color,
                                               QStringLiteral("Pick Crosshair Color"), false);
    if (!chosen.isValid())
        return;
    crosshair_overlay.set_crosshair_color(chosen);
    persist_settings();
}

void App::upload_custom_crosshair()
{
    const QString chosen = world.dialogs.open_file(this, QStringLiteral("Select Transparent Crosshair PNG"),
                                               QStringLiteral("PNG Files (*.png)"));
    if (chosen.isEmpty())
        return;
    const QImage image = decode_user_image(chosen);
    if (image.isNull()) {
        world.dialogs.warning(this, QStringLiteral("Invalid Image"), QStringLiteral("That PNG could not be loaded."));
        return;
    }
    const QString copy = QDir(CUSTOM_CROSSHAIR_DIR()).filePath(custom_image_file_name);
    const QString failure = write_png_copy(image, copy);
    if (!failure.isEmpty()) {
        world.dialogs.warning(this, QStringLiteral("Save Failed"),
                          QStringLiteral("Could not save custom crosshair.\n\n") + failure);
        return;
    }
    // The overlay loads the copy, so what it shows is what the next start-up will load.
    if (!crosshair_overlay.set_custom_crosshair(copy)) {
        world.dialogs.warning(this, QStringLiteral("Invalid Crosshair"),
                          QStringLiteral("That image could not be used as a custom crosshair."));
        return;
    }
    crosshair_mode_combo->setCurrentIndex(custom_mode_index);
    update_custom_crosshair_path_label();
    persist_settings();
}

void App::clear_custom_crosshair()
{
    crosshair_overlay.clear_custom_crosshair();
    crosshair_mode_combo->setCurrentIndex(built_in_mode_index);
    update_custom_crosshair_path_label();
    persist_settings();
}

void App::change_custom_crosshair_size(int value)
{
    custom_crosshair_size_value->setText(QString::number(value));
    crosshair_overlay.set_custom_crosshair_size(value);
    persist_settings();
}

void App::change_custom_crosshair_opacity(int value)
{
    custom_crosshair_opacity_value->setText(QString::number(value));
    crosshair_overlay.set_custom_crosshair_opacity(value);
    persist_settings();
}

void App::update_custom_crosshair_path_label()
{
    const QString& path = crosshair_overlay.custom_crosshair_path;
    custom_crosshair_path_label->setText(path.isEmpty() ? no_custom_text
                                                        : QStringLiteral("Custom crosshair: ") + path);
}

}  // namespace cw
