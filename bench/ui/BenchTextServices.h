// The text services the text benchmarks draw through: the vector fonts the build converts,
// read from the folder the benchmark's target names (TV_FONT_ASSETS), a font cache and a
// rasteriser of their own, at display scale 1. One at a time: it is the process's text
// services while it lives.
#pragma once

#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "tvlib/render/TTvMiniVecDraw.h"
#include "tvlib/render/TVecFont.h"
#include "tvlib/ui/TTextServices.h"

class TBenchTextServices : public TTextServices {
 public:
  // Loads the fonts by their names below TV_FONT_ASSETS ("fonts/arial.mvec").
  explicit TBenchTextServices(std::initializer_list<const char*> faces) {
    for (const char* name : faces) GetVecFont(&fonts, name, ReadFont);
    SetTextServices(this);
  }
  ~TBenchTextServices() override { SetTextServices(nullptr); }
  TBenchTextServices(const TBenchTextServices&) = delete;
  TBenchTextServices& operator=(const TBenchTextServices&) = delete;

  TFontCache* GetFontCache() override { return &fonts; }
  TTvMiniVecDraw* GetTextRasteriser() override { return draw.get(); }
  bool GetDisplayScale(float* scale) const override {
    *scale = 1.0f;
    return false;
  }

  TFontCache fonts;
  std::unique_ptr<TTvMiniVecDraw> draw = std::make_unique<TTvMiniVecDraw>();

 private:
  static bool ReadFont(const TString& name, std::vector<uint8_t>& bytes) {
    std::ifstream file(std::string(TV_FONT_ASSETS) + "/" + name.c_str(), std::ios::binary);
    if (!file) return false;
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return true;
  }
};
