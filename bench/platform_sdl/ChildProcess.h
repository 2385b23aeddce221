#pragma once
// The game as a child process of a benchmark: started with extra environment entries, its
// standard output read through a pipe, its CPU time read from /proc while it runs.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

/// The game program the benchmarks run: this build's, or TUBESORT_BENCH_EXE (another build's,
/// for figures before and after a change measured by the same benchmark).
inline std::string GameExe() {
    const char* other = std::getenv("TUBESORT_BENCH_EXE");
    return other && *other ? other : TUBESORT_EXE;
}

/// A player folder of this benchmark run under the temporary folder: the name carries the
/// process id, so two runs at once never remove each other's folders. It is removed when the
/// run ends.
inline std::filesystem::path RunFolder(const std::string& tag) {
    struct Made {
        std::vector<std::filesystem::path> folders;
        ~Made() {
            std::error_code ignored;
            for (const auto& f : folders) std::filesystem::remove_all(f, ignored);
        }
    };
    static Made made;
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("tubesort-bench-" + tag + "-" + std::to_string(getpid()));
    if (std::find(made.folders.begin(), made.folders.end(), folder) == made.folders.end())
        made.folders.push_back(folder);
    return folder;
}

struct Child {
    pid_t pid = 0;
    int out = -1;  ///< the child's standard output (read end); -1 when not piped
    bool Started() const { return pid > 0; }
};

/// Starts `args[0]` with `args`, the current environment plus `extraEnv`; its standard error
/// goes to /dev/null and its standard output to a pipe when `pipeOut`, else to /dev/null.
inline Child Spawn(std::vector<std::string> args, const std::vector<std::string>& extraEnv,
                   bool pipeOut) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    int fds[2] = {-1, -1};
    if (pipeOut && pipe(fds) != 0) return {};
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    if (pipeOut) {
        posix_spawn_file_actions_adddup2(&fa, fds[1], 1);
        posix_spawn_file_actions_addclose(&fa, fds[0]);
    } else {
        posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", 1, 0);
    }
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", 1, 0);
    Child c;
    const int rc = posix_spawn(&c.pid, argv[0], &fa, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&fa);
    if (pipeOut) close(fds[1]);
    if (rc != 0) {
        if (pipeOut) close(fds[0]);
        return {};
    }
    c.out = pipeOut ? fds[0] : -1;
    return c;
}

/// User plus system CPU seconds the running child has used so far (-1 when unreadable).
inline double CpuSeconds(pid_t pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(f, line)) return -1;
    // The name in brackets may hold spaces; the fields after it are counted from there.
    std::istringstream rest(line.substr(line.rfind(')') + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14) utime = std::stoull(field);
        if (i == 15) stime = std::stoull(field);
    }
    return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}

struct Ended {
    bool ok = false;       ///< exited with status 0
    double peakRssMb = 0;  ///< the child's peak resident memory (see WaitWatchingMemory)
};

/// The running child's peak resident memory so far in MB, from its own memory map (-1 when
/// unreadable). The kernel keeps this peak per address space, so it starts again at the exec.
inline double PeakResidentMb(pid_t pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(f, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    }
    return -1;
}

/// Waits for the child to end. Its peak memory is the kernel's figure, which also counts the
/// memory of this process at the moment it started the child (a spawned child shares it until
/// its exec): use WaitWatchingMemory where the child's own peak matters.
inline Ended Wait(Child& c) {
    if (c.out >= 0) {
        close(c.out);
        c.out = -1;
    }
    int status = 0;
    rusage use{};
    if (wait4(c.pid, &status, 0, &use) != c.pid) return {};
    return {WIFEXITED(status) && WEXITSTATUS(status) == 0, double(use.ru_maxrss) / 1024.0};
}

/// Waits for the child to end, reading its own peak memory every millisecond meanwhile. The
/// peak only ever grows while the program runs, so the last reading before it exits is its
/// peak (the ending frees memory, it does not take more).
inline Ended WaitWatchingMemory(Child& c) {
    double peak = -1;
    for (;;) {
        const double now = PeakResidentMb(c.pid);
        if (now > peak) peak = now;
        int status = 0;
        const pid_t done = waitpid(c.pid, &status, WNOHANG);
        if (done == c.pid) {
            Ended end = {WIFEXITED(status) && WEXITSTATUS(status) == 0, peak};
            if (c.out >= 0) {
                close(c.out);
                c.out = -1;
            }
            return end;
        }
        if (done < 0) return {};
        usleep(1000);
    }
}

}  // namespace bench
