// Every size preset shows every control whole: no label, button or check box gets less width
// than its text needs (the subtitle may shorten itself, keeping its whole text as a tool tip),
// and no two controls of one row overlap.
#include <QAbstractButton>
#include <QLabel>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "app/app.h"
#include "app/elided_label.h"
#include "overlays/crosshair_overlay.h"
#include "settings/size_presets.h"
#include "support/test_world.h"

namespace cw {
namespace {

// The controls of `tab` and of the header that a user can see.
std::vector<QWidget*> shown_controls(App& window)
{
    std::vector<QWidget*> controls;
    for (QWidget* widget : window.findChildren<QWidget*>())
        if (widget->isVisibleTo(&window) && (qobject_cast<QLabel*>(widget) || qobject_cast<QAbstractButton*>(widget)))
            controls.push_back(widget);
    return controls;
}

std::string describe(const QWidget* widget)
{
    QString text;
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        text = label->text();
    else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        text = button->text();
    return (QString::fromLatin1(widget->metaObject()->className()) + " \"" + text + "\"").toStdString();
}

TEST(LayoutFit, EveryPresetShowsEveryControlWholeAndApart)
{
    test::TestWorld world;
    CrosshairOverlay overlay;
    App window(overlay, world.outside());
    window.show();
    QTabWidget* tabs = window.findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);

    for (const SizePreset& preset : SIZE_PRESETS) {
        window.apply_size_preset(QString::fromLatin1(preset.name), false);
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            QTest::qWait(10);  // lets the layouts settle
            SCOPED_TRACE(std::string(preset.name) + ", tab " + tabs->tabText(tab).toStdString());
            const std::vector<QWidget*> controls = shown_controls(window);
            for (QWidget* control : controls) {
                if (auto* subtitle = dynamic_cast<ElidedLabel*>(control)) {
                    EXPECT_TRUE(!subtitle->is_elided() || subtitle->toolTip() == subtitle->full_text());
                    continue;
                }
                // Word-wrapped and rich-text labels lay out within any width.
                if (auto* label = qobject_cast<QLabel*>(control); label && label->wordWrap())
                    continue;
                EXPECT_GE(control->width(), control->minimumSizeHint().width()) << describe(control);
                if (qobject_cast<QAbstractButton*>(control)) {
                    EXPECT_GE(control->width(), control->sizeHint().width()) << describe(control);
                }
            }
            for (std::size_t i = 0; i < controls.size(); ++i)
                for (std::size_t j = i + 1; j < controls.size(); ++j) {
                    if (controls[i]->parentWidget() != controls[j]->parentWidget())
                        continue;
                    EXPECT_FALSE(controls[i]->geometry().intersects(controls[j]->geometry()))
                        << describe(controls[i]) << " overlaps " << describe(controls[j]);
                }
        }
    }
}

}  // namespace
}  // namespace cw
