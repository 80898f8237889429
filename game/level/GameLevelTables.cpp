// The readers of a level script's tables (endless settings, the heroine's scripted problems)
// and the level's own assets: music, couple, sounds, the
// heroine's talk bubble, the kitchen's orders and the planning choices' picture names.
#include <memory>

#include "game/level/LevelAssets.h"
#include "game/level/LevelLabels.h"
#include "game/level/LevelTables.h"
#include "game/level/TGameLevel.h"
#include "game/level/UpgradeRules.h"
#include "game/room/RoomLayers.h"
#include "game/room/THintBox.h"
#include "game/room/TScoreTable.h"
#include "game/shell/PlayerPrefs.h"
#include "game/shell/ScreenBinding.h"
#include "game/shell/TGameSettings.h"
#include "tvlib/core/DebugLog.h"
#include "tvlib/core/TPrefs.h"
#include "tvlib/media/TSound.h"
#include "tvlib/media/TSoundManager.h"
#include "tvlib/render/TTexture.h"
#include "tvlib/script/TLuaTable.h"
#include "tvlib/ui/TWindowScript.h"

namespace {

constexpr float kPictureScale = 1.6666666f;
constexpr const char* kDefaultMusic = "assets/audio/music/Big Band 1.ogg";
constexpr const char* kBubbleFont = "fonts/arial.mvec";
constexpr int kBrideA = 11, kBrideB = 12, kGroomA = 14, kGroomB = 15;

// The level's sound effects, in the order of TGameLevel::TSounds.
struct TSoundEntry {
  // A pointer to one shared_ptr member of TSounds, so LoadSounds can fill each listed field from
  // this table in one loop.
  std::shared_ptr<TSound> TGameLevel::TSounds::*member;
  const char* file;
};
// Some paths lack the "assets/" prefix; ResolveAssetName strips that prefix anyway, so both
// spellings resolve to the same name. Some members share a file, such as deliver and gift.
constexpr TSoundEntry kSoundFiles[] = {
    {&TGameLevel::TSounds::bonus, "assets/audio/sfx/bonus_points.ogg"},
    {&TGameLevel::TSounds::deliver, "assets/audio/sfx/deliver_food.ogg"},
    {&TGameLevel::TSounds::seat, "assets/audio/sfx/seat_guest.ogg"},
    {&TGameLevel::TSounds::problem, "assets/audio/sfx/velka_problem.ogg"},
    {&TGameLevel::TSounds::dialogClick, "assets/audio/sfx/dialog_click.ogg"},
    {&TGameLevel::TSounds::gift, "assets/audio/sfx/deliver_food.ogg"},
    {&TGameLevel::TSounds::sob, "assets/audio/sfx/aunt_sobs.ogg"},
    {&TGameLevel::TSounds::endOfLevel, "assets/audio/sfx/end_of_level.ogg"},
    {&TGameLevel::TSounds::pickupFood, "assets/audio/sfx/pickup_food.ogg"},
    {&TGameLevel::TSounds::servePickup, "assets/audio/sfx/pickup_food.ogg"},
    {&TGameLevel::TSounds::pickupGuest, "assets/audio/sfx/pickup_guest.ogg"},
    {&TGameLevel::TSounds::readyToSeat, "assets/audio/sfx/ready_to_be_seated.ogg"},
    {&TGameLevel::TSounds::refuse, "assets/audio/sfx/planning_wrong_choice.ogg"},
    {&TGameLevel::TSounds::buttonClick, "audio/sfx/dialog_click.ogg"},
    {&TGameLevel::TSounds::lostPoints, "audio/sfx/lost_points.ogg"},
    {&TGameLevel::TSounds::planningBonus, "audio/sfx/bonus_points.ogg"},
    {&TGameLevel::TSounds::gameClick, "audio/sfx/game_click.ogg"},
    {&TGameLevel::TSounds::gameClick2, "audio/sfx/game_click.ogg"},
};

}  // namespace

void TGameLevel::LoadVelkaEvents(const TLuaTable* gameObject) {
  for (const TVelkaEventEntry& e : ReadVelkaEvents(gameObject)) {
    // The event's point is passed three times, the middle pair shifted 50 left and 100 up: an
    // entry at (400, 300) passes (400, 300), (350, 200), (400, 300). An empty effects path is
    // passed on unresolved.
    mVelkaEvents.CreateEvent(kDynamicEventCode, e.x, e.y, e.x - 50, e.y - 100, e.x, e.y,
                             e.effectsPath.Length()
                                 ? ResolveAssetName(e.effectsPath, TAssetKind::kScript)
                                 : e.effectsPath,
                             e.delay);
  }
}

void TGameLevel::LoadEndlessSettings() {
  bool complete = false;
  const TEndlessSettings settings = ReadEndlessSettings(ScreenScript(), &complete);
  // Missing keys are only logged; the reception still starts with whatever ReadEndlessSettings
  // returned.
  if (!complete)
    DebugLog("TGameLevel: the endless settings lack guestListPercentage or guestAttributes");
  mReception.Start(settings);
}

void TGameLevel::LoadMusic() {
  // The settings' slow music wins when non-empty, else the default track; the chosen name is kept
  // in mIdentity and loaded with inMemory false in the music group.
  mIdentity.musicName = mIdentity.settings.slowMusic.Length() > 0 ? mIdentity.settings.slowMusic
                                                                  : TString(kDefaultMusic);
  mLevelMusic = GetLevelSound(mIdentity.musicName, false, TSoundManager::kGroupMusic);
}

void TGameLevel::ChooseCouple() {
  // Each partner is picked by the parity of a random draw; on level 1 of venue 1 the bride is
  // forced to kBrideA, but her draw is still made, so the random sequence advances by two on every
  // level.
  int bride = mRandom.Next() % 2 == 0 ? kBrideA : kBrideB;
  const int groom = mRandom.Next() % 2 == 0 ? kGroomA : kGroomB;
  if (mIdentity.venue == 1 && mIdentity.level == 1) bride = kBrideA;
  mRoom.GetProps().headTable->LoadBrideAnims(bride);
  mRoom.GetProps().headTable->LoadGroomAnims(groom);
  WritePlayerInts({{"FutureBride", bride}, {"FutureGroom", groom}}, CurrentPlayer(), true);
}

void TGameLevel::LoadSounds() {
  // Each entry writes its member through the member pointer, loaded into memory in the effects
  // group; a sound that fails to load leaves its member null, logged by GetLevelSound.
  for (const TSoundEntry& entry : kSoundFiles)
    mIdentity.sounds.*entry.member = GetLevelSound(entry.file, true, TSoundManager::kGroupEffects);
}

// The heroine's talk bubble: the bubble picture, an optional picture of the level at its
// right, and the text area beside it, hidden until the level's note or the heroine speaks.
void TGameLevel::BuildIntroBubble() {
  // A rebuilt bubble first detaches the previous one from its parent, so the scene does not keep
  // both.
  if (mIntroBubble && mIntroBubble->GetParent())
    mIntroBubble->GetParent()->RemoveChild(mIntroBubble.get());
  mIntroBubble = THintBox::Create(kTalkBubbleLayer);
  std::shared_ptr<TTexture> background = GetLevelTexture("assets/images/velkabubble");
  mIntroBubble->SetBackground(background);
  // A missing background leaves width and height 0, and the layout below still uses those zeros.
  const int w = background ? background->GetWidth() : 0;
  const int h = background ? background->GetHeight() : 0;
  const TString label = OptionalLevelLabel(
      TString::Format("specialIntroImage%d.%d", mIdentity.venue, mIdentity.level));
  mIntroImage = TFestraSprite::Create(0);
  mIntroImage->SetOwner(this);
  mIntroBubble->AddChild(mIntroImage);
  int pictureWidth = 0;
  // Without an intro picture for this venue and level the label is kMissingLabelText; the sprite
  // is then hidden and takes no width from the text area.
  if (label != kMissingLabelText) {
    mIntroImage->SetTexture(GetLevelTexture(label));
    mIntroImage->SetScale(kPictureScale);
    pictureWidth = static_cast<int>(static_cast<float>(mIntroImage->GetWidth()) * kPictureScale);
    const int pictureHeight =
        static_cast<int>(static_cast<float>(mIntroImage->GetHeight()) * kPictureScale);
    // The picture sits 10 pixels in from the bubble's right edge, centred vertically, with
    // truncated scaled sizes: a 400x200 bubble and a 60x30 texture give 99x49 and a place of (291,
    // 75).
    mIntroImage->PlaceAt(w - pictureWidth - 10, (h - pictureHeight) / 2, kAnchorTopLeft);
    mIntroImage->SetVisible(true);
  } else {
    mIntroImage->SetVisible(false);
  }
  const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  // The text starts 75 in and 18 down and loses 90 plus the picture's width; in the example above
  // it is 400 - 90 - 99 = 211 wide and 200 - 28 = 172 high.
  mIntroBubble->SetStyledText(75, 18, w - 90 - pictureWidth, h - 28, 5,
                              ResolveAssetName(kBubbleFont, TAssetKind::kFont), 20, black);
  mRoom.Place(mIntroBubble, false, false);
  // The bubble's bottom stays at y 580 whatever its height: a 200-high bubble is placed at y 380.
  mIntroBubble->PlaceAt(140, 580 - h, kAnchorTopLeft);
  mIntroBubble->SetVisible(false);
  mFlow.bubbleHold = false;
}

void TGameLevel::OrderFromKitchen(int food) {
  const int chefUpgrades = FasterChefUpgrades();
  // Each chef upgrade halves the delay: 2000 with none, 1000 with one, 500 with both, since
  // FasterChefUpgrades counts at most two.
  const int delay = chefUpgrades == 0 ? 2000 : chefUpgrades == 1 ? 1000 : 500;
  mFlow.kitchenOrders.push_back(TKitchenOrder{food, delay});
}
