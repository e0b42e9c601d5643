/*
 * Picks array sizes for the hash set: the smallest fitting entry of a fixed table, or beyond it
 * the result of a search by trial division.
 */
#include "config/filters/HashHelpers.h"

#include <cmath>
#include <iterator>
#include <limits>

namespace Quorin {
namespace {

// Must stay ascending, since GetPrime returns the first entry that is large enough: 8 gives 11,
// and 0 gives 3.
constexpr int32_t kPrimes[] = {
    3,      7,       11,      17,      23,      29,      37,      47,      59,      71,      89,      107,
    131,    163,     197,     239,     293,     353,     431,     521,     631,     761,     919,     1103,
    1327,   1597,    1931,    2333,    2801,    3371,    4049,    4861,    5839,    7013,    8419,    10103,
    12143,  14591,   17519,   21023,   25229,   30293,   36353,   43627,   52361,   62851,   75431,   90523,
    108631, 130363,  156437,  187751,  225307,  270371,  324449,  389357,  467237,  560689,  672827,  807403,
    968897, 1162687, 1395263, 1674319, 2009191, 2411033, 2893249, 3471899, 4166287, 4999559, 5999471, 7199369,
};
static_assert(std::size(kPrimes) == 72);

}  // namespace

std::span<const int32_t> HashHelpers::primes() {
    return kPrimes;
}

int32_t HashHelpers::GetPrime(int32_t min) {
    for (int32_t prime : kPrimes) {
        if (prime >= min) return prime;
    }
    // The 64-bit counter lets candidate += 2 pass the int32_t limit without overflow, so the loop
    // ends.
    for (int64_t candidate = min | 1; candidate < std::numeric_limits<int32_t>::max(); candidate += 2) {
        if (IsPrime(static_cast<int32_t>(candidate))) return static_cast<int32_t>(candidate);
    }
    return min;
}

bool HashHelpers::IsPrime(int32_t candidate) {
    if ((candidate & 1) == 0) return candidate == 2;
    // A composite number has a divisor no larger than its root: 25 gives limit 5 and fails at
    // divisor 5.
    const auto limit = candidate > 0 ? static_cast<int32_t>(std::sqrt(static_cast<double>(candidate))) : 0;
    for (int32_t divisor = 3; divisor <= limit; divisor += 2) {
        if (candidate % divisor == 0) return false;
    }
    return true;
}

}  // namespace Quorin
