/*
 * Relays host calls to a target parameter and keeps the host's last number paired with what the
 * target read back after it. setValue writes the pair, getValue compares it with the target's
 * present reading, and holdHostValue freezes the answer while a loaded state is applied.
 * addParameterGroup walks a parameter list and calls addForwardingParameter for the entries marked
 * forward, so the host's groups follow the list's nesting.
 */
#include "plugin/processor/ForwardingParameter.h"

#include "foundation/threads/Threads.h"
#include "plugin/params/ParamList.h"

#include <bit>
#include <limits>

namespace TQ::Audio
{
namespace
{
std::uint64_t pack(float given, float held) noexcept
{
    // Widened before the shift, because shifting a 32-bit value by 32 is undefined.
    return (std::uint64_t) std::bit_cast<std::uint32_t>(given) << 32 | std::bit_cast<std::uint32_t>(held);
}

float givenOf(std::uint64_t packed) noexcept
{
    return std::bit_cast<float>((std::uint32_t) (packed >> 32));
}

float heldOf(std::uint64_t packed) noexcept
{
    return std::bit_cast<float>((std::uint32_t) packed);
}

constexpr float none = std::numeric_limits<float>::quiet_NaN();

} // namespace

ForwardingParameter::ForwardingParameter(const juce::ParameterID& id, ParamHolderBase& holder)
    : juce::AudioProcessorParameterWithID(id, {}), target(holder.getParameter()), hostValue(pack(none, none))
{
    jassert(target != nullptr);
    if (target->getParameterIndex() < 0)
    {
        ProcessorBase::createHelperProcessor(helper);
        // addParameter hands ownership of the target to the helper, hence the mark on the holder.
        helper->addParameter(target);
        holder.ownedByProcessor = true;
    }
    target->addListener(this);
}

// The target is not told: the state and its parameters go before the host
// tree, and a target the helper owns goes with the helper.
ForwardingParameter::~ForwardingParameter() = default;

void ForwardingParameter::holdHostValue(bool hold) noexcept
{
    if (hold)
    {
        // Stored before the flag is released, so a reader that sees the flag also sees this value.
        // Holding twice keeps the first value, since getValue then answers the held one.
        heldValue.store(getValue(), std::memory_order_relaxed);
        holding.store(true, std::memory_order_release);
    }
    else
        holding.store(false, std::memory_order_release);
}

float ForwardingParameter::getValue() const
{
    if (holding.load(std::memory_order_acquire))
        return heldValue.load(std::memory_order_relaxed);
    const float now = target->getValue();
    // A boolean target given 0.6 reads 1, so the pair is (0.6, 1) and the answer 0.6; once the
    // target is switched off it reads 0, no longer matches, and 0 is returned.
    const auto last = hostValue.load(std::memory_order_acquire);
    // NaN never compares equal: before the host's first value, the reading.
    return now == heldOf(last) ? givenOf(last) : now;
}

float ForwardingParameter::getValueToSave() const
{
    const float value = getValue();
    if (auto* floating = dynamic_cast<const juce::AudioParameterFloat*>(target))
        return exactProportion(*floating, floating->get(), value);
    return value;
}

void ForwardingParameter::setValue(float newValue)
{
    // The target goes first: the pair needs its reading after any snapping to steps.
    target->setValue(newValue);
    hostValue.store(pack(newValue, target->getValue()), std::memory_order_release);
}

juce::String ForwardingParameter::getName(int maximumStringLength) const
{
    return name.isNotEmpty() ? name : target->getName(maximumStringLength);
}

void ForwardingParameter::parameterValueChanged(int, float newValue)
{
    // Only listeners are told; setValue is not called, so the target is not set a second time.
    if (Threads::isMessageThread())
        sendValueChangedMessageToListeners(newValue);
}

void ForwardingParameter::parameterGestureChanged(int, bool gestureIsStarting)
{
    if (gestureIsStarting)
        beginChangeGesture();
    else
        endChangeGesture();
}

void addForwardingParameter(juce::AudioProcessor& processor, const juce::String& prefix,
                            juce::AudioProcessorParameterGroup* group, ParamHolderBase& holder)
{
    auto id = prefix;
    if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*>(holder.getParameter()))
        id += hosted->getParameterID();

    auto parameter = std::make_unique<ForwardingParameter>(juce::ParameterID(id, 1), holder);
    // Prefix "Main-EQ-" with a held ID "gain" named "Gain" gives the ID "Main-EQ-gain" and the
    // name "Main EQ Gain".
    parameter->name = prefix.replace("-", " ") + holder.getParameter()->getName(50);

    if (group != nullptr)
        group->addChild(std::move(parameter));
    else
        processor.addParameter(parameter.release());
}

void addParameterGroup(juce::AudioProcessor& processor, const juce::String& prefix,
                       juce::AudioProcessorParameterGroup* parentGroup, const juce::String& name, ParamList& list)
{
    const auto groupID = prefix + name.replace(" ", "-");
    auto group = std::make_unique<juce::AudioProcessorParameterGroup>(groupID, name, "-");
    const auto childPrefix = groupID + "-";

    for (auto& entry : list.getEntries())
        if (entry.forward)
            addForwardingParameter(processor, childPrefix, group.get(), *entry.holder);

    for (auto& sub : list.getSubLists())
        addParameterGroup(processor, childPrefix, group.get(), sub.name, *sub.list);

    // Handed over only when filled: JUCE gives a group's parameters their processor and index at
    // the moment the group is added to the processor.
    if (parentGroup != nullptr)
        parentGroup->addChild(std::move(group));
    else
        processor.addParameterGroup(std::move(group));
}

void ParamList::addForwarded(ParamHolderBase& holder, const juce::String& id)
{
    auto forwarding = std::make_unique<ParamHolder<ForwardingParameter>>(id, holder);
    (*forwarding)->name = id.replace("-", " ");
    ownedHolders.push_back(std::move(forwarding));
}
} // namespace TQ::Audio
