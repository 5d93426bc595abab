/*
 * Builds the licence window, and opens or deletes it as the view state's flag changes.
 * WindowManager listens to the state's broadcaster, and its update compares the flag with the
 * window it holds. The close button leaves the window alone: it posts a job that clears the flag
 * and triggers the broadcaster, which leads back to update. The contents come from the registered
 * factory, or from the rows built here, and are chosen when a Window is constructed, so a factory
 * set later affects only the next window.
 */
#include "gui/base/opensource/LicencesWindow.h"

#include "foundation/links/Links.h"
#include "foundation/opensource/Licences.h"
#include "foundation/threads/Threads.h"

namespace TQ::GUI::OpenSourceLicenses
{
namespace
{
void openExternally(const std::string& address)
{
    GeneralUtils::CurrentBrowserInfo::getInstance()->open(juce::URL(juce::String::fromUTF8(address.c_str())), true);
}

// The name button (80 %) and the "License" button (20 %) of one entry.
class Row : public juce::Component
{
public:
    explicit Row(const OpenSource::LicenceInfo& info)
    {
        name.setButtonText(juce::String::fromUTF8(info.name.c_str()));
        licence.setButtonText("License");
        // Each handler holds its own copy of the address, so it does not depend on info after the
        // constructor returns.
        name.onClick = [address = info.projectUrl] { openExternally(address); };
        licence.onClick = [address = info.licenceUrl] { openExternally(address); };
        for (auto* b : {&name, &licence})
        {
            b->setColour(juce::TextButton::buttonColourId, juce::Colour(0xff232323));
            addAndMakeVisible(b);
        }
    }

    void resized() override
    {
        auto area = getLocalBounds();
        // A row 600 wide gives the name 480; the licence button takes the remaining 120, so
        // rounding leaves no gap.
        name.setBounds(area.removeFromLeft(juce::roundToInt(area.getWidth() * 0.8f)));
        licence.setBounds(area);
    }

private:
    juce::TextButton name;
    juce::TextButton licence;
};

class List : public juce::Component
{
public:
    List()
    {
        for (const auto& info : OpenSource::getLicences())
            addAndMakeVisible(*rows.emplace_back(std::make_unique<Row>(info)));
    }

    void setRowHeight(int height)
    {
        // Stored before setSize, because resized reads it. The minimum of 1 keeps rows from
        // vanishing when the window is very low.
        rowHeight = juce::jmax(1, height);
        setSize(getWidth(), rowHeight * (int) rows.size());
    }

    void resized() override
    {
        for (size_t i = 0; i < rows.size(); ++i)
            rows[i]->setBounds(0, (int) i * rowHeight, getWidth(), rowHeight);
    }

private:
    std::vector<std::unique_ptr<Row>> rows;
    int rowHeight = 40;
};

// Title on the top tenth, ten rows per visible list height below.
class Contents : public juce::Component
{
public:
    Contents()
    {
        title.setText("Open Source Licenses", juce::dontSendNotification);
        title.setJustificationType(juce::Justification::centred);
        title.setColour(juce::Label::textColourId, juce::Colours::white);
        // False leaves ownership here: the list is a member, and being declared before the
        // viewport it is destroyed after it.
        viewport.setViewedComponent(&list, false);
        viewport.setScrollBarsShown(true, false);
        addAndMakeVisible(title);
        addAndMakeVisible(viewport);
        // Comes last because it triggers resized, which lays out the children set up above.
        setSize(600, 400);
    }

    void paint(juce::Graphics& g) override { g.fillAll(juce::Colour(0xff0f0f0f)); }

    void resized() override
    {
        auto area = getLocalBounds();
        const auto top = area.removeFromTop(getHeight() / 10);
        title.setBounds(top);
        title.setFont(juce::Font((float) top.getHeight() * 0.6f));
        viewport.setBounds(area);
        // At a height of 400 the title takes 40, the list area is 360 and each row is 36. The
        // height of 0 is only temporary: setRowHeight keeps the width set here and works out the
        // full height from the number of rows.
        list.setSize(viewport.getMaximumVisibleWidth(), 0);
        list.setRowHeight(area.getHeight() / 10);
    }

private:
    juce::Label title;
    List list;
    juce::Viewport viewport;
};
ContentsFactory& factory()
{
    // Constructed on first use, so a registration made early at start-up still finds it ready.
    static ContentsFactory f;
    return f;
}
} // namespace

void setContentsFactory(ContentsFactory f)
{
    factory() = std::move(f);
}

Window::Window() : juce::DocumentWindow("Open Source Licenses", juce::Colours::white, juce::DocumentWindow::allButtons)
{
    setUsingNativeTitleBar(true);
    std::unique_ptr<juce::Component> contents;
    if (factory())
        contents = factory()();
    // Also covers a factory that returns null.
    if (contents == nullptr)
        contents = std::make_unique<Contents>();
    // The window takes ownership of the contents, and true makes it follow their size.
    setContentOwned(contents.release(), true);
    setResizable(true, true);
    setVisible(true);
}

void Window::closeButtonPressed()
{
    Threads::callAsync(
        []
        {
            auto* view = OpenSource::ViewState::getInstance();
            // A second press before the first job has run ends here, without another broadcast.
            if (!view->isOpen)
                return;
            view->isOpen = false;
            view->broadcaster.trigger();
        });
}

// The window pointer is declared before the listener, so it is ready before a callback can use it,
// and the listener is destroyed first.
WindowManager::WindowManager()
    : viewListener(
          OpenSource::ViewState::getInstance()->broadcaster, [this] { update(); }, true)
{
}

WindowManager::~WindowManager() = default;

void WindowManager::update()
{
    // A broadcast while the window is open keeps it (and where the user put it).
    if (!OpenSource::ViewState::getInstance()->isOpen)
        window.reset();
    else if (window == nullptr)
        window = std::make_unique<Window>();
}
} // namespace TQ::GUI::OpenSourceLicenses
