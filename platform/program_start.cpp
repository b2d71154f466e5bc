// fork twice so the started program is adopted by init and never waits on us; a close-on-exec pipe
// tells whether exec succeeded.
#include "program_start.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "cp932.h"

namespace rokuro {

// A quote flips the quoted state and starts a word, so "" alone yields an empty word, and
// backslashes are ordinary characters; for example a "b c"d gives the two words a and b cd.
std::vector<std::string> SplitCommandLine(std::string_view commandLine) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  bool quoted = false;
  for (const char c : commandLine) {
    if (c == '"') {
      quoted = !quoted;
      inWord = true;
    } else if ((c == ' ' || c == '\t') && !quoted) {
      if (inWord) words.push_back(std::move(word));
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  // An unclosed quote keeps the rest of the line, blanks included, in the last word.
  if (inWord) words.push_back(std::move(word));
  return words;
}

bool StartDetachedProgram(std::string_view commandLine) {
  std::vector<std::string> words = SplitCommandLine(Cp932ToUtf8(commandLine));
  if (words.empty()) return false;
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  int status[2];
  // The write end closes on a successful exec, so the read below sees end of file; a failed exec
  // writes its errno instead.
  if (pipe2(status, O_CLOEXEC) != 0) return false;
  const pid_t child = fork();
  if (child < 0) {
    close(status[0]);
    close(status[1]);
    return false;
  }
  if (child == 0) {
    close(status[0]);
    // The child starts a new session and exits at once after forking the grandchild, so waitpid
    // returns quickly and init adopts the grandchild.
    setsid();
    if (fork() == 0) {
      execvp(argv[0], argv.data());
      const int error = errno;
      (void)!write(status[1], &error, sizeof error);
    }
    _exit(0);
  }
  // The parent must close its own write end, or the read would never see end of file.
  close(status[1]);
  waitpid(child, nullptr, 0);
  int error = 0;
  ssize_t got;
  do {
    got = read(status[0], &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  close(status[0]);
  // Zero bytes read means the pipe closed with nothing written, that is, exec succeeded.
  return got == 0;
}

}  // namespace rokuro
