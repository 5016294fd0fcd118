/*
 * Turns the exception being handled into an EscapedError and words the texts for it.
 * DescribeCurrentException rethrows to sort the error by type; FatalErrorText formats such a
 * description, with the address taken relative to its module's load base, while ReportErrorText
 * needs only a message.
 */
#include "core/escaped_error.h"

#include <cxxabi.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <typeinfo>

#include "core/errors.h"

namespace trumbel {

namespace {

std::string Demangled(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so free has to release it. When it fails,
    // the mangled name is returned instead.
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

} // namespace

[[gnu::noinline]] EscapedError DescribeCurrentException() {
    // This is an address in the caller only because the function is never inlined.
    const void* catchSite = __builtin_return_address(0);
    try {
        // Rethrowing lets the handlers below pick the type; with no exception in flight it would
        // terminate the program.
        throw;
    } catch (const Exception& error) {
        return {error.ClassName(), error.Message(), error.RaiseAddress()};
    } catch (const std::exception& error) {
        return {Demangled(typeid(error)), error.what(), catchSite};
    } catch (...) {
        const std::type_info* type = abi::__cxa_current_exception_type();
        return {type ? Demangled(*type) : "Exception", "", catchSite};
    }
}

std::string ReportErrorText(std::string_view message) {
    std::string text(message);
    text += '.';
    return text;
}

std::string FatalErrorText(const EscapedError& error, std::string_view moduleName) {
    char address[9];
    // The mask leaves at most eight digits, which fill the buffer together with the terminator:
    // offset 0x1A2B gives 00001A2B.
    std::snprintf(address, sizeof address, "%08X",
                  static_cast<unsigned>(OffsetFromLoadBase(error.address) & 0xFFFFFFFFu));
    std::string text = "Exception " + error.className + " in module " + std::string(moduleName) +
                       " at " + address + ".\n" + error.message;
    if (!error.message.empty() && error.message.back() != '.')
        text += '.';
    return text;
}

std::uintptr_t OffsetFromLoadBase(const void* address) {
    const auto value = reinterpret_cast<std::uintptr_t>(address);
    Dl_info info{};
    if (address == nullptr || dladdr(address, &info) == 0 || info.dli_fbase == nullptr)
        return value;
    return value - reinterpret_cast<std::uintptr_t>(info.dli_fbase);
}

} // namespace trumbel
