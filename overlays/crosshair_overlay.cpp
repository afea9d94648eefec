#include "overlays/crosshair_overlay.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>

#include "overlays/clickthrough.h"
#include "overlays/crosshair_painter.h"
#include "overlays/image_decoding.h"

namespace cw {
namespace {

const QString built_in_mode = QString::fromLatin1(CROSSHAIR_MODE_BUILT_IN);
const QString custom_mode = QString::fromLatin1(CROSSHAIR_MODE_CUSTOM);

// The whole-number part of a value, kept within [low, high]; a value that is not a number
// takes the lower limit.
int clamped_whole(double value, int low, int high)
{
    if (std::isnan(value))
        return low;
    return static_cast<int>(std::clamp(std::trunc(value), double(low), double(high)));
}

Qt::WindowFlags overlay_window_flags()
{
    Qt::WindowFlags flags = Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool;
    // Where the window system has no click-through styles (X11 and others), the toolkit
    // hands the window an empty input region instead. That region is the overlay's own:
    // a window manager that reparents would put a frame window around the overlay, and
    // the frame takes every click. Bypassing the manager (override-redirect on X11) keeps
    // the overlay unframed; the raise at every refresh keeps it above the game.
    if (!clickthrough_styles_available())
        flags |= Qt::WindowTransparentForInput | Qt::X11BypassWindowManagerHint;
    return flags;
}

}  // namespace

CrosshairOverlay::CrosshairOverlay()
    : QWidget(nullptr)
{
    setWindowTitle(QStringLiteral("Crosshair Overlay"));
    setWindowFlags(overlay_window_flags());
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize_to_screen();
    _apply_clickthrough();
    // A screen unplugged under the mark: Qt moves the window somewhere, the mark goes back
    // to the primary screen's centre (or the chosen screen's, which may now sit elsewhere).
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, [this] { _refresh_visible_state(); },
            Qt::QueuedConnection);
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this] { _refresh_visible_state(); },
            Qt::QueuedConnection);
}

void CrosshairOverlay::show_crosshair()
{
    enabled = true;
    _refresh_visible_state();
}

void CrosshairOverlay::hide_crosshair()
{
    enabled = false;
    hide();
}

void CrosshairOverlay::toggle_crosshair()
{
    if (enabled)
        hide_crosshair();
    else
        show_crosshair();
}

void CrosshairOverlay::set_crosshair_style(int index)
{
    crosshair_style = index;
    crosshair_mode = built_in_mode;
    _refresh_visible_state();
}

void CrosshairOverlay::set_crosshair_color(const QColor& color)
{
    if (!color.isValid())
        return;
    crosshair_color = QColor(color.red(), color.green(), color.blue(), CROSSHAIR_ALPHA);
    _refresh_visible_state();
}

bool CrosshairOverlay::set_custom_crosshair(const QString& path)
{
    // The stored path may by now name anything, so it goes through the same guarded
    // decoding as a file the user has just picked.
    const QImage image = decode_user_image(path);
    if (image.isNull())
        return false;
    QPixmap pixmap = QPixmap::fromImage(image);
    if (pixmap.isNull())
        return false;
    custom_crosshair_path = path;
    custom_crosshair_pixmap = std::move(pixmap);
    crosshair_mode = custom_mode;
    _refresh_visible_state();
    return true;
}

void CrosshairOverlay::clear_custom_crosshair()
{
    custom_crosshair_path.clear();
    custom_crosshair_pixmap = QPixmap();
    crosshair_mode = built_in_mode;
    _refresh_visible_state();
}

void CrosshairOverlay::set_crosshair_mode(const QString& mode)
{
    const bool custom = mode == custom_mode && !custom_crosshair_pixmap.isNull();
    crosshair_mode = custom ? custom_mode : built_in_mode;
    _refresh_visible_state();
}

void CrosshairOverlay::set_custom_crosshair_size(double value)
{
    custom_crosshair_size = clamped_whole(value, CUSTOM_CROSSHAIR_SIZE_MIN, CUSTOM_CROSSHAIR_SIZE_MAX);
    _refresh_visible_state();
}

void CrosshairOverlay::set_custom_crosshair_opacity(double value)
{
    custom_crosshair_opacity = clamped_whole(value, CUSTOM_CROSSHAIR_OPACITY_MIN, CUSTOM_CROSSHAIR_OPACITY_MAX);
    _refresh_visible_state();
}

void CrosshairOverlay::set_crosshair_screen(int index)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (index >= 0 && index < screens.size()) {
        crosshair_screen_name = screens[index]->name();
        crosshair_screen_index = index;
    } else {
        crosshair_screen_name.clear();
        crosshair_screen_index = -1;
    }
    _refresh_visible_state();
}

void CrosshairOverlay::restore_crosshair_screen(const QString& name, int index)
{
    crosshair_screen_name = name;
    crosshair_screen_index = std::max(index, -1);
    _refresh_visible_state();
}

void CrosshairOverlay::set_crosshair_offset(int x, int y)
{
    crosshair_offset_x = std::clamp(x, -CROSSHAIR_OFFSET_LIMIT, CROSSHAIR_OFFSET_LIMIT);
    crosshair_offset_y = std::clamp(y, -CROSSHAIR_OFFSET_LIMIT, CROSSHAIR_OFFSET_LIMIT);
    _refresh_visible_state();
}

QScreen* CrosshairOverlay::target_screen() const
{
    // Screens are told apart by name; the place tells screens of one name apart (separate
    // X screens may all be called the same), and a screen whose place changed is found by
    // its name alone.
    const QList<QScreen*> screens = QGuiApplication::screens();
    const int index = crosshair_screen_index;
    if (index < 0)
        return QGuiApplication::primaryScreen();
    if (index < screens.size() && screens[index]->name() == crosshair_screen_name)
        return screens[index];
    // A nameless screen (some platforms give none) is known by its place alone.
    if (!crosshair_screen_name.isEmpty())
        for (QScreen* screen : screens)
            if (screen->name() == crosshair_screen_name)
                return screen;
    return QGuiApplication::primaryScreen();
}

void CrosshairOverlay::resize_to_screen()
{
    QScreen* screen = target_screen();
    if (!screen)
        return;
    // A screen of another X screen (its own root window) needs the window made there anew,
    // which the toolkit does only for a hidden window.
    const bool shown = isVisible();
    if (this->screen() != screen) {
        if (shown)
            hide();
        setScreen(screen);
    }
    setGeometry(screen->geometry());
    if (shown && !isVisible())
        show();
}

void CrosshairOverlay::_apply_clickthrough()
{
    // winId() creates the native window, so this is only asked for where it is used.
    if (clickthrough_styles_available())
        add_clickthrough_styles(static_cast<std::uintptr_t>(winId()));
}

void CrosshairOverlay::_refresh_visible_state()
{
    if (!enabled)
        return;
    // Showing and raising again at every change brings the mark back above other
    // always-on-top windows that came up in the meantime.
    resize_to_screen();
    show();
    raise();
    _apply_clickthrough();
    update();
}

void CrosshairOverlay::paintEvent(QPaintEvent*)
{
    if (!enabled)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPoint centre(width() / 2 + crosshair_offset_x, height() / 2 + crosshair_offset_y);
    if (crosshair_mode == custom_mode && !custom_crosshair_pixmap.isNull()) {
        paint_custom_crosshair(painter, centre, custom_crosshair_pixmap, custom_crosshair_size,
                               custom_crosshair_opacity);
        return;
    }
    paint_builtin_crosshair(painter, centre, crosshair_style, crosshair_color);
}

}  // namespace cw

#include "moc_crosshair_overlay.cpp"
