#pragma once
// Random numbers for simulated data (jitter on simulated probe points, the
// varying line lengths of the simulated scanner).
//
// Callers make a fresh generator for each number. Every generator therefore
// gets its own seed from one process-wide sequence (started once from the
// platform's entropy source): generators made in the same instant still give
// different numbers, where seeding each from the clock would repeat the same
// "random" value for every point of a burst.

#include <cstdint>
#include <random>

class RandomDataGenerator {
public:
    RandomDataGenerator();
    // A generator with a fixed seed, for repeatable runs.
    explicit RandomDataGenerator(uint64_t seed);

    // A standard normal number (mean 0, standard deviation 1).
    double GaussianRandom();
    // An integer drawn evenly from 0..n, both ends included; 0 when n <= 0.
    int RandomInt(int n);

private:
    std::mt19937_64 m_engine;
};
