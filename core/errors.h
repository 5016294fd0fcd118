// The errors the program raises. Each carries its message and can name its
// class, which the fatal error box shows; the code address of the place that
// raised it is recorded when the object is built.
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace trumbel {

class Exception : public std::exception {
  public:
    explicit Exception(std::string message);

    const std::string& Message() const { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }
    virtual const char* ClassName() const { return "Exception"; }

    // Where the error was raised: a code address inside the function that
    // built the error object (the throw site, for `throw X(...)`).
    const void* RaiseAddress() const { return raiseAddress_; }

  private:
    std::string message_;
    const void* raiseAddress_;
};

// Derived constructors are forced inline so that the base constructor's
// return address lies in the function that raises the error.
#define TRUMBEL_ERROR_CLASS(Name, Base)                                                            \
    class Name : public Base {                                                                     \
      public:                                                                                      \
        [[gnu::always_inline]] explicit Name(std::string message) : Base(std::move(message)) {}    \
        const char* ClassName() const override { return #Name; }                                   \
    }

TRUMBEL_ERROR_CLASS(EConvertError, Exception);

#define TRUMBEL_FIXED_MESSAGE_ERROR(Name, Text)                                                    \
    class Name : public Exception {                                                                \
      public:                                                                                      \
        [[gnu::always_inline]] Name() : Exception(Text) {}                                         \
        const char* ClassName() const override { return #Name; }                                   \
    }

TRUMBEL_FIXED_MESSAGE_ERROR(EOverflow, "Floating point overflow");
TRUMBEL_FIXED_MESSAGE_ERROR(EZeroDivide, "Floating point division by zero");
TRUMBEL_FIXED_MESSAGE_ERROR(EInvalidOp, "Invalid floating point operation");

#undef TRUMBEL_FIXED_MESSAGE_ERROR
#undef TRUMBEL_ERROR_CLASS

// "'%s' is not a valid integer value" and its floating-point sibling.
std::string NotAValidInteger(const std::string& text);
std::string NotAValidFloat(const std::string& text);

} // namespace trumbel
