#include "app/page_document.h"

#include <QFont>
#include <QGuiApplication>
#include <QPalette>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextBlock>
#include <QTextImageFormat>
#include <QTextLayout>
#include <QTextTable>
#include <QTextTableCellFormat>
#include <QTextTableFormat>

#include <algorithm>

namespace cw {

using namespace page;

namespace {

QString to_qt(const std::string& text) { return QString::fromStdString(text); }

// The alpha as Qt's style parser reads it from rgba(): truncated to eight bits.
QColor colour_of(const Rgba& rgba)
{
    return QColor(rgba.red, rgba.green, rgba.blue, static_cast<int>(rgba.alpha * 255.));
}

// A run's look over its block's: what the run names wins.
TextStyle over(const TextStyle& block, const TextStyle& run)
{
    return {run.color.empty() ? block.color : run.color, run.pixel_size ? run.pixel_size : block.pixel_size,
            run.weight ? run.weight : block.weight};
}

// Spaces in a name that must stay on one line are no-break spaces, as the markup's
// white-space:nowrap makes them.
QString unbroken(const std::string& text)
{
    QString name = to_qt(text);
    name.replace(QLatin1Char(' '), QChar::Nbsp);
    return name;
}

}  // namespace

QTextDocument* PageDocumentBuilder::build(const Page& content, const QFont& font, qreal margin,
                                          QObject* parent)
{
    QTextDocument* document = start(font, margin, parent);
    append(*document, content, 0, content.elements.size());
    return document;
}

QTextDocument* PageDocumentBuilder::start(const QFont& font, qreal margin, QObject* parent)
{
    auto* document = new QTextDocument(parent);
    document->setLayoutEnabled(false);
    document->setUndoRedoEnabled(false);
    document->setDefaultFont(font);
    document->setDocumentMargin(margin);
    return document;
}

void PageDocumentBuilder::append(QTextDocument& document, const Page& content, std::size_t first, std::size_t last)
{
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    const int added_from = cursor.block().position();
    cursor.beginEditBlock();
    for (std::size_t i = first; i < last && i < content.elements.size(); ++i) {
        const Element& element = content.elements[i];
        if (const auto* header = std::get_if<Header>(&element))
            insert_header(cursor, *header);
        else if (const auto* block = std::get_if<Block>(&element))
            insert_block(cursor, *block);
        else
            insert_card(cursor, std::get<Card>(element));
    }
    // Qt drops a line's shaped glyphs once it is laid out and shapes the line again to paint
    // it; kept, each line is shaped once.
    for (QTextBlock block = document.findBlock(added_from); block.isValid(); block = block.next())
        block.layout()->setCacheEnabled(true);
    cursor.endEditBlock();
}

// Qt's rich text draws no negative margin; the markup's (the craft-yield line's) shows as none.
QTextBlockFormat PageDocumentBuilder::block_format(int top, int left, int bottom) const
{
    QTextBlockFormat format;
    format.setTopMargin(std::max(0, top));
    format.setLeftMargin(left);
    format.setBottomMargin(bottom);
    return format;
}

const QTextCharFormat& PageDocumentBuilder::char_format(const TextStyle& given, const QString& link)
{
    // A link's text without a colour of its own takes the palette's link colour, as in markup.
    TextStyle style = given;
    if (!link.isEmpty() && style.color.empty())
        style.color = QGuiApplication::palette().color(QPalette::Link).name().toStdString();
    const QString key = to_qt(style.color) + QLatin1Char('|') + QString::number(style.pixel_size) +
                        QLatin1Char('|') + QString::number(style.weight) + QLatin1Char('|') + link;
    auto found = char_formats_.constFind(key);
    if (found != char_formats_.constEnd())
        return *found;
    QTextCharFormat format;
    if (!style.color.empty())
        format.setForeground(QColor(to_qt(style.color)));
    if (style.pixel_size)
        format.setProperty(QTextFormat::FontPixelSize, style.pixel_size);
    if (style.weight)
        format.setFontWeight(style.weight);
    if (!link.isEmpty()) {
        format.setAnchor(true);
        format.setAnchorHref(link);
    }
    return *char_formats_.insert(key, format);
}

void PageDocumentBuilder::insert_text(QTextCursor& cursor, const QString& text, const QTextCharFormat& format)
{
    // Markup collapses a run of spaces into one and drops those that begin a block.
    QString collapsed;
    collapsed.reserve(text.size());
    for (const QChar c : text) {
        const bool space = c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
                           c == QLatin1Char('\r');
        if (space && after_space_)
            continue;
        collapsed += space ? QChar(QLatin1Char(' ')) : c;
        after_space_ = space;
    }
    if (!collapsed.isEmpty())
        cursor.insertText(collapsed, format);
}

// The icon, by the name the view serves its pixels under, and the no-break space that keeps
// the name after it off the icon.
void PageDocumentBuilder::insert_icon(QTextCursor& cursor, const std::string& uri, int size,
                                      const QTextCharFormat& around)
{
    QTextImageFormat image;
    image.merge(around);
    image.setName(to_qt(uri));
    image.setWidth(size);
    image.setHeight(size);
    image.setVerticalAlignment(QTextCharFormat::AlignMiddle);
    cursor.insertImage(image);
    cursor.insertText(QString(QChar::Nbsp), around);
    after_space_ = false;
}

void PageDocumentBuilder::insert_inline(QTextCursor& cursor, const TextStyle& block_style, const Inline& run)
{
    if (const auto* text = std::get_if<Text>(&run)) {
        insert_text(cursor, to_qt(text->text), char_format(over(block_style, text->style)));
        return;
    }
    const auto& label = std::get<ItemLabel>(run);
    const QString link = to_qt(label.link);
    if (!label.icon_uri.empty())
        insert_icon(cursor, label.icon_uri, label.icon_size, char_format(block_style, link));
    QTextCharFormat name = char_format(over(block_style, {label.color, 0, 700}), link);
    name.setVerticalAlignment(QTextCharFormat::AlignMiddle);
    insert_text(cursor, unbroken(label.name), name);
}

void PageDocumentBuilder::start_block(QTextCursor& cursor, const QTextBlockFormat& format)
{
    // The document's first block, a cell's first and the one after a table wait empty.
    if (cursor.block().length() == 1)
        cursor.setBlockFormat(format);
    else
        cursor.insertBlock(format);
    after_space_ = true;
}

void PageDocumentBuilder::insert_header(QTextCursor& cursor, const Header& header)
{
    start_block(cursor, block_format(0, 0, header_margin_bottom));
    const TextStyle style{header.color, header_pixel_size, header_weight};
    if (!header.icon_uri.empty())
        insert_icon(cursor, header.icon_uri, header_icon_size, char_format(style));
    insert_text(cursor, to_qt(header.title + " "), char_format(style));
    insert_text(cursor, to_qt(header.accent), char_format(over(style, {header.accent_color, 0, 0})));
}

void PageDocumentBuilder::insert_block(QTextCursor& cursor, const Block& block)
{
    start_block(cursor, block_format(block.margin_top, block.margin_left, block.margin_bottom));
    for (const Inline& run : block.content)
        insert_inline(cursor, block.style, run);
}

void PageDocumentBuilder::insert_card(QTextCursor& cursor, const Card& card)
{
    QTextTableFormat table;
    table.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    table.setCellSpacing(0);
    table.setCellPadding(0);
    table.setBorder(0);
    table.setTopMargin(card_margin_top);
    table.setBackground(colour_of(card.fill));
    QTextTable* frame = cursor.insertTable(1, 1, table);

    QTextTableCellFormat cell;
    const QColor border(to_qt(card.border_color));
    cell.setBorder(1);
    cell.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    cell.setBorderBrush(border);
    cell.setPadding(card_padding);
    frame->cellAt(0, 0).setFormat(cell);

    start_block(cursor, block_format(0, 0, card_title_margin_bottom));
    QTextCharFormat title = char_format({card.title_color, card_title_pixel_size, card_title_weight});
    title.setFontLetterSpacingType(QFont::AbsoluteSpacing);
    title.setFontLetterSpacing(card_title_letter_spacing);
    insert_text(cursor, to_qt(card.title), title);
    for (const Block& row : card.rows)
        insert_block(cursor, row);
    cursor = frame->lastCursorPosition();
    cursor.movePosition(QTextCursor::NextBlock);
}

}  // namespace cw
