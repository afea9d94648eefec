#pragma once

#include <QString>

class QTextDocument;

namespace cw::test {

// What a rich-text document shows, one line per table, cell, block and run: the text, the
// colours, weights and pixel sizes, the images by name and size, the tables' frames, fills
// and padding and the blocks' margins. Two documents that show the same page give the same
// outline, however they were made.
QString document_outline(const QTextDocument& document);

}  // namespace cw::test
