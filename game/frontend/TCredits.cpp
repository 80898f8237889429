// The credits window: the style, the file laid out in columns, the hold and the scroll.
#include "game/frontend/TCredits.h"

#include <string>

#include "game/frontend/CreditsText.h"
#include "tvlib/core/DebugLog.h"
#include "tvlib/core/TFile.h"
#include "tvlib/core/TPlatform.h"
#include "tvlib/core/TTask.h"
#include "tvlib/ui/ScriptStyle.h"
#include "tvlib/ui/TModalWindow.h"
#include "tvlib/ui/TText.h"
#include "tvlib/ui/TTextBlock.h"
#include "tvlib/ui/TWindowManager.h"
#include "tvlib/ui/TWindowScript.h"

namespace {

constexpr int kCentred = 1;

// The credits file is a plain file of the program's folder, never a package entry.
std::string ReadCreditsFile(const TString& name) {
  std::string text;
  // An empty name reads nothing and logs nothing; ParseCredits then gets empty text.
  if (name.Length() == 0) return text;
  // At most kMaxCreditsFile bytes are allowed; on failure the text is cleared so no partial file
  // is parsed.
  if (!FileReadAll((TString("::") + name).c_str(), kFileReadBinary, kMaxCreditsFile, &text)) {
    DebugLog("TCredits::Init: cannot read the credits file %s", name.c_str());
    text.clear();
  }
  return text;
}

// The text is laid out twice so that, as the scroll passes one copy's height, the second copy sits
// where the first began and the wrap to offset 0 is not seen.
TString Twice(const TString& text) {
  return text + text;
}

}  // namespace

// Invalidates the credits window every kRedrawMs while the window lives.
class TCredits::TRedrawTask : public TAnimTask {
 public:
  explicit TRedrawTask(std::weak_ptr<TCredits*> window) : mWindow(std::move(window)) {
    SetPeriod(kRedrawMs, true, true, false);
  }
  bool Animate() override {
    // mSelf is the only strong owner, so the lock fails once the window is destroyed and the task
    // answers false instead of touching a freed window.
    const std::shared_ptr<TCredits*> window = mWindow.lock();
    if (!window) return false;
    (*window)->Invalidate();
    return true;
  }

 private:
  std::weak_ptr<TCredits*> mWindow;
};

// Tasks get a weak reference to this shared pointer rather than the raw window.
TCredits::TCredits() : mSelf(std::make_shared<TCredits*>(this)) {
  const float white[4] = {1, 1, 1, 1};
  TLuaColor heading{1, 1, 1, 1};
  TWindowManager* manager = TWindowManager::Get();
  // Without a window script, the font and file stay empty and both colours white.
  if (TWindowScript* script = manager ? manager->GetWindowScript() : nullptr) {
    // The table the layout script is creating the window from lies on the stack top.
    mFont = GetStyleString(*script, "font", "");
    mFontSize = static_cast<int>(GetStyleNumber(*script, "fontsize", kDefaultFontSize));
    const TLuaColor font = GetStyleColor(*script, "fontcolor", TLuaColor{1, 1, 1, 1});
    mFontColour[0] = font.r;
    mFontColour[1] = font.g;
    mFontColour[2] = font.b;
    mFontColour[3] = font.a;
    heading = GetStyleColor(*script, "headercolor", heading);
    mFile = GetStyleString(*script, "file", "");
  } else {
    std::copy(white, white + 4, mFontColour);
  }
  // A size of 0 or less would divide by zero below: the default stands in.
  if (mFontSize <= 0) mFontSize = kDefaultFontSize;
  // For example, (1, 0, 0, 1) becomes "ff0000ff".
  const float headingParts[4] = {heading.r, heading.g, heading.b, heading.a};
  mHeadingColour = CreditsColourText(headingParts);
}

TCredits::~TCredits() = default;

bool TCredits::Init() {
  const std::string text = ReadCreditsFile(mFile);
  TCreditsColumns columns = ParseCredits(text.data(), text.size(), mHeadingColour);
  TString closing;
  // One blank line per font-size step of the block height, so about a block's height of space
  // follows the last credit before the copy repeats.
  for (int i = 0; i < kBlockHeight / mFontSize; ++i) closing += "\n";
  TString* texts[3] = {&columns.left, &columns.right, &columns.headings};
  const int widths[3] = {kNameWidth, kNameWidth, kHeadingWidth};
  // Every column gets the same closing, keeping the three line counts equal so they scroll in
  // step.
  for (int i = 0; i < 3; ++i) {
    *texts[i] += closing;
    mBlocks[i].reset(TTextBlock::Create(Twice(*texts[i]), widths[i], kBlockHeight, kCentred, mFont,
                                        mFontSize, mFontColour));
  }
  // Half the doubled text's height is one copy's height; the left block stands for all three since
  // their line counts match, and a missing block means no scrolling.
  mScrollHeight = mBlocks[0] ? mBlocks[0]->GetBounds().bottom / 2 : 0;
  // The next Draw restarts the clock and adds the redraw task.
  mStarted = false;
  return true;
}

void TCredits::PostCreate() {
  TWindowManager* manager = TWindowManager::Get();
  TModalWindow* top = manager ? manager->GetTopModal() : nullptr;
  TText* version = TText::CastToText(top ? top->FindChild("version", -1) : nullptr);
  TPlatform* platform = TPlatform::GetInstance();
  if (version && platform) version->SetText(platform->GetVersionString());
}

TTextBlock* TCredits::GetBlock(int column) const {
  return column >= 0 && column < 3 ? mBlocks[column].get() : nullptr;
}

int64_t TCredits::ScrollOffset(uint32_t elapsed) const {
  // Without a height there is nothing to scroll by (and nothing to take a remainder of).
  if (mScrollHeight <= 0) return 0;
  // Nothing moves for the first kHoldMs; after that the offset climbs from 0 towards h once each
  // kScrollPeriodMs and starts over, so h 1000, period 50000 and t 25000 give 500.
  const int64_t t = elapsed < kHoldMs ? 0 : elapsed - kHoldMs;
  const int64_t h = mScrollHeight;
  return ((t % kScrollPeriodMs) * h / kScrollPeriodMs) % h;
}

void TCredits::Draw() {
  TPlatform* platform = TPlatform::GetInstance();
  if (!platform) return;
  const uint32_t now = TPlatform::GetTime();
  // The first Draw starts the clock and puts the redraw task into the top modal window, so the
  // credits keep moving without input.
  if (!mStarted) {
    mStarted = true;
    mStartTime = now;
    TWindowManager* manager = TWindowManager::Get();
    if (TModalWindow* top = manager ? manager->GetTopModal() : nullptr) {
      top->AddTask(new TRedrawTask(mSelf));
    }
  }
  // Unsigned subtraction keeps the elapsed time right across a wrap of the millisecond clock.
  const int64_t offset = ScrollOffset(now - mStartTime);
  // The offset splits into whole lines skipped and a pixel remainder: offset 47 at size 20 skips 2
  // lines and shifts the text up by 7.
  const int firstLine = static_cast<int>(offset / mFontSize);
  const int shift = static_cast<int>(offset % mFontSize);
  platform->PushViewport(kViewport.left, kViewport.top, kViewport.right, kViewport.bottom);
  const bool began = platform->Begin2d();
  const int* edges[3] = {kLeftColumn, kRightColumn, kHeadingColumn};
  for (int i = 0; i < 3; ++i) {
    if (!mBlocks[i]) continue;
    mBlocks[i]->SetFirstLine(firstLine);
    mBlocks[i]->Draw(TRect{edges[i][0], kViewport.top - shift, edges[i][1], kViewport.bottom});
  }
  // End2d is called only when Begin2d succeeded, while the viewport pushed above is always popped.
  if (began) platform->End2d();
  platform->PopViewport();
}
