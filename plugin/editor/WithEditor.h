#pragma once

// The final class of a product processor: the product's processor (a
// Plugin::Processor<State>) with an editor factory that hosts the product's
// editor component (constructed from the State) in a StateEditor.

#include "plugin/editor/PluginEditor.h"

namespace TQ::Audio::Plugin
{
template <class ProductProcessor, class ContentEditor> class WithEditor final : public ProductProcessor
{
public:
    template <class... Args> explicit WithEditor(Args&&... args) : ProductProcessor(std::forward<Args>(args)...) {}

    juce::AudioProcessorEditor* createEditor() override { return new StateEditor<WithEditor, ContentEditor>(*this); }
    bool hasEditor() const override { return true; }
};
} // namespace TQ::Audio::Plugin
