/*
 * Logs an exception without letting it go further, rethrowing it inside a try block only to learn
 * its type and message.
 */
#include "engine/core/Guard.h"

#include "engine/core/Log.h"

namespace engine {

// `error` must not be null, since rethrowing a null pointer is undefined.
void ReportException(std::string_view where, const std::exception_ptr& error) noexcept {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Error(fmt::format("Exception in {}: {}", where, e.what()));
    } catch (...) {
        Log::Error(fmt::format("Exception in {}: unknown error", where));
    }
}

}  // namespace engine
