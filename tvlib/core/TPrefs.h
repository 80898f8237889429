// The game's persistent settings and per-player values, in "user:prefs.dat".
//
// One XML tree: an "install" element per installation sharing the user folder (keyed by the
// setting "installkey", or the text of "install.txt" beside the program), holding one
// "global" element and one "user" element per player slot; values are attribute texts.
// With the setting "encryptionkey" set, the file holds the tree enciphered (Base64 in
// data1) and a checksum of the plain text (data2). A file that fails to load (bad checksum,
// wrong key, not the store's XML, too large) is kept aside before the next save replaces it,
// under the first free name of "prefs.dat.bad", "prefs.dat.bad.1", "prefs.dat.bad.2"...; the
// store then loads the last good file, "prefs.dat.last" (the one each save replaced), with a
// log line, or starts empty when that fails too. An enciphered store met when no key is set
// is never saved over.
//
// Other copies of the program may save the same file. A save therefore locks the folder,
// reads the file as it is now and applies to it, in order, the changes this copy made since
// its last save; so a setting takes the newer value and nothing another copy saved is lost.
// A change that must not move a value back (a best score, the furthest level) reads the
// value inside the change (Change), where it sees what the other copies saved. The result is
// written to a temporary file of a unique name beside the store, synced and renamed over the
// old one, and the folder synced. Needs POSIX (flock, mkostemp).
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "tvlib/core/TSettings.h"
#include "tvlib/core/TString.h"
#include "tvlib/core/TXmlNode.h"

class TPrefs {
 public:
  // A change to the store. It runs once when made and again on the file as it is at the save
  // that writes it, so it captures what it needs by value.
  using TChange = std::function<void(TPrefs&)>;

  // Reads "encryptionkey" and "installkey" from `settings`, then loads the store.
  TPrefs(const TSettings& settings, bool saveEnabled);
  ~TPrefs();

  // player < 0: the global value; a missing slot or key, or an empty value, gives the default.
  TString GetString(const TString& key, const TString& defaultValue, int player);
  // player >= 0 creates the user slots up to it; `save` writes the file at once.
  void SetString(const TString& key, const TString& value, int player, bool save);
  int GetInt(const TString& key, int defaultValue, int player);
  void SetInt(const TString& key, int value, int player, bool save);
  // -1 when absent; 0 with the bytes copied when `size` holds them; else the size needed.
  int GetBinary(const TString& key, void* buffer, int size, int player);
  void SetBinary(const TString& key, const void* bytes, int length, int player, bool save);
  int GetUserCount() const;
  // Removes the slot (later slots move down); out of range does nothing. Does not save.
  void DeleteUser(int player);
  // Makes a change of several values that belong together (the Set calls inside it do not
  // save); `save` writes them in one save.
  void Change(const TChange& change, bool save);

  void PrefsSave();

 private:
  void PrefsLoad();
  void FindBranch();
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
