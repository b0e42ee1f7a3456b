/*
 * Checks the name against a short list of ASCII characters, after the rules on dots.
 */
#include "backends/web/script_name.h"

namespace backends::web {

bool isScriptBesideThePage(std::string_view name) {
  if (name.empty() || name.front() == '.' || name.find("..") != std::string_view::npos)
    return false;
  // "run-1.txt" passes; "a/b" fails at the slash.
  for (char c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '.' || c == '_' || c == '-';
    if (!plain) return false;
  }
  return true;
}

}  // namespace backends::web
