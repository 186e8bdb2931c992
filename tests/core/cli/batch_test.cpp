// tarneluc-cli batch as a co-process: each line is answered before the next is written,
// and what it echoes of bad input stays one readable line.
#include "support/runcli.h"

#include <gtest/gtest.h>

#include <csignal>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using tarnel::test::runCli;

namespace {
const std::string kData = TARNEL_DATA "/default.unt";

/// The CLI's batch with both ends of its standard streams in our hands.
struct CoProcess {
    pid_t pid = -1;
    int in = -1, out = -1;
    CoProcess() {
        int toChild[2], fromChild[2];
        if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0) return;
        pid = ::fork();
        if (pid == 0) {
            ::dup2(toChild[0], STDIN_FILENO);
            ::dup2(fromChild[1], STDOUT_FILENO);
            ::close(toChild[1]);
            ::close(fromChild[0]);
            ::execl(TARNEL_CLI, TARNEL_CLI, "--data", kData.c_str(), "batch", nullptr);
            ::_exit(127);
        }
        ::close(toChild[0]);
        ::close(fromChild[1]);
        in = toChild[1];
        out = fromChild[0];
    }
    ~CoProcess() {
        if (in >= 0) ::close(in);
        if (out >= 0) ::close(out);
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
    void send(const std::string& s) const {
        ASSERT_EQ(::write(in, s.data(), s.size()), ssize_t(s.size()));
    }
    /// One line of answer, waiting at most 20 s; "" when none came.
    std::string answer() const {
        std::string line;
        char c;
        while (line.empty() || line.back() != '\n') {
            pollfd p{out, POLLIN, 0};
            if (::poll(&p, 1, 20000) <= 0 || ::read(out, &c, 1) != 1) return "";
            line += c;
        }
        return line;
    }
    int finish() {
        ::close(in);
        in = -1;
        int status = 0;
        ::waitpid(pid, &status, 0);
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};
} // namespace

TEST(CliBatch, AnswersEachLineBeforeTheInputEnds) {
    CoProcess p;
    ASSERT_GT(p.pid, 0);
    p.send("1 [km]\tm\n");
    EXPECT_EQ(p.answer(), "1000 [m]\n");
    p.send(std::string("1 [k\0m]\tm\r\n", 11));
    EXPECT_EQ(p.answer(), "error: Unknown character \"<U+0000>\" (U+0000) in the unit part\n");
    p.send("2 [km]\tm"); // the last line needs no terminator
    EXPECT_EQ(p.finish(), 1);
    char rest[64];
    const ssize_t n = ::read(p.out, rest, sizeof rest);
    EXPECT_EQ(std::string(rest, n > 0 ? size_t(n) : 0), "2000 [m]\n");
}

TEST(CliBatch, HostileLinesGetOneReadableAnswerEach) {
    const std::string longLine = "1 [" + std::string(3 << 20, 'k') + "]\tm\n";
    auto r = runCli({"--data", kData, "batch"},
                    longLine + "5 [m]\tk\tm\n" + std::string(300000, ' ') + "\n1 [km]\tm\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "error: Line too long (over 1048576 bytes)\n"
                     "error: Unknown character \"<U+0009>\" (U+0009) in the unit part\n"
                     "error: expected QUANTITY<TAB>TARGET\n"
                     "1000 [m]\n");
}
