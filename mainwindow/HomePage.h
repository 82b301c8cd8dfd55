// Quorlin's own addresses: the home page, its tutorial page and the feedback mail.
#pragma once

#include <string>
#include <string_view>

inline constexpr char kHomePage[] = "https://quorlin.org";

// The page that the help button opens, on the home page's site.
inline constexpr char kTutorialPageName[] = "/tutorial.html";

// Where feedback and bug reports go, and the subject a new mail to it starts with.
inline constexpr char kFeedbackAddress[] = "feedback@quorlin.org";
inline constexpr char kFeedbackSubject[] = "Feedback/Bug Report";

// The address as the link's caption shows it: without its scheme, so that it fits the link.
constexpr std::string_view shownAddress(std::string_view address) {
  for (std::string_view scheme : {"https://", "http://"})
    if (address.substr(0, scheme.size()) == scheme) return address.substr(scheme.size());
  return address;
}

// The tutorial page's full address.
inline std::string tutorialPage() { return std::string(kHomePage) + kTutorialPageName; }

// The link that opens a new mail to the feedback address with its subject; the blank in the
// subject stays as it is (the shell encodes what the mail program needs).
inline std::string feedbackLink() {
  return std::string("mailto:") + kFeedbackAddress + "?subject=" + kFeedbackSubject;
}
