#pragma once
// The start check of an installed program (TARNELUC_START_CHECK=1): every message goes
// to stderr instead of a box, and the program ends as soon as its window is up, with
// status 3 when anything was said. Lets a package test prove that a first start is quiet
// without a person closing boxes.

#include "core/text/messages.h"

namespace tarnel {

class StartCheckMessages : public IMessages {
  public:
    /// True when the environment asks for the start check.
    static bool requested();
    void info(const std::string& text) override;
    bool yesNo(const std::string& text) override;
    int count() const { return fCount; }

  private:
    StderrMessages fOut;
    int fCount = 0;
};

} // namespace tarnel
