#pragma once

// The gallery: every registered case is built in a TestRoot and rendered to
// build/gallery/<case>/<form>-<skin>.png (and @2x at scale 2), for each form
// (desktop, tablet) and skin (light, dark) it lists, with an index.html over
// them all. The layout mode is fixed per process, so the tablet form runs in
// a second process whose home holds the developer marker "Mobile.txt".
//
// A case that asks for a name no file defines, or shows a resource warning,
// fails the run (and so CI).
//
// Register a case from any .cpp file of this folder:
//
//     static const TQ::Gallery::Registrar fills{{"fills", [] { return std::make_unique<FillsPage>(); }}};

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace TQ::Gallery
{
struct Case
{
    std::string name;
    // Builds the page; the skin and form are in force (Skins::isDarkMode,
    // DevFolder::isMobileForced) while it runs.
    std::function<std::unique_ptr<juce::Component>()> make;
    // The page's size inside the 960 x 540 root.
    int width = 480;
    int height = 270;
    std::vector<std::string> forms{"desktop", "tablet"};
    std::vector<std::string> skins{"light", "dark"};
    // Runs after the page joined the root and was laid out (steps an
    // animation, sets a scroll position).
    std::function<void(juce::Component&)> prepare;
    // Shows a real window or menu (needs a display, Xvfb): skipped without one.
    bool needsDisplay = false;
    // Colour ids the case asks for that some colour file leaves out on
    // purpose (a fill that paints nothing there): not counted as missing.
    std::vector<std::string> undefinedColours;
};

std::vector<Case>& cases();

struct Registrar
{
    explicit Registrar(Case c) { cases().push_back(std::move(c)); }
};

// The picture prefix of the skin and form in force: "DarkMode", "Mobile" or "".
juce::String picturePrefix();

// The editor's font at a height.
juce::Font font(const char* fileName, float height);
} // namespace TQ::Gallery
