#pragma once
// Weighted random selection, index stepping and shuffling over indexable lists.

#include "engine/core/Exceptions.h"
#include "engine/core/Random.h"

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace Core::Extensions {

struct IListExtensions {
    /// Integer weights; draws from the engine's random generator. `weightSum` is the sum the
    /// caller wants used: a smaller one never picks the last elements.
    template <class List, class GetWeight>
    static int WeightedSelectionIndex(const List& elements, int weightSum,
                                      GetWeight getElementWeight) {
        if (weightSum <= 0)
            throw engine::ArgumentException("WeightSum should be a positive value", "weightSum");
        int r = engine::Random::Range(0, weightSum);
        if (std::size(elements) == 0) {
            throw engine::InvalidOperationException(
                "Cannot perform selection on an empty collection");
        }
        for (std::size_t i = 0; i < std::size(elements); ++i) {
            const int w = getElementWeight(elements[i]);
            if (r < w)
                return static_cast<int>(i);
            r -= w;
        }
        throw engine::ArgumentException(
            "Weighted selection exceeded indexable range. Is your weightSum correct?", "weightSum");
    }

    /// Floating weights; draws from the shared generator of its own.
    template <class List, class GetWeight>
    static int WeightedSelectionIndex(const List& elements, float weightSum,
                                      GetWeight getElementWeight) {
        if (weightSum <= 0)
            throw engine::ArgumentException("WeightSum should be a positive value", "weightSum");
        double r = std::uniform_real_distribution<double>(0.0, 1.0)(s_SharedRandom()) * weightSum;
        if (std::size(elements) == 0) {
            throw engine::InvalidOperationException(
                "Cannot perform selection on an empty collection");
        }
        for (std::size_t i = 0; i < std::size(elements); ++i) {
            const double w = getElementWeight(elements[i]);
            if (r < w)
                return static_cast<int>(i);
            r -= w;
        }
        throw engine::ArgumentException(
            "Weighted selection exceeded indexable range. Is your weightSum correct?", "weightSum");
    }

    template <class List, class Weight, class GetWeight>
    static auto WeightedSelection(const List& elements, Weight weightSum,
                                  GetWeight getElementWeight) {
        return elements[static_cast<std::size_t>(
            WeightedSelectionIndex(elements, weightSum, getElementWeight))];
    }

    /// Steps forward; past the end it wraps to 0 (true) or stays on the last index (false).
    template <class List>
    static bool Next(const List& elements, int& currentIndex, bool wrap = false) {
        const int count = static_cast<int>(std::size(elements));
        if (count == 0)
            return false;
        if (++currentIndex < count)
            return true;
        currentIndex = wrap ? 0 : count - 1;
        return wrap;
    }

    /// Steps back; before the start it wraps to the last index (true) or stays on 0 (false).
    template <class List>
    static bool Prev(const List& elements, int& currentIndex, bool wrap = false) {
        const int count = static_cast<int>(std::size(elements));
        if (count == 0)
            return false;
        if (--currentIndex >= 0)
            return true;
        currentIndex = wrap ? count - 1 : 0;
        return wrap;
    }

    /// A new array of the elements in random order (inside-out shuffle); the list is unchanged.
    template <class List>
    static auto Shuffle(const List& list) {
        using T = std::decay_t<decltype(list[0])>;
        const std::size_t count = std::size(list);
        std::vector<T> result(count);
        for (std::size_t i = 0; i < count; ++i) {
            const auto j =
                static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(i) + 1));
            if (j != i)
                result[i] = result[j];
            result[j] = list[i];
        }
        return result;
    }

    /// Seeds the floating-weight selection's generator; a run seeds it from its own seed, so a
    /// run replays whole.
    static void SeedSharedRandom(std::uint64_t seed) { s_SharedRandom().seed(seed); }

    /// The generator of the floating-weight selection, independent of the engine's.
    static std::mt19937_64& s_SharedRandom() {
        static std::mt19937_64 generator;
        return generator;
    }
};

}  // namespace Core::Extensions
