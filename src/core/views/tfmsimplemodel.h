#pragma once
// The Simple view as data: one row per dimension of the source, numerator rows above
// the fraction bar and denominator rows below it. Picking a unit in a row converts; the
// target is the source with each row's unit replaced by the row's target unit. Engine
// messages met while converting are kept for a status line, not shown as boxes.

#include "core/views/tfmiomodel.h"
#include "core/views/tfmsimpleonemodel.h"
#include "core/views/unitmodule.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tarnel {

class ConversionService;
class TConvert;

class TfmSimpleModel : public UnitModule {
  public:
    using Notify = std::function<void()>;

    /// `iCnv` is the source engine (ValFix set), `oCnv` the target engine: the rows edit
    /// their units; `service` makes the conversion they ask for.
    TfmSimpleModel(TfmIOModel& io, TConvert& iCnv, TConvert& oCnv, ConversionService& service);

    /// Drops the rows: they refer to the engine's dimensions, which a reload frees.
    void Init() override;
    void PageChanging(TPageType oldPage, TPageType newPage) override;
    /// Rebuilds the rows from the panel's texts and converts.
    void Execute() override;
    /// Reconverts with the existing rows.
    void OnSourceChange() override;

    bool Expanded() const { return fExpanded; }
    void setExpanded(bool v);

    /// One slot per dimension of the source engine; null where a dimension has no row.
    const std::vector<std::unique_ptr<TfmSimpleOneModel>>& sOnes() const { return fOnes; }
    /// The rows of the numerator (upper) or denominator panel, top to bottom.
    std::vector<TfmSimpleOneModel*> rows(bool lower) const;
    /// The numerator panel's caption: "1" when the numerator has no row.
    const std::string& upperCaption() const { return fUpperCaption; }

    /// The target was typed in To and its units are not the rows' (another category, or
    /// another number of units): the rows are greyed, labelled "target typed".
    bool targetTyped() const { return fTargetTyped; }

    /// The first engine message of the last conversion; empty when there was none.
    const std::string& lastMessage() const { return fLastMessage; }

    /// The rows were rebuilt: the widget recreates its row widgets.
    Notify OnRowsRebuilt;
    /// A conversion ran (the target and lastMessage() are new).
    Notify OnConverted;
    /// The user chose a row's unit (a pick, an SI or degree button, or settling after key
    /// steps through a closed list): the History view records the panel's pair.
    Notify OnLogIt;

  private:
    void addOne(int i, int& upper, int& lower);
    void convert();
    /// Whether the typed target has one unit per row, each of its row's category; the
    /// rows then select its units.
    bool rowsTakeTypedTarget();
    void oneInChange(TfmSimpleOneModel& row);
    void oneOutChange(TfmSimpleOneModel& row);
    /// Keeps the first refusal of the engines' field writes, which the view shows.
    void hear(const Result<>& written);

    TfmIOModel& fIO;
    TConvert& fICnv;
    TConvert& fOCnv;
    ConversionService& fService;
    std::vector<std::unique_ptr<TfmSimpleOneModel>> fOnes;
    std::string fUpperCaption = "1";
    std::string fLastMessage;
    std::string fCarried;   // Execute's message, reported with its conversion
    std::string fHeard;     // the first refusal of the current Execute or conversion
    UnitEntries fRowsUnits; // the source's units the rows were built for
    bool fExpanded = false;
    bool fTargetTyped = false;
};

} // namespace tarnel
