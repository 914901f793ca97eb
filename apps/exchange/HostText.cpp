/*
 * Converts between UTF-8 std::string and CQelString's UTF-16 units, through the code-page library
 * for any text beyond ASCII.
 */
#include "HostText.h"

#include "CodePage.h"

std::string ToUtf8(const CQelString& text) {
  std::string out;
  ToUtf8(text, out);
  return out;
}

void ToUtf8(const CQelString& text, std::string& out) {
  const unsigned short* units = text.c_str();
  const size_t size = static_cast<size_t>(text.GetLength());
  // Names and values are mostly ASCII, which is its own UTF-8.
  out.resize(size);
  for (size_t i = 0; i < size; ++i) {
    // At the first unit beyond ASCII, the whole text is handed to the code-page converter instead.
    if (units[i] >= 0x80) {
      qel_cp::Utf16ToEncoding(nullptr, units, size, out);
      return;
    }
    out[i] = static_cast<char>(units[i]);
  }
}

CQelString FromUtf8(const std::string& text) {
  std::u16string wide;
  qel_cp::EncodingToUtf16("UTF-8", text.data(), text.size(), wide);
  return CQelString(reinterpret_cast<const unsigned short*>(wide.data()), static_cast<int>(wide.size()));
}
