// The address of Quorlin's home page, shown by the home-page link and opened by it.
#pragma once

#include <string_view>

inline constexpr char kHomePage[] = "https://quorlin.org";

// The address as the link's caption shows it: without its scheme, so that it fits the link.
constexpr std::string_view shownAddress(std::string_view address) {
  for (std::string_view scheme : {"https://", "http://"})
    if (address.substr(0, scheme.size()) == scheme) return address.substr(scheme.size());
  return address;
}
