#pragma once

#include <semaphore.h>

#include <cerrno>
#include <ctime>

namespace TQ::Audio::Sampler
{
// Wakes one sleeping thread from any thread, the audio thread included:
// signal() never locks, never allocates and makes no system call unless the
// sleeper is really asleep (a POSIX semaphore is an atomic count that only
// enters the kernel to wake a waiter). Signals given while nobody sleeps
// are counted and collected by drain(), so a sleeper that drains before
// looking for work, and sleeps only after finding none, never misses one.
class WakeSignal
{
public:
    WakeSignal() noexcept { sem_init(&semaphore, 0, 0); }
    ~WakeSignal() { sem_destroy(&semaphore); }

    WakeSignal(const WakeSignal&) = delete;
    WakeSignal& operator=(const WakeSignal&) = delete;

    void signal() noexcept { sem_post(&semaphore); }

    // The sleeper, before it looks for work: forgets the signals so far.
    void drain() noexcept
    {
        while (sem_trywait(&semaphore) == 0)
        {
        }
    }

    // The sleeper: true when signalled, false when the time ran out; a
    // negative timeout waits for the signal however long it takes.
    bool wait(int timeoutMs) noexcept
    {
        if (timeoutMs < 0)
        {
            while (sem_wait(&semaphore) != 0)
                if (errno != EINTR)
                    return false;
            return true;
        }
        timespec until{};
        clock_gettime(CLOCK_MONOTONIC, &until);
        until.tv_sec += timeoutMs / 1000;
        until.tv_nsec += (long) (timeoutMs % 1000) * 1000000L;
        if (until.tv_nsec >= 1000000000L)
        {
            until.tv_nsec -= 1000000000L;
            ++until.tv_sec;
        }
        while (sem_clockwait(&semaphore, CLOCK_MONOTONIC, &until) != 0)
            if (errno != EINTR)
                return false;
        return true;
    }

private:
    sem_t semaphore{};
};
} // namespace TQ::Audio::Sampler
