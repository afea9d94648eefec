#pragma once

#include <string>
#include <variant>
#include <vector>

// The result view's page as data: what the card builders say, before it becomes markup
// (calc/page_html.h, for the command-line tool and a browser) or a text document (the
// window builds one directly, which spares Qt parsing markup on every keystroke).
namespace cw::page {

// How a run of text looks; an empty colour or a zero size or weight takes the block's.
struct TextStyle {
    std::string color;   // "#rrggbb"
    int pixel_size = 0;
    int weight = 0;      // as in CSS: 700 is bold
    bool empty() const { return color.empty() && pixel_size == 0 && weight == 0; }
    bool operator==(const TextStyle&) const = default;
};

struct Text {
    std::string text;
    TextStyle style;
    bool operator==(const Text&) const = default;
};

// An item's icon (when it has one) and its bold name, kept together on one line, and a link
// to run a search when the card offers one. A no-break space keeps the name off the icon,
// here and in the header.
struct ItemLabel {
    std::string icon_uri;  // a file URI, or empty
    int icon_size = 28;    // square, in pixels
    std::string name;
    std::string color;
    std::string link;      // empty: no link
    bool operator==(const ItemLabel&) const = default;
};

using Inline = std::variant<Text, ItemLabel>;

// A paragraph: the text style its runs start from and its margins in pixels.
struct Block {
    TextStyle style;
    int margin_top = 0;
    int margin_left = 0;
    int margin_bottom = 0;
    std::vector<Inline> content;
    bool operator==(const Block&) const = default;
};

struct Rgba {
    int red = 255, green = 255, blue = 255;
    double alpha = 0.03;
    bool operator==(const Rgba&) const = default;
};

// A framed panel: a title in its colour over its rows.
struct Card {
    std::string title;
    std::string title_color;
    std::string border_color;
    std::vector<Block> rows;
    Rgba fill{};
    bool operator==(const Card&) const = default;
};

// The page's first line: the icon of what was searched (if any), its name in the text
// colour and the amount in the accent colour.
struct Header {
    std::string icon_uri;
    std::string title;
    std::string accent;
    std::string color;
    std::string accent_color;
    bool operator==(const Header&) const = default;
};

// Sizes that the markup and the document both draw with.
inline constexpr int header_pixel_size = 26;
inline constexpr int header_weight = 900;
inline constexpr int header_margin_bottom = 12;
inline constexpr int header_icon_size = 46;
inline constexpr int card_margin_top = 12;
inline constexpr int card_padding = 12;
inline constexpr int card_title_pixel_size = 16;
inline constexpr int card_title_weight = 800;
inline constexpr int card_title_margin_bottom = 8;
inline constexpr double card_title_letter_spacing = 0.5;

using Element = std::variant<Header, Block, Card>;

struct Page {
    std::vector<Element> elements;
    bool operator==(const Page&) const = default;
};

}  // namespace cw::page
