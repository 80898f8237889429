// The text edit's typing, caret, blink, paste and tab ring.
#include "tvlib/ui/TTextEdit.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "tvlib/core/TPlatform.h"
#include "tvlib/platform/window/Utf8.h"
#include "tvlib/ui/TMessage.h"
#include "tvlib/ui/TWindowManager.h"
#include "tvlib/ui/TWindowSpider.h"

namespace {

// Key constants shared by OnChar and OnKeyDown; OnChar masks its argument to 0-255 before it
// compares against the character codes.
constexpr int kBackspace = 8;
constexpr int kTab = 9;
constexpr int kFirstPrintable = 32;
constexpr int kDelete = 127;
constexpr int kFirstLatin1Printable = 0xA0;
constexpr int kLastLatin1 = 0xFF;

constexpr int kKeyLeft = 37;
constexpr int kKeyRight = 39;
constexpr int kKeyInsert = 45;
constexpr int kKeyV = 86;

// The caret is off for the first 401 ms of each period and on for the rest.
constexpr uint32_t kBlinkPeriod = 800;
// With the 800 ms period, a blink-clock time of 1250 gives 1250 % 800 = 450, which is at least
// 401, so the caret shows; a time of 900 gives 100, so it is hidden.
constexpr uint32_t kCaretOnFrom = 401;
// Animate runs every 200 ms, so the caret changes state within 200 ms of crossing a phase
// boundary.
constexpr uint32_t kBlinkStep = 200;

constexpr char kCaretTag[] = "<cursor>";

bool IsContinuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The characters the fonts show are typed or pasted: printable ASCII and the printable part
// of Latin-1 (U+00A0 to U+00FF). Control characters, DEL and the C1 controls are not.
bool IsTypable(uint32_t code) {
  // Each printable ASCII or Latin-1 code passes; for example 0x80-0x9F and 0x7F fail, while 0xA0
  // passes.
  return (code >= kFirstPrintable && code < kDelete) ||
         (code >= kFirstLatin1Printable && code <= kLastLatin1);
}

// A Latin-1 character as the UTF-8 the text holds.
std::string EncodeLatin1(uint32_t code) {
  // Codes of 0x80 and above become two bytes, for example 0xE9 gives 0xC3 0xA9; callers only pass
  // codes up to 0xFF, so two bytes always suffice.
  if (code < 0x80) return std::string(1, static_cast<char>(code));
  return {static_cast<char>(0xC0 | (code >> 6)), static_cast<char>(0x80 | (code & 0x3F))};
}

// Steps back over UTF-8 continuation bytes to the lead byte, stopping at 0; callers only pass a
// position above 0.
int PreviousCharStart(std::string_view text, int pos) {
  do {
    --pos;
  } while (pos > 0 && IsContinuationByte(text[pos]));
  return pos;
}

// Steps forward past the current character's continuation bytes, stopping at the text's length;
// callers only pass a position below the length.
int NextCharStart(std::string_view text, int pos) {
  const int length = static_cast<int>(text.size());
  do {
    ++pos;
  } while (pos < length && IsContinuationByte(text[pos]));
  return pos;
}

// Counts the lead bytes, so each UTF-8 sequence counts once; "é" (two bytes) plus "a" gives 2.
int CountChars(std::string_view text) {
  return static_cast<int>(
      std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuationByte(c); }));
}

// The text as mark-up that shows it literally.
std::string Escaped(std::string_view text) {
  // Prefixes each '<' and '\' with a backslash, so "a<b" becomes "a\<b"; only the displayed copy
  // is escaped, never mText.
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '<' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

// Uses the TString's Length rather than a terminator, so embedded bytes are kept.
std::string_view View(const TString& text) {
  return {text.c_str(), static_cast<size_t>(text.Length())};
}

// Depth first through a tree for a text edit other than the one looking.
class TextSpider : public TWindowSpider {
 public:
  explicit TextSpider(TTextEdit* looking) : mLooking(looking) {}
  // Returning false stops the walk; ForEachChild passes that answer back up, so the whole
  // depth-first search ends at the first other edit.
  bool Visit(TWindow* window) override {
    TTextEdit* edit = TTextEdit::CastToTextEdit(window);
    if (edit && edit != mLooking) {
      mFound = edit;
      return false;
    }
    return window->ForEachChild(this);
  }
  TTextEdit* GetFound() const { return mFound; }

 private:
  TTextEdit* mLooking;
  TTextEdit* mFound = nullptr;
};

}  // namespace

TTextEdit::TTextEdit() {
  // The focus-holder flag lets a press inside the edit give it the focus, which Refresh needs
  // before it shows the caret.
  AddFlags(kWindowFocusHolder);
  mBlinkClock.Reset();
  mBlinkClock.Start();
}

TTextEdit::~TTextEdit() {
  // Other ring members keep the shared vector alive, so removing this pointer keeps Tab from
  // focusing a deleted edit.
  if (mRing) std::erase(*mRing, this);
}

TTextEdit* TTextEdit::CastToTextEdit(TWindow* window) {
  return window && window->IsKindOf(GetClassId()) ? static_cast<TTextEdit*>(window) : nullptr;
}

bool TTextEdit::Init() {
  // Repeats every kBlinkStep ms so Animate can pick up the blink phase changes.
  SetAnimPeriod(kBlinkStep, true, true, false);
  // A second Init leaves the ring membership unchanged, so the edit is not appended twice.
  if (mRing) return true;  // already in its screen's ring
  TWindowManager* manager = TWindowManager::Get();
  TModalWindow* top = manager ? manager->GetTopModal() : nullptr;
  TextSpider spider(this);
  if (top) top->ForEachChild(&spider);
  // Only an edit that already has a ring is joined, and new members are appended, so tab order is
  // the order of Init calls.
  if (TTextEdit* other = spider.GetFound(); other && other->mRing) {
    mRing = other->mRing;
  } else {
    // With no other edit found, or none with a ring, the edit starts a ring of its own.
    mRing = std::make_shared<Ring>();
  }
  mRing->push_back(this);
  return true;
}

bool TTextEdit::Animate() {
  Refresh();
  return true;
}

void TTextEdit::SetText(const TString& text) {
  mText = text;
  // mCaret is a byte index, so the end is the byte length; for example "é" puts the caret at 2.
  mCaret = mText.Length();
  Refresh();
}

TString TTextEdit::GetText() const {
  return mText;
}

void TTextEdit::SetExcluded(const TString& characters) {
  mExcluded = characters;
}

bool TTextEdit::IsExcluded(uint32_t code) const {
  // Searches mExcluded's bytes for the character's UTF-8 form, so an excluded "é" in mExcluded
  // matches code 0xE9.
  return View(mExcluded).find(EncodeLatin1(code)) != std::string_view::npos;
}

void TTextEdit::SetPassword(bool password) {
  mPassword = password;
  Refresh();
}

void TTextEdit::SetEditable(bool editable) {
  mEditable = editable;
  Refresh();
}

bool TTextEdit::Validate(int kind, int character) {
  switch (kind) {
    case kEditInsert:
      // Counts characters, not bytes: with a limit of 10, ten characters refuse an eleventh even
      // when they take twenty bytes.
      if (CountChars(View(mText)) < mMaxLength) return true;
      // Called virtually, so an override hears about the refusal before the insert is denied.
      Validate(kEditRefused, character);
      return false;
    case kEditDeleteOrMove:
    case kEditPaste:
      return true;
    default:
      // Enter, Tab and kEditRefused are refused here; OnChar turns a refused Tab into a focus
      // move.
      return false;
  }
}

void TTextEdit::Refresh() {
  const std::string_view text = View(mText);
  std::string shown(text);
  size_t caret = static_cast<size_t>(mCaret);
  if (mPassword) {
    // In password mode the caret byte index is mapped to a character index: for "éa" with caret 3,
    // shown is "**" and caret becomes 2.
    shown.assign(CountChars(text), '*');
    caret = CountChars(text.substr(0, caret));
  }
  TWindowManager* manager = TWindowManager::Get();
  const bool focused = manager && manager->GetFocus() == this;
  // The caret blinks only in the focused edit; every other edit shows none.
  const bool caretOn = focused && mBlinkClock.GetTime() % kBlinkPeriod >= kCaretOnFrom;
  // Invalidate runs only when the caret's state changes, not on every 200 ms tick.
  if (caretOn != mCaretShown) {
    mCaretShown = caretOn;
    Invalidate();
  }
  std::string display = Escaped(std::string_view(shown).substr(0, caret));
  // The caret tag is added after escaping, so it stays mark-up while typed '<' characters do not.
  if (caretOn && mEditable) display += kCaretTag;
  display += Escaped(std::string_view(shown).substr(caret));
  TText::SetText(TString(display.data(), static_cast<int>(display.size())));
}

void TTextEdit::PostChange() {
  // The message carries the edit's name; with no manager nothing is posted.
  if (TWindowManager* manager = TWindowManager::Get())
    manager->PostMessage(new TMessage(kMessageTextEdit, GetName()));
}

void TTextEdit::FocusNextInRing() {
  TWindowManager* manager = TWindowManager::Get();
  if (!manager || !mRing || mRing->empty()) return;
  auto at = std::find(mRing->begin(), mRing->end(), this);
  // Wraps from the last member to the first, and falls back to the first when this edit is not in
  // the ring: in [A, B, C], Tab on C focuses A.
  if (at == mRing->end() || ++at == mRing->end()) at = mRing->begin();
  manager->SetFocus(*at);
}

bool TTextEdit::OnChar(int character) {
  // A character is a Latin-1 code; a negative one is a signed byte of the same code.
  if (character > kLastLatin1) return false;
  // Masking turns a negative signed byte back into its code: -23 & 0xFF gives 0xE9.
  const int c = character & kLastLatin1;
  if (!mEditable) return false;
  if (c == kBackspace) {
    // Backspace at the start is reported as refused and the character goes unhandled.
    if (mCaret == 0) {
      Validate(kEditRefused, c);
      return false;
    }
    if (!Validate(kEditDeleteOrMove, c)) return false;
    std::string text(View(mText));
    const int start = PreviousCharStart(text, mCaret);
    text.erase(start, mCaret - start);
    mText = TString(text.data(), static_cast<int>(text.size()));
    mCaret = start;
    Refresh();
  } else if (c == kTab) {
    // The base Validate refuses Tab, so Tab moves the focus and reports the character unhandled;
    // an override that accepts Tab falls through to PostChange.
    if (!Validate(kEditTab, c)) {
      FocusNextInRing();
      return false;
    }
  } else if (c == kEnterCharacter) {
    if (!Validate(kEditEnter, c)) return false;
  } else if (!IsTypable(static_cast<uint32_t>(c))) {
    return false;
  } else if (!IsExcluded(static_cast<uint32_t>(c))) {
    if (!Validate(kEditInsert, c)) return false;
    const std::string typed = EncodeLatin1(static_cast<uint32_t>(c));
    std::string text(View(mText));
    // The caret sits on a character start, so inserting there never splits a sequence; the caret
    // then advances by the one or two bytes inserted.
    text.insert(static_cast<size_t>(mCaret), typed);
    mText = TString(text.data(), static_cast<int>(text.size()));
    mCaret += static_cast<int>(typed.size());
    Refresh();
  }
  PostChange();
  return true;
}

bool TTextEdit::OnKeyDown(int key, uint32_t modifiers) {
  const int k = static_cast<int8_t>(key);
  const std::string_view text = View(mText);
  if (k == kKeyLeft) {
    // At either end the key is reported as refused but still counts as handled (true).
    if (mCaret <= 0) {
      Validate(kEditRefused, k);
      return true;
    }
    if (!Validate(kEditDeleteOrMove, k)) return false;
    mCaret = PreviousCharStart(text, mCaret);
    Refresh();
    return true;
  }
  if (k == kKeyRight) {
    if (mCaret >= mText.Length()) {
      Validate(kEditRefused, k);
      return true;
    }
    if (!Validate(kEditDeleteOrMove, k)) return false;
    mCaret = NextCharStart(text, mCaret);
    Refresh();
    return true;
  }
  // Either Ctrl+V or Insert pastes, and the pasted text replaces the whole text.
  const bool paste = (k == kKeyV && (modifiers & kKeyModCtrl)) || k == kKeyInsert;
  if (!paste) return false;
  TPlatform* platform = TPlatform::GetInstance();
  return Paste(platform ? platform->GetClipboardText() : TString());
}

bool TTextEdit::Paste(const TString& clipboard) {
  // An empty clipboard, including the one used when there is no platform, changes nothing.
  if (!Validate(kEditPaste, 0) || clipboard.Length() == 0) return false;
  std::vector<uint32_t> cut =
      DecodeUtf8(clipboard.c_str(), static_cast<size_t>(clipboard.Length()));
  // The clipboard is cut to the limit before filtering: "abcdef" with a limit of 4 and 'b'
  // excluded keeps "acd". A negative limit keeps nothing.
  cut.resize(std::min(cut.size(), static_cast<size_t>(std::max(mMaxLength, 0))));
  std::string kept;
  for (uint32_t c : cut) {
    if (IsTypable(c) && !IsExcluded(c)) kept += EncodeLatin1(c);
  }
  // SetText also puts the caret at the end of the pasted text.
  SetText(TString(kept.data(), static_cast<int>(kept.size())));
  PostChange();  // once for the whole paste, as for one typed character
  return true;
}
