#include "support/document_outline.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <vector>

namespace cw::test {
namespace {

QString colour_text(const QBrush& brush)
{
    if (brush.style() == Qt::NoBrush)
        return QStringLiteral("none");
    return brush.color().name(QColor::HexArgb);
}

QString length_text(const QTextLength& length)
{
    switch (length.type()) {
    case QTextLength::PercentageLength: return QString::number(length.rawValue()) + QLatin1Char('%');
    case QTextLength::FixedLength: return QString::number(length.rawValue()) + QStringLiteral("px");
    default: return QStringLiteral("auto");
    }
}

QString indent(int depth) { return QString(depth * 2, QLatin1Char(' ')); }

QString char_format_text(const QTextCharFormat& format)
{
    QString text = QStringLiteral("fg=%1 weight=%2 px=%3")
                       .arg(colour_text(format.foreground()))
                       .arg(format.fontWeight())
                       .arg(format.intProperty(QTextFormat::FontPixelSize));
    if (format.hasProperty(QTextFormat::FontLetterSpacing))
        text += QStringLiteral(" spacing=%1").arg(format.fontLetterSpacing());
    if (format.fontUnderline())
        text += QStringLiteral(" underline");
    if (format.verticalAlignment() != QTextCharFormat::AlignNormal)
        text += QStringLiteral(" valign=%1").arg(format.verticalAlignment());
    if (format.isAnchor())
        text += QStringLiteral(" link=") + format.anchorHref();
    if (format.background().style() != Qt::NoBrush)
        text += QStringLiteral(" bg=") + colour_text(format.background());
    return text;
}

void outline_block(const QTextBlock& block, int depth, QString& out)
{
    const QTextBlockFormat format = block.blockFormat();
    out += indent(depth) +
           QStringLiteral("block margins=%1,%2,%3,%4 indent=%5 nowrap=%6\n")
               .arg(format.topMargin())
               .arg(format.leftMargin())
               .arg(format.bottomMargin())
               .arg(format.rightMargin())
               .arg(format.textIndent())
               .arg(format.nonBreakableLines());
    std::vector<QTextFragment> fragments;
    for (auto it = block.begin(); !it.atEnd(); ++it)
        fragments.push_back(it.fragment());
    // The spaces that end a block are the markup's line breaks; nothing shows them.
    while (!fragments.empty() && !fragments.back().charFormat().isImageFormat() &&
           fragments.back().text().trimmed().isEmpty())
        fragments.pop_back();
    for (std::size_t i = 0; i < fragments.size(); ++i) {
        const QTextCharFormat chars = fragments[i].charFormat();
        if (chars.isImageFormat()) {
            const QTextImageFormat image = chars.toImageFormat();
            out += indent(depth + 1) + QStringLiteral("image %1 %2x%3 valign=%4 weight=%5 px=%6 link=%7\n")
                                           .arg(image.name())
                                           .arg(image.width())
                                           .arg(image.height())
                                           .arg(image.verticalAlignment())
                                           .arg(image.fontWeight())
                                           .arg(image.intProperty(QTextFormat::FontPixelSize))
                                           .arg(image.anchorHref());
            continue;
        }
        QString text = fragments[i].text();
        if (i + 1 == fragments.size())
            while (text.endsWith(QLatin1Char(' ')))
                text.chop(1);
        text.replace(QChar::Nbsp, QStringLiteral("\u2423"));  // a visible no-break space
        out += indent(depth + 1) + QLatin1Char('"') + text + QStringLiteral("\" ") +
               char_format_text(chars) + QLatin1Char('\n');
    }
}

void outline_frame(const QTextFrame& frame, int depth, QString& out);

void outline_table(const QTextTable& table, int depth, QString& out)
{
    const QTextTableFormat format = table.format();
    out += indent(depth) +
           QStringLiteral("table %1x%2 width=%3 margins=%4,%5,%6,%7 border=%8 spacing=%9 padding=%10 bg=%11\n")
               .arg(table.rows())
               .arg(table.columns())
               .arg(length_text(format.width()))
               .arg(format.topMargin())
               .arg(format.leftMargin())
               .arg(format.bottomMargin())
               .arg(format.rightMargin())
               .arg(format.border())
               .arg(format.cellSpacing())
               .arg(format.cellPadding())
               .arg(colour_text(format.background()));
    for (int row = 0; row < table.rows(); ++row)
        for (int column = 0; column < table.columns(); ++column) {
            const QTextTableCell cell = table.cellAt(row, column);
            const QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
            out += indent(depth + 1) +
                   QStringLiteral("cell border=%1,%2,%3,%4 style=%5 colour=%6 padding=%7,%8,%9,%10 bg=%11\n")
                       .arg(cellFormat.topBorder())
                       .arg(cellFormat.leftBorder())
                       .arg(cellFormat.bottomBorder())
                       .arg(cellFormat.rightBorder())
                       .arg(cellFormat.topBorderStyle())
                       .arg(colour_text(cellFormat.topBorderBrush()))
                       .arg(cellFormat.topPadding())
                       .arg(cellFormat.leftPadding())
                       .arg(cellFormat.bottomPadding())
                       .arg(cellFormat.rightPadding())
                       .arg(colour_text(cellFormat.background()));
            for (auto it = cell.begin(); !it.atEnd(); ++it) {
                if (QTextFrame* child = it.currentFrame())
                    outline_frame(*child, depth + 2, out);
                else
                    outline_block(it.currentBlock(), depth + 2, out);
            }
        }
}

void outline_frame(const QTextFrame& frame, int depth, QString& out)
{
    if (const auto* table = qobject_cast<const QTextTable*>(&frame)) {
        outline_table(*table, depth, out);
        return;
    }
    out += indent(depth) + QStringLiteral("frame margin=%1\n").arg(frame.frameFormat().margin());
    for (auto it = frame.begin(); !it.atEnd(); ++it) {
        if (QTextFrame* child = it.currentFrame())
            outline_frame(*child, depth + 1, out);
        else
            outline_block(it.currentBlock(), depth + 1, out);
    }
}

}  // namespace

QString document_outline(const QTextDocument& document)
{
    QString out = QStringLiteral("font=%1 margin=%2\n")
                      .arg(document.defaultFont().toString())
                      .arg(document.documentMargin());
    outline_frame(*document.rootFrame(), 0, out);
    return out;
}

}  // namespace cw::test
