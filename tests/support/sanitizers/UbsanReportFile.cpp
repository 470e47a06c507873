// Linked into every program of the sanitizer build that the tests run (see tests/CMakeLists.txt).
//
// g++ gives AddressSanitizer and UndefinedBehaviorSanitizer separate runtimes, and the first takes the
// second's call that applies UBSAN_OPTIONS' log_path: the path goes to AddressSanitizer's reports,
// and undefined behaviour is still reported on standard error, where a test seldom shows it. The
// runtime calls this hook as a report begins; it sends the rest of the process's standard error to
// the file log_path names (with log_exe_name, "<log_path>.<program>.<pid>"), where the run's listing
// of reports finds it. Every finding ends the program, so nothing else is written there after it.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace
{

// The value of the last "name=" option in an options string ("a=1:b=2"), as the runtime reads it.
bool LastOption(const char *options, const char *name, char *value, size_t size)
{
    const size_t length = std::strlen(name);
    bool found = false;
    for (const char *at = options; *at;) {
        const char *end = std::strchr(at, ':');
        if (!end)
            end = at + std::strlen(at);
        if (std::strncmp(at, name, length) == 0 && at[length] == '=') {
            const size_t n = std::min(size - 1, size_t(end - at - length - 1));
            std::memcpy(value, at + length + 1, n);
            value[n] = '\0';
            found = true;
        }
        at = *end ? end + 1 : end;
    }
    return found;
}

} // namespace

extern "C" void __ubsan_on_report()
{
    const char *options = std::getenv("UBSAN_OPTIONS");
    char prefix[2048], exeName[8];
    if (!options || !LastOption(options, "log_path", prefix, sizeof prefix) || !*prefix
        || std::strcmp(prefix, "stderr") == 0 || std::strcmp(prefix, "stdout") == 0)
        return;
    char path[4096];
    if (LastOption(options, "log_exe_name", exeName, sizeof exeName) && std::strcmp(exeName, "1") == 0) {
        char exe[2048];
        const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
        exe[n > 0 ? n : 0] = '\0';
        const char *slash = std::strrchr(exe, '/');
        std::snprintf(path, sizeof path, "%s.%s.%d", prefix, slash ? slash + 1 : exe, int(::getpid()));
    } else {
        std::snprintf(path, sizeof path, "%s.%d", prefix, int(::getpid()));
    }
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    ::dup2(fd, STDERR_FILENO);
    ::close(fd);
}
