// Conversion between UTF-16 and 8-bit encodings: the process-wide "ANSI code page" (UTF-8 unless
// EXCHCORE_CODEPAGE names an iconv encoding such as CP1252) and any other iconv encoding.
// Nothing here depends on the process locale.
#pragma once

#include <cstddef>
#include <string>

namespace qel_cp {

// Encoding name of the ANSI code page ("UTF-8" by default).
std::string GetAnsiCodePage();
// Sets the ANSI code page to an iconv encoding name; null or empty means UTF-8. False (and no
// change) when iconv does not know the encoding. Meant for start-up and tests, before any job.
bool SetAnsiCodePage(const char* encoding);
bool IsAnsiUtf8();

// UTF-16 to an encoding (null for UTF-8). A character the encoding cannot hold, or a lone
// surrogate, becomes '?'. An unknown encoding gives false and leaves out empty.
bool Utf16ToEncoding(const char* encoding, const unsigned short* src, size_t units, std::string& out);
// An encoding to UTF-16. Bytes that are not valid in the encoding become U+FFFD.
bool EncodingToUtf16(const char* encoding, const char* src, size_t bytes, std::u16string& out);

// The same with the ANSI code page.
void Utf16ToAnsi(const unsigned short* src, size_t units, std::string& out);
void AnsiToUtf16(const char* src, size_t bytes, std::u16string& out);

// UTF-8 and UTF-16 of single characters, which the conversions above and every UTF-8 check of
// the libraries use. A byte that is not part of a well-formed UTF-8 sequence stands alone:
// a stray continuation byte, C0, C1 or F5 to FF, and the lead of an overlong form, of a
// surrogate, of a code point above U+10FFFF or of a sequence cut short by another byte or by the
// end. Decoding gives kNotUtf8 with a length of 1 for it and goes on with the next byte, so that
// no character after it is lost; the conversions to UTF-16 write one U+FFFD for each such byte.
// Noncharacters such as U+FFFE are well-formed and decoded as they are.
constexpr char32_t kNotUtf8 = 0xFFFFFFFF;
// The character that the n bytes at src (n > 0) start with; *length receives its byte count.
char32_t DecodeUtf8(const char* src, size_t n, size_t* length);
// Whether all n bytes are well-formed UTF-8 (zero bytes are characters like any other).
bool IsUtf8(const char* src, size_t n);
// Writes the code point as UTF-16 into units and returns their count (1 or 2). A surrogate or a
// value above U+10FFFF, which no text can hold, is written as U+FFFD.
size_t EncodeUtf16(char32_t cp, char16_t (&units)[2]);
void AppendUtf16(char32_t cp, std::u16string& out);

// Number of bytes one UTF-16 character (one unit, or a surrogate pair starting at src) takes in
// the ANSI code page; *units receives how many UTF-16 units the character spans.
size_t AnsiBytesOfChar(const unsigned short* src, size_t available, size_t* units);

}  // namespace qel_cp
