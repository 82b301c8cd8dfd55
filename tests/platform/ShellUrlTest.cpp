#include <gtest/gtest.h>

#include <QDir>
#include <QString>

#include "platform/ShellUrl.h"

namespace {

struct Target {
  const char* text;
  bool relative;  // a path to be read against the current folder
};

// Paths with every character that means something in a URL, and ones relative to the current
// folder, the way an output folder typed by hand may be.
const Target kPaths[] = {
    {"/music/out dir", false},
    {"/music/#1 hits", false},
    {"/music/100% pure", false},
    {"/music/what?x=1", false},
    {"/music/say \"hi\"", false},
    {"/music/back\\slash", false},
    {"/musik/Müller/日本語", false},
    {"/music/out/", false},
    {"rel dir", true},
    {"rel dir/sub #2/", true},
    {"./out", true},
};

// What the desktop's opener is handed: the URL as text, read back strictly.
QUrl roundTrip(const QUrl& url) { return QUrl(url.toString(QUrl::FullyEncoded), QUrl::StrictMode); }

}  // namespace

TEST(ShellUrl, PathsBecomeAbsoluteFileUrlsThatDecodeBackToThePath) {
  for (const Target& path : kPaths) {
    const QString text = QString::fromUtf8(path.text);
    const QString expected = path.relative ? QDir::currentPath() + "/" + text : text;
    const QUrl url = platform::shellUrl(path.text);
    SCOPED_TRACE(path.text);
    EXPECT_TRUE(url.isValid());
    EXPECT_EQ(url.scheme(), "file");
    EXPECT_TRUE(url.path().startsWith('/')) << url.toString().toStdString();
    const QUrl back = roundTrip(url);
    EXPECT_TRUE(back.isValid()) << url.toString(QUrl::FullyEncoded).toStdString();
    EXPECT_EQ(back.toLocalFile(), expected);
  }
}

TEST(ShellUrl, WebAndMailAddressesAreKeptAsTheyAre) {
  for (const char* address : {"https://quorlin.org", "http://quorlin.org/tutorial.html",
                              "mailto:feedback@quorlin.org?subject=Feedback/Bug Report"}) {
    const QUrl url = platform::shellUrl(address);
    SCOPED_TRACE(address);
    EXPECT_EQ(url.scheme(), QString(address).section(':', 0, 0));
    EXPECT_EQ(QUrl::fromPercentEncoding(roundTrip(url).toEncoded()), address);
  }
}

TEST(ShellUrl, AnEmptyTargetNamesNothing) { EXPECT_TRUE(platform::shellUrl("").isEmpty()); }
