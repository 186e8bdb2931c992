/*
 * Turns the start check on only when TARNELUC_START_CHECK is exactly "1", and counts every info
 * and yesNo message before passing it on to stderr.
 */
#include "app/startcheck.h"

#include <cstdlib>
#include <cstring>

namespace tarnel {

bool StartCheckMessages::requested() {
    const char* v = std::getenv("TARNELUC_START_CHECK");
    return v && std::strcmp(v, "1") == 0;
}

void StartCheckMessages::info(const std::string& text) {
    ++fCount;
    fOut.info(text);
}

bool StartCheckMessages::yesNo(const std::string& text) {
    ++fCount;
    return fOut.yesNo(text);
}

} // namespace tarnel
