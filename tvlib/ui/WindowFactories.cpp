// The built-in window factories.
#include "tvlib/ui/WindowFactories.h"

#include "tvlib/script/NumberConversion.h"
#include "tvlib/ui/TButton.h"
#include "tvlib/ui/TText.h"
#include "tvlib/ui/TTextEdit.h"
#include "tvlib/ui/TWindowStyle.h"

// The style's "type" number (0 when the table has none) is converted to an int and passed to the
// button; the caller receives the new window.
TWindow* TButtonFactory::Create(const TWindowStyle& style) {
  return new TButton(tvs::NumberToInt(style.GetNumber("type", 0)));
}

// The style is ignored and every text window is made with false.
TWindow* TTextFactory::Create(const TWindowStyle& /*style*/) {
  return new TText(false);
}

TWindow* TTextEditFactory::Create(const TWindowStyle& /*style*/) {
  return new TTextEdit;
}
