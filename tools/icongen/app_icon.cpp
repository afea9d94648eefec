#include "app_icon.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>

#include <cmath>

namespace {

// Drawn on a 256 unit square; figures are fractions of it.
constexpr double kUnits = 256;

QString number(double value)
{
    return QString::number(std::round(value * 100) / 100, 'g', 6);
}

}  // namespace

QByteArray app_icon_svg()
{
    const double c = kUnits / 2;
    QString lines;
    // The crosshair's four arms, between the ember and the disc's rim.
    for (const auto& [dx, dy] : {std::pair{1, 0}, {0, 1}, {-1, 0}, {0, -1}}) {
        lines += QStringLiteral("    <line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\"/>\n")
                     .arg(number(c + dx * kUnits * 0.22), number(c + dy * kUnits * 0.22),
                          number(c + dx * kUnits * 0.44), number(c + dy * kUnits * 0.44));
    }
    const QString svg = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!-- Cinderwatch application icon, written by tools/icongen. -->\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"256\" height=\"256\" "
        "viewBox=\"0 0 256 256\">\n"
        "  <defs>\n"
        "    <linearGradient id=\"metal\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"256\">\n"
        "      <stop offset=\"0\" stop-color=\"#fdba74\"/>\n"
        "      <stop offset=\"1\" stop-color=\"#ea580c\"/>\n"
        "    </linearGradient>\n"
        "    <radialGradient id=\"ember\" gradientUnits=\"userSpaceOnUse\" cx=\"%1\" cy=\"%2\" r=\"%3\">\n"
        "      <stop offset=\"0\" stop-color=\"#fff7d6\"/>\n"
        "      <stop offset=\"0.4\" stop-color=\"#fbbf24\"/>\n"
        "      <stop offset=\"0.8\" stop-color=\"#f97316\"/>\n"
        "      <stop offset=\"1\" stop-color=\"#b91c1c\"/>\n"
        "    </radialGradient>\n"
        "  </defs>\n"
        "  <circle cx=\"%1\" cy=\"%1\" r=\"%4\" fill=\"#0f111a\" fill-opacity=\"0.92\"/>\n"
        "  <circle cx=\"%1\" cy=\"%1\" r=\"%5\" fill=\"none\" stroke=\"url(#metal)\" stroke-width=\"%6\"/>\n"
        "  <g stroke=\"url(#metal)\" stroke-width=\"%7\" stroke-linecap=\"round\">\n"
        "%8"
        "  </g>\n"
        "  <circle cx=\"%1\" cy=\"%1\" r=\"%9\" fill=\"url(#ember)\"/>\n"
        "</svg>\n")
        .arg(number(c), number(c - kUnits * 0.02), number(kUnits * 0.15), number(kUnits * 0.47),
             number(kUnits * 0.36), number(kUnits * 0.075), number(kUnits * 0.07), lines,
             number(kUnits * 0.13));
    return svg.toUtf8();
}

QImage render_app_icon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(app_icon_svg());
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

QByteArray ico_file(const std::vector<QImage>& pictures)
{
    auto put16 = [](QByteArray& out, quint16 value) {
        value = qToLittleEndian(value);
        out.append(reinterpret_cast<const char*>(&value), 2);
    };
    auto put32 = [](QByteArray& out, quint32 value) {
        value = qToLittleEndian(value);
        out.append(reinterpret_cast<const char*>(&value), 4);
    };
    std::vector<QByteArray> pngs;
    for (const QImage& picture : pictures) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG", 0);
        pngs.push_back(png);
    }
    // ICONDIR, then one ICONDIRENTRY per picture, then the pictures.
    QByteArray out;
    put16(out, 0);
    put16(out, 1);
    put16(out, static_cast<quint16>(pictures.size()));
    quint32 offset = 6 + 16 * static_cast<quint32>(pictures.size());
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        // A side of 256 is written as 0.
        out.append(static_cast<char>(pictures[i].width() % 256));
        out.append(static_cast<char>(pictures[i].height() % 256));
        out.append('\0');  // no palette
        out.append('\0');
        put16(out, 1);   // colour planes
        put16(out, 32);  // bits per pixel
        put32(out, static_cast<quint32>(pngs[i].size()));
        put32(out, offset);
        offset += static_cast<quint32>(pngs[i].size());
    }
    for (const QByteArray& png : pngs)
        out.append(png);
    return out;
}
