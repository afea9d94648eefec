#pragma once

#include <QHash>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>

#include <cstddef>
#include <string>

#include "calc/page_model.h"

class QFont;
class QObject;
class QTextCursor;
class QTextDocument;

namespace cw {

// Builds the result view's document straight from the page's data, as Qt's rich-text import
// would from the page's markup, without parsing it. The formats are made once for each look
// and kept: a page brings only a few dozen, the same on every keystroke.
class PageDocumentBuilder {
public:
    // A new document, a child of parent, in that font and margin. Its layout is off: the view
    // turns it on once the document has its final width.
    QTextDocument* build(const page::Page& page, const QFont& font, qreal margin, QObject* parent);
    // The same document empty, to be filled by append.
    QTextDocument* start(const QFont& font, qreal margin, QObject* parent);
    // Adds the page's elements [first, last) at the document's end, in one edit: a document
    // whose layout is on lays out the added part alone, once. Pages added in parts give the
    // document that one build of the whole page gives.
    void append(QTextDocument& document, const page::Page& page, std::size_t first, std::size_t last);

private:
    void start_block(QTextCursor& cursor, const QTextBlockFormat& format);
    void insert_header(QTextCursor& cursor, const page::Header& header);
    void insert_block(QTextCursor& cursor, const page::Block& block);
    void insert_card(QTextCursor& cursor, const page::Card& card);
    void insert_icon(QTextCursor& cursor, const std::string& uri, int size, const QTextCharFormat& around);
    void insert_inline(QTextCursor& cursor, const page::TextStyle& block_style, const page::Inline& run);
    void insert_text(QTextCursor& cursor, const QString& text, const QTextCharFormat& format);

    const QTextCharFormat& char_format(const page::TextStyle& style, const QString& link = {});
    QTextBlockFormat block_format(int top, int left, int bottom) const;

    QHash<QString, QTextCharFormat> char_formats_;
    bool after_space_ = false;  // runs in a block collapse their spaces as markup does
};

}  // namespace cw
