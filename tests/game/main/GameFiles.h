// The game's stored files read back as the game reads them, for the tests that play the real
// program: the profile ("prefs.dat": the players, their settings and the global values) and
// the local hiscores ("hiscore.dat"), both below the data folder the game was given.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/shell/TGameSettings.h"
#include "tests/support/TempDir.h"
#include "tvlib/core/TCipher.h"
#include "tvlib/core/TPrefs.h"
#include "tvlib/core/TXmlNode.h"
#include "tvlib/hiscore/THiscoreStore.h"

// The path of the file `name` somewhere below `dataFolder`; empty when there is none.
inline std::filesystem::path FindGameFile(const std::filesystem::path& dataFolder,
                                          const std::string& name) {
  std::error_code error;
  for (std::filesystem::recursive_directory_iterator it(dataFolder, error), end;
       !error && it != end; it.increment(error)) {
    if (it->path().filename() == name) return it->path();
  }
  return {};
}

// Files the game kept aside because they would not load ("prefs.dat.bad", "hiscore.dat.bad",
// ...) below `dataFolder`.
inline std::vector<std::string> RejectedGameFiles(const std::filesystem::path& dataFolder) {
  std::vector<std::string> found;
  std::error_code error;
  for (std::filesystem::recursive_directory_iterator it(dataFolder, error), end;
       !error && it != end; it.increment(error)) {
    if (it->path().filename().string().find(".bad") != std::string::npos)
      found.push_back(it->path().filename().string());
  }
  return found;
}

// The profile as stored: whether it is there and loads, its players' names in slot order,
// and any global or player value.
class TStoredProfile {
 public:
  explicit TStoredProfile(const std::filesystem::path& dataFolder) {
    const std::filesystem::path path = FindGameFile(dataFolder, "prefs.dat");
    if (path.empty()) return;
    const std::string bytes = ReadWholeFile(path.string());
    mLoaded =
        ParsePrefsStore(bytes.data(), bytes.size(), TGameSettings::kEncryptionKey, &mDocument);
    mDocument.ResetChildIterator();
    TString name;
    TXmlNode* child = nullptr;
    if (mLoaded && mDocument.GetNextChild(&name, &child)) mBranch = child;
  }
  bool Loaded() const { return mLoaded; }
  // The names of the players with a name, in slot order.
  std::vector<std::string> Players() const {
    std::vector<std::string> names;
    for (int i = 0; TXmlNode* user = User(i); ++i) {
      const TString name = user->GetAttribute("name");
      if (name.Length()) names.emplace_back(name.c_str());
    }
    return names;
  }
  // A value of the player `player` (< 0: a global one); `fallback` when it is absent.
  int Int(const char* key, int player, int fallback) const {
    TXmlNode* node = player < 0 ? (mBranch ? mBranch->FindChild("global") : nullptr) : User(player);
    if (!node) return fallback;
    const TString value = node->GetAttribute(key);
    return value.Length() ? value.ToInt() : fallback;
  }

 private:
  TXmlNode* User(int player) const {
    if (!mBranch) return nullptr;
    mBranch->ResetChildIterator();
    TString name;
    TXmlNode* child = nullptr;
    int slot = 0;
    while (mBranch->GetNextChild(&name, &child))
      if (name == "user" && slot++ == player) return child;
    return nullptr;
  }

  TXmlNode mDocument;
  TXmlNode* mBranch = nullptr;
  bool mLoaded = false;
};

// Whether the local hiscore file loads as the game loads it (true when there is none yet);
// `tables` gets the number of its tables.
inline bool StoredHiscoresLoad(const std::filesystem::path& dataFolder, size_t* tables) {
  *tables = 0;
  const std::filesystem::path path = FindGameFile(dataFolder, "hiscore.dat");
  if (path.empty()) return true;
  const std::string bytes = ReadWholeFile(path.string());
  TCipher cipher(TGameSettings::kEncryptionKey);
  THiscoreTables loaded;
  THiscoreLogins logins;
  const bool ok = ParseHiscoreStore(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                                    cipher, &loaded, &logins);
  *tables = loaded.size();
  return ok;
}
