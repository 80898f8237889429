// The layout check every screen test shares: each text below a window, shown or not, lies
// inside its box as laid out, so that nothing is cut off at an edge or runs into its
// neighbours.
#pragma once

#include <gtest/gtest.h>

#include "tvlib/core/TRect.h"
#include "tvlib/ui/TText.h"
#include "tvlib/ui/TTextBlock.h"
#include "tvlib/ui/TWindow.h"

// The block's text, as laid out, lies inside its box.
inline void ExpectBlockFits(const TTextBlock& block, const TString& name) {
  const TRect b = block.GetBounds();
  EXPECT_TRUE(b.left >= 0 && b.top >= 0 && b.right <= block.GetWidth() &&
              b.bottom <= block.GetHeight())
      << "'" << name.c_str() << "' (" << block.GetText().c_str() << ") covers " << b.left << ","
      << b.top << " to " << b.right << "," << b.bottom << " in a box of " << block.GetWidth() << "x"
      << block.GetHeight() << ", " << block.GetLineCount() << " lines";
}

inline void ExpectTextsFit(TWindow* window) {
  TText* text = TText::CastToText(window);
  if (text && text->GetBlock()) ExpectBlockFits(*text->GetBlock(), text->GetName());
  for (TWindow* child : window->GetChildren()) ExpectTextsFit(child);
}
