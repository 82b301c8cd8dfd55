// Splits one command line into arguments the way the Windows C runtime does.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Blanks and tabs separate arguments; double quotes group (a "" inside quotes is one literal
// quote); backslashes are literal except before a double quote, where 2n backslashes give n and
// a quote that groups, and 2n+1 give n and a literal quote. Never fails.
std::vector<std::string> splitCommandLine(std::string_view line);

// Quotes one argument so that splitCommandLine gives it back unchanged.
std::string quoteArgument(std::string_view argument);

}  // namespace platform
