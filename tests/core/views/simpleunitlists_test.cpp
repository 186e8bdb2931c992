// The Simple view's unit lists over the shipped data: a supplementary category's own
// units stand for the generated "sq."/"cub." entries of the same symbol.
#include "core/session/convertersession.h"
#include "core/views/tfmsimplemodel.h"

#include <gtest/gtest.h>

#include <map>

using namespace tarnel;

TEST(SimpleUnitLists, EverySymbolIsListedOnceAndConvertsThroughItsEntry) {
    RecordingMessages messages;
    ConverterSession session{messages, TARNEL_DATA "/default.unt"};
    ASSERT_TRUE(session.load());
    TfmIOModel io{session.abbreviations(), [&] { return session.prec(); }};
    TfmSimpleModel model{io, session.iConvert(), session.oConvert(), session.conversion()};
    io.Init();
    io.listen(model);
    for (const char* source : {"2 [km^3]", "2 [m^2]", "2 [km^2]"}) {
        SCOPED_TRACE(source);
        {
            const FlagGuard quiet = io.protect();
            io.setSource(source);
            io.setTarget("");
        }
        model.Execute();
        ASSERT_EQ(model.sOnes().size(), 1u);
        TfmSimpleOneModel& row = *model.sOnes()[0];
        std::map<std::string, int> seen;
        for (const TUnitItem& it : row.items())
            ++seen[it.text.substr(it.text.rfind('['))];
        for (const auto& [sym, n] : seen)
            EXPECT_EQ(n, 1) << sym;
    }
    // The supplementary entry of km^3 is the one left, and it converts.
    {
        const FlagGuard quiet = io.protect();
        io.setSource("2 [km^3]");
        io.setTarget("");
    }
    model.Execute();
    TfmSimpleOneModel& row = *model.sOnes()[0];
    int cubicKm = -1;
    for (size_t p = 0; p < row.items().size(); ++p)
        if (row.items()[p].text == "cubic kilometre [km^3]") cubicKm = static_cast<int>(p);
    ASSERT_GE(cubicKm, 0);
    row.chooseOut(cubicKm);
    EXPECT_EQ(io.Target(), "2 [km^3]");
    EXPECT_TRUE(io.hasResult());
}
