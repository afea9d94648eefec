// What the finishing rules of the style sheet do to real widgets: slim, dark scroll bars in
// the views and the suggestion list, and column headers whose text has room.
#include <QDialog>
#include <QHeaderView>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTextEdit>
#include <QTreeView>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "style/style_sheet.h"

namespace cw {
namespace {

const Theme& neon() { return *find_theme("Neon"); }

// Pixels of the platform's light greys and whites: what an unstyled scroll bar is drawn in.
int light_pixels(const QImage& image, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += c.red() > 180 && c.green() > 180 && c.blue() > 180;
        }
    return count;
}

// A grab of a translucent widget, as it shows over the theme's background.
QImage over_theme_background(const QPixmap& grab)
{
    QImage image(grab.size(), QImage::Format_RGB32);
    image.fill(QColor(neon().bg[0], neon().bg[1], neon().bg[2]));
    QPainter painter(&image);
    painter.drawPixmap(0, 0, grab);
    return image;
}

TEST(PopupStyles, ScrollBarsAreSlimAndDark)
{
    // The suggestion list carries its own sheet; a text view takes the window's.
    QListWidget suggestions;
    suggestions.setStyleSheet(build_suggestion_popup_style_sheet(neon()));
    for (int i = 0; i < 200; ++i)
        suggestions.addItem(QStringLiteral("item %1").arg(i));

    QWidget window;
    window.setStyleSheet(build_style_sheet(neon(), 0, false));
    auto* text = new QTextEdit(&window);
    (new QVBoxLayout(&window))->addWidget(text);
    text->setPlainText(QStringLiteral("line\n").repeated(300));

    struct Case {
        const char* name;
        QWidget* shown;
        QAbstractScrollArea* view;
    };
    for (const Case& c : {Case{"suggestions", &suggestions, &suggestions}, Case{"text view", &window, text}}) {
        SCOPED_TRACE(c.name);
        c.shown->resize(300, 240);
        c.shown->show();
        QScrollBar* bar = c.view->verticalScrollBar();
        ASSERT_TRUE(bar->isVisible());
        EXPECT_LE(bar->width(), 10);
        EXPECT_EQ(light_pixels(over_theme_background(bar->grab()), bar->rect()), 0);
        c.shown->hide();
    }
}

TEST(PopupStyles, DialogColumnHeadersHaveRoomForTheirText)
{
    QWidget window;
    window.setStyleSheet(build_style_sheet(neon(), 0, false));
    QDialog dialog(&window);
    auto* files = new QTreeView(&dialog);
    (new QVBoxLayout(&dialog))->addWidget(files);
    QStandardItemModel model(3, 4);
    model.setHorizontalHeaderLabels({"Name", "Size", "Type", "Date Modified"});
    files->setModel(&model);
    dialog.resize(500, 300);
    dialog.show();

    QHeaderView* header = files->header();
    const int text_height = header->fontMetrics().height();
    EXPECT_GE(header->height(), text_height + 8);
    // The header's own frame and padding take nothing from its sections.
    EXPECT_EQ(header->viewport()->height(), header->height());
    EXPECT_GE(header->sectionSize(3), header->fontMetrics().horizontalAdvance("Date Modified"));
}

}  // namespace
}  // namespace cw
