#pragma once

// Addresses the editor opens that are settings of the program rather than
// code: the maker's download page (the update banner) and the five social
// pages of the about panel. Every link opens in the system browser.
//
// Threads: message thread.

#include <juce_core/juce_core.h>

namespace TQ::GUI::Plugins::Tambrix
{
struct LinkSettings
{
    juce::String download = "https://corvane.example/tambrix/download";
    juce::String facebook = "https://corvane.example/social/facebook";
    juce::String instagram = "https://corvane.example/social/instagram";
    juce::String linkedIn = "https://corvane.example/social/linkedin";
    juce::String youtube = "https://corvane.example/social/youtube";
    juce::String discord = "https://corvane.example/social/discord";
};

// The process-wide settings (tests and builds may change them).
LinkSettings& getLinkSettings();
} // namespace TQ::GUI::Plugins::Tambrix
