#include "calc/name_aliases.h"

#include <unordered_map>

#include "calc/name_form.h"

namespace cw {

std::vector<NameAlias> NAME_ALIASES;

std::vector<NameAlias> clean_name_aliases(const nlohmann::ordered_json& document,
                                          const ItemTable& items)
{
    std::vector<NameAlias> aliases;
    std::unordered_map<std::string, std::string> owner_of_form;
    for (const auto& [item, names] : document.items()) {
        if (!items.contains(item) || !names.is_array())
            continue;
        for (const auto& name : names) {
            if (!name.is_string())
                continue;
            const std::string text = name.get<std::string>();
            const std::string form = compact_name_form(text);
            if (form.empty())
                continue;
            const auto [owner, added] = owner_of_form.emplace(form, item);
            if (!added && owner->second != item)
                continue;
            aliases.push_back({text, item});
        }
    }
    return aliases;
}

}  // namespace cw
