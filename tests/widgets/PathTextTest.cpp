// Paths as bytes in the windows: the text that shows them, list entries that keep them, and the
// path a dropped file URL names.
#include "widgets/PathText.h"

#include <gtest/gtest.h>

#include <QListWidgetItem>
#include <QUrl>
#include <memory>

#include "support/FileUrl.h"

namespace {

struct Shown {
  const char* path;
  const char* text;  // UTF-8
};

// UTF-8 names, a Latin-1 name, and byte runs that are not UTF-8 in other ways: a lone lead byte, a
// byte that never starts a character, a lead byte cut short by the end, an encoded surrogate.
const Shown kPaths[] = {
    {"/m/a.flac", "/m/a.flac"},
    {"/m/caf\xc3\xa9 \xe2\x98\x82.mp3", "/m/caf\xc3\xa9 \xe2\x98\x82.mp3"},
    {"/m/\xef\xbf\xbd.wav", "/m/\xef\xbf\xbd.wav"},  // a name that holds U+FFFD itself
    {"/m/caf\xe9.mp3", "/m/caf\xef\xbf\xbd.mp3"},
    {"/m/\xff\xfe", "/m/\xef\xbf\xbd\xef\xbf\xbd"},
    {"/m/x\xc3", "/m/x\xef\xbf\xbd"},
    {"", ""},
};

TEST(PathText, ShowsUtf8AsItIsAndEveryOtherByteAsAReplacement) {
  for (const Shown& c : kPaths) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(pathText(c.path), QString::fromUtf8(c.text));
  }
  EXPECT_TRUE(pathText("/m/a\xed\xa0\x80"
                       "b")
                  .startsWith("/m/a\xef\xbf\xbd"));
  EXPECT_TRUE(pathText("/m/a\xed\xa0\x80"
                       "b")
                  .endsWith("b"));
}

TEST(PathText, AnEntryShowsItsPathsTextAndKeepsItsBytes) {
  for (const Shown& c : kPaths) {
    SCOPED_TRACE(c.path);
    const std::unique_ptr<QListWidgetItem> entry(pathEntry(c.path));
    EXPECT_EQ(entry->text(), pathText(c.path));
    EXPECT_EQ(entryPath(*entry), c.path);
  }
  // An entry made from its text alone keeps that text.
  const QListWidgetItem plain(QString::fromUtf8("/m/caf\xc3\xa9.flac"));
  EXPECT_EQ(entryPath(plain), "/m/caf\xc3\xa9.flac");
  EXPECT_EQ(pathBytes(QString::fromUtf8("/m/\xc3\x85se.ogg")), "/m/\xc3\x85se.ogg");
}

TEST(LocalFilePath, PercentEncodedBytesAreTakenAsTheyAre) {
  const struct {
    const char* url;
    const char* path;
  } cases[] = {
      {"file:///m/caf%E9.mp3", "/m/caf\xe9.mp3"},
      {"file:///m/caf%e9%20cr%E8me.mp3", "/m/caf\xe9 cr\xe8me.mp3"},
      {"file:///m/caf%C3%A9.flac", "/m/caf\xc3\xa9.flac"},
      {"file:///m/100%25%20%23%3F.wav", "/m/100% #?.wav"},
      {"file:///m/%25E9", "/m/%E9"},
      {"file:///m/a%2Fb", "/m/a/b"},
      {"file:///", "/"},
      {"file://server/share/%E9.mp3", "//server/share/\xe9.mp3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    const QUrl url = QUrl::fromEncoded(c.url);
    ASSERT_TRUE(url.isLocalFile());
    EXPECT_EQ(localFilePath(url), c.path);
  }
}

// For a name in UTF-8 the path is the one QUrl::toLocalFile gives, whichever way the URL was made;
// any path comes back from the URL a file manager would send for it.
TEST(LocalFilePath, AgreesWithQtForUtf8AndRoundTripsAnyPath) {
  for (const char* utf8 : {"/m/two  blanks.flac", "/m/\"quoted\" 'name'.mp3", "/m/#1 100%.ogg",
                           "/m/Grieg \xe2\x80\x93 \xc3\x85se.flac", "/m/new\nline.wav"}) {
    SCOPED_TRACE(utf8);
    const QUrl fromQt = QUrl::fromLocalFile(QString::fromUtf8(utf8));
    EXPECT_EQ(localFilePath(fromQt), utf8);
    EXPECT_EQ(pathText(localFilePath(fromQt)), fromQt.toLocalFile());
  }
  for (const Shown& c : kPaths) {
    if (*c.path != '/') continue;
    SCOPED_TRACE(c.path);
    EXPECT_EQ(localFilePath(fileUrl(c.path)), c.path);
  }
}

}  // namespace
