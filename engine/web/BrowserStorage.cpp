#include "engine/web/BrowserStorage.h"

// Only the browser has a local storage; elsewhere this file is empty.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Returns a new buffer of *length bytes (no terminator counted): "F" and the value, "M" when
// there is none, or "E" and the error. The length is returned apart because a stored value
// may hold NUL characters, which a C string would end at.
EM_JS(char*, wisp_storage_read, (const char* key, int keyLength, int* length), {
  let reply;
  try {
    const value = window.localStorage.getItem(UTF8ToString(key, keyLength));
    reply = value === null ? "M" : "F" + value;
  } catch (e) {
    reply = "E" + ((e && e.name) ? e.name + ": " + e.message : String(e));
  }
  const size = lengthBytesUTF8(reply) + 1;
  const out = _malloc(size);
  if (out) stringToUTF8(reply, out, size);
  HEAP32[length >> 2] = out ? size - 1 : 0;
  return out;
});

// Returns null when stored, or a new C string with the error. The value is decoded by its
// length, NUL bytes and all (UTF8ToString would stop at the first).
EM_JS(char*, wisp_storage_write, (const char* key, int keyLength, const char* value, int valueLength), {
  try {
    const text = new TextDecoder().decode(HEAPU8.subarray(value, value + valueLength));
    window.localStorage.setItem(UTF8ToString(key, keyLength), text);
    return 0;
  } catch (e) {
    const reply = (e && e.name) ? e.name + ": " + e.message : String(e);
    const size = lengthBytesUTF8(reply) + 1;
    const out = _malloc(size);
    if (out) stringToUTF8(reply, out, size);
    return out;
  }
});

struct FreeText {
  void operator()(char* p) const { std::free(p); }
};

}  // namespace

namespace engine {

KeyValueStorage::ReadResult BrowserStorage::read(std::string_view key) {
  ReadResult result;
  const std::string k(key);
  int length = 0;
  std::unique_ptr<char, FreeText> reply(wisp_storage_read(k.c_str(), static_cast<int>(k.size()), &length));
  if (!reply) {
    result.status = ReadResult::Status::Failed;
    result.error = "out of memory";
    return result;
  }
  const std::string text(reply.get(), static_cast<std::size_t>(length));
  switch (text.empty() ? 'E' : text[0]) {
    case 'F':
      result.status = ReadResult::Status::Found;
      result.value = text.substr(1);
      break;
    case 'M': result.status = ReadResult::Status::Missing; break;
    default:
      result.status = ReadResult::Status::Failed;
      result.error = text.empty() ? "unknown error" : text.substr(1);
      break;
  }
  return result;
}

bool BrowserStorage::write(std::string_view key, std::string_view value, std::string& error) {
  const std::string k(key);
  std::unique_ptr<char, FreeText> reply(
      wisp_storage_write(k.c_str(), static_cast<int>(k.size()), value.data(), static_cast<int>(value.size())));
  if (!reply) return true;
  error = reply.get();
  return false;
}

}  // namespace engine
#endif
