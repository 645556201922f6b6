// The game's data in the program's own memory. The page hands over the downloaded bundle and
// its table of contents; the program copies it in once as it starts (takePageData) and names
// each file in it; the C library's file calls, which the engine's
// readers use, are answered from here. So the browser's program carries no file system of
// its own, only this: opening, reading, seeking, listing and the sizes of the files below
// /data, read-only. Anything else (a write, a name that is not there) is refused as a real
// file system would refuse it, and the reader reports it as it would anywhere.
#include <dirent.h>
#include <emscripten.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <wasi/api.h>

#include "web/DataFiles.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

struct File {
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
};

struct Open {
  bool used = false;
  std::string path;
  const File* file = nullptr;  // null for a folder
  std::uint64_t at = 0;        // the read position, or the next entry of a folder
};

std::map<std::string, File>& files() {
  static std::map<std::string, File> f;
  return f;
}
std::set<std::string>& folders() {
  static std::set<std::string> d{"/"};
  return d;
}
std::vector<Open>& opened() {
  static std::vector<Open> o(3);  // 0 to 2 are the standard streams, never files here
  return o;
}

// The path as a clean absolute name: relative to "/", without "." , ".." or doubled slashes.
std::string clean(const char* path, bool& ok) {
  ok = path != nullptr && *path != '\0';
  std::vector<std::string> parts;
  if (!ok) return {};
  const char* p = path;
  while (*p != '\0') {
    while (*p == '/') ++p;
    const char* end = p;
    while (*end != '\0' && *end != '/') ++end;
    const std::string part(p, end);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    p = end;
  }
  std::string out;
  for (const auto& part : parts) out += "/" + part;
  return out.empty() ? "/" : out;
}

const File* fileAt(const std::string& path) {
  auto it = files().find(path);
  return it != files().end() ? &it->second : nullptr;
}

bool isFolder(const std::string& path) { return folders().count(path) != 0; }

Open* openFile(long fd) {
  if (fd < 3 || fd >= static_cast<long>(opened().size()) || !opened()[static_cast<std::size_t>(fd)].used) return nullptr;
  return &opened()[static_cast<std::size_t>(fd)];
}

long fill(const std::string& path, struct stat* out) {
  const File* f = fileAt(path);
  if (f == nullptr && !isFolder(path)) return -ENOENT;
  std::memset(out, 0, sizeof *out);
  out->st_mode = f != nullptr ? (S_IFREG | 0444) : (S_IFDIR | 0555);
  out->st_nlink = 1;
  out->st_size = f != nullptr ? static_cast<off_t>(f->size) : 4096;
  out->st_blksize = 4096;
  out->st_blocks = static_cast<blkcnt_t>((out->st_size + 511) / 512);
  out->st_ino = static_cast<ino_t>(std::hash<std::string>{}(path));
  return 0;
}

long statPath(long path, long buf) {
  bool ok = false;
  const std::string name = clean(reinterpret_cast<const char*>(path), ok);
  if (!ok) return -ENOENT;
  return fill(name, reinterpret_cast<struct stat*>(buf));
}

// The page's bundle (loader.js), copied into memory for good; each file is named below /data.
EM_JS(void, wisp_data_take, (), {
  const d = Module.wispData;
  if (!d) return;
  delete Module.wispData;
  const at = _malloc(Math.max(d.bundle.length, 1));
  HEAPU8.set(d.bundle, at);
  for (const entry of d.index) {
    const path = "/data/" + entry.path;
    const size = lengthBytesUTF8(path) + 1;
    const name = _malloc(size);
    stringToUTF8(path, name, size);
    _wispAddFile(name, at + entry.offset, entry.size);
    _free(name);
  }
});

}  // namespace

void takePageData() { wisp_data_take(); }

// One file of the bundle: `data` stays where it is, in memory allocated for good.
extern "C" EMSCRIPTEN_KEEPALIVE void wispAddFile(const char* path, const std::uint8_t* data, std::size_t size) {
  bool ok = false;
  const std::string name = clean(path, ok);
  if (!ok || name == "/") return;
  files()[name] = File{data, size};
  for (std::size_t slash = name.rfind('/'); slash != std::string::npos && slash > 0; slash = name.rfind('/', slash - 1))
    folders().insert(name.substr(0, slash));
}

extern "C" {

long __syscall_open(long path, long flags, ...) {
  if ((flags & O_ACCMODE) != O_RDONLY || (flags & (O_CREAT | O_TRUNC)) != 0) return -EROFS;
  bool ok = false;
  const std::string name = clean(reinterpret_cast<const char*>(path), ok);
  if (!ok) return -ENOENT;
  const File* f = fileAt(name);
  if (f == nullptr && !isFolder(name)) return -ENOENT;
  if (f != nullptr && (flags & O_DIRECTORY) != 0) return -ENOTDIR;
  auto& all = opened();
  std::size_t fd = 3;
  while (fd < all.size() && all[fd].used) ++fd;
  if (fd == all.size()) all.emplace_back();
  all[fd] = Open{true, name, f, 0};
  return static_cast<long>(fd);
}

long __syscall_stat64(long path, long buf) { return statPath(path, buf); }
long __syscall_lstat64(long path, long buf) { return statPath(path, buf); }

long __syscall_fstat64(long fd, long buf) {
  const Open* o = openFile(fd);
  if (o == nullptr) return -EBADF;
  return fill(o->path, reinterpret_cast<struct stat*>(buf));
}

long __syscall_fstatat64(long dirfd, long path, long buf, long) {
  const char* name = reinterpret_cast<const char*>(path);
  if (name != nullptr && name[0] != '/' && dirfd != AT_FDCWD) {
    const Open* o = openFile(dirfd);
    if (o == nullptr) return -EBADF;
    const std::string joined = o->path + "/" + name;
    return statPath(reinterpret_cast<long>(joined.c_str()), buf);
  }
  return statPath(path, buf);
}

// Nothing here is a link; a name that is not there is not found.
long __syscall_readlink(long path, long, long) {
  bool ok = false;
  const std::string name = clean(reinterpret_cast<const char*>(path), ok);
  if (ok && (fileAt(name) != nullptr || isFolder(name))) return -EINVAL;
  return -ENOENT;
}

long __syscall_getcwd(long buf, long size) {
  if (size < 2) return -ERANGE;
  std::memcpy(reinterpret_cast<char*>(buf), "/", 2);
  return 2;
}

// The folder's files and folders, as many whole entries as fit.
long __syscall_getdents64(long fd, long dirp, long count) {
  Open* o = openFile(fd);
  if (o == nullptr) return -EBADF;
  if (o->file != nullptr) return -ENOTDIR;
  const std::string prefix = o->path == "/" ? "/" : o->path + "/";
  std::vector<std::pair<std::string, unsigned char>> entries;
  for (auto it = folders().lower_bound(prefix); it != folders().end() && it->compare(0, prefix.size(), prefix) == 0; ++it)
    if (it->find('/', prefix.size()) == std::string::npos) entries.emplace_back(it->substr(prefix.size()), DT_DIR);
  for (auto it = files().lower_bound(prefix); it != files().end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it)
    if (it->first.find('/', prefix.size()) == std::string::npos) entries.emplace_back(it->first.substr(prefix.size()), DT_REG);
  auto* out = reinterpret_cast<char*>(dirp);
  long written = 0;
  for (; o->at < entries.size(); ++o->at) {
    const auto& [name, type] = entries[static_cast<std::size_t>(o->at)];
    const std::size_t length = (offsetof(struct dirent, d_name) + name.size() + 1 + 7) & ~std::size_t{7};
    if (name.size() >= sizeof(dirent::d_name)) continue;
    if (written + static_cast<long>(length) > count) break;
    auto* entry = reinterpret_cast<struct dirent*>(out + written);
    std::memset(entry, 0, length);
    entry->d_ino = static_cast<ino_t>(std::hash<std::string>{}(prefix + name));
    entry->d_off = static_cast<off_t>(o->at + 1);
    entry->d_reclen = static_cast<unsigned short>(length);
    entry->d_type = type;
    std::memcpy(entry->d_name, name.c_str(), name.size() + 1);
    written += static_cast<long>(length);
  }
  if (written == 0 && o->at < entries.size()) return -EINVAL;  // the buffer holds not one entry
  return written;
}

__wasi_errno_t __wasi_fd_read(__wasi_fd_t fd, const __wasi_iovec_t* iovs, size_t count, __wasi_size_t* nread) {
  Open* o = openFile(static_cast<long>(fd));
  if (o == nullptr) return __WASI_ERRNO_BADF;
  if (o->file == nullptr) return __WASI_ERRNO_ISDIR;
  std::size_t total = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t left = o->at < o->file->size ? o->file->size - static_cast<std::size_t>(o->at) : 0;
    const std::size_t n = iovs[i].buf_len < left ? iovs[i].buf_len : left;
    if (n > 0) std::memcpy(iovs[i].buf, o->file->data + o->at, n);
    o->at += n;
    total += n;
    if (n < iovs[i].buf_len) break;
  }
  *nread = static_cast<__wasi_size_t>(total);
  return __WASI_ERRNO_SUCCESS;
}

__wasi_errno_t __wasi_fd_seek(__wasi_fd_t fd, __wasi_filedelta_t offset, __wasi_whence_t whence,
                              __wasi_filesize_t* newoffset) {
  Open* o = openFile(static_cast<long>(fd));
  if (o == nullptr) return __WASI_ERRNO_BADF;
  if (o->file == nullptr) return __WASI_ERRNO_ISDIR;
  const std::int64_t base = whence == __WASI_WHENCE_SET   ? 0
                            : whence == __WASI_WHENCE_CUR ? static_cast<std::int64_t>(o->at)
                            : whence == __WASI_WHENCE_END ? static_cast<std::int64_t>(o->file->size)
                                                          : -1;
  if (base < 0 || base + offset < 0) return __WASI_ERRNO_INVAL;
  o->at = static_cast<std::uint64_t>(base + offset);
  *newoffset = o->at;
  return __WASI_ERRNO_SUCCESS;
}

__wasi_errno_t __wasi_fd_close(__wasi_fd_t fd) {
  Open* o = openFile(static_cast<long>(fd));
  if (o == nullptr) return __WASI_ERRNO_BADF;
  *o = Open{};
  return __WASI_ERRNO_SUCCESS;
}

}  // extern "C"
