#pragma once
// What a core operation gives back instead of telling the user itself: a value, or the
// program's message for why there is none. The front end decides where the message goes
// (a box, the line under the panel, stderr). A failure may still carry a value to go on
// with, as the settings do after falling back to their defaults.

#include <string>
#include <utility>

namespace tarnel {

/// The value of an operation that has nothing to give back but whether it worked.
struct Done {};

template <class T = Done> class Result {
  public:
    Result() = default;
    Result(T value) : fValue(std::move(value)) {}

    /// A failure with its message, and what the caller may go on with.
    static Result failure(std::string message, T fallback = T{}) {
        Result r(std::move(fallback));
        r.fOk = false;
        r.fMessage = std::move(message);
        return r;
    }

    bool ok() const { return fOk; }
    /// Empty when ok.
    const std::string& message() const { return fMessage; }
    const T& value() const& { return fValue; }
    T& value() & { return fValue; }
    T&& value() && { return std::move(fValue); }

  private:
    T fValue{};
    std::string fMessage;
    bool fOk = true;
};

} // namespace tarnel
