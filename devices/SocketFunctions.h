#pragma once
// Free functions over TCP connections for the scanner links: start-up,
// connect with fixed options, close, and loops that move a whole buffer in
// pieces of at most kSocketPieceBytes. Problems are reported as one line on
// standard output (ConsolePrint) and a false result; the program has no
// console window, so in normal use nobody sees the lines, and each caller
// decides what the user is told.
//
// A "socket" here is a TcpStream: an object that holds no connection stands
// for the invalid handle.

#include <atomic>

#include "platform/base/CString.h"
#include "platform/net/TcpListener.h"
#include "platform/net/TcpStream.h"

// The most one send or receive call moves, and the size of the system
// buffers a connection is given.
constexpr int kSocketPieceBytes = 8192;

// printf to standard output.
void ConsolePrint(const char* format, ...) FW_PRINTF(1, 2);

// Starts the socket system (Winsock 2.2). False after printing
// "WSAStartup failed [%d]".
bool SocketStartup();
// Ends the socket system's use; one call per successful SocketStartup.
void SocketCleanup();

// Connects `s` to host:port with 8192-byte system buffers, TCP_NODELAY and
// blocking mode. `host` is taken character by character as 8-bit text; a
// name that does not fit (a character above 0xFF, more than 1023
// characters) cannot be the host meant and is not looked up. A dotted IPv4
// address is used as it stands, anything else is resolved by name. On
// failure `s` holds no connection. `bufferBytes` 0 leaves the system's
// buffer sizes (tests on loopback, where 8 KiB buffers are slow).
bool SocketConnect(fw::net::TcpStream& s, const wchar_t* host, int port, int bufferBytes = kSocketPieceBytes);

// Listens on `port` on every local address (backlog 5) in `listening`,
// accepts one client into `s` and sets its options as SocketConnect does.
// The listening socket stays open in `listening`.
bool SocketListenAccept(fw::net::TcpListener& listening, fw::net::TcpStream& s, int port);

// Ends the sending direction and releases the connection. When the
// shutdown fails (no connection, or it has broken) the line is printed and
// the object is left as it is. Always true.
bool SocketClose(fw::net::TcpStream& s);

// Receives up to `count` bytes into `buffer`: true once all arrived or the
// peer closed (then `received` tells how many came); false on a socket
// error, after printing "error reading %d". A count of 0 or less receives
// nothing. Waits as long as it takes, unless `abandon` is given and becomes
// true: the wait then ends with false (no line).
bool SocketReceiveAll(fw::net::TcpStream& s, void* buffer, int count, int& received,
                      const std::atomic<bool>* abandon = nullptr);

// Sends `count` bytes: true once all went out or the system took none;
// false on a socket error (no line) or when `abandon` became true.
bool SocketSendAll(fw::net::TcpStream& s, const void* bytes, int count, int& sent,
                   const std::atomic<bool>* abandon = nullptr);

// The size of the next piece of a transfer of `count` bytes of which `done`
// have moved.
inline int SocketPieceSize(int count, int done) {
    const int left = count - done;
    return left < kSocketPieceBytes ? left : kSocketPieceBytes;
}
