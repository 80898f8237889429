// The profile and settings service: players, their sound settings and the display choice,
// kept in the preferences store and saved with every write.
#include "game/shell/TGameSettings.h"

#include <utility>

#include "game/shell/ScreenSize.h"
#include "tvlib/app/Portal.h"
#include "tvlib/app/TPlatformData.h"
#include "tvlib/core/DebugLog.h"
#include "tvlib/core/TPlatform.h"
#include "tvlib/core/TPrefs.h"
#include "tvlib/hiscore/TTvHiscores.h"
#include "tvlib/media/TSoundManager.h"

namespace {

constexpr int kGlobal = kGlobalPlayer;
constexpr int kDefaultGroup = 0;
constexpr char kGameId[] = "festravask";

TGameSettings* gInstance = nullptr;

}  // namespace

TGameSettings* TGameSettings::Get() {
  return gInstance;
}

void TGameSettings::Recreate() {
  Destroy();
  gInstance = new TGameSettings();
}

void TGameSettings::Destroy() {
  if (!gInstance) return;
  gInstance->mPrefs->PrefsSave();
  gInstance->mPrefs.reset();
  gInstance->mHiscores.reset();
  delete gInstance;
  gInstance = nullptr;
}

TGameSettings::TGameSettings() {
  RegisterScriptFunctions();
  TPlatform* platform = TPlatform::GetInstance();
  // Setting the key also decides the cheat mode.
  platform->SetSetting("encryptionkey", kEncryptionKey);
  const TSettings& settings = platform->GetData()->settings;
  mPrefs = std::make_unique<TPrefs>(settings, true);
  mHiscores =
      std::make_unique<TTvHiscores>(settings, kGameId, platform->GetVersionString().c_str(), true);
  mHiscores->SetQueryField(TTvHiscores::kFieldMode, HiscoreModeId(0));
  // The player chosen last becomes current again: no new choice, nothing to save.
  SelectUser(mPrefs->GetInt("curuser", -1, kGlobal));
}

TGameSettings::~TGameSettings() = default;

void TGameSettings::SetupDisplay() {
  bool full = mPrefs->GetInt("fullscreen", 1, kGlobal) == 1;
  TPlatform::GetInstance()->InitDisplay(kScreenWidth, kScreenHeight, full);
  ApplyVolumes();
}

bool TGameSettings::IsFullScreen() {
  return TPlatform::GetInstance()->IsFullscreen();
}

void TGameSettings::StoreFullScreen() {
  mPrefs->SetInt("fullscreen", IsFullScreen() ? 1 : 0, kGlobal, true);
}

bool TGameSettings::ToggleFullScreen() {
  bool full = !IsFullScreen();
  if (!TPlatform::GetInstance()->SetFullscreen(full)) return false;
  mPrefs->SetInt("fullscreen", full ? 1 : 0, kGlobal, true);
  return true;
}

void TGameSettings::ToggleSoundMute() {
  int user = GetCurrentUserIndex();
  int muted = (mPrefs->GetInt("soundoff", 0, user) + 1) % 2;
  mPrefs->SetInt("soundoff", muted, user, true);
  ApplyMasterVolume(muted ? 0.0f : 1.0f);
}

void TGameSettings::SetCurrentGameMode(int mode) {
  const char* id = HiscoreModeId(mode);
  if (!id) return;
  mGameMode = mode;
  mHiscores->SetQueryField(TTvHiscores::kFieldMode, id);
}

void TGameSettings::UseHiscores(std::unique_ptr<TTvHiscores> hiscores) {
  mHiscores = std::move(hiscores);
  mHiscores->SetQueryField(TTvHiscores::kFieldMode, HiscoreModeId(mGameMode));
  const int user = GetCurrentUserIndex();
  if (user >= 0 && user < GetNumUsers())
    mHiscores->SetQueryField(TTvHiscores::kFieldPlayer, GetUserName(user).c_str());
}

void TGameSettings::SetAnonymousMode(int value) {
  mAnonymousMode = value == 1 || value == 2 ? value : 0;
}

int TGameSettings::GetCurrentUserIndex() {
  const int slot = mPrefs->PlayerSlot(mCurrentUser);
  if (slot < 0 && mCurrentUser.Length() > 0) {
    DebugLog(
        "TGameSettings: another copy of the game deleted player %s, whom this copy played "
        "as; no player is current until one is chosen",
        mCurrentUser.c_str());
    mCurrentUser = TString();
    mPlayerDeleted = true;
  }
  return slot;
}

void TGameSettings::Refresh() {
  mPrefs->Reload();
  GetCurrentUserIndex();
}

bool TGameSettings::PlayerWasDeleted() {
  Refresh();
  return mPlayerDeleted;
}

TString TGameSettings::GetCurrentUserName() {
  return GetUserName(GetCurrentUserIndex());
}

TString TGameSettings::GetUserName(int index) {
  return mPrefs->GetString("name", "", index);
}

int TGameSettings::GetNumUsers() {
  return mPrefs->GetUserCount();
}

bool TGameSettings::IsNameInUse(const TString& name) {
  for (int i = 0; i < GetNumUsers(); ++i)
    if (GetUserName(i) == name) return true;
  return false;
}

void TGameSettings::SetCurrentUser(int index) {
  SelectUser(index);
  StoreCurrentUser();
}

void TGameSettings::SelectUser(int index) {
  // Out of range either side (a damaged store, a script's mistake): no user, rather than the
  // global node standing in for one.
  const bool valid = index >= 0 && index < GetNumUsers();
  mCurrentUser = valid ? mPrefs->PlayerId(index) : TString();
  mPlayerDeleted = false;
  if (!valid) return;
  mHiscores->SetQueryField(TTvHiscores::kFieldPlayer, GetUserName(index).c_str());
  ApplyVolumes();
}

void TGameSettings::StoreCurrentUser() {
  // The player's slot in the file the save writes, wherever other copies moved it; dropped
  // when another copy has deleted the player by then.
  mPrefs->ChangePlayer(
      GetCurrentUserIndex(),
      [](TPrefs& prefs, int slot) { prefs.SetInt("curuser", slot, kGlobal, false); }, true);
}

void TGameSettings::CreateNewUser(const TString& name) {
  const int current = GetCurrentUserIndex();
  const int sound = mPrefs->GetInt("soundlevel", kDefaultSoundLevel, current);
  const int music = mPrefs->GetInt("musiclevel", kDefaultMusicLevel, current);
  const int muted = mPrefs->GetInt("soundoff", 0, current);
  // The new player follows the last one of the file as the save finds it: another copy of
  // the game may have added a player since this one loaded.
  mPrefs->ChangePlayer(
      GetNumUsers(),
      [name, sound, music, muted](TPrefs& prefs, int player) {
        prefs.SetString("name", name, player, false);
        prefs.SetInt("soundlevel", sound, player, false);
        prefs.SetInt("musiclevel", music, player, false);
        prefs.SetInt("soundoff", muted, player, false);
      },
      false);
  SetCurrentUser(GetNumUsers() - 1);
}

void TGameSettings::ChangeCurrentUserName(const TString& name) {
  const int current = GetCurrentUserIndex();
  if (current < 0) return;
  mPrefs->SetString("name", name, current, true);
  mHiscores->SetQueryField(TTvHiscores::kFieldPlayer, name.c_str());
}

void TGameSettings::DeleteUser(int index) {
  // The player goes by id, and the one chosen next is the one before it (or the last one left)
  // among the players of the file the save writes, which other copies may have added to or
  // deleted from: one change, and "curuser" names a player who is there.
  const TString id = mPrefs->PlayerId(index);
  mPrefs->Change(
      [id, index](TPrefs& prefs) {
        const int slot = id.Length() > 0 ? prefs.PlayerSlot(id) : -1;
        if (slot >= 0) prefs.DeleteUser(slot);
        int next = (slot >= 0 ? slot : index) - 1;
        if (next < 0) next = prefs.GetUserCount() - 1;
        if (next >= prefs.GetUserCount()) next = -1;
        prefs.SetInt("curuser", next, kGlobal, false);
      },
      true);
  SelectUser(mPrefs->GetInt("curuser", -1, kGlobal));
}

void TGameSettings::ApplyVolumes() {
  TSoundManager* sound = TPlatform::GetInstance()->GetSoundManager();
  if (!sound) return;
  int user = GetCurrentUserIndex();
  float effects = float(mPrefs->GetInt("soundlevel", kDefaultSoundLevel, user)) / 1000.0f;
  float music = float(mPrefs->GetInt("musiclevel", kDefaultMusicLevel, user)) / 1000.0f;
  sound->SetGroupVolume(TSoundManager::kGroupEffects, effects);
  sound->SetGroupVolume(kDefaultGroup, effects);
  sound->SetGroupVolume(TSoundManager::kGroupMusic, music);
  ApplyMasterVolume(mPrefs->GetInt("soundoff", 0, user) != 0 ? 0.0f : 1.0f);
}

bool TGameSettings::IsCheatMode() {
  return TPlatform::GetInstance()->IsSettingSet("cheatmode");
}

TPrefs* ProfilePrefs() {
  TGameSettings* settings = TGameSettings::Get();
  return settings ? settings->GetPrefs() : nullptr;
}

int CurrentPlayer() {
  TGameSettings* settings = TGameSettings::Get();
  const int slot = settings ? settings->GetCurrentUserIndex() : -1;
  return slot >= 0 ? slot : kNoPlayer;
}

int SoundSettingsPlayer() {
  TGameSettings* settings = TGameSettings::Get();
  return settings ? settings->GetCurrentUserIndex() : kGlobal;
}
