// The error texts of the browser's programs (a file that cannot be read, named in a message)
// for the errors their file layer (DataFiles.cpp) and the C library's calls give, in the C
// library's own words, sent here by the linker's --wrap (web/CMakeLists.txt): the C library's
// table of every error's text was a KB of the download. Any other error is named by its
// number.
#include <cerrno>
#include <cstdio>

extern "C" char* __wrap_strerror(int code) {
  const char* text = nullptr;
  switch (code) {
    case 0: text = "No error information"; break;
    case EPERM: text = "Operation not permitted"; break;
    case ENOENT: text = "No such file or directory"; break;
    case EIO: text = "I/O error"; break;
    case EBADF: text = "Bad file descriptor"; break;
    case EAGAIN: text = "Resource temporarily unavailable"; break;
    case ENOMEM: text = "Out of memory"; break;
    case EACCES: text = "Permission denied"; break;
    case EEXIST: text = "File exists"; break;
    case ENOTDIR: text = "Not a directory"; break;
    case EISDIR: text = "Is a directory"; break;
    case EINVAL: text = "Invalid argument"; break;
    case ENOSPC: text = "No space left on device"; break;
    case EROFS: text = "Read-only file system"; break;
    case ERANGE: text = "Result not representable"; break;
    case ENAMETOOLONG: text = "Filename too long"; break;
    case ENOSYS: text = "Function not implemented"; break;
    case ENOTEMPTY: text = "Directory not empty"; break;
    case ELOOP: text = "Symbolic link loop"; break;
    default: {
      static char other[32];
      std::snprintf(other, sizeof other, "error %d", code);
      return other;
    }
  }
  return const_cast<char*>(text);
}
