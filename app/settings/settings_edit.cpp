/*
 * Carries a change of settings into existing INI text by line number. The text is read once, then
 * the fields and the key bindings that differ are compared with that reading, and each needed
 * change is recorded in an Edit as a line to replace, remove or add. Nothing moves while changes
 * are recorded, so the numbers from the reading stay good until the Edit puts the new text
 * together in one pass. The Edit only borrows the text and the reading, and both must outlive it.
 */
#include "app/settings/settings_edit.h"

#include <array>
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "app/settings/ini_lines.h"
#include "app/settings/settings_reading.h"

namespace app::settings {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// In the order of sectionSlot's numbers: the slot of a new section picks its header here.
constexpr std::array<std::string_view, 3> kSectionHeaders{"[game]", "[window]", "[keys]"};

// What a field's line should say for some settings.
struct Wanted {
  enum class Kind { Leave, Remove, Write };  // leave: the file cannot hold it
  Kind kind = Kind::Leave;
  std::string value;
  bool operator==(const Wanted&) const = default;
};

Wanted write(std::string_view value) {
  return {Wanted::Kind::Write, std::string(value)};
}

// The size is checked as a whole whichever side is asked for, so one side out of range leaves both
// lines alone. No size at all means that the line has to go, as the file has no word for "unset".
Wanted side(const std::optional<WindowSize>& size, int WindowSize::*which) {
  if (!size) return {Wanted::Kind::Remove, {}};
  if (!inRange(*size)) return {};
  return write(std::to_string((*size).*which));
}

Wanted wanted(const Settings& s, Field field) {
  auto yes = [](bool b) { return write(b ? "yes" : "no"); };
  switch (field) {
    case Field::Control:
      return write(controlName(s.control));
    case Field::Sound:
      return write(s.soundOn ? "on" : "off");
    case Field::Volume:
      // A volume that is no step gives Leave, so the text keeps the volume it has.
      return isVolumeStep(s.volume) ? write(std::to_string(s.volume)) : Wanted{};
    case Field::Fullscreen:
      return yes(s.fullscreen);
    case Field::Width:
      return side(s.windowSize, &WindowSize::width);
    case Field::Height:
      return side(s.windowSize, &WindowSize::height);
    case Field::Scaling:
      return write(scalingName(s.scaling));
    case Field::PauseOnFocusLoss:
      return yes(s.pauseOnFocusLoss);
    case Field::Palette:
      return write(paletteName(s.palette));
    case Field::Screenshot:
      return write(screenshotShapeName(s.screenshot));
  }
  return {};
}

// What the text already says for a field, as the game would write it.
std::optional<std::string> said(const SettingsText& t, Field field) {
  // Width and height are compared one by one, so a text that gives just one of them still has that
  // one recognised.
  if (field == Field::Width)
    return t.width ? std::optional(std::to_string(*t.width)) : std::nullopt;
  if (field == Field::Height)
    return t.height ? std::optional(std::to_string(*t.height)) : std::nullopt;
  return wanted(t.settings, field).value;
}

// The bindings the file can hold, the first of each name (in any case).
struct Holdable {
  std::vector<const KeyBinding*> inOrder;
  std::unordered_map<std::string, const KeyBinding*> byIndex;
};

Holdable holdable(const std::vector<KeyBinding>& keys) {
  Holdable h;
  for (const KeyBinding& b : keys) {
    // The name is entered only once the binding is known to fit in the file, so one that does not
    // fit cannot keep out a later one of the same name. The pointers kept here point into `keys`,
    // which must stay unchanged while the result is in use.
    if (!bindingLine(b) || !h.byIndex.try_emplace(keyIndex(b.physicalKey), &b).second) continue;
    h.inOrder.push_back(&b);
  }
  return h;
}

// The lines of the text and what becomes of each.
class Edit {
 public:
  explicit Edit(std::string_view text, const SettingsText& reading)
      : text_(text), reading_(reading) {
    IniLines lines(text);
    for (IniLine line; lines.next(line);) lines_.push_back(line.raw);
    removed_.resize(lines_.size() + 1);  // numbered from 1
    // The first line feed decides the line end for all added lines: after "a\r\nb\n" they end in
    // "\r\n". Lines already there keep their own.
    const std::size_t feed = text.find('\n');
    if (feed != std::string_view::npos && feed > 0 && text[feed - 1] == '\r') lineEnd_ = "\r\n";
  }

  // The value on line `number` becomes `value`; the rest of the line stays.
  // Where that would make the line too long to read, the line stays as it
  // is and `whole`, at its section's end, comes after it and counts.
  void replaceValue(int number, std::string_view value, Section section, std::string whole) {
    const std::string_view raw = lines_[static_cast<std::size_t>(number - 1)];
    const IniLine line = readIniLine(raw);
    // The value is a view into `raw`, so the distance between the two pointers is its place in the
    // line. In "W = Up ; jump" it is 4 and the value is 2 long, so "Down" gives "W = Down ; jump".
    const auto at = static_cast<std::size_t>(line.value.data() - raw.data());
    std::string changed(raw.substr(0, at));
    changed += value;
    changed += raw.substr(at + line.value.size());
    if (changed.size() > kLongestLine) return add(section, std::move(whole));
    replaced_[number] = std::move(changed);
  }

  void remove(int number) { removed_[static_cast<std::size_t>(number)] = true; }

  void add(Section section, std::string line) {
    // 0 stands for a section the text lacks, as lines count from 1. Lines added to the same place
    // keep the order of the calls.
    const int end = reading_.sectionEnd[sectionSlot(section)];
    if (end == 0) {
      newSections_[sectionSlot(section)].push_back(std::move(line));
    } else {
      after_[end].push_back(std::move(line));
    }
  }

  // To be called once, after all changes are recorded, as it gives its buffer away.
  std::string text() {
    if (text_.starts_with(kByteOrderMark)) out_ = kByteOrderMark;
    // What follows the byte order mark counts as the text: the tests against start_ keep a mark
    // alone from being taken for an unfinished line.
    start_ = out_.size();
    for (std::size_t n = 1; n <= lines_.size(); ++n) {
      const std::string_view raw = lines_[n - 1];
      const int number = static_cast<int>(n);
      if (!removed_[n]) {
        const auto replaced = replaced_.find(number);
        out_ += replaced == replaced_.end() ? raw : std::string_view(replaced->second);
        // Every line but a last one without an end has its line feed.
        if (raw.data() + raw.size() < text_.data() + text_.size()) out_ += '\n';
        lastBlank_ = readIniLine(raw).kind == IniLine::Kind::Blank;
      }
      // Looked up outside the test for removal, so lines added after a removed line are still
      // written.
      if (const auto added = after_.find(number); added != after_.end())
        for (const std::string& line : added->second) emit(line);
    }
    for (std::size_t s = 0; s < newSections_.size(); ++s) {
      if (newSections_[s].empty()) continue;
      // With "[game]\nsound = on" and a new binding, endLine first finishes the last line, then
      // comes a blank line, then "[keys]" and "W = Up". The line feed at the very end is dropped
      // again below, as the text had none.
      endLine();
      if (out_.size() > start_ && !lastBlank_) out_ += lineEnd_;
      emit(kSectionHeaders[s]);
      for (const std::string& added : newSections_[s]) emit(added);
    }
    // A text that did not end its last line still does not.
    if (!text_.empty() && text_.back() != '\n' && out_.size() > start_ && out_.back() == '\n') {
      out_.pop_back();
      // A "\r\n" end goes as a whole, or a lone carriage return would be left behind.
      if (lineEnd_.size() == 2 && out_.size() > start_ && out_.back() == '\r') out_.pop_back();
    }
    return std::move(out_);
  }

 private:
  void endLine() {
    if (out_.size() > start_ && out_.back() != '\n') out_ += lineEnd_;
  }

  // Finishes the line before it first, since the text's last line may have come without a line
  // feed.
  void emit(std::string_view line) {
    endLine();
    out_ += line;
    out_ += lineEnd_;
    lastBlank_ = false;
  }

  std::string_view text_;
  const SettingsText& reading_;
  std::vector<std::string_view> lines_;  // each without its line feed
  // By line number: few lines change, of a file that may have many.
  std::unordered_map<int, std::string> replaced_;
  std::vector<bool> removed_;
  std::unordered_map<int, std::vector<std::string>> after_;  // what goes after the line
  std::array<std::vector<std::string>, 3> newSections_;
  std::string_view lineEnd_ = "\n";
  std::string out_;
  std::size_t start_ = 0;
  bool lastBlank_ = false;
};

void editFields(Edit& edit, const SettingsText& reading, const Settings& before,
                const Settings& after) {
  for (std::size_t f = 0; f < kFieldCount; ++f) {
    const auto field = static_cast<Field>(f);
    const Wanted now = wanted(after, field);
    // Compared with `before` and not with the text, so a setting that did not change in play keeps
    // what the player has written meanwhile.
    if (now == wanted(before, field) || now.kind == Wanted::Kind::Leave) continue;
    const std::vector<int>& lines = reading.fieldLines[f];
    if (now.kind == Wanted::Kind::Remove) {
      // Every line recorded for the field goes, since an earlier one left behind would count once
      // the last is gone.
      for (const int n : lines) edit.remove(n);
      continue;
    }
    if (said(reading, field) == now.value) continue;
    std::string whole(fieldName(field));
    whole += " = ";
    whole += now.value;
    if (lines.empty()) {
      edit.add(fieldSection(field), std::move(whole));
    } else {
      // Of several lines for one setting the last is the one that counts, so changing an earlier
      // one would have no effect.
      edit.replaceValue(lines.back(), now.value, fieldSection(field), std::move(whole));
    }
  }
}

// Bindings are matched by keyIndex, not by their spelling or place in the list. The first loop
// writes new and changed ones, the second removes those that are gone. A name still in `now` is
// passed over by the second, so no binding is both rewritten and removed.
void editKeys(Edit& edit, const SettingsText& reading, const Settings& before,
              const Settings& after) {
  if (before.keys == after.keys) return;
  const Holdable was = holdable(before.keys);
  const Holdable now = holdable(after.keys);
  std::unordered_map<std::string, GameKey> inText;
  for (const KeyBinding& b : reading.settings.keys) inText.emplace(keyIndex(b.physicalKey), b.key);
  auto linesOf = [&](const std::string& index) -> const std::vector<int>* {
    const auto it = reading.keyLines.find(index);
    return it == reading.keyLines.end() ? nullptr : &it->second;
  };
  for (const KeyBinding* b : now.inOrder) {
    const std::string index = keyIndex(b->physicalKey);
    const auto old = was.byIndex.find(index);
    if (old != was.byIndex.end() && old->second->key == b->key) continue;
    const auto there = inText.find(index);
    // The text may already hold the new binding, for instance when the player has added it by
    // hand; it is then left alone.
    if (there != inText.end() && there->second == b->key) continue;
    // There is a line to take here, because holdable let in only bindings for which bindingLine
    // gave one.
    std::string whole = *bindingLine(*b);
    if (const std::vector<int>* lines = linesOf(index)) {
      edit.replaceValue(lines->back(), gameKeyName(b->key), Section::Keys, std::move(whole));
    } else {
      edit.add(Section::Keys, std::move(whole));
    }
  }
  for (const KeyBinding* b : was.inOrder) {
    const std::string index = keyIndex(b->physicalKey);
    if (now.byIndex.contains(index)) continue;
    if (const std::vector<int>* lines = linesOf(index))
      for (const int n : *lines) edit.remove(n);
  }
}

}  // namespace

// Writes the line and reads it back, so the reader's own rules decide what fits. A key named "a=b"
// would come back split at its first "=", with the name "a", and so gives nothing.
std::optional<std::string> bindingLine(const KeyBinding& binding) {
  std::string line = binding.physicalKey;
  line += " = ";
  line += gameKeyName(binding.key);
  const IniLine back = readIniLine(line);
  if (back.kind != IniLine::Kind::Setting || back.name != binding.physicalKey ||
      !isKeyName(binding.physicalKey))
    return std::nullopt;
  return line;
}

// With nothing recorded, the lines join up to the same text again, which lets the caller compare
// the two and skip the write.
std::string editedSettingsText(std::string_view text, const Settings& before,
                               const Settings& after) {
  const SettingsText reading = readSettingsText(text);
  Edit edit(text, reading);
  editFields(edit, reading, before, after);
  editKeys(edit, reading, before, after);
  return edit.text();
}

}  // namespace app::settings
