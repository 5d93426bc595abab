#pragma once

// The process-wide skin: "DarkMode" for the dark look, empty for the light
// one. The editor's rebuild sets it before it builds any view; widgets with a
// dark variant ask isDarkMode when they are made or painted (dark picture
// files carry the prefix "DarkMode").
//
// Threads: message thread.

#include <string>

namespace TQ::GUI::Skins
{
struct Skin
{
    std::string name;
};

Skin& getSkin();

// Exactly "DarkMode" (not "darkmode", not "DarkMode2").
bool isDarkMode();
} // namespace TQ::GUI::Skins
