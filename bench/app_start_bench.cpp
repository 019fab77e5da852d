// The program itself, started as users start it, on SDL's offscreen driver (EGL on Mesa's
// software renderer), with a home of its own and no agent core:
// - from the start of the process to the first frame of its main window (the program
//   reports the frame on its log; the time is taken here, from before the fork);
// - once start-up has settled: the frames drawn and the CPU time used (from /proc) over
//   ten seconds in which nothing happens. SDL 2.26's offscreen driver cannot wait for events
//   and polls every millisecond, so with DISPLAY set this one runs on that X server
//   (Xvfb :99 &  DISPLAY=:99 app_start_bench), where an idle program sleeps.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

class Program {
 public:
  Program() {
    std::string pattern = (fs::temp_directory_path() / "kestrov-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    home_ = pattern;
    fs::create_directories(home_ / "ide");
    std::ofstream(home_ / "ide" / "state.json") << R"({"core_path": "/nonexistent/core"})";
  }
  ~Program() {
    stop();
    std::error_code ec;
    fs::remove_all(home_, ec);
  }

  // On SDL's offscreen driver, else on the X server DISPLAY names.
  void start(bool offscreen = true) {
    int err_pipe[2];
    if (::pipe(err_pipe) != 0) std::abort();
    started_ = Clock::now();
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(err_pipe[1], 2);
      ::close(err_pipe[0]);
      ::setenv("KESTROV_HOME", home_.c_str(), 1);
      ::setenv("HOME", home_.c_str(), 1);
      if (offscreen) ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
      ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
      ::setenv("KESTROV_IDE_LOG", "off,kestrov_ide::startup=info,kestrov_ide::frames=trace", 1);
      ::execl(KESTROV_IDE_EXE, KESTROV_IDE_EXE, static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(err_pipe[1]);
    err_ = err_pipe[0];
  }

  // Reads the log until a line holding `text`, at most `limit`; the time it came.
  std::optional<Clock::time_point> wait_for(std::string_view text, std::chrono::seconds limit) {
    auto deadline = Clock::now() + limit;
    while (Clock::now() < deadline) {
      if (auto at = log_.find(text, searched_); at != std::string::npos) {
        searched_ = at + text.size();
        return last_read_;
      }
      if (!read_some(deadline)) return std::nullopt;
    }
    return std::nullopt;
  }

  // Everything the log says for `span`; the number of lines holding `text` in it.
  std::size_t count_for(std::string_view text, Clock::duration span) {
    std::size_t from = log_.size();
    auto deadline = Clock::now() + span;
    while (Clock::now() < deadline) read_some(deadline);
    std::size_t count = 0;
    for (std::size_t at = log_.find(text, from); at != std::string::npos;
         at = log_.find(text, at + 1))
      ++count;
    return count;
  }

  // User and system CPU time of the process so far, from /proc/<pid>/stat.
  double cpu_seconds() const {
    std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
      if (i == 14) utime = std::stoull(field);
      if (i == 15) stime = std::stoull(field);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
  }

  Clock::time_point started() const { return started_; }
  const std::string& log() const { return log_; }

  void stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    ::close(err_);
    pid_ = -1;
  }

 private:
  bool read_some(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    pollfd fd{err_, POLLIN, 0};
    if (::poll(&fd, 1, static_cast<int>(std::max<long>(left.count(), 0))) <= 0) return true;
    char chunk[4096];
    ssize_t n = ::read(err_, chunk, sizeof chunk);
    if (n <= 0) return false;
    last_read_ = Clock::now();
    log_.append(chunk, static_cast<std::size_t>(n));
    return true;
  }

  fs::path home_;
  pid_t pid_ = -1;
  int err_ = -1;
  Clock::time_point started_;
  Clock::time_point last_read_;
  std::string log_;
  std::size_t searched_ = 0;
};

void BM_ProcessStartToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    Program program;
    program.start();
    auto shown = program.wait_for("first frame", std::chrono::seconds(30));
    if (!shown) {
      state.SkipWithError(("no first frame: " + program.log()).c_str());
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(*shown - program.started()).count());
    program.stop();
  }
}
BENCHMARK(BM_ProcessStartToFirstFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// After start-up settled (3 s), ten seconds of rest: frames drawn and CPU used, in per cent
// of one core.
void BM_RestingWindow(benchmark::State& state) {
  for (auto _ : state) {
    Program program;
    program.start(std::getenv("DISPLAY") == nullptr);
    if (!program.wait_for("first frame", std::chrono::seconds(30))) {
      state.SkipWithError(("no first frame: " + program.log()).c_str());
      return;
    }
    (void)program.count_for("frame drawn", std::chrono::seconds(3));
    double cpu_before = program.cpu_seconds();
    std::size_t frames = program.count_for("frame drawn", std::chrono::seconds(10));
    double cpu = program.cpu_seconds() - cpu_before;
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["cpu_percent"] = cpu / 10.0 * 100.0;
    program.stop();
  }
}
BENCHMARK(BM_RestingWindow)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
