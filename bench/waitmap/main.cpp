// tarnel_waitmap: starts a program and prints, for each given window title, the
// milliseconds from just before the fork until a window of exactly that title is
// viewable (mapped, and its frame too under a reparenting window manager).
//
//   tarnel_waitmap [-s TIMEOUT_S] -t TITLE [-t TITLE ...] -- PROGRAM [ARGS...]
//
// Output: one line "TITLE<TAB>MS" per title in the order they became visible, then
// "pid<TAB>PID". The program is left running for the caller to measure and end.
// It listens to X events instead of polling, so its cost to the timed program is a few
// round trips per window event; the elapsed time is taken when the event arrives.

#include <xcb/xcb.h>

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

enum { kMaxTitles = 8, kMaxWindows = 4096 };

static xcb_connection_t* conn;
static xcb_atom_t netWmName, utf8String;
static const char* titles[kMaxTitles];
static double seenMs[kMaxTitles];
static int titleCount, seenCount;
static xcb_window_t windows[kMaxWindows];
static int windowCount;
static struct timespec t0;

static double elapsedMs(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)(t.tv_sec - t0.tv_sec) * 1e3 + (double)(t.tv_nsec - t0.tv_nsec) / 1e6;
}

static xcb_atom_t atom(const char* name) {
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(conn, xcb_intern_atom(conn, 0, (uint16_t)strlen(name), name), NULL);
    xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(r);
    return a;
}

// Every window made after the start is watched for its map and its title.
static void watch(xcb_window_t w) {
    if (windowCount == kMaxWindows) return;
    windows[windowCount++] = w;
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE |
                          XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(conn, w, XCB_CW_EVENT_MASK, &mask);
}

static int titleIs(xcb_window_t w, xcb_atom_t prop, xcb_atom_t type, const char* title) {
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(conn, xcb_get_property(conn, 0, w, prop, type, 0, 256), NULL);
    int same = 0;
    if (r) {
        const int n = xcb_get_property_value_length(r);
        same = n == (int)strlen(title) && memcmp(xcb_get_property_value(r), title, (size_t)n) == 0;
        free(r);
    }
    return same;
}

static int viewable(xcb_window_t w) {
    xcb_get_window_attributes_reply_t* r =
        xcb_get_window_attributes_reply(conn, xcb_get_window_attributes(conn, w), NULL);
    const int v = r && r->map_state == XCB_MAP_STATE_VIEWABLE;
    free(r);
    return v;
}

// After any map or title change: which titles not yet seen now have a viewable window.
static void check(void) {
    for (int i = 0; i < windowCount; ++i) {
        if (!viewable(windows[i])) continue;
        for (int k = 0; k < titleCount; ++k) {
            if (seenMs[k] >= 0) continue;
            if (titleIs(windows[i], netWmName, utf8String, titles[k]) ||
                titleIs(windows[i], XCB_ATOM_WM_NAME, XCB_ATOM_STRING, titles[k])) {
                seenMs[k] = elapsedMs();
                printf("%s\t%.1f\n", titles[k], seenMs[k]);
                fflush(stdout);
                ++seenCount;
            }
        }
    }
}

static void usage(void) {
    fputs("usage: tarnel_waitmap [-s TIMEOUT_S] -t TITLE [-t TITLE ...] -- PROGRAM [ARGS...]\n",
          stderr);
    exit(2);
}

int main(int argc, char** argv) {
    double timeoutS = 20;
    int i = 1;
    for (; i < argc && strcmp(argv[i], "--") != 0; ++i) {
        if (strcmp(argv[i], "-t") == 0 && i + 1 < argc && titleCount < kMaxTitles)
            titles[titleCount++] = argv[++i];
        else if (strcmp(argv[i], "-s") == 0 && i + 1 < argc)
            timeoutS = atof(argv[++i]);
        else
            usage();
    }
    if (titleCount == 0 || i + 1 >= argc) usage();
    char** program = argv + i + 1;
    for (int k = 0; k < titleCount; ++k)
        seenMs[k] = -1;

    conn = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(conn)) {
        fputs("tarnel_waitmap: cannot open the display\n", stderr);
        return 2;
    }
    xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(conn)).data->root;
    netWmName = atom("_NET_WM_NAME");
    utf8String = atom("UTF8_STRING");
    const uint32_t rootMask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(conn, root, XCB_CW_EVENT_MASK, &rootMask);
    // The subscription must be in force before the program can make its first window.
    free(xcb_get_input_focus_reply(conn, xcb_get_input_focus(conn), NULL));

    clock_gettime(CLOCK_MONOTONIC, &t0);
    const pid_t pid = fork();
    if (pid < 0) return 2;
    if (pid == 0) {
        close(xcb_get_file_descriptor(conn));
        // The caller reads our output to its end: the program must not hold it open.
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) dup2(null, STDOUT_FILENO);
        execvp(program[0], program);
        perror(program[0]);
        _exit(127);
    }

    struct pollfd pfd = {xcb_get_file_descriptor(conn), POLLIN, 0};
    while (seenCount < titleCount) {
        xcb_generic_event_t* e;
        int changed = 0;
        while ((e = xcb_poll_for_event(conn)) != NULL) {
            switch (e->response_type & 0x7f) {
            case XCB_CREATE_NOTIFY:
                watch(((xcb_create_notify_event_t*)e)->window);
                break;
            case XCB_MAP_NOTIFY:
            case XCB_REPARENT_NOTIFY:
            case XCB_PROPERTY_NOTIFY:
                changed = 1;
                break;
            default:
                break;
            }
            free(e);
        }
        if (changed) check();
        if (seenCount == titleCount) break;
        if (xcb_connection_has_error(conn)) return 2;
        int status;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            fprintf(stderr, "tarnel_waitmap: %s ended before its window showed\n", program[0]);
            return 1;
        }
        if (elapsedMs() > timeoutS * 1e3) {
            fprintf(stderr, "tarnel_waitmap: no window in %.0f s\n", timeoutS);
            kill(pid, SIGTERM);
            return 1;
        }
        if (poll(&pfd, 1, 50) < 0 && errno != EINTR) return 2;
    }
    printf("pid\t%d\n", (int)pid);
    xcb_disconnect(conn);
    return 0;
}
