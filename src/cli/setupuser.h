#pragma once
// tarneluc-cli setup-user: makes the per-user data root as the program's first start
// does, and says what it did.

namespace tarnel::cli {

/// Exit status 0, or 1 (with the reason on stderr) when the root cannot be made.
int setupUser();

} // namespace tarnel::cli
