#pragma once

// Large objects that an undo snapshot refers to by number instead of holding
// a copy of their bytes (a user's sample, which every snapshot would
// otherwise encode again). The snapshot keeps the objects alive, so the
// objects must not change once they are kept: the live state and every
// snapshot that refers to one share it.
//
// Threads: message thread, with the snapshot it belongs to.

#include <cstdint>
#include <memory>
#include <typeindex>
#include <vector>

namespace TQ
{
class SnapshotObjects
{
public:
    // Saving: the number the snapshot stores for the object (the same object
    // gets the same number), keeping the object from now on.
    template <class T> std::int64_t keep(std::shared_ptr<const T> object)
    {
        for (size_t i = 0; i < kept.size(); ++i)
            if (kept[i].object == object)
                return std::int64_t(i);
        kept.push_back({std::type_index(typeid(T)), std::move(object)});
        return std::int64_t(kept.size()) - 1;
    }

    // Loading: the object kept under the number, or null when there is none
    // of that type.
    template <class T> std::shared_ptr<const T> find(std::int64_t number) const
    {
        if (number < 0 || number >= std::int64_t(kept.size()))
            return nullptr;
        const auto& entry = kept[size_t(number)];
        if (entry.type != std::type_index(typeid(T)))
            return nullptr;
        return std::static_pointer_cast<const T>(entry.object);
    }

    size_t size() const { return kept.size(); }

private:
    struct Entry
    {
        std::type_index type;
        std::shared_ptr<const void> object;
    };
    std::vector<Entry> kept;
};
} // namespace TQ
