#include "cli/commands.h"

#include "cli/setupuser.h"

#include "core/appinfo/buildinfo.h"
#include "core/appinfo/tceversioninfo.h"
#include "core/platform/dirmap.h"
#include "core/session/convertersession.h"
#include "core/text/em.h"
#include "core/text/messages.h"
#include "core/text/printable.h"
#include "core/text/strutil.h"
#include "core/text/textfile.h"
#include "core/unitdata/unitsreader.h"
#include "core/unitdata/validation.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace tarnel::cli {

namespace {

const char* kUsage =
    "usage: tarneluc-cli [--data FILE] [--prec N] convert QUANTITY TARGET\n"
    "       tarneluc-cli [--data FILE] [--prec N] base QUANTITY\n"
    "       tarneluc-cli [--data FILE] [--prec N] all QUANTITY\n"
    "       tarneluc-cli [--data FILE] [--prec N] batch   (stdin: QUANTITY<TAB>TARGET per line)\n"
    "       tarneluc-cli [--data FILE] list [CATEGORY]\n"
    "       tarneluc-cli [--data FILE] validate [--all]\n"
    "       tarneluc-cli version [FILE]   (the version block of FILE, default this program)\n"
    "       tarneluc-cli setup-user       (creates the per-user data folder)\n"
    "       tarneluc-cli --help\n"
    "\n"
    "A QUANTITY is a value with its unit part in brackets: \"5 [km/h]\", \"3 [kg.m^2/s^3]\".\n"
    "The value may be a small expression (+ - * / ^ and brackets): \"3/4 [cup]\"; quantities\n"
    "of one kind add up: \"5 [ft] 10 [in]\", \"1 [h] 30 [min]\".\n"
    "A TARGET is a unit part, with or without brackets: m/s or \"[m/s]\".\n"
    "Options come before the command. --data FILE: the unit data file (default: the\n"
    "user's default.unt, else the shipped one). --prec N: significant digits of the\n"
    "results, 3 to 10 (default 10).\n";

// Plain stdio: the program starts faster and smaller without the stream library.
void out(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
}
// Errors name what the user gave: cut and with control bytes spelled out.
void err(const std::string& text) {
    const std::string shown = readableMessage(text);
    std::fwrite(shown.data(), 1, shown.size(), stderr);
}

struct Args {
    std::string data;
    int prec = 10;
    std::vector<std::string> rest;
};

int usage() {
    std::fputs(kUsage, stderr);
    return 2;
}

int help() {
    std::fputs(kUsage, stdout);
    return 0;
}

// The data root's default.unt (location.dir, or the per-user folder when it exists),
// else the shipped one.
std::string defaultDataFile(IMessages& messages) {
    try {
        return TDirMap::forThisProcess(kProductName, messages).DataFile("default.unt");
    } catch (const std::exception&) {
    }
    return TDirMap::executableDir() + "../share/tarneluc/default.unt";
}

const char* catKindWord(TCatKind k) {
    switch (k) {
    case TCatKind::ckRoot:
        return "root";
    case TCatKind::ckSup:
        return "sup";
    case TCatKind::ckComp:
        return "comp";
    default:
        return "unknown";
    }
}

const char* unitKindWord(TUnitKind k) {
    switch (k) {
    case TUnitKind::ukCore:
        return "si-unit";
    case TUnitKind::ukFactor:
        return "factor";
    case TUnitKind::ukRule:
        return "rule";
    default:
        return "unknown";
    }
}

// The session over the data file; null (after a message on stderr) when it cannot be used.
std::unique_ptr<ConverterSession> openSession(const Args& a, IMessages& messages) {
    const std::string file = a.data.empty() ? defaultDataFile(messages) : a.data;
    if (!fileExists(file)) {
        err(std::string("error: No unit file. ") + file + "\n");
        return nullptr;
    }
    auto s = std::make_unique<ConverterSession>(messages, file);
    s->setPrec(a.prec);
    if (!s->load()) {
        err(std::string("error: ") + file + " is not a unit data file\n");
        return nullptr;
    }
    return s;
}

int cmdList(const Args& a, IMessages& messages) {
    if (a.rest.size() > 2) return usage();
    auto session = openSession(a, messages);
    if (!session) return 1;
    const TCats& db = session->iConvert();
    if (a.rest.size() == 1) {
        for (int i = 0; i < db.Count(); ++i)
            out(db.Items(i)->Name() + '\t' + catKindWord(db.Items(i)->Kind()) + '\n');
        return 0;
    }
    const int ci = db.IndexOfName(a.rest[1]);
    if (ci < 0) {
        err(std::string("error: Unknown category - ") + a.rest[1] + "\n");
        return 1;
    }
    for (TUnit* u : db.Items(ci)->Units.items())
        out(u->Name() + '\t' + u->Symbol() + '\t' + unitKindWord(u->Kind()) + '\n');
    return 0;
}

int printResult(const ConversionResult& r) {
    if (!r.ok) {
        err(std::string("error: ") + r.error + "\n");
        if (!r.hint.empty()) err("hint: " + r.hint + "\n");
        return 1;
    }
    if (!r.note.empty()) err("note: " + r.note + "\n");
    out(r.text + '\n');
    return 0;
}

int cmdConvert(const Args& a, IMessages& messages) {
    if (a.rest.size() != 3) return usage();
    auto session = openSession(a, messages);
    if (!session) return 1;
    return printResult(session->conversion().convert(a.rest[1], a.rest[2]));
}

int cmdBase(const Args& a, IMessages& messages) {
    if (a.rest.size() != 2) return usage();
    auto session = openSession(a, messages);
    if (!session) return 1;
    return printResult(session->conversion().base(a.rest[1]));
}

int cmdAll(const Args& a, IMessages& messages) {
    if (a.rest.size() != 2) return usage();
    auto session = openSession(a, messages);
    if (!session) return 1;
    int status = 0;
    for (const ConversionResult& r : session->conversion().all(a.rest[1]))
        if (printResult(r) != 0) status = 1;
    return status;
}

// A line longer than this is answered with an error instead of being held whole.
constexpr size_t kMaxBatchLine = 1u << 20;

// Answers each line as it is read. Whatever one read brought is answered in one write,
// and every answer is out before the next read waits: a co-process gets its answer at
// once, while a file piped in is still read and written in large pieces. Memory holds
// one read and one line, whatever the input's length.
int cmdBatch(const Args& a, IMessages& messages) {
    if (a.rest.size() != 1) return usage();
    auto session = openSession(a, messages);
    if (!session) return 1;
    // Built before the first read, so the first answer waits for nothing but itself.
    ConversionService& conversion = session->conversion();
    int status = 0;
    std::string line, answers;
    bool tooLong = false; // the current line passed the limit; the rest of it is skipped
    auto answer = [&] {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        ConversionResult r;
        if (tooLong)
            r.error = "Line too long (over " + std::to_string(kMaxBatchLine) + " bytes)";
        else
            r = conversion.batchLine(line);
        if (r.ok) {
            answers += r.text;
        } else {
            // The input is echoed in messages: never as raw control bytes or a megabyte.
            answers += "error: ";
            answers += printable(r.error, kShownLineLength);
            status = 1;
        }
        answers += '\n';
        line.clear();
        tooLong = false;
    };
    auto take = [&](const char* p, size_t n) {
        if (tooLong) return;
        if (line.size() + n > kMaxBatchLine) {
            tooLong = true;
            line.clear();
            return;
        }
        line.append(p, n);
    };
    auto flush = [&] {
        std::fwrite(answers.data(), 1, answers.size(), stdout);
        std::fflush(stdout);
        answers.clear();
    };
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        const char* p = buf;
        const char* end = buf + n;
        while (const void* nl = std::memchr(p, '\n', static_cast<size_t>(end - p))) {
            const char* e = static_cast<const char*>(nl);
            take(p, static_cast<size_t>(e - p));
            answer();
            p = e + 1;
        }
        take(p, static_cast<size_t>(end - p));
        flush();
    }
    if (!line.empty() || tooLong) answer(); // an unterminated last line counts
    flush();
    return status;
}

// One line per entry, MESSAGE<TAB>NAME; any entry makes the exit status 1.
int cmdValidate(const Args& a, IMessages& messages) {
    bool all = false;
    for (size_t i = 1; i < a.rest.size(); ++i) {
        if (a.rest[i] != "--all") return usage();
        all = true;
    }
    const std::string file = a.data.empty() ? defaultDataFile(messages) : a.data;
    if (!fileExists(file)) {
        err(std::string("error: No unit file. ") + file + "\n");
        return 1;
    }
    // Parsed apart from the engines: a file that cannot load is what validation explains.
    const UnitsParse p = parseUnitsText(loadUnitsFileText(file));
    if (!p.doc) {
        messages.info(p.error);
        return 1;
    }
    std::vector<ValidationEntry> errors;
    ValidateUnitsData(unitsDataOf(p.doc), errors, !all);
    for (const auto& e : errors)
        out(e.message + '\t' + e.name + '\n');
    return errors.empty() ? 0 : 1;
}

int dispatch(const Args& a, IMessages& messages) {
    const std::string& cmd = a.rest[0];
    if (cmd == "list") return cmdList(a, messages);
    if (cmd == "convert") return cmdConvert(a, messages);
    if (cmd == "base") return cmdBase(a, messages);
    if (cmd == "all") return cmdAll(a, messages);
    if (cmd == "batch") return cmdBatch(a, messages);
    if (cmd == "validate") return cmdValidate(a, messages);
    if (cmd == "setup-user" && a.rest.size() == 1) return setupUser();
    if (cmd == "version" && a.rest.size() <= 2) {
        // The version block of FILE (default: this program), one Name=value line each.
        TCEVersionInfo info;
        if (a.rest.size() == 2) info.GetInfo(a.rest[1]);
        for (const auto& p : info.properties())
            out(std::string(p.name) + "=" + *p.value + "\n");
        return 0;
    }
    return usage();
}

} // namespace

int run(int argc, char** argv) {
    Args a;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--help" || arg == "-h") && a.rest.empty()) return help();
        if (arg == "--data" && a.rest.empty()) {
            if (++i >= argc) return usage();
            a.data = argv[i];
        } else if (arg == "--prec" && a.rest.empty()) {
            if (++i >= argc) return usage();
            auto p = parseInt(argv[i]);
            if (!p || *p < 3 || *p > 10) return usage();
            a.prec = *p;
        } else {
            a.rest.push_back(arg);
        }
    }
    if (a.rest.empty()) return usage();
    StderrMessages sink;
    try {
        return dispatch(a, sink);
    } catch (const std::exception& e) {
        std::fflush(stdout);
        err(std::string("error: ") + e.what() + "\n");
        return 1;
    }
}

} // namespace tarnel::cli
