#pragma once

#include <QString>

namespace cw {

// The Settings tab's tips box and the help box, as shown.
QString settings_tips_html();
QString help_text();

// The background opacity slider's value label: "100%".
QString opacity_value_text(int percent);

}  // namespace cw
