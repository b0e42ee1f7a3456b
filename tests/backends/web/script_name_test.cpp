/*
 * Checks the rule for which script names the page accepts: a plain file name in the page's own
 * folder, and nothing that could lead elsewhere. One table pairs names with the expected answer
 * and the reason, which is printed when a case fails.
 */
#include "backends/web/script_name.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace backends::web {
namespace {

using namespace std::string_view_literals;

struct NameCase {
  // A view with its own length, because one of the names holds a NUL.
  std::string_view name;
  bool beside;
  const char* why;
};

TEST(ScriptName, TakesOnlyAPlainFileNameBesideThePage) {
  // Escapes are refused as they stand, without decoding: "%2e%2e" fails like "..", and
  // "a%252fb.txt" fails though one decoding would still show no slash. The sv suffix on the NUL
  // case keeps all three bytes; as a plain literal the name would end after "a".
  const NameCase cases[] = {
      {"whole_game.txt", true, "a plain name"},
      {"A-1.b_2", true, "letters, digits, '.', '_' and '-'"},
      {"", false, "no name"},
      {".", false, "the page's own folder"},
      {"..", false, "the folder above"},
      {".hidden", false, "a hidden file"},
      {"a..txt", false, "two dots"},
      {"scripts/a.txt", false, "a folder"},
      {"/etc/passwd", false, "from the site's root"},
      {"//elsewhere.example/a.txt", false, "another site without a scheme"},
      {"a\\b.txt", false, "a backslash, a slash to some browsers"},
      {"http://elsewhere.example/a.txt", false, "another site"},
      {"javascript:alert(1)", false, "a scheme"},
      {"data:,quit", false, "a data address"},
      {"%2e%2e", false, "an escaped \"..\""},
      {"a%2fb.txt", false, "an escaped slash"},
      {"a%5cb.txt", false, "an escaped backslash"},
      {"a%252fb.txt", false, "an escape of an escape"},
      {"a.txt?x=1", false, "a query"},
      {"a.txt#x", false, "a fragment"},
      {"a b.txt", false, "a space"},
      {"a\tb", false, "a control byte"},
      {"a\0b"sv, false, "a NUL"},
      {"\xc3\xa9.txt", false, "a byte outside ASCII"},
  };
  for (const NameCase& c : cases) {
    EXPECT_EQ(isScriptBesideThePage(c.name), c.beside) << c.why << ": " << std::string(c.name);
  }
}

}  // namespace
}  // namespace backends::web
