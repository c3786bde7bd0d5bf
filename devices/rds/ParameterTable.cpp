#include "devices/rds/ParameterTable.h"

namespace Rds::Api {
namespace {

struct ParameterRow {
    int32_t id;
    RdsParameter parameter;
};

constexpr ParameterRow kParameters[] = {
    {1, {"Language", ParameterWideText, ParameterSettable}},
    {2, {"Manage long press on arm buttons", ParameterInt32, ParameterSettable}},
    {3, {"Playback volume", ParameterInt32, ParameterSettable}},
    {6, {"Enable stops", ParameterInt32, ParameterSettable}},
    {7, {"Remote mouse available", ParameterInt32, ParameterSettable}},
    {8, {"Auto suppress remote mouse if no movement", ParameterInt32, ParameterSettable}},
    {9, {"Max capture frequency", ParameterInt32, ParameterSettable}},
    {10, {"Sounds on events enabled", ParameterInt32, ParameterSettable}},
    {11, {"Scanning - capture mode", ParameterInt32, ParameterSettable}},
    {12, {"Scanning - capture mode parameter", ParameterInt32, ParameterSettable}},
    {13, {"Scanning - sound guide enabled", ParameterInt32, ParameterSettable}},
    {2000, {"Scanning - Available modes", ParameterList, ParameterReadOnly}},
    {2001, {"Scanning - Current mode", ParameterInt32, ParameterReadOnly}},
    {2002, {"Scanning - Available mode parameters", ParameterList, ParameterReadOnly}},
    {2003, {"Scanning - Mode parameter", ParameterDouble, ParameterReadOnly}},
    {2004, {"Scanning - Available sensitivities", ParameterList, ParameterReadOnly}},
    {2005, {"Scanning - Current sensitivity", ParameterInt32, ParameterReadOnly}},
    {2006, {"Scanning - Available filter types", ParameterList, ParameterReadOnly}},
    {2007, {"Scanning - Current filter value", ParameterInt32, ParameterReadOnly}},
    {2008, {"Scanning - Max keystone", ParameterFourDoubles, ParameterReadOnly}},
    {2009, {"Scanning - Current keystone", ParameterFourDoubles, ParameterReadOnly}},
    {2013, {"Scanning - Max keystone V2", ParameterUnformatted, ParameterReadOnly}},
    {2014, {"Scanning - Current keystone V2", ParameterUnformatted, ParameterReadOnly}},
    {2015, {"RDS version", ParameterWideText, ParameterReadOnly}},
    {2016, {"Arm compensation date", ParameterWideText, ParameterReadOnly}},
    {2017, {"Scanning system capabilities", ParameterInt32, ParameterReadOnly}},
    {2019, {"Sensor width in pixel", ParameterInt32, ParameterReadOnly}},
    {2020, {"Sensor height in pixel", ParameterInt32, ParameterReadOnly}},
    {2021, {"Laser color", ParameterInt32, ParameterReadOnly}},
    {2023, {"Headset volume when available on machine", ParameterInt32, ParameterSettable}},
    {2024, {"DHCP range distributed by Arm Feature Pack/Control Pack", ParameterWideText, ParameterReadOnly}},
    {2025, {"Name of Ethernet adapter used to connect to the Arm", ParameterWideText, ParameterReadOnly}},
    {2026, {"Description of Ethernet adapter used to connect to the Arm", ParameterWideText, ParameterReadOnly}},
};

}  // namespace

void InitParameterTable(ParameterMap& parameters) {
    for (const ParameterRow& row : kParameters) SetParameterInfo(parameters, row.id, row.parameter);
}

void SetParameterInfo(ParameterMap& parameters, int32_t id, const RdsParameter& parameter) {
    parameters[id] = parameter;
}

const RdsParameter& GetParameterInfo(const ParameterMap& parameters, int32_t id) { return parameters.at(id); }

}  // namespace Rds::Api
