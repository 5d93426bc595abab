#pragma once

// The instrument's links provider: which document the help key (F1) and the
// about panel open. The tablet layout has a quick guide of its own; every
// other layout opens the user manual. Both addresses are settings.
//
// Threads: message thread.

#include "foundation/links/Links.h"
#include "foundation/threads/CallbackFunc.h"

namespace TQ::GUI::Plugins::Tambrix
{
class LinksManager : public Links::Manager
{
public:
    struct Addresses
    {
        juce::String manual = "https://corvane.example/tambrix/downloads/Tambrix-Manual.pdf";
        juce::String quickGuide = "https://corvane.example/tambrix/downloads/Tambrix-Quick-Guide.pdf";
    };
    // The process-wide addresses (tests and builds may change them).
    static Addresses& getAddresses();

    LinksManager();

    // The quick guide while the tablet layout is forced, else the manual.
    juce::String getHelpLink() override;

    // Whether a help document is being shown; the editor's web panel calls
    // onShown when it opens one and onHidden when it closes.
    bool showing = false;
    CallbackFunc onShown;
    CallbackFunc onHidden;
};
} // namespace TQ::GUI::Plugins::Tambrix
