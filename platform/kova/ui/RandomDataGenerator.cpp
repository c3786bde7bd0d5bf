/*
 * Draws normal and evenly spread random numbers from an engine that each object owns, seeded
 * either by the caller or from a shared, mixed counter.
 */
#include "platform/kova/ui/RandomDataGenerator.h"

#include <atomic>

namespace {

uint64_t NextSeed() {
    static const uint64_t base = [] {
        std::random_device device;
        return (static_cast<uint64_t>(device()) << 32) ^ device();
    }();
    // fetch_add hands each caller its own number, also when generators are made on several threads
    // at once.
    static std::atomic<uint64_t> counter{0};
    // SplitMix64 of base + n: consecutive counters give unrelated seeds.
    uint64_t z = base + 0x9E3779B97F4A7C15ull * (counter.fetch_add(1) + 1);
    // Each step here can be undone modulo 2^64, so two different counter values cannot end in the
    // same seed.
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

RandomDataGenerator::RandomDataGenerator() : m_engine(NextSeed()) {}

RandomDataGenerator::RandomDataGenerator(uint64_t seed) : m_engine(seed) {}

double RandomDataGenerator::GaussianRandom() {
    std::normal_distribution<double> normal(0.0, 1.0);
    return normal(m_engine);
}

int RandomDataGenerator::RandomInt(int n) {
    if (n <= 0) return 0;
    std::uniform_int_distribution<int> uniform(0, n);
    return uniform(m_engine);
}
