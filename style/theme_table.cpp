#include "style/theme_table.h"

namespace cw {

const std::vector<std::pair<std::string, Theme>>& THEMES()
{
    static const std::vector<std::pair<std::string, Theme>> themes = {
        {"Neon", {"#7c3aed", "#22d3ee", "#22c55e", "#f59e0b", "#ef4444", "#f8fafc", "#94a3b8", "#8b5cf6", {8, 12, 22}}},
        {"Clean", {"#2563eb", "#38bdf8", "#10b981", "#f59e0b", "#ef4444", "#f8fafc", "#94a3b8", "#60a5fa", {12, 18, 28}}},
        {"Stealth", {"#475569", "#14b8a6", "#22c55e", "#eab308", "#f43f5e", "#e2e8f0", "#94a3b8", "#64748b", {10, 12, 16}}},
        {"Pro Dark", {"#9333ea", "#0ea5e9", "#22c55e", "#f59e0b", "#ef4444", "#f8fafc", "#a1a1aa", "#a855f7", {11, 15, 26}}},
        {"Tactical Green", {"#22c55e", "#86efac", "#4ade80", "#facc15", "#ef4444", "#f0fdf4", "#86a68f", "#22c55e", {7, 14, 10}}},
    };
    return themes;
}

const Theme* find_theme(const std::string& name)
{
    for (const auto& [theme_name, theme] : THEMES())
        if (theme_name == name)
            return &theme;
    return nullptr;
}

const Theme& theme_or_default(const std::string& name)
{
    if (const Theme* theme = find_theme(name))
        return *theme;
    return *find_theme(DEFAULT_THEME_NAME);
}

}  // namespace cw
