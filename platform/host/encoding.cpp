// GBK conversions on the host through glibc's iconv, code page 936 as
// Windows has it.
#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/text.h"

namespace kethra::platform {
namespace {

// One iconv descriptor per direction and thread (iconv_t keeps shift state
// and is not safe to share).
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts `in`; an input sequence that cannot be converted is replaced
  // by `replacement` (already in the target encoding) and skipped by the
  // number of bytes `skip` gives for it.
  template <typename Skip>
  std::string convert(std::string_view in, std::string_view replacement, Skip skip_bytes) {
    std::string out;
    if (cd_ == reinterpret_cast<iconv_t>(-1) || in.empty()) return out;
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(in.data());
    std::size_t src_left = in.size();
    char buffer[1024];
    while (src_left > 0) {
      char* dst = buffer;
      std::size_t dst_left = sizeof buffer;
      std::size_t r = iconv(cd_, &src, &src_left, &dst, &dst_left);
      out.append(buffer, static_cast<std::size_t>(dst - buffer));
      if (r != static_cast<std::size_t>(-1)) continue;
      if (errno == E2BIG) continue;
      // EILSEQ or EINVAL (a cut sequence at the end): replace and step on.
      out.append(replacement);
      std::size_t skip = std::min(skip_bytes(src, src_left), src_left);
      src += skip;
      src_left -= skip;
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    }
    char* dst = buffer;
    std::size_t dst_left = sizeof buffer;
    iconv(cd_, nullptr, nullptr, &dst, &dst_left);
    out.append(buffer, static_cast<std::size_t>(dst - buffer));
    return out;
  }

 private:
  iconv_t cd_;
};

constexpr char kGbk[] = "CP936";
const std::string_view kUtf16Replacement("\xFD\xFF", 2);  // U+FFFD little-endian
const std::string_view kUtf8Replacement("\xEF\xBF\xBD", 3);

std::size_t one_byte(const char*, std::size_t) { return 1; }

// A whole UTF-8 sequence (a stray continuation byte alone).
std::size_t one_utf8_character(const char* at, std::size_t left) {
  unsigned lead = static_cast<unsigned char>(at[0]);
  std::size_t n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  std::size_t i = 1;
  while (i < n && i < left && (static_cast<unsigned char>(at[i]) & 0xC0) == 0x80) ++i;
  return i;
}

// One UTF-16LE code unit, or two for a surrogate pair (one character).
std::size_t one_utf16_character(const char* at, std::size_t left) {
  if (left >= 4) {
    unsigned high = static_cast<unsigned char>(at[1]);
    unsigned next = static_cast<unsigned char>(at[3]);
    if (high >= 0xD8 && high <= 0xDB && next >= 0xDC && next <= 0xDF) return 4;
  }
  return 2;
}

std::u16string bytes_to_u16(const std::string& bytes) {
  std::u16string out(bytes.size() / 2, u'\0');
  for (std::size_t i = 0; i < out.size(); ++i) {
    out[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                   (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
  }
  return out;
}

}  // namespace

std::u16string gbk_to_utf16(std::string_view gbk) {
  thread_local Converter converter("UTF-16LE", kGbk);
  return bytes_to_u16(converter.convert(gbk, kUtf16Replacement, one_byte));
}

std::string utf16_to_gbk(std::u16string_view utf16) {
  thread_local Converter converter(kGbk, "UTF-16LE");
  std::string bytes(utf16.size() * 2, '\0');
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    bytes[2 * i] = static_cast<char>(utf16[i] & 0xFF);
    bytes[2 * i + 1] = static_cast<char>(utf16[i] >> 8);
  }
  return converter.convert(bytes, "?", one_utf16_character);
}

std::string gbk_to_utf8(std::string_view gbk) {
  thread_local Converter converter("UTF-8", kGbk);
  return converter.convert(gbk, kUtf8Replacement, one_byte);
}

std::string utf8_to_gbk(std::string_view utf8) {
  thread_local Converter converter(kGbk, "UTF-8");
  return converter.convert(utf8, "?", one_utf8_character);
}

}  // namespace kethra::platform
