#pragma once
// The table of RDS parameters: the settings and read-outs of the arm service
// that requests 2015 (read) and 2016 (write) address by parameter id.
// Parameter ids are a number space of their own, apart from message ids.

#include <cstdint>
#include <map>

namespace Rds::Api {

// How a parameter's value is laid out in a parameter reply.
enum ParameterType : int32_t {
    ParameterNoType = 0,       // an entry not yet filled
    ParameterWideText = 1,     // zero-terminated UTF-16
    ParameterInt32 = 2,
    ParameterDouble = 3,
    ParameterFourDoubles = 4,
    ParameterList = 5,         // 96-byte entries: int32 value, text from entry offset 4
    ParameterUnformatted = 6,  // not read
};

enum ParameterAccess : int32_t {
    ParameterNoAccess = -1,
    ParameterSettable = 1,
    ParameterReadOnly = 2,
};

struct RdsParameter {
    const char* name = nullptr;
    int32_t type = ParameterNoType;
    int32_t access = ParameterNoAccess;
};

using ParameterMap = std::map<int32_t, RdsParameter>;

// Fills the map with the 33 known parameters.
void InitParameterTable(ParameterMap& parameters);
// Inserts the id with a default entry when absent, then overwrites it.
void SetParameterInfo(ParameterMap& parameters, int32_t id, const RdsParameter& parameter);
// The entry of an id; an id not in the table throws std::out_of_range.
const RdsParameter& GetParameterInfo(const ParameterMap& parameters, int32_t id);

}  // namespace Rds::Api
