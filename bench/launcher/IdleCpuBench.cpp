// How much CPU the game uses while nobody touches it. Starts the launcher headless on the title menu (its own
// main loop, real time), lets it reach the idle pause (5 s without input), then reads the process's CPU time over
// a measuring window, and the same for a level in play. Prints one line per case: CPU seconds per wall second, in
// per cent of one core.
//
//   idle_cpu_bench [--launcher PATH] [--settle SECONDS] [--window SECONDS]
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// utime + stime of `pid`, in clock ticks; -1 when unreadable.
long long cpuTicks(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const std::size_t close = text.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  long long utime = 0, stime = 0;
  // After the name: state is field 3; utime and stime are fields 14 and 15.
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) utime = std::atoll(field.c_str());
    if (i == 15) stime = std::atoll(field.c_str());
  }
  return utime + stime;
}

pid_t launch(const std::string& launcher, const std::vector<std::string>& args) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(launcher.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execv(launcher.c_str(), argv.data());
  std::perror("execv");
  _exit(127);
}

double measure(const std::string& launcher, const std::vector<std::string>& args, double settle, double window) {
  const pid_t pid = launch(launcher, args);
  if (pid < 0) return -1;
  std::this_thread::sleep_for(std::chrono::duration<double>(settle));
  const long long before = cpuTicks(pid);
  const auto start = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::duration<double>(window));
  const long long after = cpuTicks(pid);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  if (before < 0 || after < 0) return -1;
  return 100.0 * static_cast<double>(after - before) / static_cast<double>(sysconf(_SC_CLK_TCK)) / wall;
}

}  // namespace

int main(int argc, char** argv) {
  std::string launcher = TL_LAUNCHER_PATH;
  // The idle pause sets in 5 s after the title menu takes touches; on a loaded machine the start-up before that
  // can take several seconds, and a measure begun earlier counts frames still being drawn.
  double settle = 15.0, window = 10.0;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    if (name == "--launcher") launcher = argv[i + 1];
    if (name == "--settle") settle = std::atof(argv[i + 1]);
    if (name == "--window") window = std::atof(argv[i + 1]);
  }
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("TL_ASSET_DIR", TL_BENCH_ASSET_DIR, 0);
  setenv("TL_LEVEL_DIR", TL_BENCH_LEVEL_DIR, 0);
  char pattern[] = "/tmp/tl-idle-bench-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  const std::string data = pattern;
  struct Case {
    const char* name;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {"title menu, idle", {"--headless", "--data-dir", data}},
      {"level, idle", {"--headless", "--data-dir", data, "--world", "1"}},
  };
  std::printf("idle CPU after %.0f s, measured over %.0f s (per cent of one core)\n", settle, window);
  int status = 0;
  for (const Case& c : cases) {
    const double percent = measure(launcher, c.args, settle, window);
    if (percent < 0) status = 1;
    std::printf("  %-18s %6.1f %%\n", c.name, percent);
  }
  std::error_code ignored;
  std::filesystem::remove_all(data, ignored);
  return status;
}
