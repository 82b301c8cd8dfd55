// The address of Quorlin's home page, shown by the home-page link and opened by it.
#pragma once

inline constexpr char kHomePage[] = "https://quorlin.example.org";
