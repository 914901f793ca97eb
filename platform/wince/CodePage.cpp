/*
 * Converts text between UTF-16 and a process-wide "ANSI" encoding, which is chosen on first use
 * from the EXCHCORE_CODEPAGE environment variable or later by SetAnsiCodePage, and is UTF-8 when
 * the variable is unset, empty or unknown to iconv. UTF-8 goes through the hand-written coders
 * here; any other encoding goes through iconv, with one cached descriptor per thread and
 * direction. The name is guarded by a mutex, while two atomics let callers ask whether the
 * encoding is UTF-8 without taking the lock. Characters that cannot be converted become '?'
 * towards the encoding and U+FFFD towards UTF-16, and conversion goes on after them.
 */
#include "CodePage.h"

#include <iconv.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

namespace qel_cp {
namespace {

std::mutex g_cpMutex;
std::string g_ansi;  // empty until first use
// Read for every character that is measured: kept outside the lock.
std::atomic<bool> g_ansiKnown{false};
std::atomic<bool> g_ansiIsUtf8{true};

// Drops '-' and '_' and upper-cases ASCII letters before comparing, so "utf-8", "UTF_8" and
// "cp65001" all count as UTF-8.
bool NameIsUtf8(const std::string& n) {
  std::string u;
  for (char c : n)
    if (c != '-' && c != '_') u += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  return u == "UTF8" || u == "CP65001";
}

// A name is known when iconv can open a conversion from it to UTF-16LE; the descriptor is only a
// probe and is closed at once.
bool EncodingKnown(const char* name) {
  iconv_t cd = iconv_open("UTF-16LE", name);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  iconv_close(cd);
  return true;
}

// Double-checked setup: the atomic flag skips the lock once a name is settled, and a non-empty
// name under the lock means another thread or SetAnsiCodePage got there first. The flag is stored
// last with release, so a reader that sees it also sees g_ansiIsUtf8.
void EnsureAnsi() {
  if (g_ansiKnown.load(std::memory_order_acquire)) return;
  std::lock_guard<std::mutex> lock(g_cpMutex);
  if (!g_ansi.empty()) return;
  const char* env = std::getenv("EXCHCORE_CODEPAGE");
  if (env && *env && EncodingKnown(env)) {
    g_ansi = env;
    g_ansiIsUtf8.store(NameIsUtf8(g_ansi), std::memory_order_release);
  } else {
    g_ansi = "UTF-8";
    g_ansiIsUtf8.store(true, std::memory_order_release);
  }
  g_ansiKnown.store(true, std::memory_order_release);
}

// One iconv descriptor per thread and direction, reopened only when the encoding changes.
struct IconvCache {
  std::string from, to;
  iconv_t cd = reinterpret_cast<iconv_t>(-1);
  ~IconvCache() {
    if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
  }
  // A matching descriptor is reused after the all-null iconv call resets its shift state, so
  // nothing carries over from the last conversion. A failed open leaves cd at -1, so the next call
  // with the same names tries to open again.
  iconv_t Get(const char* f, const char* t) {
    if (cd != reinterpret_cast<iconv_t>(-1) && from == f && to == t) {
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      return cd;
    }
    if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
    cd = iconv_open(t, f);
    from = f;
    to = t;
    return cd;
  }
};
// Thread-local, so no locking is needed; separate caches keep alternating directions from
// reopening descriptors.
thread_local IconvCache t_toEnc;
thread_local IconvCache t_fromEnc;

// Example: U+00E9 gives 0xC0|(0xE9>>6) = 0xC3, then 0x80|(0xE9&0x3F) = 0xA9.
void AppendUtf8(unsigned cp, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Reads one character; returns the code point or -1 for a lone surrogate, and sets *units.
long DecodeUtf16(const unsigned short* s, size_t n, size_t* units) {
  // Example: D83D DE00 gives 0x10000 + (0x3D<<10) + 0x200 = 0x1F600. A lone surrogate still
  // consumes one unit, so callers move past it.
  unsigned c = s[0];
  *units = 1;
  if (c >= 0xD800 && c <= 0xDBFF) {
    if (n >= 2 && s[1] >= 0xDC00 && s[1] <= 0xDFFF) {
      *units = 2;
      return 0x10000 + ((c - 0xD800) << 10) + (s[1] - 0xDC00);
    }
    return -1;
  }
  if (c >= 0xDC00 && c <= 0xDFFF) return -1;
  return c;
}

void Utf16ToUtf8(const unsigned short* s, size_t n, std::string& out) {
  out.clear();
  // n is only a lower bound on the output size; ASCII units skip decoding.
  out.reserve(n);
  size_t i = 0;
  while (i < n) {
    if (s[i] < 0x80) {
      out += static_cast<char>(s[i++]);
      continue;
    }
    size_t units;
    long cp = DecodeUtf16(s + i, n - i, &units);
    if (cp < 0)
      out += '?';
    else
      AppendUtf8(static_cast<unsigned>(cp), out);
    i += units;
  }
}

// One U+FFFD for each byte that is not part of a well-formed sequence (see DecodeUtf8).
void Utf8ToUtf16(const char* src, size_t n, std::u16string& out) {
  out.clear();
  out.reserve(n);
  size_t i = 0;
  while (i < n) {
    const unsigned char c = static_cast<unsigned char>(src[i]);
    if (c < 0x80) {
      out += static_cast<char16_t>(c);
      ++i;
      continue;
    }
    size_t length;
    // A failed decode leaves length at 1, so the loop resynchronises on the very next byte.
    const char32_t cp = DecodeUtf8(src + i, n - i, &length);
    if (cp == kNotUtf8)
      out += u'\xFFFD';
    else
      AppendUtf16(cp, out);
    i += length;
  }
}

bool IconvToEncoding(const char* enc, const unsigned short* s, size_t n, std::string& out) {
  out.clear();
  iconv_t cd = t_toEnc.Get("UTF-16LE", enc);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  // Packs the units little-endian by hand, so the bytes match "UTF-16LE" whatever the host's byte
  // order.
  std::vector<char> in(n * 2);
  for (size_t i = 0; i < n; ++i) {
    in[2 * i] = static_cast<char>(s[i] & 0xFF);
    in[2 * i + 1] = static_cast<char>(s[i] >> 8);
  }
  char* ip = in.data();
  size_t il = in.size();
  char buf[1024];
  while (il > 0) {
    char* op = buf;
    size_t ol = sizeof buf;
    size_t r = iconv(cd, &ip, &il, &op, &ol);
    out.append(buf, op - buf);
    if (r == static_cast<size_t>(-1)) {
      // E2BIG only means buf is full; what fits is already appended, so the loop simply goes on.
      if (errno == E2BIG) continue;
      // Unmappable or broken input: one '?' for the character, then go on after it.
      size_t units;
      // ip points at the failing character; halving its byte offset gives the unit, and
      // DecodeUtf16 says whether a whole surrogate pair must be skipped. The clamp keeps il from
      // wrapping below zero.
      const unsigned short* at = s + (ip - in.data()) / 2;
      DecodeUtf16(at, n - (at - s), &units);
      out += '?';
      ip += 2 * units;
      il = il >= 2 * units ? il - 2 * units : 0;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  char* op = buf;
  size_t ol = sizeof buf;
  // With no input, iconv writes any bytes a stateful encoding needs to return to its initial shift
  // state.
  iconv(cd, nullptr, nullptr, &op, &ol);
  out.append(buf, op - buf);
  return true;
}

bool IconvToUtf16(const char* enc, const char* src, size_t n, std::u16string& out) {
  out.clear();
  iconv_t cd = t_fromEnc.Get(enc, "UTF-16LE");
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  char* ip = const_cast<char*>(src);
  size_t il = n;
  char buf[1024];
  auto flush = [&](char* end) {
    // Joins byte pairs little-endian; an odd trailing byte is left out.
    for (char* p = buf; p + 1 < end; p += 2)
      out +=
          static_cast<char16_t>(static_cast<unsigned char>(p[0]) | (static_cast<unsigned char>(p[1]) << 8));
  };
  while (il > 0) {
    char* op = buf;
    size_t ol = sizeof buf;
    size_t r = iconv(cd, &ip, &il, &op, &ol);
    flush(op);
    if (r == static_cast<size_t>(-1)) {
      if (errno == E2BIG) continue;
      // Each failing input byte becomes one U+FFFD, and conversion resumes at the next byte.
      out += u'\xFFFD';
      ++ip;
      --il;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  return true;
}

}  // namespace

std::string GetAnsiCodePage() {
  EnsureAnsi();
  // Returns a copy under the lock, since SetAnsiCodePage may replace the string at the same time.
  std::lock_guard<std::mutex> lock(g_cpMutex);
  return g_ansi;
}

bool SetAnsiCodePage(const char* encoding) {
  // Null or empty means UTF-8. UTF-8 spellings are accepted without asking iconv, while an unknown
  // name is refused and leaves the current setting. Setting the flag stops EnsureAnsi from later
  // overriding the choice with the environment.
  std::string name = encoding && *encoding ? encoding : "UTF-8";
  if (!NameIsUtf8(name) && !EncodingKnown(name.c_str())) return false;
  std::lock_guard<std::mutex> lock(g_cpMutex);
  g_ansi = name;
  g_ansiIsUtf8.store(NameIsUtf8(name), std::memory_order_release);
  g_ansiKnown.store(true, std::memory_order_release);
  return true;
}

bool IsAnsiUtf8() {
  EnsureAnsi();
  return g_ansiIsUtf8.load(std::memory_order_acquire);
}

bool Utf16ToEncoding(const char* encoding, const unsigned short* src, size_t units, std::string& out) {
  // A null encoding is treated as UTF-8.
  if (!encoding || NameIsUtf8(encoding)) {
    Utf16ToUtf8(src, units, out);
    return true;
  }
  return IconvToEncoding(encoding, src, units, out);
}

bool EncodingToUtf16(const char* encoding, const char* src, size_t bytes, std::u16string& out) {
  if (!encoding || NameIsUtf8(encoding)) {
    Utf8ToUtf16(src, bytes, out);
    return true;
  }
  return IconvToUtf16(encoding, src, bytes, out);
}

void Utf16ToAnsi(const unsigned short* src, size_t units, std::string& out) {
  if (IsAnsiUtf8()) {
    Utf16ToUtf8(src, units, out);
    return;
  }
  // If iconv cannot open the encoding, out ends up empty.
  IconvToEncoding(GetAnsiCodePage().c_str(), src, units, out);
}

void AnsiToUtf16(const char* src, size_t bytes, std::u16string& out) {
  if (IsAnsiUtf8()) {
    Utf8ToUtf16(src, bytes, out);
    return;
  }
  IconvToUtf16(GetAnsiCodePage().c_str(), src, bytes, out);
}

char32_t DecodeUtf8(const char* src, size_t n, size_t* length) {
  const auto* s = reinterpret_cast<const unsigned char*>(src);
  *length = 1;
  const unsigned lead = s[0];
  if (lead < 0x80) return lead;
  // The range of the second byte narrows for the leads whose sequences could be overlong, a
  // surrogate or beyond U+10FFFF, so that a sequence is whole once its bytes are in range.
  size_t bytes = 0;
  // Example: E0 80 80 would be an overlong form, and ED A0 80 would encode the surrogate D800; low
  // 0xA0 and high 0x9F reject their second bytes. Leads C0, C1 and F5 to FF fail outright.
  unsigned char low = 0x80, high = 0xBF;
  char32_t cp = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    bytes = 2;
    cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    bytes = 3;
    cp = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    bytes = 4;
    cp = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return kNotUtf8;
  }
  if (n < bytes || s[1] < low || s[1] > high) return kNotUtf8;
  cp = cp << 6 | (s[1] & 0x3F);
  for (size_t k = 2; k < bytes; ++k) {
    // Later bytes only need the 10xxxxxx form, because the second-byte range has already excluded
    // every bad case.
    if ((s[k] & 0xC0) != 0x80) return kNotUtf8;
    cp = cp << 6 | (s[k] & 0x3F);
  }
  *length = bytes;
  return cp;
}

// Empty input counts as UTF-8; the first malformed sequence ends the check.
bool IsUtf8(const char* src, size_t n) {
  size_t i = 0;
  while (i < n) {
    if (static_cast<unsigned char>(src[i]) < 0x80) {
      ++i;
      continue;
    }
    size_t length;
    if (DecodeUtf8(src + i, n - i, &length) == kNotUtf8) return false;
    i += length;
  }
  return true;
}

size_t EncodeUtf16(char32_t cp, char16_t (&units)[2]) {
  // Example: U+1F600 minus 0x10000 is 0xF600, giving 0xD800+0x3D = D83D and 0xDC00+0x200 = DE00.
  // Surrogate code points and values above U+10FFFF become U+FFFD.
  if (cp >= 0x10000 && cp <= 0x10FFFF) {
    cp -= 0x10000;
    units[0] = static_cast<char16_t>(0xD800 + (cp >> 10));
    units[1] = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    return 2;
  }
  units[0] = cp < 0xD800 || (cp > 0xDFFF && cp < 0x10000) ? static_cast<char16_t>(cp) : u'\xFFFD';
  return 1;
}

void AppendUtf16(char32_t cp, std::u16string& out) {
  char16_t units[2];
  out.append(units, EncodeUtf16(cp, units));
}

// Bytes the character at src takes in the ANSI encoding, with its UTF-16 length in *units. No
// input gives 0 bytes and one unit. For UTF-8 a lone surrogate counts 1, matching the '?'
// Utf16ToUtf8 writes. Other encodings convert just this character, so any shift bytes of a
// stateful encoding are counted with it.
size_t AnsiBytesOfChar(const unsigned short* src, size_t available, size_t* units) {
  size_t u = 1;
  long cp = available ? DecodeUtf16(src, available, &u) : 0;
  if (units) *units = u;
  if (!available) return 0;
  if (IsAnsiUtf8()) {
    if (cp < 0) return 1;
    return cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
  }
  std::string one;
  Utf16ToAnsi(src, u, one);
  return one.size();
}

}  // namespace qel_cp
