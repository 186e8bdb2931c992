#pragma once
// The History view's log as plain data: the conversions the user made, newest first, at
// most 199, kept as the grid's cells (row 0 the header) and stored in TarnelUC.log in the
// grid's cell-by-cell text format (UTF-16 LE with byte-order mark, CR LF).
// Nothing recorded is lost: the file is written atomically after each recorded entry, a
// damaged file is set aside as TarnelUC.log.bak (also one whose first line counts fewer
// rows than it holds, after its entries were read), and a reload of the unit data keeps
// the entries. As the History tab's model it records the panel's pair when the tab
// protocol runs it; it hears nothing of the source's changes.

#include "core/text/messages.h"
#include "core/views/unitmodule.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace tarnel {

class TfmIOModel;

class TfmUnitLogModel : public UnitModule {
  public:
    static constexpr int kColumns = 4;
    static constexpr int kMaxEntries = 199;
    using Row = std::array<std::string, kColumns>;

    /// `io` is the panel whose pairs are recorded and put back; `file` is the log's path;
    /// `now` gives the entry's date text (" " + date + time + "  ").
    TfmUnitLogModel(TfmIOModel& io, std::string file, IMessages& messages,
                    std::function<std::string()> now);
    /// Saves the entries once more when they were read and the folder still exists.
    ~TfmUnitLogModel() override;
    TfmUnitLogModel(const TfmUnitLogModel&) = delete;
    TfmUnitLogModel& operator=(const TfmUnitLogModel&) = delete;

    /// Reads the file once (start-up). A later call keeps the entries in memory: they are
    /// what the file holds plus what was recorded since.
    void Init() override;
    /// Entering the History tab: the target goes, the widget sizes its columns again.
    void PageChanging(TPageType oldPage, TPageType newPage) override;
    /// Records the panel's pair (the tab protocol's step on leaving a converting view).
    void Execute() override { record(); }
    void OnSourceChange() override {}
    /// A pasted source starts nothing over here: the History shows no conversion.
    void OnSourceReplaced() override {}
    /// Records the panel's pair when the rules allow; true when an entry was added (then
    /// the file is written).
    bool record();

    /// Rows in grid order: the header, then the entries (at least one row, maybe empty).
    const std::vector<Row>& rows() const { return fRows; }
    int entryCount() const;
    std::array<int, kColumns>& widths() { return fWidths; }

    /// Puts entry `row` back into the panel: its source (or with `targetButton` its
    /// target) as the source; with `doubleClick` its target as the target, else an empty
    /// target.
    void putBack(int row, bool targetButton, bool doubleClick) const;
    /// The trimmed source " = " target of an entry, for the clipboard; "" when either is
    /// missing.
    std::string copyText(int row) const;

    /// The file's text (UTF-8; the caller encodes) and reading it back.
    std::string fileText() const;
    /// Reads a file's lines: the value tells whether they were read. Refused with the
    /// message when the counts are unusable; read, with a message, when cells lay beyond
    /// the first line's counts.
    Result<bool> readLines(const std::vector<std::string>& lines);
    /// Writes the file atomically; a failure is shown and nothing is lost in memory.
    void save();

    /// The rows changed; `recorded` when a new entry came first (the others moved down).
    std::function<void(bool recorded)> OnChanged;

  private:
    void load();
    void clear();
    void changed(bool recorded) const;

    TfmIOModel& fIO;
    std::string fFile;
    IMessages& fMessages;
    std::function<std::string()> fNow;
    std::vector<Row> fRows;
    std::array<int, kColumns> fWidths{};
    bool fLoaded = false;
};

} // namespace tarnel
