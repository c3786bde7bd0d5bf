#pragma once
// How a payload from the RDS service fails to decode. Every byte the service
// sends is outside input: decoders check each read against the bytes that
// arrived and refuse, with one of these faults, anything that does not fit.
// The client routes any such refusal to its internal-error report instead of
// making the callback.

#include <new>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace Rds::Api {

enum class DecodeFault {
    Truncated,          // fewer bytes remain than the next item needs
    CountTooLarge,      // an element count promises more than the bytes that follow
    UnterminatedText,   // a fixed-width text field has no zero unit inside its width
    LengthMismatch,     // a payload is not a whole number of its records
    NoMemory,           // memory for a decoded string or list could not be had
    MissingPayload,     // a payload length without a payload pointer
};

const char* DecodeFaultText(DecodeFault fault);

// Thrown by every decoder. It is a std::out_of_range, the error kind the
// client's handlers already catch for payloads that do not decode.
class DecodeError : public std::out_of_range {
public:
    explicit DecodeError(DecodeFault fault) : std::out_of_range(DecodeFaultText(fault)), fault_(fault) {}
    DecodeFault Fault() const noexcept { return fault_; }

private:
    DecodeFault fault_;
};

// A decoded value or the fault that stopped the decoding.
template <class T>
class DecodeResult {
public:
    DecodeResult(T value) : value_(std::move(value)) {}
    DecodeResult(DecodeFault fault) : fault_(fault) {}

    bool Ok() const { return value_.has_value(); }
    explicit operator bool() const { return Ok(); }
    // The value; asking for it after a failure throws the fault again.
    const T& Value() const& {
        if (!value_) throw DecodeError(fault_);
        return *value_;
    }
    T& Value() & {
        if (!value_) throw DecodeError(fault_);
        return *value_;
    }
    DecodeFault Fault() const { return fault_; }
    const char* Message() const { return Ok() ? "" : DecodeFaultText(fault_); }

private:
    std::optional<T> value_;
    DecodeFault fault_ = DecodeFault::Truncated;
};

// Runs a decoder and turns its refusal (or a failed allocation) into a result.
template <class F>
auto TryDecode(F&& decode) -> DecodeResult<std::invoke_result_t<F>> {
    try {
        return std::forward<F>(decode)();
    } catch (const DecodeError& error) {
        return error.Fault();
    } catch (const std::bad_alloc&) {
        return DecodeFault::NoMemory;
    }
}

}  // namespace Rds::Api
