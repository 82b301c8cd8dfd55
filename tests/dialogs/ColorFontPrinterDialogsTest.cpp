// The dialog object's colour, font, print and printer-properties dialogs against the fake system
// dialogs.
#include <gtest/gtest.h>

#include <QWidget>
#include <cstdlib>

#include "FakeSystemDialogs.h"
#include "dialogs/CCommonDialogs.h"

namespace {

using std::string_literals::operator""s;

// A face-name field: `name` and NULs up to 32 bytes.
std::string faceField(const std::string& name) {
  // Pads the expected name with NULs to 32 bytes; every byte of the name, a NUL included, is
  // copied as it stands.
  return name + std::string(32 - name.size(), '\0');
}

// fake is built before cd and destroyed after it, so every dialog the object opens reaches the
// fake.
class DialogObjectTest : public testing::Test {
 protected:
  FakeSystemDialogs fake;
  CCommonDialogs cd;
};

using ShowColorTest = DialogObjectTest;
using ShowFontTest = DialogObjectTest;
using ShowPrinterTest = DialogObjectTest;

TEST_F(ShowColorTest, HandsOverColorAndAFreshTableOfCustomColours) {
  QWidget owner;
  cd.Init(&owner);
  cd.setColor(0x00336699);
  // The first dialog defines custom colours; the next call gets black ones again.
  fake.colorAnswer = [](platform::ChooseColorRecord& r) {
    r.custColors.fill(0x00FFFFFF);
    return false;
  };

  EXPECT_FALSE(cd.ShowColor());
  // No argument and false both give the compact dialog; true adds kCcFullOpen.
  EXPECT_FALSE(cd.ShowColor(true));
  EXPECT_FALSE(cd.ShowColor(false));

  ASSERT_EQ(fake.colored.size(), 3u);
  // Each record was copied before the answer ran, and the answer's white table does not reach
  // calls two and three, so each call starts from an all-zero table.
  const std::array<uint32_t, 16> black{};
  for (const auto& r : fake.colored) {
    EXPECT_EQ(r.owner, &owner);
    EXPECT_EQ(r.rgbResult, 0x00336699u);
    EXPECT_EQ(r.custColors, black);
  }
  EXPECT_EQ(fake.colored[0].flags, platform::kCcRgbInit);  // the compact dialog
  EXPECT_EQ(fake.colored[1].flags, platform::kCcRgbInit | platform::kCcFullOpen);
  // The same flags as numbers: kCcRgbInit alone is 1, and with kCcFullOpen it is 3.
  EXPECT_EQ(fake.colored[2].flags, 1u);
  EXPECT_EQ(fake.colored[1].flags, 3u);
}

TEST_F(ShowColorTest, ConfirmedTakesTheChosenColourAndCancelledKeepsIt) {
  struct Case {
    const char* what;
    int32_t before;
    std::optional<uint32_t> chosen;  // nullopt: confirmed without a change
    bool confirm;
    int32_t after;
  };
  // The colour is written back only on a confirm; a confirm that leaves rgbResult alone hands back
  // the colour passed in, so 255 stays.
  const std::vector<Case> cases = {
      {"pure red confirmed unchanged", 255, std::nullopt, true, 255},
      {"pure red cancelled", 255, 0x00FF0000u, false, 255},
      {"blue chosen", 255, 0x00FF0000u, true, 0x00FF0000},
      {"white chosen", 0, 0x00FFFFFFu, true, 0x00FFFFFF},
      {"black chosen", 0x00123456, 0u, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    cd.setColor(c.before);
    // c refers into cases, which outlives every call of this answer.
    fake.colorAnswer = [&](platform::ChooseColorRecord& r) {
      if (c.chosen) r.rgbResult = *c.chosen;
      return c.confirm;
    };
    EXPECT_EQ(cd.ShowColor(), c.confirm);
    EXPECT_EQ(cd.Color(), c.after);
  }
}

// -1 is handed over as its 32 bits, 0xFFFFFFFF, and a confirm reads it back into the same -1.
TEST_F(ShowColorTest, NegativeColourPassesAsItsBits) {
  cd.setColor(-1);
  fake.colorAnswer = [](platform::ChooseColorRecord&) { return true; };
  EXPECT_TRUE(cd.ShowColor());
  ASSERT_EQ(fake.colored.size(), 1u);
  EXPECT_EQ(fake.colored[0].rgbResult, 0xFFFFFFFFu);
  EXPECT_EQ(cd.Color(), -1);
}

// The screen's resolution in this run: 96 unless the run sets QT_FONT_DPI.
int expectedDpi() {
  // atoi gives 0 for text that is not a number; no case matches 0 dpi, so the count check below
  // then fails.
  const char* dpi = std::getenv("QT_FONT_DPI");
  return dpi ? std::atoi(dpi) : 96;
}

// Runs again with QT_FONT_DPI=120 (see CMakeLists.txt).
TEST_F(ShowFontTest, ScreenDpiSizesTheHeight) {
  struct Case {
    int16_t points;
    int dpi;
    int32_t height;
  };
  // The height is minus points times dpi over 72, rounded: at 96, 12 gives 16, 10 gives 13.33 to
  // 13 and 11 gives 14.67 to 15; at 120, 10 gives 16.67 to 17. A negative size gives a positive
  // height.
  const std::vector<Case> cases = {
      {12, 96, -16}, {10, 96, -13},  {11, 96, -15},  {9, 96, -12},  {0, 96, 0},
      {-12, 96, 16}, {12, 120, -20}, {10, 120, -17}, {8, 120, -13}, {0, 120, 0},
  };
  int checked = 0;
  for (const auto& c : cases) {
    // Only the rows for this run's dpi apply; the rest are checked by the run with the other
    // setting.
    if (c.dpi != expectedDpi()) continue;
    SCOPED_TRACE(testing::Message() << c.points << " points at " << c.dpi << " dpi");
    fake.fonted.clear();
    cd.setFontSize(c.points);
    cd.ShowFont();
    ASSERT_EQ(fake.fonted.size(), 1u);
    EXPECT_EQ(fake.fonted[0].logFont.height, c.height);
    ++checked;
  }
  EXPECT_GT(checked, 0) << "no case for " << expectedDpi() << " dpi";
}

TEST_F(ShowFontTest, HandsOverTheFontRecord) {
  QWidget owner;
  cd.Init(&owner);
  cd.setFontName(QStringLiteral("DejaVu Sans"));
  cd.setFontBold(true);
  cd.setFontItalic(true);
  cd.setFontUnderline(true);
  cd.setColor(0x000000FF);

  // No default printer yet, so the first record's printer is absent; one is set only for the
  // second call.
  EXPECT_FALSE(cd.ShowFont());  // no default printer
  fake.defaultPrinter = "Office";
  cd.setFontBold(false);
  cd.setFontItalic(false);
  cd.setFontUnderline(false);
  EXPECT_FALSE(cd.ShowFont());

  ASSERT_EQ(fake.fonted.size(), 2u);
  const auto& r = fake.fonted[0];
  EXPECT_EQ(r.owner, &owner);
  EXPECT_EQ(r.printer, std::nullopt);
  // Bold gives weight 700; italic and underline each give 1.
  EXPECT_EQ(r.logFont.weight, 700);
  EXPECT_EQ(r.logFont.italic, 1);
  EXPECT_EQ(r.logFont.underline, 1);
  EXPECT_EQ(r.logFont.faceName, faceField("DejaVu Sans"));
  // 0x10043 is screen fonts, printer fonts, start from the given logFont and force the font to
  // exist, as the next line shows.
  EXPECT_EQ(r.flags, 0x10043u);
  EXPECT_EQ(r.flags, platform::kCfScreenFonts | platform::kCfPrinterFonts |
                         platform::kCfInitToLogFontStruct | platform::kCfForceFontExist);
  // The object's colour goes in as rgbColors.
  EXPECT_EQ(r.rgbColors, 0x000000FFu);

  const auto& plain = fake.fonted[1];
  EXPECT_EQ(plain.printer, "Office");
  EXPECT_EQ(plain.logFont.weight, 0);  // don't care
  EXPECT_EQ(plain.logFont.italic, 0);
  EXPECT_EQ(plain.logFont.underline, 0);
}

// The field holds at most 31 name bytes and a NUL: a 40-byte name keeps 31, and a cut that would
// split a multi-byte character stops before it.
TEST_F(ShowFontTest, FaceNameFillsAtMost31Bytes) {
  struct Case {
    std::string name;
    std::string field;
  };
  const std::vector<Case> cases = {
      {"", std::string(32, '\0')},
      {std::string(31, 'a'), faceField(std::string(31, 'a'))},
      {std::string(40, 'b'), faceField(std::string(31, 'b'))},
      // "文" is three bytes: ten of them fit in 30 bytes; the eleventh would be split.
      {"\xe6\x96\x87"
       "\xe6\x96\x87"
       "\xe6\x96\x87"
       "\xe6\x96\x87"
       "\xe6\x96\x87"
       "\xe6\x96\x87"
       "\xe6\x96\x87"
       "\xe6\x96\x87"
       "\xe6\x96\x87"
       "\xe6\x96\x87"
       "\xe6\x96\x87",
       faceField("\xe6\x96\x87"
                 "\xe6\x96\x87"
                 "\xe6\x96\x87"
                 "\xe6\x96\x87"
                 "\xe6\x96\x87"
                 "\xe6\x96\x87"
                 "\xe6\x96\x87"
                 "\xe6\x96\x87"
                 "\xe6\x96\x87"
                 "\xe6\x96\x87")},
      {"Sans\0Serif"s, faceField("Sans\0Serif"s)},  // the name ends at the NUL
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fake.fonted.clear();
    // The name goes in as UTF-8 with an explicit length, so an embedded NUL reaches setFontName.
    cd.setFontName(QString::fromUtf8(c.name.data(), qsizetype(c.name.size())));
    cd.ShowFont();
    ASSERT_EQ(fake.fonted.size(), 1u);
    EXPECT_EQ(fake.fonted[0].logFont.faceName, c.field);
  }
}

TEST_F(ShowFontTest, ConfirmedReadsNameSizeBoldAndItalicBack) {
  struct Case {
    int32_t pointSize;  // tenths
    uint32_t fontType;
    int32_t weight;  // what the dialog wrote; the font type decides
    int16_t size;
    bool bold;
    bool italic;
  };
  // pointSize is in tenths and is cut, not rounded: 105 gives 10 and 119 gives 11. Bold and italic
  // come from fontType alone: the last row writes weight 700 with type 0 and reads back neither.
  const std::vector<Case> cases = {
      {120, platform::kRegularFontType, 400, 12, false, false},
      {105, platform::kBoldFontType, 700, 10, true, false},  // the fraction is dropped
      {119, platform::kItalicFontType, 400, 11, false, true},
      {90, platform::kBoldFontType | platform::kItalicFontType | platform::kScreenFontType, 900, 9,
       true, true},
      {720, 0, 700, 72, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pointSize);
    cd.setFontName(QStringLiteral("Before"));
    cd.setFontSize(20);
    // Bold and italic start opposite to the expected result so each row proves the answer set
    // them; underline and colour start set to show they are not read back.
    cd.setFontBold(!c.bold);
    cd.setFontItalic(!c.italic);
    cd.setFontUnderline(true);
    cd.setColor(0x00ABCDEF);
    fake.fontAnswer = [&](platform::ChooseFontRecord& r) {
      r.logFont.faceName = faceField("\xe6\x96\x87 Serif");
      r.logFont.weight = c.weight;
      r.logFont.underline = 0;
      r.rgbColors = 0;
      r.pointSize = c.pointSize;
      r.fontType = c.fontType;
      return true;
    };

    EXPECT_TRUE(cd.ShowFont());

    EXPECT_EQ(cd.FontName(), QString::fromUtf8("\xe6\x96\x87 Serif"));
    EXPECT_EQ(cd.FontSize(), c.size);
    EXPECT_EQ(cd.FontBold(), c.bold);
    EXPECT_EQ(cd.FontItalic(), c.italic);
    EXPECT_TRUE(cd.FontUnderline());  // kept whatever the dialog says
    // The answer's rgbColors of 0 is not taken either.
    EXPECT_EQ(cd.Color(), 0x00ABCDEF);
  }
}

// A cancel leaves every font property alone even though the answer wrote a size and an italic type
// into the record.
TEST_F(ShowFontTest, CancelledChangesNothing) {
  cd.setFontName(QStringLiteral("Before"));
  cd.setFontSize(14);
  cd.setFontBold(true);
  fake.fontAnswer = [](platform::ChooseFontRecord& r) {
    r.pointSize = 90;
    r.fontType = platform::kItalicFontType;
    return false;
  };
  EXPECT_FALSE(cd.ShowFont());
  EXPECT_EQ(cd.FontName(), QStringLiteral("Before"));
  EXPECT_EQ(cd.FontSize(), 14);
  EXPECT_TRUE(cd.FontBold());
  EXPECT_FALSE(cd.FontItalic());
}

TEST_F(ShowPrinterTest, PrintDialogGetsItsFlagsAndItsAnswerIsTheResult) {
  QWidget owner;
  cd.Init(&owner);
  cd.setFileName(QStringLiteral("kept"));
  // With no printAnswer the fake cancels, so this call is false; the next returns the answer's
  // true, and neither touches FileName.
  EXPECT_FALSE(cd.ShowPrinter());
  fake.printAnswer = [](platform::PrintDialogRecord&) { return true; };
  EXPECT_TRUE(cd.ShowPrinter());

  ASSERT_EQ(fake.printed.size(), 2u);
  EXPECT_EQ(fake.printed[0].owner, &owner);
  // 0x10000C is hide print-to-file, no page numbers and no selection, as the next line shows.
  EXPECT_EQ(fake.printed[0].flags, 0x10000Cu);
  EXPECT_EQ(fake.printed[0].flags,
            platform::kPdHidePrintToFile | platform::kPdNoPageNums | platform::kPdNoSelection);
  EXPECT_EQ(cd.FileName(), QStringLiteral("kept"));
}

// Without a default printer the sheet is not asked for at all, so the result is false even though
// the answer would confirm.
TEST_F(ShowPrinterTest, PropertiesWithoutADefaultPrinterShowNothing) {
  fake.propertiesAnswer = [](platform::PrinterPropertiesRecord&) { return true; };
  EXPECT_FALSE(cd.ShowPrinterProperties());
  EXPECT_TRUE(fake.propertied.empty());
}

TEST_F(ShowPrinterTest, PropertiesOfTheDefaultPrinter) {
  QWidget owner;
  cd.Init(&owner);
  fake.defaultPrinter = "Office Laser";
  // A default printer is set but no answer yet, so the fake's cancel gives this false.
  EXPECT_FALSE(cd.ShowPrinterProperties());  // the sheet failed
  fake.propertiesAnswer = [](platform::PrinterPropertiesRecord&) { return true; };
  EXPECT_TRUE(cd.ShowPrinterProperties());

  ASSERT_EQ(fake.propertied.size(), 2u);
  const auto& r = fake.propertied[0];
  EXPECT_EQ(r.owner, &owner);
  EXPECT_EQ(r.printerName, "Office Laser");
  // 0xF0008 is the standard required rights together with printer use.
  EXPECT_EQ(r.desiredAccess, 0xF0008u);
  EXPECT_EQ(r.desiredAccess, platform::kStandardRightsRequired | platform::kPrinterAccessUse);
}

}  // namespace
