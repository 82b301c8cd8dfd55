// A main window for engine tests: plain fields for what the engine reads, records of what it
// writes.
#pragma once

#include <string>
#include <vector>

#include "InMemoryWindow.h"
#include "engine/ConversionWindow.h"

class FakeConversionWindow : public InMemoryWindow<ConversionWindow> {
 public:
  FakeConversionWindow() { txtPath = "/Out"; }

  std::vector<float> widths;          // every width given to imgPB, in order
  std::vector<std::string> captions;  // every caption given to lblPB, in order

  void setImgPBWidth(float twips) override { widths.push_back(twips); }
  void setLblPBCaption(const std::string& caption) override { captions.push_back(caption); }
};
