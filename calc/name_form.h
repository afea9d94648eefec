#pragma once

#include <string>

namespace cw {

// The form in which typed names and item names are compared: ASCII letters in lower case,
// every run of characters other than letters and digits one space, none at either end, and
// the British "armour" spelt as the game spells it. "Timed  Explosive-Charge" and
// "timed explosive charge" share a form; so do "Armoured Wall" and "armored wall".
// Bytes outside ASCII count as letters, so names in other scripts keep their words.
std::string name_form(const std::string& text);

// The name form without its spaces: "bean can", "beancan" and "Bean-Can" are one name.
std::string compact_name_form(const std::string& text);

}  // namespace cw
