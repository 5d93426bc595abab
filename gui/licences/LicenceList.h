#pragma once

// The contents of the "Open Source Licenses" window: the title over a list
// of the licence entries, ten rows per visible height, each the entry's name
// (opening its project page) and "License" (opening its licence page), always
// in the system browser. install() makes every licences window show these.
// The window is drawn in the editor's look: the skin's palette (light or
// dark), Montserrat and the buttons' outline.
//
// Threads: message thread.

#include "gui/buttons/TransparentToggle.h"
#include "gui/labels/TextEditors.h"
#include "gui/lists/ItemList.h"

#include "foundation/opensource/Licences.h"

namespace TQ::GUI::OpenSourceLicenses
{
// The colours of the window in the skin in effect when it is made.
struct Look
{
    juce::Colour window, surface, outline, text;
    static Look get();
};

class SingleLicense : public juce::Component
{
public:
    explicit SingleLicense(const OpenSource::LicenceInfo& info);

    void resized() override;

    const OpenSource::LicenceInfo* info;
    TextButton nameButton;
    TextButton licenceButton;
};

class LicenseListDB : public ItemList::DataBase
{
public:
    bool isVertical() override { return true; }
    int getNumItems() override { return (int) OpenSource::getLicences().size(); }
    float getRelativeItemSize() override { return 0.1f; }
    void setViewPosition(juce::Point<int> p) override { position = p; }
    juce::Point<int> getViewPosition() override { return position; }
    juce::Component* createItemComponent(int index) override;
    // The scroll bar in the window's colours.
    juce::LookAndFeel* getLookAndFeel() override;
    Events::Broadcaster& getBroadcaster() override { return OpenSource::ViewState::getInstance()->broadcaster; }

private:
    juce::Point<int> position;
};

class Contents : public juce::Component
{
public:
    Contents();

    void paint(juce::Graphics& g) override;
    void resized() override;

    Look look = Look::get();
    DefaultLabel title;
    ItemList::Specialized<LicenseListDB> list;
};

// Opens an address of the list in the system browser.
void openExternally(const std::string& address);

// Registers these contents with the licences window.
void install();
} // namespace TQ::GUI::OpenSourceLicenses
