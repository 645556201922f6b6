#include "engine/analytics/FileAnalytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/analytics/ProgressionLog.h"
#include "engine/log/Log.h"
#include "engine/prefs/DefaultPreferences.h"

namespace engine {

std::string FileAnalytics::newSession() { return newProgressionSession(); }

FileAnalytics::FileAnalytics(std::string path, std::string session)
    : path_(std::move(path)), session_(std::move(session)) {
  open();
}

FileAnalytics::~FileAnalytics() {
  if (fd_ >= 0) ::close(fd_);
}

void FileAnalytics::fail(const std::string& what) {
  if (!failed_) Log::warning("analytics: " + what + " (" + path_ + "): " + std::strerror(errno) + "; events are not kept");
  failed_ = true;
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool FileAnalytics::open() {
  fd_ = ::open(path_.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    fail("cannot open the analytics file");
    return false;
  }
  // A run killed mid-write left a torn last line: end it here, so that the first line of
  // this run starts on a line of its own instead of being glued to the torn one.
  struct stat st {};
  if (::fstat(fd_, &st) == 0 && st.st_size > 0) {
    char last = '\n';
    if (::pread(fd_, &last, 1, st.st_size - 1) == 1 && last != '\n') {
      if (!writeAll("\n")) return false;
    }
  }
  return true;
}

bool FileAnalytics::writeAll(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      fail("cannot write the analytics file");
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  if (::fsync(fd_) != 0) {
    fail("cannot flush the analytics file to disk");
    return false;
  }
  return true;
}

void FileAnalytics::trackProgression(ProgressionStatus status, std::string_view name, int score) {
  if (fd_ < 0) return;
  // One write call for the whole line: with O_APPEND it lands at the end in one piece.
  writeAll(progressionLine({status, std::string(name), score, session_, progressionTimeNow()}));
}

std::string defaultAnalyticsPath() {
  const std::string prefs = defaultPreferencesPath();
  if (prefs.empty()) return {};
  const auto slash = prefs.rfind('/');
  return (slash == std::string::npos ? std::string() : prefs.substr(0, slash + 1)) + "analytics.jsonl";
}

}  // namespace engine
