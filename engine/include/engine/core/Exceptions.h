#pragma once
// The error kinds game code raises and tests check: each carries the game's own message text.

#include <stdexcept>
#include <string>

namespace engine {

class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class InvalidOperationException : public Exception {
public:
    using Exception::Exception;
};

class NotSupportedException : public Exception {
public:
    using Exception::Exception;
};

class InvalidCastException : public Exception {
public:
    using Exception::Exception;
};

class KeyNotFoundException : public Exception {
public:
    using Exception::Exception;
};

/// An argument was out of its allowed range; `paramName()` names it.
class ArgumentException : public Exception {
public:
    explicit ArgumentException(const std::string& message, std::string paramName = {})
        : Exception(message), m_ParamName(std::move(paramName)) {}
    const std::string& paramName() const { return m_ParamName; }

private:
    std::string m_ParamName;
};

class ArgumentNullException : public ArgumentException {
public:
    explicit ArgumentNullException(std::string paramName, const std::string& message = {})
        : ArgumentException(message.empty() ? "Value cannot be null: " + paramName : message,
                            paramName) {}
};

class ArgumentOutOfRangeException : public ArgumentException {
public:
    explicit ArgumentOutOfRangeException(std::string paramName)
        : ArgumentException("Specified argument was out of the range of valid values: " + paramName,
                            paramName) {}
    ArgumentOutOfRangeException(std::string paramName, const std::string& message)
        : ArgumentException(message, std::move(paramName)) {}
};

/// Use of an object through a handle after the object was destroyed, or of an empty
/// required reference.
class MissingObjectException : public Exception {
public:
    using Exception::Exception;
};

}  // namespace engine
