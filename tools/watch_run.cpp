// rokuro-script run --watch: the program runs in a process of its own, started again after each save
// that checks clean, with its window where the previous one was. A save with errors leaves the running
// version alone; a version that fails or ends waits for the next save.
#include "watch_run.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QProcess>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

#include "check.h"
#include "command_support.h"
#include "runtime_commands.h"
#include "subcommand.h"
#include "window_place.h"

namespace rokuro {

namespace {

// Editors save in steps (a new file renamed over the old, or a write in pieces): a change is taken
// once the file has been quiet this long.
constexpr int kSettleMs = 40;
// A program asked to end is killed if it has not ended after this long.
constexpr int kEndWaitMs = 1000;

void Say(const std::string& line) {
  std::fprintf(stderr, "%s: %s\n", std::string(kProgram).c_str(), line.c_str());
  std::fflush(stderr);
}

// SIGINT and SIGTERM end the watch through the event loop, so that the running program and the
// folder of the window's place go too.
int signalPipe[2] = {-1, -1};
void OnSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
}

class Watch : public QObject {
 public:
  Watch(std::string path, QStringList runArguments, bool check)
      : path_(std::move(path)), runArguments_(std::move(runArguments)), check_(check) {
    placeFile_ = places_.filePath("place").toStdString();
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMs);
    connect(&settle_, &QTimer::timeout, this, [this] { TakeChange(); });
    // The file itself, and its folder, where a save by renaming makes a new file of the same name.
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this] { Changed(); });
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this](const QString& folder) {
      if (folder == places_.path()) return PlaceWritten();
      Changed();
    });
    const QString file = QString::fromStdString(path_);
    watcher_.addPath(file);
    watcher_.addPath(QFileInfo(file).absolutePath());
    watcher_.addPath(places_.path());
  }

  void Begin() {
    Say("watching " + path_ + ": each save that checks clean runs in place of the running version (Ctrl+C ends)");
    saved_.start();
    TakeChange();
  }

  ~Watch() override { Stop(); }

 private:
  void Changed() {
    const QString file = QString::fromStdString(path_);
    if (!watcher_.files().contains(file) && QFileInfo::exists(file)) watcher_.addPath(file);
    if (!settle_.isActive()) saved_.start();
    settle_.start();
  }

  void TakeChange() {
    std::string error;
    const std::optional<SourceFile> source = ReadSourceFile(path_, error);
    if (!source) return Say(error);         // between a removal and its replacement: the next change comes
    if (source->text == lastText_) return;  // the folder changed, or the same text was saved
    lastText_ = source->text;
    if (check_ && ReportFindings(path_, Check(*source, RuntimeCommandRows()))) {
      return Say(path_ + " has errors; " + (child_ ? "the running version stays" : "waiting for the next save"));
    }
    Stop();
    Start();
  }

  void Start() {
    child_ = new QProcess(this);
    child_->setProcessChannelMode(QProcess::ForwardedChannels);
    child_->setInputChannelMode(QProcess::ForwardedInputChannel);
    // The program ends with the watch, however the watch ends.
    child_->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    QStringList arguments = {"run", QString::fromStdString(path_), "--no-check", "--window-place",
                             QString::fromStdString(placeFile_)};
    arguments += runArguments_;
    QProcess* started = child_;
    connect(child_, &QProcess::finished, this, [this, started](int status, QProcess::ExitStatus how) {
      if (started != child_) return;  // ended by the watch
      Say(path_ + (how == QProcess::CrashExit ? " crashed" : " ended with status " + std::to_string(status)) +
          "; waiting for the next save");
      child_->deleteLater();
      child_ = nullptr;
    });
    awaitingWindow_ = true;
    restart_ = starts_++ > 0;
    child_->start(QCoreApplication::applicationFilePath(), arguments);
  }

  void Stop() {
    if (!child_) return;
    QProcess* ending = child_;
    child_ = nullptr;
    ending->terminate();
    if (!ending->waitForFinished(kEndWaitMs)) {
      ending->kill();
      ending->waitForFinished(kEndWaitMs);
    }
    delete ending;
  }

  // The program's window is shown (it writes its place at once), or it moved or resized.
  void PlaceWritten() {
    if (!awaitingWindow_ || !child_) return;
    const std::optional<WindowPlace> place = ReadWindowPlace(placeFile_);
    if (!place) return;
    awaitingWindow_ = false;
    const std::string elapsed = std::to_string(saved_.elapsed()) + " ms after the save";
    Say(path_ + (restart_ ? " restarted" : " started") + " at " + PlaceText(*place) +
        (restart_ ? ": its window shown " + elapsed : ""));
  }

  std::string path_;
  QStringList runArguments_;
  bool check_;
  QTemporaryDir places_;
  std::string placeFile_;
  QFileSystemWatcher watcher_;
  QTimer settle_;
  QElapsedTimer saved_;  // since the latest change was noticed
  std::string lastText_;
  QProcess* child_ = nullptr;
  int starts_ = 0;
  bool restart_ = false;
  bool awaitingWindow_ = false;
};

}  // namespace

int WatchRun(const std::string& path, const std::vector<std::string>& runArguments, bool check) {
  int argc = 1;
  std::string name(kProgram);
  char* argv[] = {name.data(), nullptr};
  QCoreApplication application(argc, argv);
  if (pipe(signalPipe) == 0) {
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
  }
  QSocketNotifier interrupts(signalPipe[0], QSocketNotifier::Read);
  QObject::connect(&interrupts, &QSocketNotifier::activated, &application, [] { QCoreApplication::quit(); });
  QStringList arguments;
  for (const std::string& argument : runArguments) arguments << QString::fromStdString(argument);
  Watch watch(path, arguments, check);
  QTimer::singleShot(0, &watch, [&watch] { watch.Begin(); });
  QCoreApplication::exec();
  return kExitClean;
}

}  // namespace rokuro
