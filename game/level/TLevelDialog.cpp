// The end-of-level dialog's windows: building them, the couple's pictures, the background and
// the scores. The pages are laid out in TLevelDialogPages.cpp.
#include "game/level/TLevelDialog.h"

#include "game/level/LevelDialogMessages.h"
#include "game/level/LevelDialogStyles.h"
#include "game/level/TImageButton.h"
#include "game/shell/ScreenSize.h"
#include "tvlib/render/TTexture.h"
#include "tvlib/ui/TImage.h"
#include "tvlib/ui/TText.h"

namespace {

// The three pictures of one button family, each a texture name passed through Texture;
// BuildImageButton puts them on layers 0 (idle), 1 (pressed) and 2 (highlight), which is not the
// order the fields are declared in.
struct TButtonLooks {
  const char* idle;
  const char* highlight;
  const char* pressed;
};
constexpr TButtonLooks kLongLooks{"buttons/btn_idle_long", "buttons/btn_hl_long",
                                  "buttons/btn_down_long"};
// Used only by the plan button; continue, restart and main menu all share kLongLooks.
constexpr TButtonLooks kPlanLooks{"assets/buttons/planner_btn_idle",
                                  "assets/buttons/planner_btn_hl",
                                  "assets/buttons/planner_btn_down"};

// The couple's picture names are appended to this folder, so bride 2 becomes
// "images/character/Brides and Grooms/bfg3_normal".
constexpr char kCoupleFolder[] = "images/character/Brides and Grooms/";
constexpr char kExpertBadgeImage[] = "images/expertbadge";
// The couple's defaults: the first generic bride and groom.
constexpr int kDefaultBride = 11;
// These are the fallbacks ReadPlayerInt gets in ChooseCouplePictures; both fall in the generic
// ranges, giving gen_b1 and gen_g1.
constexpr int kDefaultGroom = 14;

// Set-up places.
constexpr int kHeadingX = 265, kHeadingY = 101;
constexpr int kOutroX = 490, kOutroY = 201;
// Setup stacks the score lines at x 300, starting this far below the heading's height; Show
// restacks them for each page.
constexpr int kScoreLinesX = 300, kScoreLinesDrop = 151;
constexpr int kContinueX = 350, kContinueY = 420;
constexpr int kPlanX = 190, kPlanY = 538;
constexpr int kRestartDrop = 70, kButtonGap = 5;
constexpr int kNoteX = 580, kNoteY = 260;
constexpr int kBrideX = 174, kBrideY = 443;
constexpr int kGroomX = 305, kGroomY = 426;
constexpr int kOptionalX = 645, kOptionalY = 395;
constexpr int kBadgeX = 208, kBadgeY = 390;
constexpr int kCaptionX = 141, kCaptionY = 339;
constexpr int kMoodX = 100, kMoodY = 0;

// An empty name skips the lookup and yields null, so an absent optional picture or an unmatched
// couple choice reaches SetTexture as null.
std::shared_ptr<TTexture> Texture(const TString& name) {
  return name.Length() != 0 ? TTexture::Get(name, 0) : nullptr;
}

// One look of an image button: its picture, with its own copy of the label over it.
void AddButtonLook(TImageButton* button, int layer, const char* image, const TString& label) {
  button->SelectLayer(layer);
  auto* picture = new TImage;
  picture->SetTexture(Texture(image), kDialogScale);
  button->AddChild(picture, true);
  auto* text = new TText;
  // The label is laid out over the button's whole size, so the button must already be sized when
  // the looks are added, as BuildImageButton does.
  SetStyledText(text, label, button->GetWidth(), button->GetHeight(), kButtonLabelStyle);
  button->AddChild(text, true);
}

// A push button that sends `key`, as large as its idle picture at five thirds, with its
// looks idle, pressed and highlighted on layers 0, 1 and 2, named "buttonname" (the plan
// button "lets_plan", which the level finds by that name).
void BuildImageButton(TImageButton* button, const TButtonLooks& looks, const char* key) {
  button->SetType(kButtonPush);
  button->SetMessageName(key);
  const std::shared_ptr<TTexture> idle = Texture(looks.idle);
  const double scale = 1.6666666;
  // With a 120 by 30 idle picture the button becomes 200 by 49, because 30 times 1.6666666
  // truncates to 49; without an idle picture it is 0 by 0.
  const int width = idle ? static_cast<int>(idle->GetWidth() * scale) : 0;
  const int height = idle ? static_cast<int>(idle->GetHeight() * scale) : 0;
  button->SetSize(width, height);
  const TString label = LookUpString(key);
  AddButtonLook(button, 0, looks.idle, label);
  AddButtonLook(button, 1, looks.pressed, label);
  AddButtonLook(button, 2, looks.highlight, label);
  button->SelectLayer(0);
  // The two keys are compared as TStrings, so matching text is enough and the pointers need not be
  // the same.
  button->SetName(TString(key) == TString(kMessageLetsPlan) ? "lets_plan" : "buttonname");
  button->SetSize(width, height);
}

// The couple's pictures by the player's choices: brides 0 to 3 and 11 to 13, grooms 4 to 7
// and 14 to 16; any other value has none.
TString BridePicture(int bride) {
  // Brides 0 to 3 map to bfg1 to bfg4, and 11 to 13 map to gen_b1 to gen_b3; a value such as 4 or
  // 10 gives an empty name and so no texture.
  if (bride >= 0 && bride <= 3) return TString::Format("%sbfg%d_normal", kCoupleFolder, bride + 1);
  if (bride >= 11 && bride <= 13)
    return TString::Format("%sgen_b%d_normal", kCoupleFolder, bride - 10);
  return TString();
}

TString GroomPicture(int groom) {
  // Grooms 4 to 7 map to gmg1 to gmg4, and 14 to 16 map to gen_g1 to gen_g3.
  if (groom >= 4 && groom <= 7) return TString::Format("%sgmg%d_normal", kCoupleFolder, groom - 3);
  if (groom >= 14 && groom <= 16)
    return TString::Format("%sgen_g%d_normal", kCoupleFolder, groom - 13);
  return TString();
}

// With goal 1000 and expert goal 2000, 999 is poor, 1000 is normal and 2000 is expert; the goal is
// tested first, so a score below it stays poor even if the expert goal is lower.
const char* MoodPicture(int score, int goal, int expertGoal) {
  if (score < goal) return "assets/images/Velka_poor";
  if (score < expertGoal) return "assets/images/Velka_normal";
  return "assets/images/Velka_expert";
}

}  // namespace

TLevelDialog::TLevelDialog()
    : mBackground(std::make_unique<TImage>()),
      mMood(std::make_unique<TImage>()),
      mContinue(std::make_unique<TImageButton>()),
      mPlan(std::make_unique<TImageButton>()),
      mRestart(std::make_unique<TImageButton>()),
      mMainMenu(std::make_unique<TImageButton>()),
      mTitle(std::make_unique<TText>()),
      mHeading(std::make_unique<TText>()),
      mOutroText(std::make_unique<TText>()),
      mNote(std::make_unique<TText>()),
      mBride(std::make_unique<TImage>()),
      mGroom(std::make_unique<TImage>()),
      mOptional(std::make_unique<TImage>()),
      mExpertBadge(std::make_unique<TImage>()),
      mExpertCaption(std::make_unique<TText>()) {
  // The four score lines sit in an array, so they are made in this loop rather than in the
  // initializer list.
  for (auto& line : mScoreLines) line = std::make_unique<TText>();
}

TLevelDialog::~TLevelDialog() {
  // Each window is taken off the dialog before the unique_ptr members destroy it, so the window
  // base never deletes a child these members also own.
  for (TWindow* part : std::initializer_list<TWindow*>{
           mBackground.get(), mMood.get(), mContinue.get(), mPlan.get(), mRestart.get(),
           mMainMenu.get(), mTitle.get(), mHeading.get(), mOutroText.get(), mNote.get(),
           mBride.get(), mGroom.get(), mOptional.get(), mExpertBadge.get(), mExpertCaption.get()}) {
    Detach(part);
  }
  for (auto& line : mScoreLines) Detach(line.get());
}

// A window that is already a child is only moved, so Show can place the same window again without
// adding it twice.
void TLevelDialog::Attach(TWindow* window, int x, int y) {
  window->SetPosition(x, y);
  if (window->GetParent() != this) AddChild(window, true);
}

// Detaching a window the page does not show does nothing, which lets Show clear every part before
// each page.
void TLevelDialog::Detach(TWindow* window) {
  if (window->GetParent() == this) RemoveChild(window);
}

void TLevelDialog::Setup(const TLevelDialogSetup& setup) {
  // The dialog clips what it holds: it spans the screen whatever its first background (an
  // endless reception has none), so that every later page shows whole.
  SetSize(kScreenWidth, kScreenHeight);
  // The first background is drawn at scale 1, whereas SetBackground scales later ones by
  // kDialogScale.
  mBackground->SetTexture(Texture(setup.background), 1.0f);
  Attach(mBackground.get(), 0, 0);
  // Texts are laid out here with empty words, and pages later only resize them and set their
  // words; the box chosen here decides how they wrap and align.
  SetStyledText(mHeading.get(), TString(), 270, 120, kHeadingStyle);
  mHeading->SetPosition(kHeadingX, kHeadingY);
  SetStyledText(mOutroText.get(), TString(), 250, 120, kOutroStyle);
  mOutroText->SetPosition(kOutroX, kOutroY);
  for (size_t i = 0; i < mScoreLines.size(); ++i) {
    SetStyledText(mScoreLines[i].get(), TString(), 180, 22, *kScoreLineStyles[i]);
  }
  // With a 120-tall heading and 22-tall lines, the lines start at y 271, 293, 315 and 337.
  PlaceScoreLines(kScoreLinesX, mHeading->GetHeight() + kScoreLinesDrop);
  mTexts = setup.texts;
  mTitleText = setup.title;
  // This must run after PlaceScoreLines, because the restart button is placed from the last score
  // line's rectangle.
  BuildButtons();
  SetStyledText(mNote.get(), TString(), 215, 150, kNoteStyle);
  mNote->SetPosition(kNoteX, kNoteY);
  // An empty name leaves mHasOptional false, and Show then never attaches the optional picture.
  mHasOptional = setup.optionalPicture.Length() != 0;
  if (mHasOptional) mOptional->SetTexture(Texture(setup.optionalPicture), kDialogScale);
  mExpertBadge->SetTexture(Texture(kExpertBadgeImage), kDialogScale);
  SetStyledText(mExpertCaption.get(), LookUpString("expert"), 230, 150, kExpertCaptionStyle);
  mShowsGoalWhenLost = setup.showsGoalWhenLost;
  ChooseCouplePictures();
  mBride->SetPosition(kBrideX, kBrideY);
  mGroom->SetPosition(kGroomX, kGroomY);
  mOptional->SetPosition(kOptionalX, kOptionalY);
  mExpertBadge->SetPosition(kBadgeX, kBadgeY);
  mExpertCaption->SetPosition(kCaptionX, kCaptionY);
}

void TLevelDialog::BuildButtons() {
  BuildImageButton(mContinue.get(), kLongLooks, kMessageContinue);
  mContinue->SetPosition(kContinueX, kContinueY);
  BuildImageButton(mPlan.get(), kPlanLooks, kMessageLetsPlan);
  mPlan->SetPosition(kPlanX, kPlanY);
  BuildImageButton(mRestart.get(), kLongLooks, kMessageRestart);
  const TRect& lastLine = mScoreLines.back()->GetRect();
  // Centred on x 400, a 200-wide button gets left 300, sitting 70 below the last score line; the
  // main-menu button then goes 5 below the restart button's bottom.
  mRestart->SetPosition(400 - mRestart->GetWidth() / 2, lastLine.bottom + kRestartDrop);
  BuildImageButton(mMainMenu.get(), kLongLooks, kMessageMainMenu);
  mMainMenu->SetPosition(400 - mMainMenu->GetWidth() / 2,
                         mRestart->GetRect().top + mRestart->GetHeight() + kButtonGap);
}

void TLevelDialog::ChooseCouplePictures() {
  // Both are read from the current player's profile on every Setup, with the generic couple as the
  // default.
  const int bride = ReadPlayerInt("FutureBride", kDefaultBride, CurrentPlayer());
  const int groom = ReadPlayerInt("FutureGroom", kDefaultGroom, CurrentPlayer());
  mBride->SetTexture(Texture(BridePicture(bride)), 1.0f);
  mGroom->SetTexture(Texture(GroomPicture(groom)), 1.0f);
}

// The title on the ribbon of the page's background, whose left top is at (left, top).
void TLevelDialog::PlaceTitle(TRibbon ribbon, float scale, int left, int top) {
  // The box gives the title's offset inside the ribbon frame and its size; the font height equals
  // the box height, so one line fills it.
  const TDialogTitleBox box = PlaceDialogTitle(ribbon, scale);
  const TTextStyle style{
      kDialogTitleFont,
      box.height,
      {kDialogTitleColour[0], kDialogTitleColour[1], kDialogTitleColour[2], kDialogTitleColour[3]},
      kDialogTitleFlags};
  SetStyledText(mTitle.get(), mTitleText, box.width, box.height, style);
  Attach(mTitle.get(), left + box.x, top + box.y);
}

void TLevelDialog::PlaceScoreLines(int x, int top) {
  // Each line's top is the previous top plus its height, so the lines touch with no gap; top is a
  // copy, so the caller's value is untouched.
  for (auto& line : mScoreLines) {
    line->SetPosition(x, top);
    top += line->GetHeight();
  }
}

void TLevelDialog::SetBackground(const TString& image) {
  mBackground->SetTexture(Texture(image), kDialogScale);
  Attach(mBackground.get(), 0, 0);
}

void TLevelDialog::SetScores(int score, int goal, int expertGoal) {
  mExpert = false;
  // The profile's total, defaulting to 0, is shown as it stands; this score is not added to it
  // here.
  const int total = ReadPlayerInt("totalScore", 0, CurrentPlayer());
  // The number is written after the label's text, never through it as a format.
  const std::array<std::pair<const char*, int>, 4> lines{{{"yourscore", score},
                                                          {"passscore", goal},
                                                          {"masterscore", expertGoal},
                                                          {"totalscore", total}}};
  for (size_t i = 0; i < lines.size(); ++i) {
    // A label reading "Goal: " with 1500 shows as "Goal: 1500".
    mScoreLines[i]->SetText(LookUpString(lines[i].first) + TString::Format("%d", lines[i].second));
  }
  mMood->SetTexture(Texture(MoodPicture(score, goal, expertGoal)), kDialogScale);
  mMood->SetPosition(kMoodX, kMoodY);
  // The test is at or above, the same threshold MoodPicture uses, so the expert picture and
  // IsExpert agree; equal to the expert goal counts as expert.
  mExpert = score >= expertGoal;
}

bool TLevelDialog::OnMessage(TMessage* message) {
  // Every message goes to the parent if there is one, and true is returned whatever the parent
  // answers, even when there is no parent.
  if (TWindow* parent = GetParent()) parent->OnMessage(message);
  return true;
}
