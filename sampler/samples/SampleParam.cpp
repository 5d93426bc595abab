/*
 * Presents a layer's sample as a parameter without storing a value: each read looks up the
 * sample's position in its category list. Steps and normalised values become an index, and these
 * and the menu all end in setSample, which swaps the source, rebuilds the buffer and records the
 * undo step.
 */
#include "sampler/samples/SampleParam.h"

#include "sampler/kit/Layer.h"

#include "foundation/undo/UndoInterface.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace TQ::Audio::DrumSampler
{
SampleParam::SampleParam(Layer& layerToChoose, juce::Component* ownerComponent, UndoStep undoStep,
                         Sample::List* catalogueToUse)
    : layer(&layerToChoose), owner(ownerComponent),
      undo(undoStep != nullptr ? std::move(undoStep) : UndoStep(recordOnNearestHolder)),
      catalogue(catalogueToUse != nullptr ? catalogueToUse : Sample::List::getInstance())
{
}

Sample::List::Entries& SampleParam::entries() const
{
    return catalogue->getCategory(layer->category);
}

int SampleParam::currentIndex() const
{
    return catalogue->indexOf(*layer);
}

float SampleParam::getValue() const
{
    const int n = int(entries().size());
    return n > 1 ? float(currentIndex()) / float(n - 1) : 0.0f;
}

int SampleParam::getInt() const
{
    return currentIndex();
}

juce::String SampleParam::getCurrentValueAsText() const
{
    const auto source = layer->sample.sample.get();
    return source != nullptr ? source->getDisplayName() : juce::String();
}

void SampleParam::setInt(int index)
{
    const int n = int(entries().size());
    // Overshoot goes to the opposite end and is not taken modulo: with 5 entries, 7 gives 0 and -3
    // gives 4.
    const int bound = n >= 2 ? n : 1;
    if (index >= bound)
        index = 0;
    else if (index < 0)
        index = bound - 1;
    setValueNotifyingHost(bound > 1 ? float(index) / float(bound - 1) : 0.0f);
}

void SampleParam::setValueNotifyingHost(float normalised)
{
    if (normalised == getValue())
        return;
    const auto& list = entries();
    const int n = int(list.size());
    // The index that setInt encodes survives the trip: with 5 entries, index 2 arrives as 0.5, and
    // 0.5 * 5 = 2.5 is cut to 2. The limit keeps values outside 0 to 1 within the list.
    const int index = normalised == 1.0f ? n - 1 : juce::jlimit(0, n - 1, int(normalised * float(n)));
    setSample(list[size_t(index)]);
}

MenuItems::Item SampleParam::getMenuChoices()
{
    MenuItems::Item menu;
    menu.kind = MenuItems::Item::subMenu;
    for (const auto& entry : entries())
    {
        MenuItems::Item item;
        item.text = entry->getDisplayName();
        // The item holds its own reference to the entry but only a plain pointer to this
        // parameter, which must still exist when the item is chosen.
        item.func = [this, entry] { setSample(entry); };
        menu.children.push_back(std::move(item));
    }
    return menu;
}

namespace
{
// Whether two sources play the same: a layer loaded from a document holds a
// source object of its own for the same factory sample (or its own None), and
// choosing the catalogue's entry for it changes nothing.
bool playsTheSame(const Sample::Base* a, const Sample::Base* b)
{
    if (a == b)
        return true;
    if (a == nullptr || b == nullptr)
        return false;
    // None objects carry no audio to compare, so two separate ones count as equal.
    if (dynamic_cast<const Sample::None*>(a) != nullptr && dynamic_cast<const Sample::None*>(b) != nullptr)
        return true;
    const auto* x = dynamic_cast<const Sample::Binary*>(a);
    const auto* y = dynamic_cast<const Sample::Binary*>(b);
    return x != nullptr && y != nullptr && x->resource.name == y->resource.name &&
           x->resource.category == y->resource.category;
}
} // namespace

void SampleParam::setSample(const RefCounted<Sample::Base>& entry)
{
    // This also stops a changed value that lands on the same entry: at index 3 of 5 (0.75), a
    // value of 0.7 picks 3 again, and neither a rebuild nor an undo step follows.
    if (entry == nullptr || playsTheSame(entry.get(), layer->sample.sample.get().get()))
        return;
    // The source goes in first because the buffer is made from it, and the undo step comes last,
    // when the layer already has both.
    layer->sample.sample.set(entry);
    layer->sample.rebuildBuffer();
    if (undo != nullptr)
        undo(owner, "Set Sample");
}

void SampleParam::recordOnNearestHolder(juce::Component* owner, const juce::String& name)
{
    for (auto* c = owner; c != nullptr; c = c->getParentComponent())
    {
        if (auto* holder = dynamic_cast<Undo::Holder*>(c))
        {
            auto* history = holder->getUndoInterface();
            // The search ends at the first holder even when it has no history; holders further up
            // are not asked.
            if (history == nullptr)
                return;
            history->beginTransaction();
            history->markChanged();
            history->endTransaction(name);
            return;
        }
    }
}
} // namespace TQ::Audio::DrumSampler
