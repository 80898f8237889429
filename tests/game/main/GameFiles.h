// The game's stored files read back as the game reads them, for the tests that play the real
// program: the profile ("prefs.dat": the players, their settings and the global values) and
// the local hiscores ("hiscore.dat") and their entries, both below the data folder the game was
// given; and a profile and hiscores written beforehand, by the stores' own code, for a game to
// start with.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/shell/TGameSettings.h"
#include "tests/support/TempDir.h"
#include "tvlib/core/DataFolders.h"
#include "tvlib/core/FileIndex.h"
#include "tvlib/core/TCipher.h"
#include "tvlib/core/TPrefs.h"
#include "tvlib/core/TVersion.h"
#include "tvlib/core/TXmlNode.h"
#include "tvlib/hiscore/HiscoreStore.h"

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

// Reads the local hiscore file as the game reads it into `loaded`; true when there is none
// yet.
inline bool ReadStoredHiscores(const std::filesystem::path& dataFolder, THiscoreTables* loaded) {
  const std::filesystem::path path = FindGameFile(dataFolder, "hiscore.dat");
  if (path.empty()) return true;
  const std::string bytes = ReadWholeFile(path.string());
  TCipher cipher(TGameSettings::kEncryptionKey);
  THiscoreLogins logins;
  return ParseHiscoreStore(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), cipher,
                           loaded, &logins);
}

// Whether the local hiscore file loads as the game loads it (true when there is none yet);
// `tables` gets the number of its tables.
inline bool StoredHiscoresLoad(const std::filesystem::path& dataFolder, size_t* tables) {
  THiscoreTables loaded;
  const bool ok = ReadStoredHiscores(dataFolder, &loaded);
  *tables = loaded.size();
  return ok;
}

// The entries of every stored local hiscore table, by name and score.
struct TStoredScore {
  std::string name;
  int score = 0;
  bool operator==(const TStoredScore&) const = default;
};
inline std::vector<TStoredScore> StoredLocalScores(const std::filesystem::path& dataFolder) {
  THiscoreTables loaded;
  std::vector<TStoredScore> scores;
  if (!ReadStoredHiscores(dataFolder, &loaded)) return scores;
  for (const auto& [id, table] : loaded)
    for (const THiscoreEntry& entry : table->entries)
      scores.push_back({entry.name.c_str(), entry.score});
  return scores;
}

// Points this process's data folder and file index where a game with `dataFolder` as its
// XDG_DATA_HOME keeps its files.
inline bool UseGameDataFolder(const std::filesystem::path& dataFolder) {
  setenv("XDG_DATA_HOME", dataFolder.c_str(), 1);
  TString userFolder;
  if (GetAppDataFolder(false, kProductName, &userFolder) != 0) return false;
  SetProgramFolder(dataFolder.c_str());
  SetDataFolders(userFolder, userFolder);
  ClearFileIndex();
  MountFileSystem();
  return true;
}

// Writes the local hiscore file a game with `dataFolder` as its XDG_DATA_HOME finds, holding
// `tables`: the store's own code writes it, with the game's key. Points this process's data
// folder and file index there.
inline bool WriteStoredHiscores(const std::filesystem::path& dataFolder,
                                const THiscoreTables& tables) {
  if (!UseGameDataFolder(dataFolder)) return false;
  // The tables go over whatever the file holds.
  std::vector<THiscoreTable> copies;
  for (const auto& [name, table] : tables) copies.push_back(*table);
  THiscoreTables written;
  THiscoreLogins logins;
  const THiscoreChange replace = [copies](THiscoreTables* t, THiscoreLogins*) {
    for (const THiscoreTable& table : copies)
      (*t)[table.name] = std::make_unique<THiscoreTable>(table);
  };
  replace(&written, &logins);
  return HiscoreStoreSave(TCipher(TGameSettings::kEncryptionKey), {replace}, &written, &logins);
}

// Writes the profile a game started as `program` with `dataFolder` as its XDG_DATA_HOME finds:
// one player, `name`, the current one, whose furthest won story level is (lastMap, lastLevel).
// The store's own code writes it, with the game's key and under the install branch that
// program reads (its folder). Points this process's data folder and file index there.
inline bool WriteStoredProfile(const std::filesystem::path& dataFolder,
                               const std::filesystem::path& program, const char* name, int lastMap,
                               int lastLevel) {
  if (!UseGameDataFolder(dataFolder)) return false;
  TSettings settings;
  settings.SetSetting("encryptionkey", TGameSettings::kEncryptionKey);
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::canonical(program, error).parent_path();
  if (error) return false;
  settings.SetSetting("installkey", (folder.string() + "/").c_str());
  TPrefs prefs(settings, true);
  prefs.SetString("name", name, 0, false);
  prefs.SetInt("lastMap", lastMap, 0, false);
  prefs.SetInt("lastLevel", lastLevel, 0, false);
  prefs.SetInt("curuser", 0, -1, true);
  return TStoredProfile(dataFolder).Players() == std::vector<std::string>{name};
}
