// The window's own painting, the brand image it paints and the header icon.
#include "app/app.h"

#include <tuple>
#include <utility>

#include <QFileInfo>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>

#include "app/window_painter.h"
#include "calc/resource_folder.h"
#include "style/brand_images.h"
#include "style/theme_tint.h"

namespace cw {
namespace {

constexpr int header_icon_size = 36;

// The image in that file, or a null pixmap when it is missing or does not decode.
QPixmap load_existing_image(const QString& path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return {};
    return QPixmap(path);
}

template <typename Candidates>
std::pair<QString, QPixmap> first_loadable(const Candidates& candidates)
{
    for (const char* candidate : candidates) {
        const QString path = QString::fromStdString(resource_path(candidate));
        QPixmap image = load_existing_image(path);
        if (!image.isNull())
            return {path, image};
    }
    return {};
}

BorderLayers::Painters window_painters(const WindowLook& look, const QPixmap* brand)
{
    return {[&look, brand](QPainter& painter, const QRect& rect) { paint_window_background(painter, rect, look, brand); },
            [](QPainter& painter, const QRect& rect, const QColor& color) { paint_window_border(painter, rect, color); }};
}

}  // namespace

void App::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    WindowLook look;
    look.border_color = appearance.current_border_color();
    look.solid = appearance.use_solid_background || appearance.lightweight_mode;
    look.solid_color = appearance.solid_background_color;
    look.brand_image_opacity = appearance.brand_image_opacity;
    const ThemeTint tint = theme_tint(appearance.theme_name.toStdString());
    look.tint_top = tint.top;
    look.tint_bottom = tint.bottom;

    const QPixmap* brand = nullptr;
    if (!look.solid && !brand_pixmap.isNull())
        brand = &brand_cache.cover(brand_pixmap, window_fill_rect(rect()).size());
    // Everything but the border is the same from one RGB step to the next.
    const BorderLayers::Key key = {look.solid, look.solid ? look.solid_color.rgba() : 0,
                                   look.solid ? 0 : look.brand_image_opacity, brand ? brand->cacheKey() : 0,
                                   look.tint_top.rgba(), look.tint_bottom.rgba()};
    window_layers.paint(painter, event->region(), size(), devicePixelRatioF(), key, window_painters(look, brand),
                        look.border_color);
}

QRegion App::border_ring_region()
{
    const WindowLook look;  // the border's shape does not depend on the look
    return window_layers.ring(size(), devicePixelRatioF(), window_painters(look, nullptr));
}

void App::load_brand_pixmap_from_available_sources()
{
    QPixmap image = load_existing_image(brand_image_path);
    if (!image.isNull()) {
        brand_pixmap = image;
        return;
    }
    std::tie(brand_image_path, brand_pixmap) = first_loadable(BACKGROUND_IMAGE_CANDIDATES);
}

QPixmap App::load_header_icon_pixmap() const
{
    return first_loadable(ICON_IMAGE_CANDIDATES).second;
}

void App::update_header_icon()
{
    if (!logo_badge)
        return;
    const QPixmap icon = load_header_icon_pixmap();
    if (icon.isNull()) {
        // Setting the text also drops a picture shown before.
        logo_badge->setText(QString(QChar(HEADER_ICON_GLYPH)));
        return;
    }
    // Setting the picture also drops the glyph.
    logo_badge->setPixmap(icon.scaled(header_icon_size, header_icon_size, Qt::KeepAspectRatio,
                                      Qt::SmoothTransformation));
}

}  // namespace cw
