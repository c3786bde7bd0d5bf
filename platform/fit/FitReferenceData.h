#pragma once
// Test support: reading the reference point sets and fits (.ds and .fit
// files) that the fit tests compare against. The folder comes from the
// build (KOVA_FIT_REFERENCE_DIR); tests skip with a message when it is absent.
//
// The files come from outside the build, so every count is checked against
// what the file holds before anything is sized by it.

#include "platform/kova/math/Vector.h"
#include "platform/kova/math/VectorArray.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace kova::fits::testing {

inline std::string ReferenceDir() {
#ifdef KOVA_FIT_REFERENCE_DIR
    return KOVA_FIT_REFERENCE_DIR;
#else
    return {};
#endif
}

inline bool ReferenceAvailable() {
    const std::string dir = ReferenceDir();
    if (dir.empty()) return false;
    std::ifstream probe(dir + "/README.md");
    return probe.good();
}

inline bool ReadLines(const std::string& path, std::vector<std::string>& lines) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string line;
    size_t total = 0;
    while (std::getline(in, line)) {
        total += line.size();
        if (total > (16u << 20)) return false;  // far beyond any reference set
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return true;
}

inline bool ParseNumber(const std::string& text, double& value) {
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    value = std::strtod(begin, &end);
    if (end == begin || errno == ERANGE || !std::isfinite(value)) return false;
    while (*end == ' ' || *end == '\t') ++end;
    return *end == '\0';
}

// A .ds file: the count, then that many lines of x, y, z.
inline bool ReadPoints(const std::string& path, VectorArray& points) {
    std::vector<std::string> lines;
    if (!ReadLines(path, lines) || lines.empty()) return false;
    double count = 0;
    if (!ParseNumber(lines[0], count) || count < 1 || count != std::floor(count) || count > double(lines.size() - 1)) {
        return false;
    }
    points.RemoveAll();
    for (int i = 1; i <= static_cast<int>(count); ++i) {
        std::istringstream row(lines[static_cast<size_t>(i)]);
        std::string a, b, c, extra;
        double x, y, z;
        if (!(row >> a >> b >> c) || (row >> extra) || !ParseNumber(a, x) || !ParseNumber(b, y) || !ParseNumber(c, z)) {
            return false;
        }
        points.Add(Vector(x, y, z));
    }
    return true;
}

// A .fit file: one number per line.
inline bool ReadNumbers(const std::string& path, std::vector<double>& numbers, size_t expected) {
    std::vector<std::string> lines;
    if (!ReadLines(path, lines)) return false;
    numbers.clear();
    for (const std::string& line : lines) {
        if (line.empty()) continue;
        double v = 0;
        if (!ParseNumber(line, v)) return false;
        numbers.push_back(v);
    }
    return numbers.size() == expected;
}

inline std::string CasePath(const std::string& shape, const std::string& name, const char* extension) {
    return ReferenceDir() + "/" + shape + "/" + name + extension;
}

}  // namespace kova::fits::testing

#define KOVA_REQUIRE_FIT_REFERENCE()                                                                  \
    do {                                                                                              \
        if (!kova::fits::testing::ReferenceAvailable())                                               \
            GTEST_SKIP() << "reference point sets not found at '" << kova::fits::testing::ReferenceDir() \
                         << "' (KOVA_FIT_REFERENCE_DIR)";                                             \
    } while (0)
