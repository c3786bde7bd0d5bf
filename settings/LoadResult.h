#pragma once
// What reading a part of the settings file came to: read as stored, read with
// some values set back to their defaults, or not read at all (the object in
// force was left as it was).

#include "platform/base/CString.h"

#include <utility>
#include <vector>

struct LoadResult {
    enum class Status { Ok, ClampedValues, Unreadable };

    Status status = Status::Ok;
    // ClampedValues: the fields that held values out of range, by name.
    std::vector<CString> clamped;
    // Unreadable: why, for the log and the user's message.
    CString reason;

    bool IsReadable() const { return status != Status::Unreadable; }

    static LoadResult Read(std::vector<CString> clampedFields) {
        LoadResult result;
        result.status = clampedFields.empty() ? Status::Ok : Status::ClampedValues;
        result.clamped = std::move(clampedFields);
        return result;
    }
    static LoadResult Unreadable(CString why) {
        LoadResult result;
        result.status = Status::Unreadable;
        result.reason = std::move(why);
        return result;
    }
};
