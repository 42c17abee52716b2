#pragma once

#include <QtGlobal>

#include <ctime>

// The program's windows live in a module of their own that the launcher
// loads only when a window is wanted: a remote command such as
// "quorvel --next" then starts without loading the window system's
// libraries, which take most of a process's start-up time.
//
// Runs the program. `startupFile` (UTF-8, or null) replaces the last data
// file; `startedNs` is when the process started, on the monotonic clock.
extern "C" Q_DECL_EXPORT int QuorvelGuiMain(int argc, char* argv[], const char* startupFile,
                                            qint64 startedNs);
using QuorvelGuiMainFunction = int (*)(int, char*[], const char*, qint64);

// The module's file name.
inline constexpr char kQuorvelGuiModule[] = "libquorvel_gui.so";

namespace qv {

inline qint64 MonotonicNanoseconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

} // namespace qv
