#pragma once
// The message interface of the windowed program: modal message boxes. A box never hides
// under a stay-on-top window: a visible splash (a top-level widget carrying the property
// kSplashProperty) is hidden first, and a box without a parent of its own is parented to
// the active modal window (the about box, a dialog), so it shows above it.

#include "core/text/messages.h"

class QWidget;

namespace tarnel {

inline constexpr const char* kSplashProperty = "tarnelSplash";

class MessageBoxes : public IMessages {
  public:
    explicit MessageBoxes(QWidget* parent = nullptr) : fParent(parent) {}
    void info(const std::string& text) override;
    bool yesNo(const std::string& text) override;

  private:
    QWidget* parentForBox() const;

    QWidget* fParent;
};

} // namespace tarnel
