/*
 * Turns socket-layer outcomes into Status values with a readable line, and host names into
 * addresses. ResolveIpv4 tries Parse first and goes to the system's resolver only for text that is
 * no dotted quad. Startup, Shutdown and the resolver call pass through to the detail functions,
 * and SystemFailure is the route from a system error code to a Status.
 */
#include "platform/net/Net.h"

#include "platform/net/SocketSystem.h"

namespace fw::net {

const char* Describe(Error error) {
    switch (error) {
    case Error::None: return "no error";
    case Error::NotStarted: return "socket system not started";
    case Error::NotOpen: return "socket not open";
    case Error::InvalidArgument: return "invalid argument";
    case Error::ResolveFailed: return "host not found";
    case Error::Refused: return "connection refused";
    case Error::TimedOut: return "timed out";
    case Error::EndOfStream: return "connection closed by peer";
    case Error::ConnectionReset: return "connection reset";
    case Error::AddressInUse: return "address in use";
    case Error::Unreachable: return "host unreachable";
    case Error::MessageTooLarge: return "message too large";
    case Error::System: return "system error";
    }
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // can warn when a new kind lacks its text.
    return "unknown error";
}

Status Status::Failure(Error error, const CString& context, int systemCode) {
    Status s;
    s.error = error;
    s.systemCode = systemCode;
    s.text = context;
    s.text += ": ";
    s.text += Describe(error);
    // A code of 0 means there is none, so no bracket is added.
    if (systemCode != 0) s.text.AppendFormat(" [%d]", systemCode);
    return s;
}

bool Ipv4Address::Parse(const char* text, Ipv4Address& out) {
    if (!text) return false;
    uint32_t value = 0;
    const char* p = text;
    for (int part = 0; part < 4; ++part) {
        if (part > 0) {
            // Too few parts end here: in "10.1" the third part finds the end of the text instead
            // of a dot.
            if (*p != '.') return false;
            ++p;
        }
        if (*p < '0' || *p > '9') return false;
        if (*p == '0' && p[1] >= '0' && p[1] <= '9') return false;  // leading zero
        unsigned number = 0;
        int digits = 0;
        while (*p >= '0' && *p <= '9') {
            // Three digits at most keep number below 1000, so it cannot overflow before the range
            // check.
            if (++digits > 3) return false;
            number = number * 10 + unsigned(*p - '0');
            ++p;
        }
        if (number > 255) return false;
        value = (value << 8) | number;
    }
    if (*p != '\0') return false;
    // Written only after the whole text has passed, so a failure leaves out alone.
    out = Ipv4Address(value);
    return true;
}

CString Ipv4Address::ToString() const {
    return CString::Formatted("%u.%u.%u.%u", unsigned(value_ >> 24), unsigned((value_ >> 16) & 0xFF),
                              unsigned((value_ >> 8) & 0xFF), unsigned(value_ & 0xFF));
}

CString Endpoint::ToString() const {
    return address.ToString() + CString::Formatted(":%u", unsigned(port));
}

Status Startup() { return detail::StartSystem(); }

void Shutdown() { detail::StopSystem(); }

Status ResolveIpv4(const CString& host, Ipv4Address& out) {
    const CString context = "resolve \"" + host + "\"";
    // A name with a zero byte inside would be cut short by the system calls
    // and resolve to something other than what the caller holds.
    if (host.IsEmpty() || host.str().find('\0') != std::string::npos)
        return Status::Failure(Error::InvalidArgument, context);
    if (Ipv4Address::Parse(host.c_str(), out)) return Status::Ok();
    Error kind = Error::None;
    int code = detail::ResolveName(host.c_str(), out, kind);
    if (code == 0) return Status::Ok();
    // Only a positive code is passed on as a system code; a negative one is still a failure but
    // shows no number.
    return Status::Failure(kind, context, code > 0 ? code : 0);
}

namespace detail {

Status SystemFailure(int error, const CString& context) {
    return Status::Failure(Classify(error), context, error);
}

}  // namespace detail

}  // namespace fw::net
