#pragma once

#include <string>
#include <string_view>

namespace rt::os {

// DOS wildcards in file names: "*" any run of characters, "?" any one. Case is
// ignored the German way, since names are CP850 like all text. A pattern that
// ends in ".*" also takes a name without an extension ("Se8*.*" takes "Se8").
bool hasWildcards(std::string_view name);
bool matchesWildcard(std::string_view pattern, std::string_view name);

// The name a wildcard target gives a copied file. Name and extension are
// formed apart when the pattern has an extension: "?" keeps the source's
// character at that place, "*" the rest of the source's part, any other
// character replaces ("t*.bk?" makes "tbest.dbf" into "tbest.bkf").
std::string wildcardTarget(std::string_view pattern, std::string_view name);

}  // namespace rt::os
