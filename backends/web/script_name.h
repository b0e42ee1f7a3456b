#pragma once

#include <string_view>

// The page plays only a script lying beside it: the name from its address
// is a plain file name, so that no folder, other site or escape can lead the
// fetch anywhere else.
namespace backends::web {

// Letters, digits, '.', '_' and '-', not starting with '.' and without "..":
// no slash or backslash, no scheme (no ':') and no percent-escape.
bool isScriptBesideThePage(std::string_view name);

}  // namespace backends::web
