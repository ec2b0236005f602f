#include "platform/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>

#include "platform/Progress.h"

extern char** environ;

namespace {

constexpr int kLookMs = 20;  // how often a waiting parent looks for a cancel
constexpr std::size_t kMaxErrorLine = 64 * 1024;

// A descriptor closed when it goes.
struct Descriptor {
  int fd = -1;
  Descriptor() = default;
  explicit Descriptor(int d) : fd(d) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() { Close(); }
  void Close() {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
};

// The child started: killed and waited for when it goes before it was waited for, so
// that no way out of RunLimited (a cancel, a failure) leaves it running.
struct Child {
  pid_t pid = -1;
  int status = 0;
  bool ended = false;
  ~Child() {
    if (pid > 0 && !ended) Kill();
  }
  // True once the child has ended (without waiting).
  bool Ended() {
    if (!ended && ::waitpid(pid, &status, WNOHANG) == pid) ended = true;
    return ended;
  }
  void Kill() {
    ::kill(pid, SIGKILL);
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    ended = true;
  }
};

// The input as a file in memory, so that the child reads it at its own pace and the
// parent never blocks on a pipe the child does not drain.
int InputFile(std::span<const uint8_t> input) {
  const int fd = ::memfd_create("velmora-input", MFD_CLOEXEC);
  if (fd < 0) return -1;
  for (std::size_t done = 0; done < input.size();) {
    const ssize_t n = ::write(fd, input.data() + done, input.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(fd);
      return -1;
    }
    done += static_cast<std::size_t>(n);
  }
  if (::lseek(fd, 0, SEEK_SET) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// This program's environment with `extra` put in.
std::vector<std::string> ChildEnvironment(const std::vector<std::string>& extra) {
  std::vector<std::string> all;
  for (char** e = environ; e && *e; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('=') + 1);
    if (std::none_of(extra.begin(), extra.end(), [&](const std::string& x) { return x.starts_with(name); }))
      all.push_back(entry);
  }
  all.insert(all.end(), extra.begin(), extra.end());
  return all;
}

std::vector<char*> Pointers(const std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (const std::string& t : texts) pointers.push_back(const_cast<char*>(t.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

std::optional<std::string> RunLimited(const std::string& program, const std::vector<std::string>& args,
                                      std::span<const uint8_t> input, const ChildLimits& limits) {
  CheckCancel();
  Descriptor in(InputFile(input));
  if (in.fd < 0) return std::nullopt;
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return std::nullopt;
  Descriptor out(ends[0]), outChild(ends[1]);
  Descriptor err, errChild;
  if (limits.onErrorLine) {
    if (::pipe2(ends, O_CLOEXEC) != 0) return std::nullopt;
    err.fd = ends[0];
    errChild.fd = ends[1];
  }
  // Everything the child needs is made before the fork: after it, in a process with
  // other threads, only async-signal-safe calls are allowed.
  std::vector<std::string> argTexts{program};
  argTexts.insert(argTexts.end(), args.begin(), args.end());
  const std::vector<char*> argv = Pointers(argTexts);
  const std::vector<std::string> envTexts = ChildEnvironment(limits.environment);
  const std::vector<char*> envp = Pointers(envTexts);
  const rlimit cpu{static_cast<rlim_t>(limits.cpuSeconds), static_cast<rlim_t>(limits.cpuSeconds)};
  const pid_t parent = ::getpid();

  Child child;
  child.pid = ::fork();
  if (child.pid == 0) {
    // Killed when the thread that started it ends (the parent killed or crashed).
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent) ::_exit(127);
    ::dup2(in.fd, 0);
    ::dup2(outChild.fd, 1);
    const int errors = errChild.fd >= 0 ? errChild.fd : ::open("/dev/null", O_WRONLY);
    if (errors >= 0) ::dup2(errors, 2);
    if (limits.cpuSeconds > 0) ::setrlimit(RLIMIT_CPU, &cpu);
    ::execve(program.c_str(), argv.data(), envp.data());
    ::_exit(127);
  }
  in.Close();
  outChild.Close();
  errChild.Close();
  if (child.pid < 0) return std::nullopt;

  std::string output, errorLine;
  bool failed = false;
  const bool timed = limits.wallMilliseconds > 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limits.wallMilliseconds);
  const auto timeLeft = [&] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
  };
  char buffer[65536];
  while (!failed && (out.fd >= 0 || err.fd >= 0)) {
    CheckCancel();
    int wait = kLookMs;
    if (timed) {
      const auto left = timeLeft();
      if (left <= 0) {
        failed = true;
        break;
      }
      wait = static_cast<int>(std::min<long long>(wait, left));
    }
    pollfd fds[2] = {{out.fd, POLLIN, 0}, {err.fd, POLLIN, 0}};  // a closed one (-1) is skipped
    const int ready = ::poll(fds, 2, wait);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) failed = true;
    if (ready <= 0) continue;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].revents == 0) continue;
      Descriptor& from = i == 0 ? out : err;
      const ssize_t n = ::read(from.fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {  // the child closed it (or it broke)
        failed = failed || (n < 0 && i == 0);
        from.Close();
        if (i == 1 && !errorLine.empty()) limits.onErrorLine(errorLine);  // a last line without its end
        continue;
      }
      if (i == 0) {
        if (output.size() + static_cast<std::size_t>(n) > limits.maxOutputBytes) failed = true;
        else output.append(buffer, static_cast<std::size_t>(n));
        continue;
      }
      for (ssize_t k = 0; k < n; ++k) {
        if (buffer[k] != '\n') {
          if (errorLine.size() < kMaxErrorLine) errorLine += buffer[k];
          continue;
        }
        limits.onErrorLine(errorLine);
        errorLine.clear();
      }
    }
  }
  out.Close();
  err.Close();
  // A child that closed its output may still run: it gets the rest of the time to end.
  while (!failed && !child.Ended()) {
    CheckCancel();
    if (timed && timeLeft() <= 0) failed = true;
    else ::usleep(1000);
  }
  if (!child.Ended()) {
    child.Kill();
    failed = true;
  }
  if (failed || !WIFEXITED(child.status) || WEXITSTATUS(child.status) != 0) return std::nullopt;
  return output;
}

std::string HelperProgramPath(const char* variable, const std::string& name, const std::string& built) {
  if (const char* path = std::getenv(variable); path && *path) return path;
  char self[4096];
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  if (n > 0) {
    std::string beside(self, static_cast<std::size_t>(n));
    beside = beside.substr(0, beside.rfind('/') + 1) + name;
    if (::access(beside.c_str(), X_OK) == 0) return beside;
  }
  return built;
}
