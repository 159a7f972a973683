#pragma once
// Sequence helpers.
#include <climits>
#include <iterator>
#include <optional>
#include <ranges>
#include <string_view>
#include <type_traits>

#include "engine/core/Random.h"
#include "game/base/util/ChunkView.h"

class LinqExt {
public:
    // An element at an index drawn uniformly from [0, count) with rng.rangeInt; nothing is drawn
    // for an empty sequence. For stored elements (a vector of rows) the answer is a pointer to the
    // element, nullptr when empty; for a computed or temporary sequence, an optional copy.
    template <std::ranges::forward_range R, typename Rng>
    requires requires(Rng& r) { r.rangeInt(0, 1); }
    static auto RandomAt(R&& sequence, Rng& rng) {
        using Ref = std::ranges::range_reference_t<R>;
        auto count = std::ranges::distance(sequence);
        // A pointer only where the elements outlive the call (not into a temporary container).
        if constexpr (std::is_lvalue_reference_v<Ref> &&
                      (std::is_lvalue_reference_v<R> || std::ranges::borrowed_range<R>)) {
            using Ptr = std::add_pointer_t<std::remove_reference_t<Ref>>;
            if (count <= 0) return Ptr{nullptr};
            return Ptr{std::addressof(*std::ranges::next(std::ranges::begin(sequence), Draw(rng, count)))};
        } else {
            using Value = std::ranges::range_value_t<R>;
            if (count <= 0) return std::optional<Value>{};
            return std::optional<Value>{*std::ranges::next(std::ranges::begin(sequence), Draw(rng, count))};
        }
    }
    // The same over a named stream of the engine's random generator.
    template <std::ranges::forward_range R>
    static auto RandomAt(R&& sequence, std::string_view streamName) {
        return RandomAt(std::forward<R>(sequence), engine::Random::stream(streamName));
    }

    // Chunks of Size elements, the last one shorter: 13 elements by 6 give 6, 6 and 1.
    template <std::ranges::viewable_range R>
    requires std::ranges::forward_range<R>
    static auto Chunks(R&& List, int Size) {
        using V = std::views::all_t<R>;
        return ChunkView<V>(std::views::all(std::forward<R>(List)), Size);
    }

private:
    template <typename Rng, typename D>
    static D Draw(Rng& rng, D count) {
        // rangeInt works on int; a longer sequence is drawn from its first INT_MAX elements.
        int n = count > INT_MAX ? INT_MAX : static_cast<int>(count);
        int i = rng.rangeInt(0, n);
        if (i < 0 || i >= n) i = 0;
        return static_cast<D>(i);
    }
};
