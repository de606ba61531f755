#pragma once
// The desktop launcher run as a child process, the way a player or a script starts it: its standard output read
// line by line, signals sent to it, and its end awaited. For the tests that need the real process (quit
// requests, kills) rather than the game inside the test's own process.
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

class LauncherProcess {
 public:
  // The launcher binary this build made.
  static std::string binaryPath();

  // Starts the launcher with `arguments` (headless drivers set, stderr kept apart); false when it cannot.
  bool start(const std::vector<std::string>& arguments);
  ~LauncherProcess();

  // The next line of its standard output, without the newline; nothing once the output ended or after
  // `timeoutSeconds` without a full line.
  std::optional<std::string> readLine(double timeoutSeconds);
  // Every line printed so far and not yet read, waiting at most `timeoutSeconds` for the output to end.
  std::vector<std::string> readRest(double timeoutSeconds);
  void signal(int number) const;
  // Waits for the end; nothing when it still runs after `timeoutSeconds` (it is then killed).
  std::optional<int> wait(double timeoutSeconds);
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  std::string pending_;
  bool ended_ = false;
};
