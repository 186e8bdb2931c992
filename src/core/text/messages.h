#pragma once
// How a front end talks to the user: an information box and a yes/no question. Core
// operations give back a Result (result.h) instead; the front end that called them shows
// its message here: message boxes in the GUI, stderr in the CLI, a recorder in tests.
// There is no process-wide sink.

#include "core/text/result.h"

#include <string>
#include <vector>

namespace tarnel {

class IMessages {
  public:
    virtual ~IMessages() = default;
    virtual void info(const std::string& text) = 0;
    virtual bool yesNo(const std::string& text) = 0;
};

/// A front end's way to take a core operation's result: a refusal shown as an information
/// box, then the value to go on with.
template <class T> T shown(IMessages& to, Result<T> r) {
    if (!r.ok()) to.info(r.message());
    return std::move(r).value();
}

/// Prints "message: TEXT" to stderr; yesNo answers no.
class StderrMessages : public IMessages {
  public:
    void info(const std::string& text) override;
    bool yesNo(const std::string& text) override;
};

/// Keeps every message for inspection; yesNo answers `answer`.
class RecordingMessages : public IMessages {
  public:
    std::vector<std::string> texts;
    bool answer = false;
    void info(const std::string& text) override { texts.push_back(text); }
    bool yesNo(const std::string& text) override {
        texts.push_back(text);
        return answer;
    }
};

} // namespace tarnel
