/*
 * Reads the page's saved settings from JSON text and writes them back as such text. Reader turns
 * the whole text into a tree of Json values; readRecord checks that the root is an object of the
 * right version, and take then applies its fields one by one. Faults travel as BadJson or BadField
 * exceptions, which readRecord catches and turns into a problem text. Settings are handed over
 * only when no field was refused. formatRecord must write the names and values that take accepts.
 */
#include "backends/web/page_settings_record.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <vector>

#include "backends/web/page_key_names.h"

namespace backends::web {

namespace {

using app::settings::Settings;

// Bounds the recursion of value, object and array, so deeply nested text cannot use up the stack.
constexpr int kDeepest = 32;

// A JSON value, as much of it as the record needs.
struct Json {
  enum class Kind { Null, Bool, Number, String, Array, Object };
  Kind kind = Kind::Null;
  bool flag = false;
  double number = 0;
  std::string text;
  std::vector<std::string> names;  // an object's, one per item
  std::vector<Json> items;
};

// Carries no detail: readRecord reports the same problem wherever the text went wrong.
struct BadJson {};

// A recursive descent parser with one cursor, at_, which each method leaves just behind what it
// read. It holds only a view, so the text must outlive it.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  Json whole() {
    Json v = value(0);
    space();
    // Only blanks may follow the value: "{} x" is refused.
    if (at_ != text_.size()) throw BadJson{};
    return v;
  }

 private:
  void space() {
    while (at_ < text_.size() &&
           (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
      ++at_;
  }
  // The end of the text reads as NUL, which no caller accepts, so callers can look ahead without a
  // bounds check.
  char peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }
  void expect(char c) {
    if (peek() != c) throw BadJson{};
    ++at_;
  }
  void word(std::string_view w) {
    // substr stops at the end of the text, so a cut-off "tru" simply compares unequal.
    if (text_.substr(at_, w.size()) != w) throw BadJson{};
    at_ += w.size();
  }

  Json value(int depth) {
    if (depth > kDeepest) throw BadJson{};
    space();
    Json v;
    switch (peek()) {
      case '{':
        return object(depth);
      case '[':
        return array(depth);
      case '"':
        v.kind = Json::Kind::String;
        v.text = string();
        return v;
      case 't':
        word("true");
        v.kind = Json::Kind::Bool;
        v.flag = true;
        return v;
      case 'f':
        word("false");
        v.kind = Json::Kind::Bool;
        return v;
      case 'n':
        word("null");
        return v;
      default:
        // Whatever starts no other kind must be a number; number() throws if it is not.
        v.kind = Json::Kind::Number;
        v.number = number();
        return v;
    }
  }

  // Whether a list goes on after an item; throws unless it ends with `end`.
  bool more(char end) {
    space();
    if (peek() == ',') {
      ++at_;
      return true;
    }
    expect(end);
    return false;
  }

  Json object(int depth) {
    Json v;
    v.kind = Json::Kind::Object;
    expect('{');
    space();
    if (peek() == '}') {
      ++at_;
      return v;
    }
    // A comma demands another item, so a trailing one, as in {"a":1,}, throws when the next name
    // is missing.
    do {
      space();
      // One name and one item are added per round, which keeps names[i] beside items[i].
      v.names.push_back(string());
      space();
      expect(':');
      v.items.push_back(value(depth + 1));
    } while (more('}'));
    return v;
  }

  Json array(int depth) {
    Json v;
    v.kind = Json::Kind::Array;
    expect('[');
    space();
    if (peek() == ']') {
      ++at_;
      return v;
    }
    do {
      v.items.push_back(value(depth + 1));
    } while (more(']'));
    return v;
  }

  static bool digit(char c) { return c >= '0' && c <= '9'; }

  // Checks JSON's own grammar before converting, because from_chars also takes forms such as "inf"
  // and "1.". After a leading 0 no digit is read: "01" stops behind the 0, and the caller then
  // refuses the 1.
  double number() {
    const std::size_t start = at_;
    if (peek() == '-') ++at_;
    if (peek() == '0') {
      ++at_;
    } else if (digit(peek())) {
      while (digit(peek())) ++at_;
    } else {
      throw BadJson{};
    }
    if (peek() == '.') {
      ++at_;
      if (!digit(peek())) throw BadJson{};
      while (digit(peek())) ++at_;
    }
    if (peek() == 'e' || peek() == 'E') {
      ++at_;
      if (peek() == '+' || peek() == '-') ++at_;
      if (!digit(peek())) throw BadJson{};
      while (digit(peek())) ++at_;
    }
    // The grammar is checked; a value that cannot be had is no whole
    // number, which is all the record holds.
    double d = std::nan("");
    // On overflow, as with 1e999, from_chars leaves d alone, so it stays NaN.
    std::from_chars(text_.data() + start, text_.data() + at_, d);
    return d;
  }

  // Builds the value from the highest digit down: "00e9" gives 0xE9. Text that ends early reads as
  // NUL and throws.
  unsigned hex4() {
    unsigned u = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = peek();
      ++at_;
      u <<= 4;
      if (digit(c)) {
        u |= static_cast<unsigned>(c - '0');
      } else if (c >= 'a' && c <= 'f') {
        u |= static_cast<unsigned>(c - 'a' + 10);
      } else if (c >= 'A' && c <= 'F') {
        u |= static_cast<unsigned>(c - 'A' + 10);
      } else {
        throw BadJson{};
      }
    }
    return u;
  }

  // Appends a code point as one to four UTF-8 bytes: 0xE9 becomes C3 A9, from its upper bits 3 and
  // its lower six bits 0x29. string() has already joined or refused surrogates.
  static void utf8(std::string& out, unsigned cp) {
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

  std::string string() {
    expect('"');
    std::string out;
    for (;;) {
      if (at_ >= text_.size()) throw BadJson{};
      const char c = text_[at_++];
      if (c == '"') return out;
      // JSON allows control characters only as escapes. The cast keeps bytes of 0x80 and above,
      // parts of UTF-8 characters, from counting as negative.
      if (static_cast<unsigned char>(c) < 0x20) throw BadJson{};
      if (c != '\\') {
        out += c;
        continue;
      }
      // A backslash at the very end reads NUL here and falls to the default case.
      const char e = peek();
      ++at_;
      switch (e) {
        case '"':
        case '\\':
        case '/':
          out += e;
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          unsigned cp = hex4();
          if (cp >= 0xD800 && cp < 0xDC00 && text_.substr(at_, 2) == "\\u") {
            at_ += 2;
            const unsigned low = hex4();
            if (low < 0xDC00 || low >= 0xE000) throw BadJson{};
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          } else if (cp >= 0xD800 && cp < 0xE000) {
            throw BadJson{};  // half a pair names no character
          }
          utf8(out, cp);
          break;
        }
        default:
          throw BadJson{};
      }
    }
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

// A problem with one field: the record is not taken.
struct BadField {
  std::string why;
};

std::string quotedJson(std::string_view s) {
  std::string out = "\"";
  for (const char c : s) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\u00";
      out += kHex[u >> 4];
      out += kHex[u & 15];
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// The reference points into `v`, which must outlive its use.
const std::string& textOf(const Json& v, std::string_view field) {
  if (v.kind != Json::Kind::String) throw BadField{std::string(field) + " is not a name"};
  return v.text;
}

bool flagOf(const Json& v, std::string_view field) {
  if (v.kind != Json::Kind::Bool) throw BadField{std::string(field) + " is not true or false"};
  return v.flag;
}

// Shared by the fields whose value is one of a set of names. T has to be given by the caller,
// since it cannot be deduced from `parse`; an empty result from `parse` refuses the field.
template <typename T, typename Parse>
T named(const Json& v, std::string_view field, Parse parse) {
  const std::string& text = textOf(v, field);
  const std::optional<T> got = parse(text);
  if (!got) throw BadField{std::string(field) + " cannot be " + quotedJson(text)};
  return *got;
}

int volumeOf(const Json& v) {
  // The order matters: the range and whole-number tests run before the casts, which are undefined
  // for a double no int can hold. NaN passes both range tests but differs from its own floor, so
  // it is refused there.
  if (v.kind != Json::Kind::Number || v.number < 0 || v.number > 100 ||
      v.number != std::floor(v.number) ||
      static_cast<int>(v.number) % app::settings::kVolumeStep != 0) {
    throw BadField{"volume is not 0 to 100 in steps of " +
                   std::to_string(app::settings::kVolumeStep)};
  }
  return static_cast<int>(v.number);
}

std::string lowered(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// Builds the bindings in the order of their entries. `seen` holds the lowered name of each binding
// at the same index, so that, as in pageKnowsKey, case does not tell two keys apart.
std::vector<app::settings::KeyBinding> keysOf(const Json& v) {
  if (v.kind != Json::Kind::Object) throw BadField{"keys is not a list of keys"};
  std::vector<app::settings::KeyBinding> keys;
  std::vector<std::string> seen;
  for (std::size_t i = 0; i < v.items.size(); ++i) {
    const std::string& name = v.names[i];
    if (!pageKnowsKey(name)) throw BadField{"keys: " + quotedJson(name) + " is not a key's name"};
    const auto key = named<app::settings::GameKey>(v.items[i], "keys: " + quotedJson(name),
                                                   app::settings::gameKeyFromName);
    // A later entry for the same key wins, in the first one's place.
    const std::string low = lowered(name);
    bool again = false;
    for (std::size_t k = 0; k < seen.size(); ++k) {
      if (seen[k] == low) {
        // The spelling is replaced as well: "w" followed by "W" leaves one binding, named "W",
        // with the second game key.
        keys[k] = {name, key};
        again = true;
      }
    }
    if (!again) {
      seen.push_back(low);
      keys.push_back({name, key});
    }
  }
  return keys;
}

// Sets the one field called `name`. An unknown name is passed over without a problem, as is
// "version", which readRecord has checked. A field that is absent keeps its default, and for a
// repeated one the last value stands.
void take(PageSettings& out, std::string_view name, const Json& v) {
  Settings& s = out.settings;
  if (name == "control") {
    s.control = named<app::settings::Control>(v, name, app::settings::controlFromName);
  } else if (name == "sound") {
    s.soundOn = flagOf(v, name);
  } else if (name == "scaling") {
    s.scaling = named<app::settings::Scaling>(v, name, app::settings::scalingFromName);
  } else if (name == "pauseOnFocusLoss") {
    s.pauseOnFocusLoss = flagOf(v, name);
  } else if (name == "volume") {
    s.volume = volumeOf(v);
  } else if (name == "palette") {
    s.palette = named<app::settings::Palette>(v, name, app::settings::paletteFromName);
  } else if (name == "screenshot") {
    s.screenshot =
        named<app::settings::ScreenshotShape>(v, name, app::settings::screenshotShapeFromName);
  } else if (name == "touch") {
    out.touch = named<Touch>(v, name, touchFromName);
  } else if (name == "keys") {
    s.keys = keysOf(v);
  }
}

}  // namespace

// The names must be those touchFromName accepts, or a written record would be refused when read.
std::string_view touchName(Touch t) {
  return t == Touch::Buttons ? "buttons" : "stick";
}

std::optional<Touch> touchFromName(std::string_view name) {
  if (name == "stick") return Touch::Stick;
  if (name == "buttons") return Touch::Buttons;
  return std::nullopt;
}

RecordRead readRecord(std::string_view text) {
  RecordRead r;
  // Empty text is no fault: the result carries neither a problem nor settings read from it.
  if (text.empty()) return r;
  // Tested before parsing, so the size of the text also limits the tree built from it.
  if (text.size() > kLargestRecord) {
    r.problem = "the saved settings are too large to be this game's";
    return r;
  }
  Json record;
  try {
    record = Reader(text).whole();
  } catch (const BadJson&) {
    r.problem = "the saved settings are broken";
    return r;
  }
  if (record.kind != Json::Kind::Object) {
    r.problem = "the saved settings are not this game's";
    return r;
  }
  // The version may stand anywhere in the object, so it is looked for before any field is applied;
  // if it is repeated, the last one counts.
  const Json* version = nullptr;
  for (std::size_t i = 0; i < record.items.size(); ++i) {
    if (record.names[i] == "version") version = &record.items[i];
  }
  if (!version || version->kind != Json::Kind::Number || version->number != kRecordVersion) {
    r.problem = "the saved settings are not this game's or this version's";
    return r;
  }
  // Fields go into a local value first, so a bad one halfway through leaves no half-read settings
  // in the result.
  PageSettings read;
  try {
    for (std::size_t i = 0; i < record.items.size(); ++i)
      take(read, record.names[i], record.items[i]);
  } catch (const BadField& bad) {
    r.problem = "the saved settings are broken (" + bad.why + ")";
    return r;
  }
  r.settings = std::move(read);
  return r;
}

// Writes the whole record on one line, defaults included, so reading it back does not depend on
// what the defaults are.
std::string formatRecord(const PageSettings& p) {
  const Settings& s = p.settings;
  auto yes = [](bool b) { return b ? "true" : "false"; };
  std::string out = "{\"version\":" + std::to_string(kRecordVersion);
  out += ",\"control\":" + quotedJson(app::settings::controlName(s.control));
  // The std::string is needed: a literal and the pointer from yes() cannot be added.
  out += std::string(",\"sound\":") + yes(s.soundOn);
  out += ",\"scaling\":" + quotedJson(app::settings::scalingName(s.scaling));
  out += std::string(",\"pauseOnFocusLoss\":") + yes(s.pauseOnFocusLoss);
  out += ",\"volume\":" + std::to_string(s.volume);
  out += ",\"palette\":" + quotedJson(app::settings::paletteName(s.palette));
  out += ",\"screenshot\":" + quotedJson(app::settings::screenshotShapeName(s.screenshot));
  out += ",\"touch\":" + quotedJson(touchName(p.touch));
  out += ",\"keys\":{";
  bool first = true;
  for (const auto& b : s.keys) {
    if (!pageKnowsKey(b.physicalKey)) continue;  // it would not be read back
    // The comma depends on what has been written, not on the position in the list, since skipped
    // keys leave no entry.
    if (!first) out += ',';
    first = false;
    out += quotedJson(b.physicalKey) + ":" + quotedJson(app::settings::gameKeyName(b.key));
  }
  return out + "}}";
}

}  // namespace backends::web
