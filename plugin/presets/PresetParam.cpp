#include "plugin/presets/PresetParam.h"

#include "plugin/presets/PresetBase.h"
#include "plugin/presets/PresetList.h"

#include <cmath>

namespace TQ::Presets
{
float Param::getValue() const
{
    auto& list = preset.getPresetList();
    const auto current = list.getCurrentIndex();
    if (current < 0)
        return -1.0f;
    const auto count = int(list.entries.size());
    return count > 1 ? float(current) / float(count - 1) : 0.0f;
}

juce::String Param::getCurrentValueAsText() const
{
    return preset.dirty ? preset.name + "*" : preset.name;
}

void Param::setValueNotifyingHost(float value)
{
    const auto count = int(preset.getPresetList().entries.size());
    if (count == 0 || std::isnan(value))
        return;
    // Values outside 0..1 (a host may send anything) land on an end, where
    // the raw product would pick an index far off or overflow the int.
    const auto clamped = juce::jlimit(0.0f, 1.0f, value);
    loadIndex(clamped == 1.0f ? count - 1 : int(float(count) * clamped));
}

void Param::loadIndex(int index)
{
    auto& entries = preset.getPresetList().entries;
    if (entries.empty())
        return;
    const auto count = int(entries.size());
    const auto i = index < 0 ? count - 1 : index % count;
    // The entry is copied: a load may rebuild the list.
    const auto file = entries[size_t(i)].file;
    preset.loadFromFile(file, true);
}

void Param::step(int delta)
{
    const auto current = preset.getPresetList().getCurrentIndex();
    loadIndex(current >= 0 ? current + delta : delta - 1);
}
} // namespace TQ::Presets
