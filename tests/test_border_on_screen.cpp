// On a real X server, whose window store keeps its alpha and is cleared before each
// repaint, as on users' screens: after RGB steps each window shows what a full repaint of it
// shows. (The offscreen platform's store has no alpha, so its translucent pixels cannot be
// compared there.)
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

#include "app/app.h"
#include "overlays/crosshair_overlay.h"
#include "overlays/note_close_button.h"
#include "overlays/notes_tab.h"
#include "overlays/stats_overlay.h"
#include "overlays/sticky_note.h"
#include "style/border_layers.h"
#include "support/test_world.h"

namespace cw {
namespace {

QImage on_screen(QWidget& window)
{
    QCoreApplication::processEvents();
    return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Pixels that differ outside `skipped` (children that repaint on their own, such as a
// blinking text cursor or a clock).
int differences_outside(const QImage& a, const QImage& b, const std::vector<QRect>& skipped)
{
    if (a.size() != b.size())
        return -1;
    int differences = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            bool skip = false;
            for (const QRect& rect : skipped)
                skip = skip || rect.contains(x, y);
            differences += !skip && a.pixel(x, y) != b.pixel(x, y);
        }
    }
    return differences;
}

TEST(BorderOnScreen, RgbStepsShowWhatAFullRepaintShows)
{
    test::TestWorld world;
    CrosshairOverlay overlay;
    App window{overlay, world.outside()};
    window.rgb_timer->stop();
    window.resize(700, 560);
    window.move(20, 20);
    window.show();
    StickyNote* note = window.notes_tab->create_note(std::nullopt, QStringLiteral("stone walls first"), 760, 40);
    StatsOverlay& stats = *window.stats_overlay;
    stats.move(760, 300);
    stats.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(note));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&stats));
    stats.update_timer->stop();
    QTest::qWait(300);  // the fade-in and the first layouts are done

    // Two turns of the hue: the second paints every close-button look from those kept.
    for (int step = 0; step < 2 * 180 + 7; ++step) {
        window.advance_rgb_border();
        QCoreApplication::processEvents();
    }
    // Without the kept looks and the pixels written straight into memory, in every window.
    const auto qt_painting_only = [&](bool only) {
        static_cast<NoteCloseButton*>(note->close_button)->set_kept_looks_enabled(!only);
        for (BorderLayers* layers : {&window.window_layers, &note->border_layers(), &stats.border_layers()})
            layers->set_direct_writes_enabled(!only);
    };
    const QRect main_inside = window.rect().adjusted(40, 40, -40, -40);
    const struct {
        const char* name;
        QWidget* shown;
        std::vector<QRect> skipped;
    } windows[] = {
        {"main window", &window, {main_inside}},
        {"note", note, {note->editor->geometry(), note->title_label->geometry()}},
        {"stats box", &stats, {stats.stats_label->geometry()}},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.name);
        const QImage after_steps = on_screen(*w.shown);
        w.shown->repaint();
        EXPECT_EQ(differences_outside(after_steps, on_screen(*w.shown), w.skipped), 0) << "against a full repaint";
        // And against Qt's own painting of everything, without kept looks or pixels.
        qt_painting_only(true);
        const QImage by_qt = w.shown->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        qt_painting_only(false);
        EXPECT_EQ(differences_outside(after_steps, by_qt, w.skipped), 0) << "against Qt's painting";
    }
    // The close button's rectangle is among the pixels compared.
    EXPECT_FALSE(note->editor->geometry().intersects(note->close_button->geometry()));
}

}  // namespace
}  // namespace cw
