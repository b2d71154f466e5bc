// Faults for saves: a cap on the size of every file this process writes, and a small file system
// whose room or inodes run out. Tests use them to show that a failed save keeps the old file.
#pragma once

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace rokuro::testing {

// While it lives, no file this process writes grows past `bytes`: a write beyond fails with EFBIG,
// as one on a full disk fails with ENOSPC (the signal that would end the process is ignored).
class FileSizeCap {
 public:
  explicit FileSizeCap(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = signal(SIGXFSZ, SIG_IGN);
    rlimit capped = saved_;
    capped.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &capped);
  }
  ~FileSizeCap() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, previous_);
  }
  FileSizeCap(const FileSizeCap&) = delete;
  FileSizeCap& operator=(const FileSizeCap&) = delete;

 private:
  rlimit saved_{};
  sighandler_t previous_ = SIG_DFL;
};

// A tmpfs of `bytes` and `inodes` mounted on an existing folder, inside a mount namespace of this
// process's own so that nothing outside sees it. Needs the right to mount: the superuser's, or a
// user namespace where the system grants one.
class SmallFileSystem {
 public:
  // Nothing, with `whyNot` set, where this process may not mount.
  static std::unique_ptr<SmallFileSystem> Mount(const std::string& folder, size_t bytes, size_t inodes,
                                                std::string& whyNot) {
    if (!OwnMountNamespace(whyNot)) return nullptr;
    const std::string options = "size=" + std::to_string(bytes) + ",nr_inodes=" + std::to_string(inodes);
    if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0) {
      whyNot = std::string("cannot mount a small tmpfs: ") + std::strerror(errno);
      return nullptr;
    }
    // The file that takes the room later is made now, while an inode is free for it.
    const int room = ::open((folder + "/.room").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (room >= 0) ::close(room);
    return std::unique_ptr<SmallFileSystem>(new SmallFileSystem(folder));
  }
  ~SmallFileSystem() { ::umount2(folder_.c_str(), MNT_DETACH); }
  SmallFileSystem(const SmallFileSystem&) = delete;
  SmallFileSystem& operator=(const SmallFileSystem&) = delete;

  // Takes all the room that is left with one file.
  void FillRoom() const {
    const int descriptor = ::open((folder_ + "/.room").c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    const std::vector<char> block(4096, 'r');
    while (descriptor >= 0 && ::write(descriptor, block.data(), block.size()) > 0) {
    }
    if (descriptor >= 0) ::close(descriptor);
  }
  // Takes every inode that is left with empty files.
  void FillInodes() const {
    for (int i = 0;; ++i) {
      const int descriptor =
          ::open((folder_ + "/.inode" + std::to_string(i)).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
      if (descriptor < 0) return;
      ::close(descriptor);
    }
  }

 private:
  explicit SmallFileSystem(std::string folder) : folder_(std::move(folder)) {}

  // Once per process: the superuser makes a mount namespace; another user tries a user namespace in
  // which it keeps its own ids (so that the files it makes are its own).
  static bool OwnMountNamespace(std::string& whyNot) {
    static int made = -1;
    if (made < 0) {
      const uid_t user = ::getuid();
      const gid_t group = ::getgid();
      made = ::unshare(CLONE_NEWNS) == 0;
      if (!made && ::unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0) {
        made = WriteText("/proc/self/setgroups", "deny") &&
               WriteText("/proc/self/uid_map", std::to_string(user) + " " + std::to_string(user) + " 1") &&
               WriteText("/proc/self/gid_map", std::to_string(group) + " " + std::to_string(group) + " 1");
      }
      if (made) made = ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    }
    if (!made) whyNot = "this process may not make a mount namespace of its own";
    return made;
  }

  static bool WriteText(const char* path, const std::string& text) {
    const int descriptor = ::open(path, O_WRONLY | O_CLOEXEC);
    if (descriptor < 0) return false;
    const bool written = ::write(descriptor, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(descriptor);
    return written;
  }

  std::string folder_;
};

}  // namespace rokuro::testing
