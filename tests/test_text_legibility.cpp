// At the lowest background opacity the labels and check boxes lie on little more than the
// desktop behind the window. Each must still stand out from what surrounds it, over a light
// desktop as over a dark one.
#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/app.h"
#include "calc/resource_folder.h"
#include "overlays/crosshair_overlay.h"
#include "settings/settings_tab.h"
#include "style/theme_table.h"
#include "support/data_fixture.h"
#include "support/test_world.h"

namespace cw {
namespace {

double luminance(QRgb pixel)
{
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(pixel)) + 0.7152 * channel(qGreen(pixel)) + 0.0722 * channel(qBlue(pixel));
}

// The contrast ratio (as the web's accessibility guidelines count it, 1 to 21) between the
// lightest and the darkest pixel of `area`: the text's own colour against the darkest of its
// halo, backdrop or desktop around it.
double contrast_in(const QImage& image, const QRect& area)
{
    double lightest = 0.0;
    double darkest = 1.0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const double l = luminance(image.pixel(x, y));
            lightest = std::max(lightest, l);
            darkest = std::min(darkest, l);
        }
    return (lightest + 0.05) / (darkest + 0.05);
}

// The window as the desktop shows it: its see-through pixels over a plain desktop colour.
QImage over_desktop(App& window, const QColor& desktop)
{
    QImage image(window.size(), QImage::Format_RGB32);
    image.fill(desktop);
    QPainter painter(&image);
    painter.drawPixmap(0, 0, window.grab());
    return image;
}

// Where the text of a label or a check box lies, in the window's coordinates (a check box's
// indicator is a backdrop of its own, left out).
struct TextArea {
    QRect rect;
    QString text;
};

std::vector<TextArea> text_areas(App& window)
{
    std::vector<TextArea> areas;
    for (QLabel* label : window.findChildren<QLabel*>())
        if (label->isVisibleTo(&window) && !label->text().isEmpty())
            areas.push_back({QRect(label->mapTo(&window, label->contentsRect().topLeft()), label->contentsRect().size()),
                             label->text()});
    for (QCheckBox* box : window.findChildren<QCheckBox*>()) {
        if (!box->isVisibleTo(&window) || box->text().isEmpty())
            continue;
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        const QRect contents = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
        areas.push_back({QRect(box->mapTo(&window, contents.topLeft()), contents.size()), box->text()});
    }
    return areas;
}

TEST(TextLegibility, EveryLabelAndCheckBoxStandsOutAtTwentyPercentOverLightAndDarkDesktops)
{
    const auto earlier_folder = resource_folder();
    set_resource_folder(test::shipped_resources());  // the shipped brand image behind the text
    test::TestWorld world;
    CrosshairOverlay overlay;
    App window(overlay, world.outside());
    window.resize(820, 690);
    window.show();
    window.settings_tab->change_opacity(20);
    QTabWidget* tabs = window.findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);

    struct Desktop {
        const char* name;
        QColor colour;
    };
    const Desktop desktops[] = {{"white", QColor(255, 255, 255)},
                                {"light", QColor("#d8d0c0")},
                                {"dark", QColor(12, 12, 12)}};
    // Two themes apart in text and background colours; each checks every tab's texts.
    for (const char* theme : {"Neon", "Tactical Green"}) {
        window.appearance.theme_name = QString::fromLatin1(theme);
        window.apply_styles();
        int checked = 0;
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            QTest::qWait(10);
            for (const Desktop& desktop : desktops) {
                const QImage shown = over_desktop(window, desktop.colour);
                for (const TextArea& area : text_areas(window)) {
                    EXPECT_GE(contrast_in(shown, area.rect), 4.5)
                        << theme << ", " << tabs->tabText(tab).toStdString() << " tab, over " << desktop.name
                        << ": \"" << area.text.toStdString() << "\"";
                    ++checked;
                }
            }
        }
        EXPECT_GE(checked, 40) << theme;
    }
    set_resource_folder(earlier_folder);
}

}  // namespace
}  // namespace cw
