#pragma once
// Base of the framework's exceptions. Code that must survive a failing step
// (closing a dialog, reading a stored file) catches CException and goes on;
// anything else is a programming error and is left to propagate.

#include <exception>
#include <string>

class CException : public std::exception {
public:
    explicit CException(std::string message = "framework exception") : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

class CMemoryException : public CException {
public:
    CMemoryException() : CException("out of memory") {}
};

class CFileException : public CException {
public:
    explicit CFileException(std::string message) : CException(std::move(message)) {}
};

// An operation that is not valid in the current state (a call on a window
// that does not exist, a modal loop with nobody to drive it).
class CInvalidOperationException : public CException {
public:
    explicit CInvalidOperationException(std::string message) : CException(std::move(message)) {}
};
