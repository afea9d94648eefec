#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include "overlays/crosshair_overlay.h"
#include "overlays/crosshair_tab.h"
#include "support/fake_dialogs.h"
#include "support/widget_states.h"

namespace cw {
namespace {

QImage solid_image(int width, int height, const QColor& colour)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// The Crosshair tab on its own, driving a real overlay, with its copies in a folder of the test.
class CrosshairTabTest : public ::testing::Test {
protected:
    test::FakeDialogs dialogs;
    CrosshairOverlay overlay;
    QTemporaryDir crosshairs;
    CrosshairTab tab{overlay, dialogs, crosshairs.path()};
    QSignalSpy saves{&tab, &CrosshairTab::changed};
    QTemporaryDir folder;

    void SetUp() override
    {
        ASSERT_TRUE(crosshairs.isValid());
        ASSERT_TRUE(folder.isValid());
    }

    QString copy_path() const { return QDir(crosshairs.path()).filePath(QStringLiteral("custom_crosshair.png")); }

    QString write_image(const QString& name, const QImage& image)
    {
        const QString path = folder.filePath(name);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }

    QString write_bytes(const QString& name, const QByteArray& bytes)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    void upload(const QString& path)
    {
        dialogs.next_open_path = path;
        QTest::mouseClick(tab.upload_crosshair_button, Qt::LeftButton);
    }

    void upload_image(int width, int height)
    {
        upload(write_image(QStringLiteral("pick_%1x%2.png").arg(width).arg(height),
                           solid_image(width, height, Qt::red)));
    }
};

TEST_F(CrosshairTabTest, OpensWithItsControlsAtTheirStartValues)
{
    test::expect_texts({
        {tab.crosshair_button, "Crosshair: OFF"},
        {tab.crosshair_color_button, "Pick Crosshair Color"},
        {tab.upload_crosshair_button, "Upload Custom Crosshair"},
        {tab.clear_crosshair_button, "Clear Custom"},
        {tab.custom_crosshair_size_value, "125"},
        {tab.custom_crosshair_opacity_value, "255"},
        {tab.custom_crosshair_path_label, "No custom crosshair loaded"},
    });
    test::expect_lists({
        {tab.crosshair_mode_combo, {"Built-In", "Custom PNG"}, 0},
        {tab.crosshair_style_combo, {"Classic Cross", "Dot + Cross", "Circle + Dot"}, 0},
    });
    test::expect_ranges({
        {tab.custom_crosshair_size_slider, 32, 125, 125},
        {tab.custom_crosshair_opacity_slider, 25, 255, 255},
    });
    EXPECT_EQ(tab.custom_crosshair_path_label->objectName(), "MutedInfoLabel");
    EXPECT_TRUE(tab.custom_crosshair_path_label->wordWrap());

    const auto* tips = tab.findChild<QTextBrowser*>();
    ASSERT_NE(tips, nullptr);
    const QString text = tips->toPlainText();
    for (const char* line : {"Crosshair Controls", "\u2022 Turn the overlay crosshair on or off.",
                             "\u2022 Built-in mode keeps the 3 stock styles.",
                             "\u2022 Custom PNG mode lets users upload a transparent crosshair.",
                             "\u2022 Best custom size is a 125x125 transparent PNG.",
                             "\u2022 All changes save automatically."})
        EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line;

    EXPECT_FALSE(overlay.enabled);
    EXPECT_EQ(overlay.crosshair_mode, "built_in");
}

TEST_F(CrosshairTabTest, TheButtonSwitchesTheCrosshairAndSaves)
{
    QTest::mouseClick(tab.crosshair_button, Qt::LeftButton);
    EXPECT_TRUE(overlay.enabled);
    EXPECT_TRUE(overlay.isVisible());
    EXPECT_EQ(tab.crosshair_button->text(), "Crosshair: ON");
    EXPECT_EQ(saves.count(), 1);
    QTest::mouseClick(tab.crosshair_button, Qt::LeftButton);
    EXPECT_FALSE(overlay.isVisible());
    EXPECT_EQ(tab.crosshair_button->text(), "Crosshair: OFF");
    EXPECT_EQ(saves.count(), 2);
}

TEST_F(CrosshairTabTest, CustomModeWithoutAnImageSnapsBackOnceAndSavesNothing)
{
    tab.crosshair_mode_combo->setCurrentIndex(1);
    EXPECT_EQ(tab.crosshair_mode_combo->currentIndex(), 0);
    EXPECT_EQ(dialogs.log, QStringList{"information: No Custom Crosshair: Upload a transparent PNG first, "
                                       "then switch to Custom PNG mode."});
    EXPECT_EQ(overlay.crosshair_mode, "built_in");
    EXPECT_EQ(saves.count(), 0);
}

TEST_F(CrosshairTabTest, UploadStoresACopyAndSwitchesToIt)
{
    upload_image(64, 64);
    EXPECT_EQ(dialogs.log, QStringList{"open: Select Transparent Crosshair PNG"});
    EXPECT_EQ(dialogs.last_filter, "PNG Files (*.png)");
    ASSERT_TRUE(QFile::exists(copy_path()));
    EXPECT_EQ(QImage(copy_path()).size(), QSize(64, 64));
    EXPECT_EQ(overlay.custom_crosshair_path, copy_path());
    EXPECT_EQ(overlay.crosshair_mode, "custom");
    EXPECT_EQ(tab.crosshair_mode_combo->currentIndex(), 1);
    EXPECT_EQ(tab.custom_crosshair_path_label->text(), "Custom crosshair: " + copy_path());
    // The mode change saves, then the upload itself.
    EXPECT_EQ(saves.count(), 2);

    // A second upload replaces the shown image at once; the combo is already there.
    upload_image(40, 20);
    EXPECT_EQ(overlay.custom_crosshair_pixmap.size(), QSize(40, 20));
    EXPECT_EQ(overlay.crosshair_mode, "custom");
    EXPECT_EQ(saves.count(), 3);
}

TEST_F(CrosshairTabTest, ACancelledPickChangesNothing)
{
    upload(QString());
    dialogs.next_color = QColor();
    QTest::mouseClick(tab.crosshair_color_button, Qt::LeftButton);
    EXPECT_EQ(dialogs.boxes_shown(), 0);
    EXPECT_FALSE(QFile::exists(copy_path()));
    EXPECT_EQ(overlay.crosshair_color, QColor(255, 255, 255, 235));
    EXPECT_EQ(saves.count(), 0);
}

TEST_F(CrosshairTabTest, AFileThatIsNoUsableImageIsRefused)
{
    upload_image(30, 30);
    const QByteArray original_copy = [this] {
        QFile file(copy_path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    saves.clear();
    QByteArray png;
    {
        QFile file(folder.filePath("pick_30x30.png"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        png = file.readAll();
    }
    QByteArray bad_header = png;
    bad_header[16] = '\x7f';  // a header whose width no longer matches its checksum
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {{"text", "not a picture"}, {"truncated", png.left(png.size() / 2)}, {"corrupt header", bad_header}};
    for (const auto& c : cases) {
        dialogs.log.clear();
        upload(write_bytes(QStringLiteral("bad_%1.png").arg(c.what), c.bytes));
        EXPECT_EQ(dialogs.log.value(1), "warning: Invalid Image: That PNG could not be loaded.") << c.what;
        EXPECT_EQ(overlay.custom_crosshair_pixmap.size(), QSize(30, 30)) << c.what;
        EXPECT_EQ(overlay.crosshair_mode, "custom") << c.what;
    }
    QFile file(copy_path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), original_copy);
    EXPECT_EQ(saves.count(), 0);
}

TEST_F(CrosshairTabTest, ACopyThatCannotBeWrittenIsReported)
{
    // A folder where the copy belongs cannot be replaced by a file.
    ASSERT_TRUE(QDir().mkpath(copy_path()));
    upload_image(30, 30);
    ASSERT_EQ(dialogs.log.size(), 2);
    EXPECT_TRUE(dialogs.log[1].startsWith("warning: Save Failed: Could not save custom crosshair.\n\n"))
        << dialogs.log[1].toStdString();
    EXPECT_GT(dialogs.log[1].size(), QString("warning: Save Failed: Could not save custom crosshair.\n\n").size());
    EXPECT_TRUE(overlay.custom_crosshair_pixmap.isNull());
    EXPECT_EQ(tab.crosshair_mode_combo->currentIndex(), 0);
    EXPECT_EQ(saves.count(), 0);
}

TEST_F(CrosshairTabTest, ClearGoesBackToTheSelectedStyleAndKeepsTheFile)
{
    tab.crosshair_style_combo->setCurrentIndex(2);
    upload_image(30, 30);
    saves.clear();
    QTest::mouseClick(tab.clear_crosshair_button, Qt::LeftButton);
    EXPECT_EQ(tab.custom_crosshair_path_label->text(), "No custom crosshair loaded");
    EXPECT_EQ(tab.crosshair_mode_combo->currentIndex(), 0);
    EXPECT_EQ(overlay.crosshair_mode, "built_in");
    EXPECT_EQ(overlay.crosshair_style, 2);
    EXPECT_TRUE(overlay.custom_crosshair_path.isEmpty());
    EXPECT_TRUE(QFile::exists(copy_path()));
    EXPECT_EQ(saves.count(), 2);
}

TEST_F(CrosshairTabTest, ANewStyleLeavesTheCustomImageAndSavesTwice)
{
    upload_image(30, 30);
    saves.clear();
    tab.crosshair_style_combo->setCurrentIndex(1);
    EXPECT_EQ(overlay.crosshair_style, 1);
    EXPECT_EQ(overlay.crosshair_mode, "built_in");
    EXPECT_EQ(tab.crosshair_mode_combo->currentIndex(), 0);
    EXPECT_EQ(saves.count(), 2);

    // Back to the image through the mode combo, which finds it still loaded.
    tab.crosshair_mode_combo->setCurrentIndex(1);
    EXPECT_EQ(overlay.crosshair_mode, "custom");
    EXPECT_EQ(dialogs.boxes_shown(), 0);
    EXPECT_EQ(saves.count(), 3);
}

TEST_F(CrosshairTabTest, APickedColourIsAppliedWithAlpha235)
{
    overlay.set_crosshair_color(QColor(1, 2, 3));
    dialogs.next_color = QColor(200, 100, 50, 255);
    QTest::mouseClick(tab.crosshair_color_button, Qt::LeftButton);
    EXPECT_EQ(dialogs.log, QStringList{"color: Pick Crosshair Color"});
    EXPECT_EQ(dialogs.last_color_initial, QColor(1, 2, 3, 235));
    EXPECT_FALSE(dialogs.last_color_with_alpha);
    EXPECT_EQ(overlay.crosshair_color, QColor(200, 100, 50, 235));
    EXPECT_EQ(saves.count(), 1);
}

TEST_F(CrosshairTabTest, SlidersSetTheCustomSizeAndOpacity)
{
    tab.custom_crosshair_size_slider->setValue(32);
    EXPECT_EQ(tab.custom_crosshair_size_value->text(), "32");
    EXPECT_EQ(overlay.custom_crosshair_size, 32);
    tab.custom_crosshair_opacity_slider->setValue(25);
    EXPECT_EQ(tab.custom_crosshair_opacity_value->text(), "25");
    EXPECT_EQ(overlay.custom_crosshair_opacity, 25);
    EXPECT_EQ(saves.count(), 2);
}

}  // namespace
}  // namespace cw
