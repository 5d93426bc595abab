#pragma once

// Lazily made process-wide objects. Each singleton's accessor is one
// function-local static Holder<T> and a call of its get():
//
//     SharedTimer* SharedTimer::getInstance()
//     {
//         static Singleton::Holder<SharedTimer> holder;
//         return holder.get();
//     }
//
// The first get() makes the object and registers it with the ShutdownDeleter,
// which deletes all singletons in creation order when JUCE shuts down. After
// that pass an accessor makes a fresh object. A holder still owning its object
// at static destruction deletes it then.
//
// Threads: any thread may call get(); exactly one object is made, and other
// threads asking meanwhile wait (blocked, not spinning) until it is ready. A
// constructor may use other singletons. One that reaches its own accessor
// (directly or through others) gets nullptr instead of waiting for itself
// for ever, as JUCE's own singletons do. Once made, get() takes no lock.
// Nothing guards a singleton while it is being deleted.

#include "foundation/singletons/ShutdownDeleter.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

namespace TQ::Singleton
{
// The owning pointer of one holder. The holder and its deleter share it, so
// that whichever of them goes first leaves the other nothing dangling.
template <typename T> struct InstanceSlot
{
    std::atomic<T*> instance{nullptr};

    void deleteInstance() { delete instance.exchange(nullptr, std::memory_order_acq_rel); }
};

template <typename T> struct DeleterObject : DeleterObjectBase
{
    explicit DeleterObject(std::shared_ptr<InstanceSlot<T>> s) : slot(std::move(s)) {}
    ~DeleterObject() override { slot->deleteInstance(); }

    std::shared_ptr<InstanceSlot<T>> slot;
};

template <typename T> class Holder
{
public:
    Holder() = default;
    ~Holder() { slot->deleteInstance(); }

    T* get()
    {
        if (auto* existing = slot->instance.load(std::memory_order_acquire))
            return existing;

        if (creator.load(std::memory_order_acquire) == std::this_thread::get_id())
        {
            // The constructor of T asked for T itself.
            jassertfalse;
            return nullptr;
        }

        const std::lock_guard<std::mutex> guard(creation);
        if (auto* existing = slot->instance.load(std::memory_order_acquire))
            return existing;

        creator.store(std::this_thread::get_id(), std::memory_order_release);
        struct ClearCreator
        {
            std::atomic<std::thread::id>& c;
            ~ClearCreator() { c.store(std::thread::id(), std::memory_order_release); }
        } clearCreator{creator};

        auto made = std::make_unique<T>();
        auto* raw = made.get();
        slot->instance.store(made.release(), std::memory_order_release);
        registerDeleter();
        return raw;
    }

    // The current object without making one.
    T* getWithoutCreating() const { return slot->instance.load(std::memory_order_acquire); }

    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;

private:
    void registerDeleter() noexcept
    {
        // Failing to register would break the ordered shutdown for good.
        try
        {
            auto* list = ShutdownDeleter::getInstance();
            if (list == nullptr)
                std::terminate();
            list->add(std::make_shared<DeleterObject<T>>(slot));
        }
        catch (...)
        {
            std::terminate();
        }
    }

    std::shared_ptr<InstanceSlot<T>> slot = std::make_shared<InstanceSlot<T>>();
    std::mutex creation;
    std::atomic<std::thread::id> creator{};
};
} // namespace TQ::Singleton
