/*
 * Sends messages to stderr through readableMessage, and answers every question no without waiting
 * for input.
 */
#include "core/text/messages.h"

#include "core/text/printable.h"

#include <cstdio>

namespace tarnel {

void StderrMessages::info(const std::string& text) {
    std::fprintf(stderr, "message: %s\n", readableMessage(text).c_str());
}

bool StderrMessages::yesNo(const std::string& text) {
    info(text);
    return false;
}

} // namespace tarnel
