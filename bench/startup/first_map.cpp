// Starts a program on the X display and reports how long it took to map its first window, then,
// after a short settling time, its peak resident memory, what it has mapped and which shared
// libraries. Used by bench/startup.sh.
//
//   first_map SETTLE_MS MAPS_FILE -- PROGRAM ARGS...
//
// prints one line: `ms=<to first map> cpu_ms=<its CPU time to then> hwm_kib=<VmHWM> rss_kib=<Rss>
// pss_kib=<Pss> libs=<count>`,
// and writes the mapped shared objects to MAPS_FILE (one path a line; "-" for none). The program is
// ended with SIGTERM (then SIGKILL) afterwards.
#include <X11/Xlib.h>
#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>

namespace {

long FieldKib(const std::string& file, const char* name) {
  std::ifstream in(file);
  std::string line;
  const size_t length = std::strlen(name);
  while (std::getline(in, line)) {
    if (line.compare(0, length, name) == 0) return std::strtol(line.c_str() + length, nullptr, 10);
  }
  return -1;
}

std::set<std::string> SharedObjects(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/maps");
  std::set<std::string> objects;
  std::string line;
  while (std::getline(in, line)) {
    const size_t slash = line.find('/');
    if (slash != std::string::npos && line.find(".so", slash) != std::string::npos) objects.insert(line.substr(slash));
  }
  return objects;
}

// The CPU time (user and system) all the program's threads have had, in milliseconds, from the
// scheduler's own count (nanoseconds; the tick counts of /proc/PID/stat are too coarse).
double CpuMs(pid_t pid) {
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  DIR* folder = opendir(tasks.c_str());
  if (!folder) return -1;
  unsigned long long ns = 0;
  while (const dirent* entry = readdir(folder)) {
    if (entry->d_name[0] == '.') continue;
    std::ifstream in(tasks + "/" + entry->d_name + "/schedstat");
    unsigned long long run = 0;
    if (in >> run) ns += run;
  }
  closedir(folder);
  return ns / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5 || std::strcmp(argv[3], "--") != 0) {
    std::fprintf(stderr, "usage: first_map SETTLE_MS MAPS_FILE -- PROGRAM ARGS...\n");
    return 2;
  }
  const int settleMs = std::atoi(argv[1]);
  const std::string mapsFile = argv[2];
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "first_map: no X display\n");
    return 2;
  }
  // Without a window manager a top-level window is the root's child: its map shows there.
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);

  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    close(ConnectionNumber(display));
    execvp(argv[4], argv + 4);
    _exit(127);
  }
  double ms = -1;
  double cpuMs = -1;
  const int fd = ConnectionNumber(display);
  while (ms < 0) {
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MapNotify && !event.xmap.override_redirect) {
        ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        cpuMs = CpuMs(pid);
        break;
      }
    }
    if (ms >= 0) break;
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      std::fprintf(stderr, "first_map: %s ended before it mapped a window\n", argv[4]);
      return 1;
    }
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(fd, &readable);
    timeval wait{0, 2000};
    select(fd + 1, &readable, nullptr, nullptr, &wait);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));

  const std::string proc = "/proc/" + std::to_string(pid);
  const long hwm = FieldKib(proc + "/status", "VmHWM:");
  const long rss = FieldKib(proc + "/smaps_rollup", "Rss:");
  const long pss = FieldKib(proc + "/smaps_rollup", "Pss:");
  const std::set<std::string> objects = SharedObjects(pid);
  if (mapsFile != "-") {
    std::ofstream out(mapsFile);
    for (const std::string& object : objects) out << object << '\n';
  }
  kill(pid, SIGTERM);
  for (int i = 0; i < 100 && waitpid(pid, nullptr, WNOHANG) == 0; ++i) usleep(10000);
  if (waitpid(pid, nullptr, WNOHANG) == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  std::printf("ms=%.1f cpu_ms=%.1f hwm_kib=%ld rss_kib=%ld pss_kib=%ld libs=%zu\n", ms, cpuMs, hwm, rss, pss,
              objects.size());
  XCloseDisplay(display);
  return 0;
}
