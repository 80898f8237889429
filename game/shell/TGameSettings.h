// The game's profile and settings service: the preferences store and the hiscore service it
// owns, the current game mode, the anonymous-play mode, the players ("users") kept in the
// store with their sound settings, and the full-screen choice.
//
// One instance, made by Recreate and reached through Get. Every player's action it takes is
// one save (the store writes its file atomically). Global preferences: "curuser" (-1, no
// user) and "fullscreen" (1); per user: "name" (""), "soundlevel" (750), "musiclevel" (640)
// and "soundoff" (0), volumes in thousandths.
//
// The current player is this copy's own: other copies of the game on the same store choose
// theirs. It is held by the player's id (TPrefs.h), so it stays the same player whatever
// other copies add or delete. Once another copy deleted it (a save or a Refresh shows it),
// this copy has none, as on a first start, and says so in the log: its screens ask who is
// planning, and nothing of the deleted player is written anywhere. "curuser" says whom the
// next start begins with: the player chosen last, saved when chosen, as the slot that player
// has in the file the save writes; a copy without a player stores no choice. Needs the
// platform, and its window script for the script functions. UI thread only.
#pragma once

#include <memory>

#include "tvlib/core/TString.h"
#include "tvlib/script/TLuaBindings.h"

class TPrefs;
class TTvHiscores;

class TGameSettings {
 public:
  // The key text both the store and the hiscore service take their cipher key from.
  static constexpr char kEncryptionKey[] = "Hw7pKd2RtXbQ";
  static constexpr int kDefaultSoundLevel = 750;
  static constexpr int kDefaultMusicLevel = 640;

  // The instance; null before Recreate and after Destroy.
  static TGameSettings* Get();
  // Destroys an existing instance, then builds a new one on the platform.
  static void Recreate();
  // Saves what is not saved yet, then deletes the store, the hiscore service and the instance;
  // nothing when none.
  static void Destroy();

  ~TGameSettings();
  TGameSettings(const TGameSettings&) = delete;
  TGameSettings& operator=(const TGameSettings&) = delete;

  // 800 x 600, full screen exactly when "fullscreen" is 1, then the volumes.
  void SetupDisplay();
  bool IsFullScreen();
  // Writes the display's full-screen state to "fullscreen".
  void StoreFullScreen();
  // Switches the display mode; stores the new state and answers true when it switched.
  bool ToggleFullScreen();
  // Flips the current user's "soundoff" and sets the master volume to match.
  void ToggleSoundMute();
  // 0 to 3, also the hiscore service's mode id; other values are ignored.
  void SetCurrentGameMode(int mode);
  int GetCurrentGameMode() const { return mGameMode; }
  // 1 and 2 are kept, anything else is 0.
  void SetAnonymousMode(int value);
  int GetAnonymousMode() const { return mAnonymousMode; }

  // This copy's current player's slot; -1 for none.
  int GetCurrentUserIndex();
  // Reads the players as other copies have saved them since (TPrefs::Reload): new names and
  // players, and whether this copy's own is still there.
  void Refresh();
  // Whether another copy deleted the player this copy played as (after a Refresh), and no
  // player was chosen since.
  bool PlayerWasDeleted();
  TString GetCurrentUserName();
  TString GetUserName(int index);
  int GetNumUsers();
  // Exact comparison: names differing only in letter case are different.
  bool IsNameInUse(const TString& name);
  // An index not below the user count, or a negative one, leaves no user current. Saved at
  // once: the next start begins with it.
  void SetCurrentUser(int index);
  // Adds a user with the current user's sound settings and makes it current: one save.
  void CreateNewUser(const TString& name);
  // Renames the current user (nothing without one), for the hiscores too.
  void ChangeCurrentUserName(const TString& name);
  // Removes the user and selects the one before it, or the last one left, among the players
  // as the save finds them (another copy may have added or deleted some): one save.
  void DeleteUser(int index);
  // The current user's volumes to sound groups 1000 and 0, music group 1001 and the master.
  void ApplyVolumes();
  bool IsCheatMode();

  TPrefs* GetPrefs() { return mPrefs.get(); }
  TTvHiscores* GetHiscores() { return mHiscores.get(); }
  // Puts `hiscores` in place of the service made at construction (the screens' tests hand in
  // one with scripted answers) and gives it the current game mode and player.
  void UseHiscores(std::unique_ptr<TTvHiscores> hiscores);

 private:
  TGameSettings();
  void RegisterScriptFunctions();
  // Makes the player in the slot this copy's current one (none when out of range), with the
  // player's name for the hiscores and the player's volumes; stores nothing.
  void SelectUser(int index);
  // Stores this copy's current player as "curuser" for the next start, and saves.
  void StoreCurrentUser();

  std::unique_ptr<TPrefs> mPrefs;
  // This copy's current player, by id; empty for none.
  TString mCurrentUser;
  // Another copy deleted the player this copy played as, and none was chosen since.
  bool mPlayerDeleted = false;
  std::unique_ptr<TTvHiscores> mHiscores;
  int mGameMode = 0;
  int mAnonymousMode = 0;
  TLuaBindings mBindings;
};

// The profile service's preferences store; null without the service.
TPrefs* ProfilePrefs();
// This copy's current player's slot in the store; kNoPlayer (TPrefs.h) when there is none, or
// no profile service, so that nothing written for the player lands on the global values.
// Screens and the level ask for it each time they read or write the player's values: a slot
// kept from before may hold another player after a save showed this copy another's deletion.
int CurrentPlayer();
// The slot whose sound settings apply: the current player's, or the global values while there
// is none (as the service applies the volumes and the mute).
int SoundSettingsPlayer();
