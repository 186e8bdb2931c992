/*
 * Runs the setup-user command. It builds the per-user root path and creates it through
 * SetupUserRoot, using the share folder that a TDirMap resolves. It then prints each line that
 * describe gives for the report, plus a note when nothing changed or when location.dir names
 * another root. Any exception becomes a message on stderr and exit status 1.
 */
#include "cli/setupuser.h"

#include "core/appinfo/buildinfo.h"
#include "core/platform/dirmap.h"
#include "core/platform/userroot.h"

#include <cstdio>
#include <exception>
#include <string>

namespace tarnel::cli {

int setupUser() {
    // The per-user root whatever location.dir says: that is the folder this command makes.
    const std::string root = TDirMap::userDataDir() + kProductName + "/";
    try {
        // Handed to the map so that its messages are collected here and not shown; the command
        // prints only its own lines.
        RecordingMessages quiet;
        const TDirMap map(TDirMap::executableDir(), TDirMap::userDataDir(), kProductName, false,
                          quiet);
        const UserRootReport report = SetupUserRoot(root, map.Share());
        for (const std::string& line : describe(report))
            std::printf("%s\n", line.c_str());
        // Both lists empty means SetupUserRoot found every folder and file already in place.
        if (report.created.empty() && report.copied.empty())
            std::printf("%s was already set up; nothing changed\n", root.c_str());
        if (map.Localion2Root)
            std::printf("note: location.dir beside this program names %s, which the programs "
                        "in this folder use instead\n",
                        map.Root().c_str());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
}

} // namespace tarnel::cli
