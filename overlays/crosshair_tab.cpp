#include "overlays/crosshair_tab.h"

#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <initializer_list>
#include <utility>

#include "overlays/crosshair_overlay.h"
#include "overlays/dialogs.h"
#include "overlays/image_decoding.h"
#include "overlays/overlay_limits.h"
#include "style/tips_box.h"

namespace cw {
namespace {

// The size slider stops at the best size for a custom image; the overlay accepts more.
constexpr int size_slider_min = 32;
constexpr int size_slider_max = CUSTOM_CROSSHAIR_SIZE_DEFAULT;

const QString custom_image_file_name = QStringLiteral("custom_crosshair.png");
const QString no_custom_text = QStringLiteral("No custom crosshair loaded");
const QString unspecified_write_failure = QStringLiteral("Could not save the custom crosshair image.");

const QString tips_heading = QStringLiteral("Crosshair Controls");
const QStringList tips_lines = {
    QStringLiteral("Turn the overlay crosshair on or off."),
    QStringLiteral("Built-in mode keeps the 3 stock styles."),
    QStringLiteral("Custom PNG mode lets users upload a transparent crosshair."),
    QStringLiteral("Best custom size is a 125x125 transparent PNG."),
    QStringLiteral("Monitor puts the crosshair on another screen; the offset moves it off the centre."),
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

// "2: HDMI-1 (2560x1440)"; the primary screen is marked.
QString screen_entry_text(int index, const QScreen& screen)
{
    const QSize size = screen.geometry().size();
    QString text = QStringLiteral("%1: %2 (%3x%4)").arg(index + 1).arg(screen.name()).arg(size.width()).arg(size.height());
    if (&screen == QGuiApplication::primaryScreen())
        text += QStringLiteral(", primary");
    return text;
}

QSpinBox* make_offset_box(QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setRange(-CROSSHAIR_OFFSET_LIMIT, CROSSHAIR_OFFSET_LIMIT);
    box->setSuffix(QStringLiteral(" px"));
    return box;
}

}  // namespace

QString crosshair_button_text(bool enabled)
{
    return enabled ? QStringLiteral("Crosshair: ON") : QStringLiteral("Crosshair: OFF");
}

CrosshairTab::CrosshairTab(CrosshairOverlay& overlay, DialogProvider& dialogs, QString custom_crosshair_folder,
                           QWidget* parent)
    : QWidget(parent), overlay_(overlay), dialogs_(dialogs), custom_crosshair_folder_(std::move(custom_crosshair_folder))
{
    build_crosshair_tab();
}

void CrosshairTab::build_crosshair_tab()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(10);

    crosshair_button = new QPushButton(crosshair_button_text(false), this);
    layout->addLayout(make_row({crosshair_button}));

    crosshair_mode_combo = new QComboBox(this);
    crosshair_mode_combo->addItems({QStringLiteral("Built-In"), QStringLiteral("Custom PNG")});
    crosshair_mode_combo->setCurrentIndex(built_in_mode_index);
    layout->addLayout(make_row({new QLabel(QStringLiteral("Mode"), this), crosshair_mode_combo}));

    crosshair_style_combo = new QComboBox(this);
    crosshair_style_combo->addItems(
        {QStringLiteral("Classic Cross"), QStringLiteral("Dot + Cross"), QStringLiteral("Circle + Dot")});
    crosshair_style_combo->setCurrentIndex(0);
    layout->addLayout(make_row({new QLabel(QStringLiteral("Crosshair Style"), this), crosshair_style_combo}));

    crosshair_color_button = new QPushButton(QStringLiteral("Pick Crosshair Color"), this);
    layout->addLayout(make_row({crosshair_color_button}));

    upload_crosshair_button = new QPushButton(QStringLiteral("Upload Custom Crosshair"), this);
    clear_crosshair_button = new QPushButton(QStringLiteral("Clear Custom"), this);
    layout->addLayout(make_row({upload_crosshair_button, clear_crosshair_button}));

    // The sliders end their rows without a stretch so that they take the free width.
    custom_crosshair_size_slider = make_slider(this, size_slider_min, size_slider_max, CUSTOM_CROSSHAIR_SIZE_DEFAULT);
    custom_crosshair_size_value = new QLabel(QString::number(CUSTOM_CROSSHAIR_SIZE_DEFAULT), this);
    layout->addLayout(make_row({new QLabel(QStringLiteral("Custom Size"), this), custom_crosshair_size_slider,
                                custom_crosshair_size_value},
                               false));

    custom_crosshair_opacity_slider =
        make_slider(this, CUSTOM_CROSSHAIR_OPACITY_MIN, CUSTOM_CROSSHAIR_OPACITY_MAX, CUSTOM_CROSSHAIR_OPACITY_MAX);
    custom_crosshair_opacity_value = new QLabel(QString::number(CUSTOM_CROSSHAIR_OPACITY_MAX), this);
    layout->addLayout(make_row({new QLabel(QStringLiteral("Custom Opacity"), this),
                                custom_crosshair_opacity_slider, custom_crosshair_opacity_value},
                               false));

    custom_crosshair_path_label = new QLabel(no_custom_text, this);
    custom_crosshair_path_label->setObjectName(QStringLiteral("MutedInfoLabel"));
    custom_crosshair_path_label->setWordWrap(true);
    layout->addLayout(make_row({custom_crosshair_path_label}, false));

    crosshair_screen_combo = new QComboBox(this);
    refresh_screen_choices();
    layout->addLayout(make_row({new QLabel(QStringLiteral("Monitor"), this), crosshair_screen_combo}));

    crosshair_offset_x_input = make_offset_box(this);
    crosshair_offset_y_input = make_offset_box(this);
    layout->addLayout(make_row({new QLabel(QStringLiteral("Offset X"), this), crosshair_offset_x_input,
                                new QLabel(QStringLiteral("Y"), this), crosshair_offset_y_input,
                                new QLabel(QStringLiteral("(+ is right / down)"), this)}));

    layout->addWidget(make_tips_box(tips_heading, tips_lines, this));
    layout->addStretch();

    // Connected only now, so that setting the initial values neither touches the overlay
    // nor saves.
    connect(crosshair_button, &QPushButton::clicked, this, &CrosshairTab::toggle_crosshair);
    connect(crosshair_mode_combo, &QComboBox::currentIndexChanged, this, &CrosshairTab::change_crosshair_mode);
    connect(crosshair_style_combo, &QComboBox::currentIndexChanged, this, &CrosshairTab::change_crosshair_style);
    connect(crosshair_color_button, &QPushButton::clicked, this, &CrosshairTab::pick_crosshair_color);
    connect(upload_crosshair_button, &QPushButton::clicked, this, &CrosshairTab::upload_custom_crosshair);
    connect(clear_crosshair_button, &QPushButton::clicked, this, &CrosshairTab::clear_custom_crosshair);
    connect(custom_crosshair_size_slider, &QSlider::valueChanged, this, &CrosshairTab::change_custom_crosshair_size);
    connect(custom_crosshair_opacity_slider, &QSlider::valueChanged, this,
            &CrosshairTab::change_custom_crosshair_opacity);
    connect(crosshair_screen_combo, &QComboBox::activated, this, &CrosshairTab::change_crosshair_screen);
    connect(crosshair_offset_x_input, &QSpinBox::valueChanged, this, &CrosshairTab::change_crosshair_offset);
    connect(crosshair_offset_y_input, &QSpinBox::valueChanged, this, &CrosshairTab::change_crosshair_offset);
    // A screen plugged in or out changes the list; the overlay finds its screen by itself.
    connect(qGuiApp, &QGuiApplication::screenAdded, this, &CrosshairTab::refresh_screen_choices);
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &CrosshairTab::refresh_screen_choices,
            Qt::QueuedConnection);
}

void CrosshairTab::refresh_screen_choices()
{
    const QSignalBlocker quiet(crosshair_screen_combo);
    crosshair_screen_combo->clear();
    crosshair_screen_combo->addItem(QStringLiteral("Primary screen"));
    const QList<QScreen*> screens = QGuiApplication::screens();
    int selected = 0;
    for (int i = 0; i < screens.size(); ++i) {
        crosshair_screen_combo->addItem(screen_entry_text(i, *screens[i]));
        // A chosen screen that is gone leaves the overlay on the primary one: entry 0.
        if (overlay_.crosshair_screen_index >= 0 && screens[i]->name() == overlay_.crosshair_screen_name &&
            screens[i] == overlay_.target_screen())
            selected = i + 1;
    }
    crosshair_screen_combo->setCurrentIndex(selected);
}

void CrosshairTab::change_crosshair_screen(int entry)
{
    overlay_.set_crosshair_screen(entry - 1);
    emit changed();
}

void CrosshairTab::change_crosshair_offset()
{
    overlay_.set_crosshair_offset(crosshair_offset_x_input->value(), crosshair_offset_y_input->value());
    emit changed();
}

void CrosshairTab::toggle_crosshair()
{
    overlay_.toggle_crosshair();
    crosshair_button->setText(crosshair_button_text(overlay_.enabled));
    emit changed();
}

void CrosshairTab::change_crosshair_mode(int index)
{
    if (index == custom_mode_index && overlay_.custom_crosshair_pixmap.isNull()) {
        {
            const QSignalBlocker quiet(crosshair_mode_combo);
            crosshair_mode_combo->setCurrentIndex(built_in_mode_index);
        }
        dialogs_.information(window(), QStringLiteral("No Custom Crosshair"),
                              QStringLiteral("Upload a transparent PNG first, then switch to Custom PNG mode."));
        return;
    }
    overlay_.set_crosshair_mode(QString::fromLatin1(index == custom_mode_index ? CROSSHAIR_MODE_CUSTOM
                                                                               : CROSSHAIR_MODE_BUILT_IN));
    emit changed();
}

void CrosshairTab::change_crosshair_style(int index)
{
    overlay_.set_crosshair_style(index);
    // Reports the change, so change_crosshair_mode confirms built-in mode and saves too.
    if (crosshair_mode_combo->currentIndex() != built_in_mode_index)
        crosshair_mode_combo->setCurrentIndex(built_in_mode_index);
    emit changed();
}

void CrosshairTab::pick_crosshair_color()
{
    const QColor chosen = dialogs_.pick_color(window(), overlay_.crosshair_color,
                                               QStringLiteral("Pick Crosshair Color"), false);
    if (!chosen.isValid())
        return;
    overlay_.set_crosshair_color(chosen);
    emit changed();
}

void CrosshairTab::upload_custom_crosshair()
{
    const QString chosen = dialogs_.open_file(window(), QStringLiteral("Select Transparent Crosshair PNG"),
                                               QStringLiteral("PNG Files (*.png)"));
    if (chosen.isEmpty())
        return;
    const QImage image = decode_user_image(chosen);
    if (image.isNull()) {
        dialogs_.warning(window(), QStringLiteral("Invalid Image"), QStringLiteral("That PNG could not be loaded."));
        return;
    }
    const QString copy = QDir(custom_crosshair_folder_).filePath(custom_image_file_name);
    const QString failure = write_png_copy(image, copy);
    if (!failure.isEmpty()) {
        dialogs_.warning(window(), QStringLiteral("Save Failed"),
                          QStringLiteral("Could not save custom crosshair.\n\n") + failure);
        return;
    }
    // The overlay loads the copy, so what it shows is what the next start-up will load.
    if (!overlay_.set_custom_crosshair(copy)) {
        dialogs_.warning(window(), QStringLiteral("Invalid Crosshair"),
                          QStringLiteral("That image could not be used as a custom crosshair."));
        return;
    }
    crosshair_mode_combo->setCurrentIndex(custom_mode_index);
    update_custom_crosshair_path_label();
    emit changed();
}

void CrosshairTab::clear_custom_crosshair()
{
    overlay_.clear_custom_crosshair();
    crosshair_mode_combo->setCurrentIndex(built_in_mode_index);
    update_custom_crosshair_path_label();
    emit changed();
}

void CrosshairTab::change_custom_crosshair_size(int value)
{
    custom_crosshair_size_value->setText(QString::number(value));
    overlay_.set_custom_crosshair_size(value);
    emit changed();
}

void CrosshairTab::change_custom_crosshair_opacity(int value)
{
    custom_crosshair_opacity_value->setText(QString::number(value));
    overlay_.set_custom_crosshair_opacity(value);
    emit changed();
}

void CrosshairTab::update_custom_crosshair_path_label()
{
    const QString& path = overlay_.custom_crosshair_path;
    custom_crosshair_path_label->setText(path.isEmpty() ? no_custom_text
                                                        : QStringLiteral("Custom crosshair: ") + path);
}

}  // namespace cw

#include "moc_crosshair_tab.cpp"
