// Dictionaries and dictionary OCR.
#include "component/imaging/ocr.h"
#include "component/methods/arguments.h"
#include "component/methods/handlers.h"
#include "platform/files.h"

namespace kethra::component::handlers {
namespace {

bool valid_index(int index) { return index >= 0 && index < imaging::kMaxDictionaries; }

const imaging::Dictionary* current_dictionary(Component& self) {
  const imaging::Dictionary* dictionary = self.dictionaries.current();
  if (dictionary == nullptr) self.fail(Error::NoDictionary);
  return dictionary;
}

}  // namespace

// Loads a dictionary file into a slot. Malformed lines are skipped; the file
// must be readable.
Value set_dict(Component& self, std::span<Value> args) {
  if (!valid_index(args[0].i)) return ok_result(self.fail(Error::BadArgument));
  auto text = platform::read_file(self.resolve(args[1].text));
  if (!text) return ok_result(self.fail(Error::FileFailed));
  return ok_result(self.dictionaries.set(args[0].i, imaging::parse_dictionary(*text)));
}

Value use_dict(Component& self, std::span<Value> args) {
  if (!self.dictionaries.use(args[0].i)) return ok_result(self.fail(Error::BadArgument));
  return ok_result(true);
}

Value get_now_dict(Component& self, std::span<Value>) { return int_result(self.dictionaries.current_index()); }

Value clear_dict(Component& self, std::span<Value> args) {
  if (!self.dictionaries.clear(args[0].i)) return ok_result(self.fail(Error::BadArgument));
  return ok_result(true);
}

Value get_dict_count(Component& self, std::span<Value> args) {
  const imaging::Dictionary* dictionary = valid_index(args[0].i) ? self.dictionaries.at(args[0].i) : nullptr;
  if (dictionary == nullptr) {
    self.fail(Error::NoDictionary);
    return int_result(0);
  }
  return int_result(static_cast<std::int32_t>(dictionary->glyphs.size()));
}

// The dictionary line of glyph `args[1]` of dictionary `args[0]`.
Value get_dict(Component& self, std::span<Value> args) {
  const imaging::Dictionary* dictionary = valid_index(args[0].i) ? self.dictionaries.at(args[0].i) : nullptr;
  if (dictionary == nullptr) {
    self.fail(Error::NoDictionary);
    return text_result("");
  }
  if (args[1].i < 0 || static_cast<std::size_t>(args[1].i) >= dictionary->glyphs.size()) {
    self.fail(Error::BadArgument);
    return text_result("");
  }
  return text_result(imaging::format_glyph_line(dictionary->glyphs[static_cast<std::size_t>(args[1].i)]));
}

Value ocr(Component& self, std::span<Value> args) {
  auto ink = imaging::parse_color_spec(args[4].text);
  if (!ink) {
    self.fail(Error::BadArgument);
    return text_result("");
  }
  const imaging::Dictionary* dictionary = current_dictionary(self);
  if (dictionary == nullptr) return text_result("");
  auto grab = self.grab(rect_from(args, 0));
  if (!grab) return text_result("");
  const imaging::Rect all{0, 0, grab->pixels.width(), grab->pixels.height()};
  return text_result(imaging::ocr(grab->pixels, all, *ink, args[5].d, *self.dictionaries.current_glyphs()));
}

// The index of the first of the "|"-joined strings shown in the rectangle and
// its top-left in the out-arguments; -1 and (-1, -1) when none is shown.
Value find_str(Component& self, std::span<Value> args) {
  args[7].i = args[8].i = -1;
  auto ink = imaging::parse_color_spec(args[5].text);
  if (!ink) {
    self.fail(Error::BadArgument);
    return int_result(-1);
  }
  const imaging::Dictionary* dictionary = current_dictionary(self);
  if (dictionary == nullptr) return int_result(-1);
  auto grab = self.grab(rect_from(args, 0));
  if (!grab) return int_result(-1);
  const imaging::Rect all{0, 0, grab->pixels.width(), grab->pixels.height()};
  auto hit = imaging::find_text(grab->pixels, all, args[4].text, *ink, args[6].d, *self.dictionaries.current_glyphs());
  if (!hit) return int_result(-1);
  args[7].i = hit->x + grab->left;
  args[8].i = hit->y + grab->top;
  return int_result(hit->index);
}

}  // namespace kethra::component::handlers
