/*
 * Picks the pictures folder from three sources in order: the environment variable, the answer of
 * the xdg-user-dir program, then Pictures under the home folder. picturesFolderFor makes the
 * choice from its arguments alone, while picturesFolder gathers them and starts no child process
 * when the variable already decides. askXdgUserDir spawns the program, reads its output through a
 * pipe under a deadline and reaps it. Its failures come back as an empty string, which lets the
 * choice fall through to the home folder.
 */
#include "hosts/desktop/PicturesFolder.h"

#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <optional>

extern char** environ;

namespace desktop {

namespace {

constexpr int kAnswerTimeoutMs = 2000;
constexpr size_t kMaxAnswer = 4096;

bool absolute(const char* path) { return path && path[0] == '/'; }

// The size test keeps the root: "/data//" becomes "/data", but "/" stays "/".
std::string withoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// An unset or relative HOME gives way to the user database. The pointer belongs to the environment
// or to getpwuid's own storage, so it must not be freed or kept for long.
const char* homeFolder() {
    const char* home = std::getenv("HOME");
    if (absolute(home)) return home;
    const passwd* pw = getpwuid(getuid());
    return pw ? pw->pw_dir : nullptr;
}

// Reads the child's answer until it closes its end; nothing when the time is up first.
std::optional<std::string> readAnswer(int fd) {
    std::string answer;
    // The deadline is fixed once, so a child that sends a few bytes at a time cannot stretch the
    // wait with each read.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kAnswerTimeoutMs);
    while (answer.size() < kMaxAnswer) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        pollfd p{fd, POLLIN, 0};
        int ready = poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return std::nullopt;
        char buffer[512];
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        answer.append(buffer, static_cast<size_t>(n));
    }
    return answer;
}

}  // namespace

std::string picturesFolderFor(const char* xdgPicturesDir, const std::string& xdgUserDirAnswer,
                              const char* home) {
    if (absolute(xdgPicturesDir)) return withoutTrailingSlashes(xdgPicturesDir);
    std::string answer = withoutTrailingSlashes(xdgUserDirAnswer);
    // Both sides have lost their trailing slashes, so "/home/u/" and "/home/u" count as the same
    // folder.
    bool isHome = absolute(home) && answer == withoutTrailingSlashes(home);
    if (absolute(answer.c_str()) && !isHome) return answer;
    if (absolute(home)) return withoutTrailingSlashes(home) + "/Pictures";
    return {};
}

std::string picturesFolder() {
    const char* fromEnvironment = std::getenv("XDG_PICTURES_DIR");
    if (absolute(fromEnvironment)) return picturesFolderFor(fromEnvironment, {}, nullptr);
    return picturesFolderFor(nullptr, askXdgUserDir(), homeFolder());
}

std::string askXdgUserDir() {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char program[] = "xdg-user-dir", which[] = "PICTURES";
    char* argv[] = {program, which, nullptr};
    pid_t pid = -1;
    int spawned = posix_spawnp(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end has to go before reading, or end of file would never
    // arrive and each answer would run into the timeout.
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return {};
    }
    std::optional<std::string> read = readAnswer(out[0]);
    close(out[0]);
    // The kill comes before waitpid, which would otherwise block for as long as a hung child
    // lives.
    if (!read) kill(pid, SIGKILL);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!read || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    std::string answer = std::move(*read);
    while (!answer.empty() && (answer.back() == '\n' || answer.back() == '\r')) answer.pop_back();
    // One line, or it is not an answer.
    if (answer.find('\n') != std::string::npos) return {};
    return answer;
}

}  // namespace desktop
