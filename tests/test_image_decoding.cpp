#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstdint>

#include "overlays/image_decoding.h"

namespace cw {
namespace {

QByteArray png_bytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// CRC-32 of PNG chunks (ISO 3309), so a forged header passes the decoder's own check.
std::uint32_t png_crc(const QByteArray& data)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char byte : data) {
        crc ^= static_cast<std::uint8_t>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

// A well-formed PNG whose header announces width × height while its data stays tiny.
QByteArray png_claiming(std::uint32_t width, std::uint32_t height)
{
    QByteArray bytes = png_bytes(QImage(4, 4, QImage::Format_ARGB32));
    // Signature (8), then the IHDR chunk: length (4), type (4), width, height, ..., CRC.
    qToBigEndian(width, bytes.data() + 16);
    qToBigEndian(height, bytes.data() + 20);
    qToBigEndian(png_crc(bytes.mid(12, 17)), bytes.data() + 29);
    return bytes;
}

// A BMP header of width × height at 32 bits a pixel with no pixel data behind it.
QByteArray bmp_claiming(std::int32_t width, std::int32_t height)
{
    QByteArray bytes(54, '\0');
    char* p = bytes.data();
    p[0] = 'B';
    p[1] = 'M';
    qToLittleEndian<std::uint32_t>(54, p + 10);
    qToLittleEndian<std::uint32_t>(40, p + 14);
    qToLittleEndian(width, p + 18);
    qToLittleEndian(height, p + 22);
    qToLittleEndian<std::uint16_t>(1, p + 26);
    qToLittleEndian<std::uint16_t>(32, p + 28);
    return bytes;
}

class ImageDecoding : public ::testing::Test {
protected:
    QTemporaryDir folder;

    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
};

TEST_F(ImageDecoding, ReadsAnImageWhateverItsName)
{
    QImage source(30, 20, QImage::Format_ARGB32);
    source.fill(QColor(10, 200, 30, 128));
    const QImage decoded = decode_user_image(write("mark.png", png_bytes(source)));
    ASSERT_FALSE(decoded.isNull());
    EXPECT_EQ(decoded.size(), QSize(30, 20));
    EXPECT_EQ(decoded.pixelColor(5, 5), QColor(10, 200, 30, 128));

    // The content decides the format, not the name.
    EXPECT_FALSE(decode_user_image(write("mark.jpeg", png_bytes(source))).isNull());
    EXPECT_FALSE(decode_user_image(write("edge.png", png_bytes(QImage(max_user_image_edge, 1,
                                                                        QImage::Format_ARGB32))))
                     .isNull());
}

TEST_F(ImageDecoding, AnythingElseGivesANullImage)
{
    QImage source(200, 200, QImage::Format_ARGB32);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            source.setPixel(x, y, qRgba(x, y, x ^ y, 200));
    const QByteArray png = png_bytes(source);
    QByteArray corrupt = png;
    for (int i = 100; i < 140; ++i)
        corrupt[i] = static_cast<char>(corrupt[i] ^ 0x5a);

    const struct {
        const char* what;
        QString path;
    } cases[] = {
        {"empty path", QString()},
        {"missing file", folder.filePath("missing.png")},
        {"a folder", folder.path()},
        {"empty file", write("empty.png", {})},
        {"text", write("text.png", "hello, this is not a picture\n")},
        {"truncated to half", write("half.png", png.left(png.size() / 2))},
        {"cut inside its last data chunk", write("short.png", png.left(png.size() - 20))},
        {"signature only", write("signature.png", png.left(8))},
        {"corrupt data", write("corrupt.png", corrupt)},
        {"PNG claiming 100000 x 100000", write("huge.png", png_claiming(100000, 100000))},
        {"PNG claiming 2^31-1 x 2^31-1", write("max.png", png_claiming(0x7FFFFFFF, 0x7FFFFFFF))},
        {"PNG wider than the limit", write("wide.png", png_claiming(max_user_image_edge + 1, 1))},
        {"BMP claiming 60000 x 60000", write("huge.bmp", bmp_claiming(60000, 60000))},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(decode_user_image(c.path).isNull()) << c.what;
}

}  // namespace
}  // namespace cw
