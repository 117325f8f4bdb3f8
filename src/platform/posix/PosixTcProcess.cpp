/*
 * Finds, closes and starts Total Commander processes running under Wine in one prefix by reading
 * the /proc tree under `procRoot`. `running` lists the numeric entries there and keeps those that
 * `inspect` accepts: owned by `user_`, named like Total Commander, not a zombie, and with a Wine
 * prefix that resolves to the same folder as `prefix_`. `close` asks Wine's taskkill to end each
 * distinct name, then polls `inspect` on the processes it saw until they are gone or the limit
 * passes. `start` and `close` both go through `runWine`, which runs nothing when no prefix was
 * given.
 */
#include "platform/posix/PosixTcProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "core/text/CaseFold.h"
#include "platform/PollingWait.h"

extern "C" char** environ;

namespace vexlo {

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened yields an empty string, which matches no name or state.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool IsTcName(const std::string& name) {
    const std::string folded = FoldCase(name);
    return folded == "totalcmd.exe" || folded == "totalcmd64.exe";
}

// The state letter of /proc/PID/stat: the field after the name, which ends at the last ')'.
char ProcessState(const std::string& stat) {
    // The name in parentheses may itself hold ')' or spaces, so the last ')' is used: for "42 (a)
    // b) S 1" the letter two past it is 'S'. Text too short to hold it gives '?', which is not a
    // zombie.
    const auto close = stat.rfind(')');
    if (close == std::string::npos || close + 2 >= stat.size()) {
        return '?';
    }
    return stat[close + 2];
}

// `environ` is the NUL-separated text of /proc/PID/environ: for "A=1\0HOME=/h" and "HOME" the
// result is "/h". The first matching entry wins, and an absent name gives nothing, unlike one set
// to empty.
std::optional<std::string> EnvironmentValue(const std::string& environ, const std::string& name) {
    const std::string wanted = name + "=";
    std::size_t begin = 0;
    while (begin < environ.size()) {
        std::size_t end = environ.find('\0', begin);
        if (end == std::string::npos) {
            end = environ.size();
        }
        if (environ.compare(begin, wanted.size(), wanted) == 0) {
            return environ.substr(begin + wanted.size(), end - begin - wanted.size());
        }
        begin = end + 1;
    }
    return std::nullopt;
}

// A folder as one spelling: resolved when it exists, else without trailing slashes.
std::string SameFolder(const std::string& path) {
    // Two spellings of one existing folder, such as one through a symbolic link, compare equal
    // after this; a missing "/p//" becomes "/p", while "/" stays "/".
    std::error_code failed;
    const fs::path canonical = fs::canonical(path, failed);
    if (!failed) {
        return canonical.string();
    }
    std::string plain = path;
    while (plain.size() > 1 && plain.back() == '/') {
        plain.pop_back();
    }
    return plain;
}

// The mapped image whose file name is `name` (any case).
std::string MappedImage(const std::string& maps, const std::string& name) {
    const std::string folded = FoldCase(name);
    std::istringstream lines(maps);
    std::string line;
    while (std::getline(lines, line)) {
        // address perms offset device inode, then the path after blanks
        std::size_t at = 0;
        // Each round skips the blanks before a field and stops at the blank after it, so five
        // rounds leave `at` just past the inode; a line without a path ends at npos and is
        // skipped.
        for (int field = 0; field < 5 && at != std::string::npos; ++field) {
            at = line.find_first_not_of(' ', at);
            at = at == std::string::npos ? at : line.find(' ', at);
        }
        if (at == std::string::npos) {
            continue;
        }
        at = line.find_first_not_of(' ', at);
        if (at == std::string::npos || line[at] != '/') {
            continue;
        }
        const std::string path = line.substr(at);
        const auto slash = path.rfind('/');
        if (FoldCase(std::string_view(path).substr(slash + 1)) == folded) {
            return path;
        }
    }
    return {};
}

}  // namespace

PosixTcProcess::PosixTcProcess(PosixTcProcessOptions options)
    : options_(std::move(options)), user_(options_.user.value_or(getuid())) {
    if (options_.winePrefix && !options_.winePrefix->empty()) {
        // Kept canonical so `inspect` can compare prefixes by plain string equality; with no
        // prefix or an empty one, `prefix_` stays empty and nothing is found or run.
        prefix_ = SameFolder(*options_.winePrefix);
    }
    if (options_.wine.empty()) {
        const char* wine = std::getenv("WINE");
        options_.wine = wine != nullptr && *wine != '\0' ? wine : "wine";
    }
}

std::optional<RunningTc> PosixTcProcess::inspect(const std::string& pid) const {
    const std::string folder = options_.procRoot + "/" + pid;
    struct stat info {};
    // A folder that vanished (the process ended) or belongs to another user is rejected before any
    // of its files are read.
    if (stat(folder.c_str(), &info) != 0 || info.st_uid != user_) {
        return std::nullopt;
    }
    std::string name = ReadFile(folder + "/comm");
    while (!name.empty() && (name.back() == '\n' || name.back() == '\0')) {
        name.pop_back();
    }
    if (!IsTcName(name) || ProcessState(ReadFile(folder + "/stat")) == 'Z') {
        return std::nullopt;
    }
    const std::string environ = ReadFile(folder + "/environ");
    std::string prefix;
    // Without its own WINEPREFIX the process's prefix is HOME + "/.wine", using its HOME or else
    // ours. `*prefix_` below relies on `running` having checked that a prefix is set.
    if (auto own = EnvironmentValue(environ, "WINEPREFIX"); own && !own->empty()) {
        prefix = *own;
    } else {
        auto home = EnvironmentValue(environ, "HOME");
        const char* ours = std::getenv("HOME");
        prefix = (home ? *home : std::string(ours != nullptr ? ours : "")) + "/.wine";
    }
    if (SameFolder(prefix) != *prefix_) {
        return std::nullopt;
    }
    RunningTc found;
    found.pid = std::strtol(pid.c_str(), nullptr, 10);
    found.name = name;
    found.executable = MappedImage(ReadFile(folder + "/maps"), name);
    return found;
}

std::vector<RunningTc> PosixTcProcess::running() {
    std::vector<RunningTc> found;
    if (!prefix_) {
        return found;
    }
    std::error_code failed;
    // An unreadable procRoot sets `failed` and leaves the loop empty, so nothing is reported
    // running.
    for (const auto& entry : fs::directory_iterator(options_.procRoot, failed)) {
        const std::string pid = entry.path().filename().string();
        if (pid.empty() ||
            !std::all_of(pid.begin(), pid.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            continue;
        }
        if (auto tc = inspect(pid)) {
            found.push_back(std::move(*tc));
        }
    }
    std::sort(found.begin(), found.end(),
              [](const RunningTc& a, const RunningTc& b) { return a.pid < b.pid; });
    return found;
}

TcCloseResult PosixTcProcess::close(std::chrono::milliseconds limit,
                                    const std::function<void()>& waiting) {
    const std::vector<RunningTc> before = running();
    if (before.empty()) {
        return TcCloseResult::NotRunning;
    }
    std::set<std::string> names;
    for (const RunningTc& tc : before) {
        names.insert(tc.name);
    }
    // taskkill /im addresses every process with that image name, so each distinct name is sent
    // once.
    for (const std::string& name : names) {
        std::string ignored;  // what matters is whether it goes, which is watched below
        runWine({"taskkill", "/im", name}, ignored);
    }
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // Only processes present before the request are waited for; re-inspecting means one that
        // ended, became a zombie, or whose pid now belongs to something else counts as gone.
        const bool gone = std::none_of(before.begin(), before.end(), [&](const RunningTc& tc) {
            return inspect(std::to_string(tc.pid)).has_value();
        });
        if (gone) {
            return TcCloseResult::Closed;
        }
        // With a zero limit, exactly one check follows taskkill before TimedOut.
        if (std::chrono::steady_clock::now() >= deadline) {
            return TcCloseResult::TimedOut;
        }
        if (waiting) {
            waiting();
        }
        std::this_thread::sleep_for(kPollInterval);
    }
}

bool PosixTcProcess::start(const std::string& executable, const std::vector<std::string>& arguments,
                           std::string& error) {
    std::vector<std::string> all{executable};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return runWine(all, error);
}

void PosixTcProcess::pause(std::chrono::milliseconds delay, const std::function<void()>& waiting) {
    WaitResponsively(delay, waiting);
}

bool PosixTcProcess::runWine(const std::vector<std::string>& arguments, std::string& error) const {
    if (!prefix_) {
        error = "no Wine prefix";  // running wine would create one
        return false;
    }
    // Everything the child needs is made before the fork: after it, only the spawn runs.
    std::vector<std::string> words{options_.wine};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    // WINEPREFIX comes first and any inherited one is dropped, so the child gets the configured
    // prefix as written, not its canonical spelling.
    std::vector<std::string> variables{"WINEPREFIX=" + *options_.winePrefix};
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        if (std::strncmp(*entry, "WINEPREFIX=", 11) != 0) {
            variables.emplace_back(*entry);
        }
    }
    std::vector<char*> envp;
    for (std::string& variable : variables) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);

    posix_spawn_file_actions_t streams;
    posix_spawn_file_actions_init(&streams);
    for (int stream = 0; stream <= 2; ++stream) {
        posix_spawn_file_actions_addopen(&streams, stream, "/dev/null",
                                         stream == 0 ? O_RDONLY : O_WRONLY, 0);
    }
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // POSIX_SPAWN_SETSID starts the program in a new session, detached from our terminal.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);

    // The middle process spawns the program and ends at once, so the program is never ours.
    const pid_t middle = fork();
    if (middle == 0) {
        pid_t program = 0;
        const int failed =
            posix_spawnp(&program, argv[0], &streams, &attributes, argv.data(), envp.data());
        // _exit skips destructors and atexit handlers in the copy of this process. A spawn error
        // travels in the exit status with the top bit set: ENOENT (2) becomes 130, which the
        // parent turns back into 2.
        _exit(failed == 0 ? 0 : (failed & 0x7f) | 0x80);
    }
    // The child holds its own copies after the fork, so the parent releases these at once.
    posix_spawn_file_actions_destroy(&streams);
    posix_spawnattr_destroy(&attributes);
    if (middle < 0) {
        error = std::strerror(errno);
        return false;
    }
    int status = 0;
    // Retried on EINTR so a signal during the wait does not leave the middle process unreaped.
    while (waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        // A middle process that did not exit normally, for example one killed by a signal, is
        // reported as ECHILD. Success means only that the program was spawned.
        const int code = WIFEXITED(status) ? WEXITSTATUS(status) & 0x7f : ECHILD;
        error = options_.wine + ": " + std::strerror(code);
        return false;
    }
    return true;
}

}  // namespace vexlo
