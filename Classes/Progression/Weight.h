#pragma once
// Weighted random choice over integer weights.
#include <vector>

#include "eng/Log.h"
#include "eng/Rng.h"

class Weight {
public:
    // Slot i owns the whole numbers (w0 + ... + wi-1) + 1 to w0 + ... + wi; one draw picks the slot.
    // -1 for an empty table, or when no weight is positive.
    template <class T>
    static int GetWeightIndex(const std::vector<T>& weights) {
        long long sum = 0;
        for (const T& w : weights) sum += w > 0 ? static_cast<long long>(w) : 0;
        if (sum <= 0) {
            if (!weights.empty()) eng::log("Weight: %zu weights, none positive", weights.size());
            return -1;
        }
        const long long r = plat::Rng::lrand48() % sum + 1;
        long long upper = 0;
        for (size_t i = 0; i < weights.size(); ++i) {
            upper += weights[i] > 0 ? static_cast<long long>(weights[i]) : 0;
            if (r <= upper) return static_cast<int>(i);
        }
        return -1;
    }
};
