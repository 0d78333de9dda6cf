// Sums that stop at int's ends instead of wrapping: a stored score may come back near INT_MAX.
#pragma once

#include <climits>
#include <cstdint>

namespace rules {

constexpr int AddSaturating(int a, int b) {
    int64_t sum = int64_t{a} + b;
    return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}

constexpr int MultiplySaturating(int a, int b) {
    int64_t product = int64_t{a} * b;
    return product > INT_MAX ? INT_MAX : product < INT_MIN ? INT_MIN : static_cast<int>(product);
}

}  // namespace rules
