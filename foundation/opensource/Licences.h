#pragma once

// The open-source projects the program is built with, each with a link to the
// project and one to its licence text, shown by the licences window. The list
// is made on first use with the foundation's own entries (what every
// deliverable links); code that ships more (fonts, further libraries) appends
// its entries with addLicence during start-up. ViewState says whether the
// licences window is to be shown; the settings menu toggles it and the window
// follows its broadcaster.
//
// Threads: the list is written during start-up only and read afterwards on
// the message thread, without a lock. ViewState is message-thread only.

#include "foundation/events/Broadcaster.h"

#include <string>
#include <vector>

namespace TQ::OpenSource
{
struct LicenceInfo
{
    std::string name;
    std::string projectUrl;
    std::string licenceUrl;
};

using LicenceList = std::vector<LicenceInfo>;

// Replaces the list (if any) with an empty one.
LicenceList& createLicenceList();

// The list, made on first use (see above).
LicenceList& getLicences();

void addLicence(const std::string& name, const std::string& projectUrl, const std::string& licenceUrl);

class ViewState
{
public:
    static ViewState* getInstance();

    // Inverts isOpen and tells the listeners.
    void toggle();

    Events::Broadcaster broadcaster;
    bool isOpen = false;
};
} // namespace TQ::OpenSource
