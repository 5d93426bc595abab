#pragma once

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

namespace TQ
{
// The one callback type that jobs, timers, listeners and GUI actions pass
// around. A default-made CallbackFunc does nothing, so it is always safe to
// call; one whose `func` was set to an empty std::function throws
// std::bad_function_call, as std::function does.
struct CallbackFunc
{
    std::function<void()> func = [] {};

    CallbackFunc() = default;

    template <typename F>
    requires(std::invocable<F&> && !std::same_as<std::remove_cvref_t<F>, CallbackFunc>) CallbackFunc(F&& f)
        : func(std::forward<F>(f))
    {
    }

    void operator()() const { func(); }
};

// One callback that calls copies of all the given ones, in the order given.
template <typename... Fs> CallbackFunc chainFunctions(Fs&&... fs)
{
    return CallbackFunc([... f = CallbackFunc(std::forward<Fs>(fs))] { (f(), ...); });
}
} // namespace TQ
