#pragma once
// What the From/To panel tells about its source. The panel has one listener, bound once:
// the tab protocol, which passes each change on to the view that is active.

namespace tarnel {

class SourceListener {
  public:
    virtual ~SourceListener() = default;
    /// The source text changed (a keystroke, a typed target): light recomputation.
    virtual void OnSourceChange() = 0;
    /// A whole quantity replaced the source (a paste, Enter after "["): the view starts
    /// over, as its units may be new.
    virtual void OnSourceReplaced() = 0;
};

} // namespace tarnel
