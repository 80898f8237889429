// The art of the level's heaviest loading steps read ahead (ArtAhead.h): the guests of the guest
// list (step 7) and the heroine and the servers (step 8) take about as much art as the rest of
// the load together, and the introduction's background (step 5) is the largest picture of the
// load. Planned once the guests' looks are read (step 1), the characters' animations are read
// in the frames of steps 1, 2 and 6 and the background in that of step 4, frames which do
// little else; what was read is let go once the characters stand in the room.
#include <algorithm>
#include <set>

#include "game/level/LevelAssets.h"
#include "game/level/TGameLevel.h"
#include "game/room/TFestraWaitress.h"
#include "game/shell/ScreenBinding.h"
#include "tvlib/script/TLuaTable.h"
#include "tvlib/ui/TWindowScript.h"

namespace {

// The loading steps (LoadLevelStep) whose frames read ahead or let go.
constexpr int kLooksStep = 1;
constexpr int kSpeedsStep = 2;
constexpr int kMusicAndPropsStep = 4;
constexpr int kRoomPropsStep = 6;
constexpr int kCharactersStep = 8;
// The frames that read the characters: those of steps 1, 2 and 6.
constexpr int kCharacterFrames = 3;

}  // namespace

void TGameLevel::ReadArtAhead(int step) {
  switch (step) {
    case kLooksStep: {
      TScript* script = ScreenScript();
      mBackgroundAhead.Plan(BackgroundOfLaterSteps(script), 1);
      mCharactersAhead.Plan(CharactersOfLaterSteps(script), kCharacterFrames);
      mCharactersAhead.ReadShare();
      break;
    }
    case kSpeedsStep:
    case kRoomPropsStep:
      mCharactersAhead.ReadShare();
      break;
    case kMusicAndPropsStep:
      mBackgroundAhead.ReadShare();
      break;
    case kCharactersStep:
      mBackgroundAhead.Release();
      mCharactersAhead.Release();
      break;
    default:
      break;
  }
}

// The story's introduction background, as BuildDialogTexts names it.
std::vector<TRoomArt> TGameLevel::BackgroundOfLaterSteps(TScript* script) {
  std::unique_ptr<TLuaTable> levelSetting = GlobalTable(script, "levelSetting");
  const TLevelSettings settings = ReadLevelSettings(levelSetting.get());
  if (settings.IsEndless() || settings.introBG.Length() == 0) return {};
  return {{ResolveAssetName(settings.introBG, TAssetKind::kPicture), false}};
}

// The animations the guest list's guests take by their types' looks, as LoadGuestList makes
// them (a type out of range comes as type 0); the heroine's; the servers' looks, as
// PlaceCharacters adds them.
std::vector<TRoomArt> TGameLevel::CharactersOfLaterSteps(TScript* script) {
  std::vector<TRoomArt> art;
  std::unique_ptr<TLuaTable> gameObject = GlobalTable(script, "gameObject");
  std::unique_ptr<TLuaTable> list(gameObject ? gameObject->GetTable("guestList") : nullptr);
  std::set<int> types;
  for (const TGuestEntry& entry : ReadGuestList(list.get()))
    types.insert(entry.type >= 0 && entry.type < kCharRows ? entry.type : 0);
  for (const int type : types) {
    for (const TString& name : mRoom.GetLooks().images[static_cast<size_t>(type)]) {
      if (name.Length() == 0) break;
      art.push_back({name});
    }
  }
  for (const TString& state : TReceptionRoom::PlannerStates()) art.push_back({state});
  std::vector<int> looks;
  if (GlobalIntOr(script, "useZiaAsServer", 0) == 1) looks.push_back(2);
  const int servers = std::min(GlobalIntOr(script, "numServers", 1), kMaxServers);
  for (int i = 0; i < std::min(servers, 2); ++i) looks.push_back(i);
  for (const int look : looks)
    for (const TString& state : TFestraWaitress::LookStates(look)) art.push_back({state});
  return art;
}
