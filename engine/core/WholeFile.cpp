/*
 * Reading gathers chunks in a local buffer that replaces the caller's only after the whole file is
 * in; writing succeeds only if the close does too.
 */
#include "engine/core/WholeFile.h"

#include <cstdio>
#include <memory>

namespace engine {

namespace {

struct FileCloser {
  // Never called with null: unique_ptr skips its deleter when fopen failed.
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

template <class Bytes>
bool readInto(const std::string& path, Bytes& out) {
  File f(std::fopen(path.c_str(), "rb"));
  if (!f) return false;
  Bytes all;
  char chunk[16384];
  for (;;) {
    const std::size_t n = std::fread(chunk, 1, sizeof chunk, f.get());
    all.insert(all.end(), chunk, chunk + n);
    // A short count means the end or an error, which ferror tells apart; a file of exactly 16384
    // bytes takes a second pass that reads 0.
    if (n < sizeof chunk) break;
  }
  // A folder opens on some systems and fails only on reading.
  if (std::ferror(f.get()) != 0) return false;
  out = std::move(all);
  return true;
}

}  // namespace

bool WholeFile::read(const std::string& path, std::string& out) { return readInto(path, out); }

bool WholeFile::read(const std::string& path, std::vector<std::uint8_t>& out) { return readInto(path, out); }

bool WholeFile::write(const std::string& path, std::span<const std::uint8_t> bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  const bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // Closes even after a short write, and flushes buffered bytes, so a full disk may show only
  // here.
  const bool closed = std::fclose(f) == 0;
  return written && closed;
}

}  // namespace engine
