// An RGB step repaints only the border ring of the main window, the notes and the stats box
// from cached layers. These tests hold those repaints to the pixels of painting everything
// directly, in the order each look is specified, and of a full repaint on screen.
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "app/app.h"
#include "app/window_painter.h"
#include "overlays/crosshair_overlay.h"
#include "overlays/note_close_button.h"
#include "overlays/notes_tab.h"
#include "overlays/stats_overlay.h"
#include "overlays/sticky_note.h"
#include "settings/settings_tab.h"
#include "style/border_color.h"
#include "style/border_layers.h"
#include "style/theme_tint.h"
#include "support/test_world.h"

namespace cw {
namespace {

// ---- the looks painted directly, as specified ----

void paint_note_directly(QPainter& painter, const QRect& rect, const QColor& border)
{
    const QRectF outer = QRectF(rect).adjusted(2, 2, -2, -2);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 191));
    painter.drawRoundedRect(outer, 16, 16);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(border, 2));
    painter.drawRoundedRect(outer, 16, 16);
    painter.setPen(QPen(QColor(255, 255, 255, 26), 1));
    painter.drawRoundedRect(outer.adjusted(8, 8, -8, -8), 12, 12);
}

void paint_stats_directly(QPainter& painter, const QRect& rect, const QColor& border, int background_alpha,
                          int inner_line_alpha)
{
    const QRectF outer = QRectF(rect).adjusted(2, 2, -2, -2);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, background_alpha));
    painter.drawRoundedRect(outer, 14, 14);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(border, 2));
    painter.drawRoundedRect(outer, 14, 14);
    painter.setPen(QPen(QColor(255, 255, 255, inner_line_alpha), 1));
    painter.drawRoundedRect(outer.adjusted(5, 5, -5, -5), 10, 10);
}

// A brand image with a different colour in every pixel, so any misplaced or re-blended
// pixel shows.
QPixmap noisy_image(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    std::mt19937 random(7);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, 0xff000000u | (random() & 0xffffffu));
    return QPixmap::fromImage(image);
}

QImage transparent(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// The widget's own painting (no children) on a transparent image, all of it or `region`
// alone over `base` after clearing that region, as the window system's repaint does.
QImage render_own(QWidget& widget, const QImage* base = nullptr, const QRegion& region = {})
{
    QImage image = base ? *base : transparent(widget.size());
    if (base) {
        QPainter clear(&image);
        clear.setCompositionMode(QPainter::CompositionMode_Source);
        clear.setClipRegion(region);
        clear.fillRect(image.rect(), Qt::transparent);
    }
    widget.render(&image, QPoint(), base ? region : QRegion(), QWidget::RenderFlags());
    return image;
}

// What the window system shows of a top-level window: its backing store after the
// pending repaints.
QImage on_screen(QWidget& window)
{
    QCoreApplication::processEvents();
    return window.screen()->grabWindow(window.winId()).toImage();
}

int count_differences(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return -1;

    const QImage left = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage right = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int differences = 0;
    for (int y = 0; y < left.height(); ++y)
        for (int x = 0; x < left.width(); ++x)
            differences += left.pixel(x, y) != right.pixel(x, y);
    return differences;
}

// Counts the paint events a widget receives and gathers the regions they repaint.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;
    QRegion region;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++count;
            region += static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }
};

// What one re-theming repaints of a shown window.
template <typename Retheme>
QRegion repainted_by(QWidget& widget, Retheme retheme)
{
    QCoreApplication::processEvents();
    PaintCounter counter(&widget);
    retheme();
    QCoreApplication::processEvents();
    return counter.region;
}

class BorderRepaint : public ::testing::Test {
protected:
    test::TestWorld world;
    CrosshairOverlay overlay;
    App window{overlay, world.outside()};

    void SetUp() override { window.rgb_timer->stop(); }

    QColor border() const { return rgb_border_color(window.appearance.rgb_hue); }

    WindowLook look() const
    {
        WindowLook result;
        result.border_color = window.appearance.current_border_color();
        result.solid = window.appearance.use_solid_background || window.appearance.lightweight_mode;
        result.solid_color = window.appearance.solid_background_color;
        result.brand_image_opacity = window.appearance.brand_image_opacity;
        const ThemeTint tint = theme_tint(window.appearance.theme_name.toStdString());
        result.tint_top = tint.top;
        result.tint_bottom = tint.bottom;
        return result;
    }

    QImage main_window_directly() const
    {
        QImage image = transparent(window.size());
        QPainter painter(&image);
        const QPixmap scaled = scale_to_cover(window.brand_pixmap, window_fill_rect(window.rect()).size());
        paint_window(painter, window.rect(), look(), window.brand_pixmap.isNull() ? nullptr : &scaled);
        return image;
    }
};

// ---- the layers alone, at every device pixel ratio ----

TEST(BorderLayersAlone, PaintExactlyAtFractionalAndWholeDeviceRatios)
{
    const BorderLayers::Painters painters = {
        [](QPainter& painter, const QRect& rect) {
            const QRectF outer = QRectF(rect).adjusted(2, 2, -2, -2);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(0, 0, 0, 191));
            painter.drawRoundedRect(outer, 16, 16);
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(QColor(255, 255, 255, 26), 1));
            painter.drawRoundedRect(outer.adjusted(8, 8, -8, -8), 12, 12);
        },
        [](QPainter& painter, const QRect& rect, const QColor& color) {
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(color, 2));
            painter.drawRoundedRect(QRectF(rect).adjusted(2, 2, -2, -2), 16, 16);
        }};
    const QSize size(220, 160);
    for (qreal ratio : {1.0, 1.25, 1.5, 2.0}) {
        SCOPED_TRACE(ratio);
        BorderLayers layers;
        const QRegion ring = layers.ring(size, ratio, painters);
        const auto image_at_ratio = [&] {
            QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::transparent);
            return image;
        };
        QImage shown = image_at_ratio();
        {
            QPainter painter(&shown);
            layers.paint(painter, QRegion(QRect(QPoint(0, 0), size)), size, ratio, {}, painters, Qt::white);
        }
        // Opaque colours round the hue, then one that lets the background through.
        std::vector<QColor> borders;
        for (int hue = 0; hue < 360; hue += 40)
            borders.push_back(rgb_border_color(hue));
        borders.push_back(QColor(40, 200, 90, 120));
        for (const QColor& border : borders) {
            const int hue = border.hsvHue();
            QImage expected = image_at_ratio();
            {
                QPainter painter(&expected);
                paint_note_directly(painter, QRect(QPoint(0, 0), size), border);
            }
            QImage whole = image_at_ratio();
            {
                QPainter painter(&whole);
                layers.paint(painter, QRegion(QRect(QPoint(0, 0), size)), size, ratio, {}, painters, border);
            }
            EXPECT_EQ(count_differences(whole, expected), 0) << "hue " << hue;
            // The ring alone over the earlier frame, cleared first as the window system does.
            {
                QPainter clear(&shown);
                clear.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
                clear.setCompositionMode(QPainter::CompositionMode_Source);
                for (const QRect& rect : ring) {
                    const QRect device(QPoint(int(std::floor(rect.left() * ratio)), int(std::floor(rect.top() * ratio))),
                                       QPoint(int(std::ceil((rect.right() + 1) * ratio)) - 1,
                                              int(std::ceil((rect.bottom() + 1) * ratio)) - 1));
                    clear.fillRect(device, Qt::transparent);
                }
            }
            {
                QPainter painter(&shown);
                layers.paint(painter, ring, size, ratio, {}, painters, border);
            }
            EXPECT_EQ(count_differences(shown, expected), 0) << "ring, hue " << hue;
        }
    }
}

// Pixels written straight into memory against Qt's own blending of the same kept images:
// over content, into an opaque image, at an offset, on a part of the window, at every ratio.
TEST(BorderLayersAlone, WriteIntoMemoryExactlyAsQtBlendsTheirImages)
{
    const BorderLayers::Painters painters = {
        [](QPainter& painter, const QRect& rect) {
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(0, 0, 0, 191));
            painter.drawRoundedRect(QRectF(rect).adjusted(2, 2, -2, -2), 16, 16);
        },
        [](QPainter& painter, const QRect& rect, const QColor& color) {
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(color, 2));
            painter.drawRoundedRect(QRectF(rect).adjusted(2, 2, -2, -2), 16, 16);
        }};
    const QSize size(220, 160);
    // Premultiplied noise: any pixel read or written wrongly beneath the layers shows.
    const auto noisy = [](QSize image_size, QImage::Format format, qreal ratio) {
        QImage image(image_size * ratio, format);
        image.setDevicePixelRatio(ratio);
        std::mt19937 random(11);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                line[x] = format == QImage::Format_RGB32 ? 0xff000000u | (random() & 0xffffffu)
                                                         : qPremultiply(static_cast<QRgb>(random()));
        }
        return image;
    };
    struct Case {
        const char* name;
        QImage::Format format;
        qreal ratio;
        QPointF offset;
        bool ring_only;
    };
    const Case cases[] = {
        {"over content", QImage::Format_ARGB32_Premultiplied, 1.0, {0, 0}, false},
        {"opaque image", QImage::Format_RGB32, 1.0, {0, 0}, false},
        {"ring at an offset", QImage::Format_ARGB32_Premultiplied, 1.0, {37, 21}, true},
        {"half-pixel offset", QImage::Format_ARGB32_Premultiplied, 1.0, {10.5, 3}, false},
        {"ratio 1.25, ring", QImage::Format_ARGB32_Premultiplied, 1.25, {0, 0}, true},
        {"ratio 2, offset", QImage::Format_RGB32, 2.0, {5, 8}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BorderLayers layers;
        const QRegion region = c.ring_only ? layers.ring(size, c.ratio, painters) : QRegion(0, 0, size.width(), size.height());
        const auto paint = [&](bool direct) {
            QImage image = noisy(size + QSize(60, 40), c.format, c.ratio);
            layers.set_direct_writes_enabled(direct);
            for (int hue : {0, 130}) {
                QPainter painter(&image);
                painter.translate(c.offset);
                layers.paint(painter, region, size, c.ratio, {}, painters, rgb_border_color(hue));
            }
            layers.set_direct_writes_enabled(true);
            return image;
        };
        EXPECT_EQ(count_differences(paint(true), paint(false)), 0);
    }
}

// ---- each window's own painting against painting it directly ----

TEST_F(BorderRepaint, MainWindowPaintsItsLookExactlyForEveryBackgroundAndHue)
{
    struct Case {
        const char* name;
        bool image, solid, lightweight;
        int opacity;
        QSize size;
    };
    const Case cases[] = {
        {"brand image", true, false, false, 100, {820, 690}},
        {"faded brand image", true, false, false, 35, {700, 560}},
        {"solid colour", true, true, false, 100, {980, 800}},
        {"no image", false, false, false, 100, {820, 690}},
        {"lightweight", true, false, true, 100, {820, 690}},
    };
    const QPixmap image = noisy_image({1600, 1200});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window.resize(c.size);
        window.brand_pixmap = c.image ? image : QPixmap();
        window.appearance.use_solid_background = c.solid;
        window.appearance.solid_background_color = QColor(40, 90, 160);
        window.appearance.lightweight_mode = c.lightweight;
        window.appearance.brand_image_opacity = c.opacity;
        window.appearance.rgb_hue = 0;
        QImage shown = render_own(window);
        for (int step = 0; step < 12; ++step) {
            window.appearance.rgb_hue = (window.appearance.rgb_hue + 30) % 360;
            EXPECT_EQ(count_differences(render_own(window), main_window_directly()), 0)
                << "hue " << window.appearance.rgb_hue;
            // An RGB step repaints the ring alone over what was shown before.
            shown = render_own(window, &shown, window.border_ring_region());
            EXPECT_EQ(count_differences(shown, main_window_directly()), 0) << "ring, hue " << window.appearance.rgb_hue;
        }
    }
    window.appearance.lightweight_mode = false;
}

TEST_F(BorderRepaint, NoteAndStatsBoxPaintTheirLookExactlyForEveryHue)
{
    StickyNote note(QStringLiteral("note_1"));
    StatsOverlay& stats = *window.stats_overlay;
    stats.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&note));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&stats));
    // The first ping's answer widens the value line and the box with it; then no more pings.
    stats.update_timer->stop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !stats.stats_label->text().endsWith(QStringLiteral("--")); }, 3000));
    QCoreApplication::processEvents();
    const Theme& theme = window.appearance.current_theme();
    QImage note_shown = render_own(note);
    for (bool lightweight : {false, true}) {
        SCOPED_TRACE(lightweight ? "lightweight" : "normal");
        stats.apply_theme(theme, true, 0, lightweight);
        QImage stats_shown = render_own(stats);
        for (int hue = 0; hue < 360; hue += 22) {
            const QRegion note_ring = repainted_by(note, [&] { note.apply_theme(theme, true, hue); });
            const QRegion stats_ring = repainted_by(stats, [&] { stats.apply_theme(theme, true, hue, lightweight); });
            EXPECT_FALSE(note_ring.contains(note.editor->geometry()));
            EXPECT_FALSE(stats_ring.intersects(stats.stats_label->geometry()));
            QImage note_expected = transparent(note.size());
            QPainter note_painter(&note_expected);
            paint_note_directly(note_painter, note.rect(), border_color(theme, true, hue));
            note_painter.end();
            EXPECT_EQ(count_differences(render_own(note), note_expected), 0) << "note, hue " << hue;
            // An RGB step repaints the ring alone over what was shown before.
            note_shown = render_own(note, &note_shown, note_ring);
            EXPECT_EQ(count_differences(note_shown, note_expected), 0) << "note ring, hue " << hue;

            QImage stats_expected = transparent(stats.size());
            QPainter stats_painter(&stats_expected);
            const QColor stats_border = border_color(theme, !lightweight, hue);
            paint_stats_directly(stats_painter, stats.rect(), stats_border, lightweight ? 228 : 185,
                                 lightweight ? 245 : 32);
            stats_painter.end();
            EXPECT_EQ(count_differences(render_own(stats), stats_expected), 0) << "stats box, hue " << hue;
            stats_shown = render_own(stats, &stats_shown, stats_ring);
            EXPECT_EQ(count_differences(stats_shown, stats_expected), 0) << "stats box ring, hue " << hue;
        }
    }
    // A kept look of the close button holds the note beneath it: the note is not repainted there.
    note.apply_theme(theme, true, 44);
    QCoreApplication::processEvents();
    EXPECT_FALSE(repainted_by(note, [&] { note.apply_theme(theme, true, 66); }).intersects(note.close_button->geometry()));

    // The static border too.
    note.apply_theme(theme, false, 0);
    QImage expected = transparent(note.size());
    QPainter painter(&expected);
    paint_note_directly(painter, note.rect(), QColor(QString::fromStdString(theme.static_border)));
    painter.end();
    EXPECT_EQ(count_differences(render_own(note), expected), 0);
}

// ---- the repaints on screen ----

// The offscreen platform's window store has no alpha channel and is not cleared before a
// repaint, so only the main window, whose ring holds opaque pixels alone, is compared on
// screen; the notes' and the stats box's rings are compared over their earlier frame above.
TEST_F(BorderRepaint, RgbStepsRepaintNoChildWidgetAndShowWhatAFullRepaintShows)
{
    window.brand_pixmap = noisy_image({1600, 1200});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    StickyNote* note = window.notes_tab->create_note(std::nullopt, QStringLiteral("stone walls first"), 1140, 200);
    StatsOverlay& stats = *window.stats_overlay;
    stats.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(note));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&stats));
    stats.update_timer->stop();
    QTest::qWait(300);  // the fade-in and the first layouts are done
    window.advance_rgb_border();
    const QImage before = on_screen(window);

    PaintCounter main_window(&window), tabs(window.tabs), badge(window.logo_badge), editor(note->editor),
        title(note->title_label), stats_text(stats.stats_label), stats_title(stats.title_label);
    for (int step = 0; step < 40; ++step) {
        window.advance_rgb_border();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(main_window.count, 40);
    EXPECT_FALSE(main_window.region.intersects(window.tabs->geometry()));
    for (const PaintCounter* child : {&tabs, &badge, &editor, &title, &stats_text, &stats_title})
        EXPECT_EQ(child->count, 0);

    const QImage after_steps = on_screen(window);
    EXPECT_GT(count_differences(after_steps, before), 0);
    EXPECT_EQ(after_steps.pixelColor(3, 300), border());
    window.repaint();
    EXPECT_EQ(count_differences(on_screen(window), after_steps), 0);
}

TEST_F(BorderRepaint, RepaintsReuseTheBackgroundUntilItChanges)
{
    window.brand_pixmap = noisy_image({400, 300});
    render_own(window);
    const int renders = window.window_layers.background_renders();
    for (int step = 0; step < 5; ++step) {
        window.appearance.rgb_hue += 2;
        render_own(window);
    }
    EXPECT_EQ(window.window_layers.background_renders(), renders);
    window.settings_tab->change_opacity(50);
    render_own(window);
    EXPECT_EQ(window.window_layers.background_renders(), renders + 1);
    window.resize(700, 560);
    render_own(window);
    EXPECT_EQ(window.window_layers.background_renders(), renders + 2);
}

// ---- the note's split style sheets against the one sheet of the note ----

TEST_F(BorderRepaint, NoteWithItsSplitSheetsLooksLikeOneWholeSheet)
{
    StickyNote optimised(QStringLiteral("note_1"), QStringLiteral("raid at dusk\nbring 4 c4"));
    StickyNote reference(QStringLiteral("note_2"), QStringLiteral("raid at dusk\nbring 4 c4"));
    const Theme& theme = window.appearance.current_theme();
    for (int hue : {0, 120, 240, 358}) {
        optimised.apply_theme(theme, true, hue);
        const QColor border = border_color(theme, true, hue);
        const QString text = QString::fromStdString(theme.text);
        const QString whole_sheet =
            QStringLiteral(
                "QLabel#NoteTitle { color: %1; font-size: 13px; font-weight: 800; background: transparent; border: none; }"
                "QPushButton#NoteCloseButton { background: rgba(0, 0, 0, 115); color: %1; border: 1px solid rgba(%3, %4, %5, 255);"
                " border-radius: 8px; font-size: 14px; font-weight: 900; padding: 0px; }"
                "QPushButton#NoteCloseButton:hover { background: rgba(0, 0, 0, 160); }"
                "QPlainTextEdit#NoteEditor { background: rgba(0, 0, 0, 0); color: rgba(255, 255, 255, 255); border: none;"
                " padding: 2px 2px 0px 2px; font-size: 13px; font-weight: 600; selection-background-color: %2; }"
                "QScrollBar:vertical, QScrollBar:horizontal { background: transparent; border: none; margin: 0px; }"
                "QScrollBar::handle:vertical, QScrollBar::handle:horizontal { background: rgba(255, 255, 255, 0.18);"
                " border-radius: 4px; min-height: 20px; min-width: 20px; }"
                "QScrollBar::add-line, QScrollBar::sub-line, QScrollBar::add-page, QScrollBar::sub-page"
                " { background: transparent; border: none; }")
                .arg(text, QString::fromStdString(theme.accent))
                .arg(border.red())
                .arg(border.green())
                .arg(border.blue());
        reference.apply_theme(theme, true, hue);
        reference.close_button->setStyleSheet(QString());
        reference.setStyleSheet(whole_sheet);
        QCoreApplication::processEvents();  // lets both editors settle their scroll bars
        EXPECT_EQ(count_differences(optimised.grab().toImage(), reference.grab().toImage()), 0) << "hue " << hue;
    }
}

// ---- the close button's kept looks against Qt's own painting ----

TEST_F(BorderRepaint, CloseButtonRepaintsAKeptLookExactlyAsQtPaintsIt)
{
    StickyNote note(QStringLiteral("note_1"), QStringLiteral("raid at dusk"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&note));
    NoteCloseButton::forget_kept_looks();
    PaintCounter button(note.close_button);
    auto& close_button = *static_cast<NoteCloseButton*>(note.close_button);
    for (const char* theme_name : {"Tactical Green", "Neon", "Stealth"}) {
        const Theme& theme = theme_or_default(theme_name);
        for (int hue = 0; hue < 360; hue += 36) {
            SCOPED_TRACE(theme_name);
            note.apply_theme(theme, true, hue);
            QCoreApplication::processEvents();
            // The first time a look is kept; the second time it is copied.
            note.apply_theme(theme, true, hue);
            const QImage kept = note.grab().toImage();
            close_button.set_kept_looks_enabled(false);
            const QImage painted = note.grab().toImage();
            close_button.set_kept_looks_enabled(true);
            EXPECT_EQ(count_differences(kept, painted), 0) << "hue " << hue;
        }
        // Focused and hovered looks are kept apart from the plain one.
        note.close_button->setFocus();
        note.apply_theme(theme, true, 90);
        close_button.set_kept_looks_enabled(false);
        const QImage focused = note.grab().toImage();
        close_button.set_kept_looks_enabled(true);
        EXPECT_EQ(count_differences(note.grab().toImage(), focused), 0) << "focused";
        note.editor->setFocus();
        note.apply_theme(theme, false, 0);
        const QImage kept = note.grab().toImage();
        close_button.set_kept_looks_enabled(false);
        EXPECT_EQ(count_differences(kept, note.grab().toImage()), 0) << "static border";
        close_button.set_kept_looks_enabled(true);
    }
    EXPECT_GT(button.count, 0);
    EXPECT_GE(NoteCloseButton::kept_look_count(), 3 * 11);

    // Re-themed while hidden, the button shows the new colour when the note is shown again.
    note.hide();
    note.apply_theme(theme_or_default("Clean"), true, 200);
    note.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&note));
    const QImage shown_again = note.grab().toImage();
    close_button.set_kept_looks_enabled(false);
    EXPECT_EQ(count_differences(shown_again, note.grab().toImage()), 0);
    close_button.set_kept_looks_enabled(true);
}

}  // namespace
}  // namespace cw
