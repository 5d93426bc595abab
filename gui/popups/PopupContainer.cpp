#include "gui/popups/PopupContainer.h"

#include "foundation/singletons/Singleton.h"

namespace TQ::GUI
{
namespace
{
struct PlainLookAndFeel : juce::LookAndFeel_V4
{
};
} // namespace

juce::LookAndFeel& getPlainLookAndFeel()
{
    static Singleton::Holder<PlainLookAndFeel> holder;
    return *holder.get();
}

juce::Component* PopupContainer::find(const juce::Component* component)
{
    for (auto* c = component; c != nullptr; c = c->getParentComponent())
        if (dynamic_cast<const PopupContainer*>(c) != nullptr)
            return const_cast<juce::Component*>(c);
    return nullptr;
}
} // namespace TQ::GUI
