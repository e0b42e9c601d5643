#pragma once
#include <cstdint>
#include <span>

namespace Quorin {

// Prime sizes of the arrays of HashStringSet.
class HashHelpers {
  public:
    // The table of sizes, smallest first (72 primes from 3 to 7199369).
    static std::span<const int32_t> primes();
    // The first table prime that is min or more; above the table, the first odd number from
    // (min | 1) that IsPrime accepts, or min itself when there is none below 2^31 - 1.
    static int32_t GetPrime(int32_t min);
    // Trial division by the odd numbers up to the square root; an even number only when it is 2.
    static bool IsPrime(int32_t candidate);
};

}  // namespace Quorin
