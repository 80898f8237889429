// The game's persistent settings and per-player values, in "user:prefs.dat".
//
// One XML tree: an "install" element per installation sharing the user folder (keyed by the
// setting "installkey", or the text of "install.txt" beside the program), holding one
// "global" element and one "user" element per player slot; values are attribute texts.
// With the setting "encryptionkey" set, the file holds the tree enciphered (Base64 in
// data1) and a checksum of the plain text (data2). Each save also writes the same bytes to
// "prefs.dat.last" (SafeSave.h). A file that fails to load (bad checksum, wrong key, not the
// store's XML, too large) or is missing while that copy is there makes the store load the
// copy, with a log line; the failed file is kept aside before the next save replaces it,
// under the first free name of "prefs.dat.bad", "prefs.dat.bad.1"... When the copy fails too
// the store starts empty. An enciphered store met when no key is set is never saved over.
//
// Other copies of the program may save the same file. A save therefore locks the folder,
// reads the file as it is now and applies to it, in order, the changes this copy made since
// its last save; so a setting takes the newer value and nothing another copy saved is lost.
// A change that must not move a value back (a best score, the furthest level) reads the
// value inside the change (Change), where it sees what the other copies saved. A change to a
// player names the player by an id kept with it ("tvuserid", made when the player is; a
// player of a file written before ids were kept gets its slot number there, which every copy
// reading that file agrees on), never by slot: other copies may have added or deleted players
// in between. The result is written to a temporary file of a unique name beside the store,
// synced and renamed over the old one, and the folder synced. Needs POSIX (flock, mkostemp).
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "tvlib/core/TSettings.h"
#include "tvlib/core/TString.h"
#include "tvlib/core/TXmlNode.h"

enum class TSavedFileRead;  // where the safe save read a file from

// The player slot that names the store's global values.
inline constexpr int kGlobalPlayer = -1;
// A player slot that names no player: a copy whose player another copy deleted, or that has
// none yet. Reads give the default and changes are dropped with a log line: a player's values
// never land on the global ones.
inline constexpr int kNoPlayer = -2;

class TPrefs {
 public:
  // A change to the store. It runs once when made and again on the file as it is at the save
  // that writes it, so it captures what it needs by value.
  using TChange = std::function<void(TPrefs&)>;
  // A change to one player's values, given the player's slot in the tree it runs on.
  using TPlayerChange = std::function<void(TPrefs&, int player)>;

  // Reads "encryptionkey" and "installkey" from `settings`, then loads the store.
  TPrefs(const TSettings& settings, bool saveEnabled);
  ~TPrefs();

  // kGlobalPlayer: the global value; a missing slot or key, an empty value, or a slot below
  // kGlobalPlayer (kNoPlayer) gives the default.
  TString GetString(const TString& key, const TString& defaultValue, int player);
  // player >= 0 creates the user slots up to it; `save` writes the file at once. A change of
  // the player's (ChangePlayer).
  void SetString(const TString& key, const TString& value, int player, bool save);
  int GetInt(const TString& key, int defaultValue, int player);
  void SetInt(const TString& key, int value, int player, bool save);
  // -1 when absent; 0 with the bytes copied when `size` holds them; else the size needed.
  int GetBinary(const TString& key, void* buffer, int size, int player);
  void SetBinary(const TString& key, const void* bytes, int length, int player, bool save);
  int GetUserCount() const;
  // Removes the slot (later slots move down); out of range does nothing. Does not save. A
  // change of the player's: deleting a player another copy deleted does nothing.
  void DeleteUser(int player);
  // Makes a change of several values that belong together (the Set calls inside it do not
  // save); `save` writes them in one save.
  void Change(const TChange& change, bool save);
  // Makes a change to the player in slot `player` (the global values for kGlobalPlayer),
  // adding empty players up to the slot when it lies beyond the last. When a save runs it
  // again on the file as the save finds it, it reaches the same player in whatever slot that
  // player now has, and is dropped (with a log line) when another copy deleted the player.
  // Inside a change it runs on the slot as given. A slot below kGlobalPlayer names no player:
  // the change is dropped at once, with a log line.
  void ChangePlayer(int player, const TPlayerChange& change, bool save);
  // The id that names the player in slot `player`; empty when there is no such slot.
  TString PlayerId(int player) const;
  // The slot of the player with this id; -1 when there is none.
  int PlayerSlot(const TString& id) const;

  // Writes this copy's changes since its last save, when there are any.
  void PrefsSave();
  // Reads the file as other copies have saved it since, with this copy's changes not saved yet
  // over it, as a save would, without writing; nothing when saving is off or the file cannot be
  // read (this copy's values stay).
  void Reload();

 private:
  // Under the folder's lock: the file as it is now (or its last good copy) in place of this
  // copy's tree, with this copy's pending changes run again on it. False, with the tree left
  // alone, when there is nothing to read; `found` says where it was read from.
  bool MergeWithFile(TSavedFileRead* found);
  void PrefsLoad();
  void FindBranch();
  // Gives every player of the branch without an id (or with another's) one.
  void NamePlayers();
  // An id no player of the branch has, nor any of `taken`.
  TString NewPlayerId(const std::vector<TString>& taken) const;
  void AddPlayer(const TString& id);
  // Sets a value in the tree alone.
  void Put(const TString& key, const TString& value, int player);
  TXmlNode* Global();
  TXmlNode* User(int player) const;

  std::unique_ptr<TXmlNode> mDocument;
  TXmlNode* mBranch = nullptr;
  TString mKey;
  TString mInstallKey;
  bool mSaveEnabled;
  // Inside Change: Set calls change the tree without recording or saving on their own.
  bool mInChange = false;
  // This copy's changes since its last save, replayed on the file as the save finds it.
  std::vector<TChange> mPending;
};

// The installation key an "install.txt" of these bytes gives: its text up to the first NUL;
// empty, for a file without text, means the key of the store's last installation.
TString InstallKeyText(const char* bytes, size_t size);

// Reads a store's file bytes (enciphered with `key` unless it is empty) into `out`; false,
// leaving `out` alone, when they are not a store this program wrote.
bool ParsePrefsStore(const char* bytes, size_t length, const TString& key, TXmlNode* out);

// The checksum of the enciphered form: each byte, sign-extended, XORed in at a shift of
// 8 * (i mod 4) bits. "AB" gives 16961.
int PrefsChecksum(const TString& text);
