// The preferences store: loading, the install branch, values, players' ids and the safe save.
#include "tvlib/core/TPrefs.h"

#include <algorithm>
#include <string>
#include <vector>

#include "tvlib/core/Base64.h"
#include "tvlib/core/DebugLog.h"
#include "tvlib/core/FileIndex.h"
#include "tvlib/core/Guid.h"
#include "tvlib/core/SafeSave.h"
#include "tvlib/core/TCipher.h"
#include "tvlib/core/TFile.h"

namespace {

constexpr char kPrefsName[] = "user:prefs.dat";
// GetBinary passes this as the default, so a missing or empty value comes back equal to it and
// reads as absent.
constexpr char kNotFound[] = "=====";
// The attribute that names a player (TPrefs.h).
constexpr char kPlayerIdKey[] = "tvuserid";
// A store of a few players is a few kilobytes; anything near this is not ours.
constexpr int kMaxPrefsFile = 4 << 20;
// A longer install.txt fails the read, and the key from the settings (or "unknown") stays.
constexpr int kMaxInstallFile = 4096;

// The store's own XML: nothing but install elements under a root without text.
bool IsStoreTree(TXmlNode& root) {
  if (root.GetText().Length()) return false;
  root.ResetChildIterator();
  TString name;
  TXmlNode* child = nullptr;
  // Any child other than "install" rejects the tree; a root with no children passes.
  while (root.GetNextChild(&name, &child))
    if (name != "install") return false;
  return true;
}

// The writer closes the nameless root last; a plain file cut short lacks it.
bool EndsWithRootEndTag(const std::string& text) {
  // NULs count as trailing blanks because the save writes the text with its NUL, so "...</>"
  // followed by a NUL still ends at the '>'.
  size_t end = text.find_last_not_of(std::string(" \t\r\n\0", 5));
  return end != std::string::npos && end >= 2 && text.compare(end - 2, 3, "</>") == 0;
}

enum class TRead { kLoaded, kRejected, kNeedsKey };

TRead ReadStoreFile(const std::string& path, const TString& key, std::unique_ptr<TXmlNode>* tree) {
  std::string bytes;
  // A text read drops carriage returns; a file that does not open or exceeds kMaxPrefsFile is
  // rejected.
  if (!FileReadAll(("::" + path).c_str(), kFileReadText, kMaxPrefsFile, &bytes))
    return TRead::kRejected;
  auto parsed = std::make_unique<TXmlNode>();
  if (ParsePrefsStore(bytes.data(), bytes.size(), key, parsed.get())) {
    *tree = std::move(parsed);
    return TRead::kLoaded;
  }
  // Without a key, a file with both data1 and data2 is reported as needing a key rather than as
  // damaged.
  if (key.Length() == 0) {
    TXmlNode outer;
    outer.LoadBuffer(bytes.data(), bytes.size());
    if (outer.FindChild("data1") && outer.FindChild("data2")) return TRead::kNeedsKey;
  }
  return TRead::kRejected;
}

// Reads the store into a new tree: its own file, or its last good copy when the file is
// missing or rejected. `*needsKey` is set, and nothing read, for an enciphered store this
// start has no key for.
TSavedFileRead ReadStore(const std::string& path, const TString& key,
                         std::unique_ptr<TXmlNode>* tree, bool* needsKey) {
  *needsKey = false;
  // ReadSavedFile calls this for the store's file and for its copy; *needsKey carries over from
  // one call to the next.
  return ReadSavedFile(path, "preferences", [&](const std::string& file) {
    if (*needsKey) return false;  // nor its copy: the store is sound, the key missing
    const TRead read = ReadStoreFile(file, key, tree);
    *needsKey = read == TRead::kNeedsKey;
    return read == TRead::kLoaded;
  });
}

}  // namespace

TString InstallKeyText(const char* bytes, size_t size) {
  // The std::string keeps every byte, but c_str() ends the text at the first NUL: "abc", NUL,
  // "def" gives "abc", and a file starting with NUL gives an empty key.
  return TString(std::string(bytes, size).c_str());
}

int PrefsChecksum(const TString& text) {
  uint32_t sum = 0;
  const char* p = text.c_str();
  // A byte of 0x80 or above is sign-extended, so it sets all higher bits; in "ABCDE" the 'E' lands
  // on the low byte again, giving 0x44434204, or 1145258500.
  for (int i = 0; p[i]; ++i)
    sum ^= static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(p[i])))
           << (8 * (i % 4));
  // Returned signed so that it matches the integer ParsePrefsStore reads back from data2 with
  // ToInt.
  return static_cast<int32_t>(sum);
}

TPrefs::TPrefs(const TSettings& settings, bool saveEnabled)
    : mKey(settings.GetSetting("encryptionkey")),
      mInstallKey(settings.GetSetting("installkey")),
      mSaveEnabled(saveEnabled) {
  if (mInstallKey.Length() == 0) mInstallKey = "unknown";
  if (mKey.Length() == 0) DebugLog("ERROR: No encryption key set before TPrefs construction!");
  // Loading in the constructor sets mBranch before any other member runs; every accessor walks it.
  PrefsLoad();
}

TPrefs::~TPrefs() = default;

bool ParsePrefsStore(const char* bytes, size_t length, const TString& key, TXmlNode* out) {
  if (length > static_cast<size_t>(kMaxPrefsFile)) return false;
  std::string plain;
  if (key.Length()) {
    TXmlNode outer;
    outer.LoadBuffer(bytes, length);
    TXmlNode* data1 = outer.FindChild("data1");
    TXmlNode* data2 = outer.FindChild("data2");
    if (!data1 || !data2) return false;
    TString text = TCipher(key).DecryptText(data1->GetAttribute("data"));
    if (text.Length() == 0 || PrefsChecksum(text) != data2->GetAttribute("data").ToInt())
      return false;
    plain = text.c_str();
  } else {
    plain.assign(bytes, length);
    if (!EndsWithRootEndTag(plain)) return false;
  }
  // Parsing into a scratch tree first leaves `out` untouched when the shape check fails.
  TXmlNode check;
  check.LoadBuffer(plain.data(), plain.size());
  if (!IsStoreTree(check)) return false;
  out->LoadBuffer(plain.data(), plain.size());
  return true;
}

void TPrefs::PrefsLoad() {
  const std::string path = ResolvePath(kPrefsName).c_str();
  if (!path.empty() && path[0] == '/') RemoveStaleSaveFiles(path);
  bool needsKey = false;
  const TSavedFileRead read = ReadStore(path, mKey, &mDocument, &needsKey);
  if (needsKey) {
    // A sound store read without its key: the next start with the key must still find it.
    DebugLog(
        "Preferences in %s are enciphered and no key is set; starting with empty "
        "preferences that are not saved",
        kPrefsName);
    // Saving is turned off so that this start's empty tree never overwrites the enciphered file.
    mSaveEnabled = false;
  } else if (read == TSavedFileRead::kRejected) {
    DebugLog("Preferences in %s cannot be read; starting with empty preferences", kPrefsName);
  }
  if (!mDocument) mDocument = std::make_unique<TXmlNode>();
  std::string install;
  // When install.txt reads, its text becomes the key; when it has no text, each "install" element
  // overwrites the key, so the last one's key wins; when it cannot be read, the settings' key
  // stays.
  if (FileReadAll((TString("::") + GetProgramFolder() + "/install.txt").c_str(), kFileReadText,
                  kMaxInstallFile, &install)) {
    const TString key = InstallKeyText(install.data(), install.size());
    if (key.Length()) {
      mInstallKey = key;
    } else {
      TString name;
      TXmlNode* child = nullptr;
      mDocument->ResetChildIterator();
      while (mDocument->GetNextChild(&name, &child))
        if (name == "install") mInstallKey = child->GetAttribute("tvinstallkey");
    }
  }
  FindBranch();
  NamePlayers();
}

void TPrefs::FindBranch() {
  mBranch = nullptr;
  TString name;
  TXmlNode* child = nullptr;
  mDocument->ResetChildIterator();
  // The first branch with the key wins; later ones with the same key stay in the tree untouched.
  while (!mBranch && mDocument->GetNextChild(&name, &child))
    if (name == "install" && child->GetAttribute("tvinstallkey") == mInstallKey) mBranch = child;
  if (!mBranch) {
    mBranch = mDocument->AddChild("install");
    mBranch->SetAttribute("tvinstallkey", mInstallKey);
  }
}

bool TPrefs::MergeWithFile(TSavedFileRead* found) {
  const std::string path = ResolvePath(kPrefsName).c_str();
  std::unique_ptr<TXmlNode> onDisk;
  bool needsKey = false;
  *found = ReadStore(path, mKey, &onDisk, &needsKey);
  if (needsKey) {
    DebugLog("Preferences in %s are enciphered and no key is set; not read or saved", kPrefsName);
    return false;
  }
  // The tree stays, and true lets a save go on and write this copy's tree as the file.
  if (!onDisk) return true;  // nothing saved yet, or nothing readable: this copy's tree stands
  // What other copies saved since, with this copy's changes over it.
  mDocument = std::move(onDisk);
  FindBranch();
  NamePlayers();
  // With mInChange set, Change and ChangePlayer calls made by a replayed change run directly
  // instead of appending to mPending, which this loop is walking.
  mInChange = true;
  for (const TChange& change : mPending) change(*this);
  mInChange = false;
  return true;
}

void TPrefs::Reload() {
  if (!mSaveEnabled) return;
  // A save another copy is making finishes first.
  TFolderLock lock(ResolvePath(kPrefsName).c_str());
  TSavedFileRead found;
  // The result is ignored: a store that needs a key leaves this copy's tree as it is.
  MergeWithFile(&found);
}

void TPrefs::PrefsSave() {
  if (!mSaveEnabled || mPending.empty()) return;
  const std::string path = ResolvePath(kPrefsName).c_str();
  TFolderLock lock(path);
  TSavedFileRead read;
  // False only for an enciphered file with no key set; the pending changes are kept.
  if (!MergeWithFile(&read)) return;
  TString text = mDocument->ToString();
  TString written = text;
  if (mKey.Length()) {
    TXmlNode outer;
    outer.AddChild("data1")->SetAttribute("data", TCipher(mKey).EncryptText(text));
    outer.AddChild("data2")->SetAttributeInt("data", PrefsChecksum(text));
    written = outer.ToString();
  }
  // The text and its NUL.
  if (!ReplaceSavedFile(path, written.c_str(), static_cast<size_t>(written.Length()) + 1,
                        kPrivateFileMode, lock, read, "preferences")) {
    // mPending is kept, so the next save replays the same changes on the file as it then is.
    DebugLog("Could not save preferences to %s; the next save tries again", path.c_str());
    return;
  }
  // Cleared only after the file was replaced, so a failed save loses no change.
  mPending.clear();
}

void TPrefs::Change(const TChange& change, bool save) {
  // A nested change is not recorded: the outer change records itself, and its replay runs the
  // nested one again.
  if (mInChange) {  // a part of a larger change
    change(*this);
    return;
  }
  mInChange = true;
  change(*this);
  mInChange = false;
  // With saving off, the change lives in the tree only and is never replayed.
  if (!mSaveEnabled) return;
  mPending.push_back(change);
  if (save) PrefsSave();
}

void TPrefs::ChangePlayer(int player, const TPlayerChange& change, bool save) {
  if (player < kGlobalPlayer) {
    DebugLog(
        "Preferences: a change for no player (none is chosen, or another copy deleted it) "
        "is dropped");
    return;
  }
  if (player == kGlobalPlayer || mInChange) {
    // The global values, or a part of a larger change, which found the slot on its tree.
    Change(
        [player, change](TPrefs& prefs) {
          std::vector<TString> added;
          // Adds empty players until the slot exists: with 2 users and player 4, slots 2, 3 and 4
          // are added.
          while (player > kGlobalPlayer && prefs.GetUserCount() <= player) {
            added.push_back(prefs.NewPlayerId(added));
            prefs.AddPlayer(added.back());
          }
          change(prefs, player);
        },
        save);
    return;
  }
  // Players added here are named now, so that every run of the change adds the same ones.
  std::vector<TString> added;
  // The ids are made once and captured by value, so every run adds players with the same ids: with
  // 1 user and player 2, two ids are made and the change targets the second.
  for (int slot = GetUserCount(); slot <= player; ++slot) added.push_back(NewPlayerId(added));
  const TString id = added.empty() ? PlayerId(player) : added.back();
  Change(
      [added, id, change](TPrefs& prefs) {
        for (const TString& newId : added)
          if (prefs.PlayerSlot(newId) < 0) prefs.AddPlayer(newId);
        // The slot is looked up by id in the tree the change runs on, and may differ from
        // `player`.
        const int slot = prefs.PlayerSlot(id);
        if (slot >= 0) {
          change(prefs, slot);
        } else {
          DebugLog(
              "Preferences: player %s is no longer in %s (another copy deleted it); a "
              "change of theirs not saved yet is dropped",
              id.c_str(), kPrefsName);
        }
      },
      save);
}

TString TPrefs::PlayerId(int player) const {
  TXmlNode* user = User(player);
  return user ? user->GetAttribute(kPlayerIdKey) : TString();
}

int TPrefs::PlayerSlot(const TString& id) const {
  // An empty id never matches, so a player without an id has no slot by id.
  if (id.Length() == 0) return -1;
  TString name;
  TXmlNode* child = nullptr;
  int slot = 0;
  mBranch->ResetChildIterator();
  while (mBranch->GetNextChild(&name, &child)) {
    if (name != "user") continue;
    if (child->GetAttribute(kPlayerIdKey) == id) return slot;
    ++slot;
  }
  return -1;
}

void TPrefs::NamePlayers() {
  std::vector<TString> ids;
  for (int slot = 0; slot < GetUserCount(); ++slot) {
    TString id = PlayerId(slot);
    // An empty or repeated id is replaced: ids "", "x", "x" give slot 0 the id "0" and slot 2 the
    // id "2", unless that text is already taken.
    if (id.Length() == 0 || std::find(ids.begin(), ids.end(), id) != ids.end()) {
      // Every copy reading this file gives the player the same id.
      id = TString::Format("%d", slot);
      // PlayerSlot searches the whole branch, so the id of a later player not yet checked also
      // counts as taken.
      if (PlayerSlot(id) >= 0 || std::find(ids.begin(), ids.end(), id) != ids.end())
        id = NewPlayerId(ids);
      User(slot)->SetAttribute(kPlayerIdKey, id);
    }
    ids.push_back(id);
  }
}

TString TPrefs::NewPlayerId(const std::vector<TString>& taken) const {
  TString id = MakeGuidString();
  // Only a system without random bytes gives the same GUID twice.
  for (int n = 1; PlayerSlot(id) >= 0 || std::find(taken.begin(), taken.end(), id) != taken.end();
       ++n)
    id = MakeGuidString() + TString::Format("-%d", n);
  return id;
}

void TPrefs::AddPlayer(const TString& id) {
  // Appended after all children, so the new player takes the next slot.
  mBranch->AddChild("user")->SetAttribute(kPlayerIdKey, id);
}

TXmlNode* TPrefs::Global() {
  // The element is added when missing, so even a GetString of a global value can add an empty
  // "global" to the tree.
  TXmlNode* global = mBranch->FindChild("global");
  return global ? global : mBranch->AddChild("global");
}

TXmlNode* TPrefs::User(int player) const {
  if (player < 0) return nullptr;
  TString name;
  TXmlNode* child = nullptr;
  int slot = 0;
  mBranch->ResetChildIterator();
  while (mBranch->GetNextChild(&name, &child))
    if (name == "user" && slot++ == player) return child;
  return nullptr;
}

TString TPrefs::GetString(const TString& key, const TString& defaultValue, int player) {
  // A slot below kGlobalPlayer gets a null node from User and so the default.
  TXmlNode* node = player == kGlobalPlayer ? Global() : User(player);
  TString value = node ? node->GetAttribute(key) : TString();
  return value.Length() ? value : defaultValue;
}

void TPrefs::SetString(const TString& key, const TString& value, int player, bool save) {
  ChangePlayer(
      player, [key, value](TPrefs& prefs, int slot) { prefs.Put(key, value, slot); }, save);
}

void TPrefs::Put(const TString& key, const TString& value, int player) {
  TXmlNode* node = player == kGlobalPlayer ? Global() : User(player);
  node->SetAttribute(key, value);
}

int TPrefs::GetInt(const TString& key, int defaultValue, int player) {
  return GetString(key, TString::Format("%d", defaultValue), player).ToInt();
}

void TPrefs::SetInt(const TString& key, int value, int player, bool save) {
  SetString(key, TString::Format("%d", value), player, save);
}

int TPrefs::GetBinary(const TString& key, void* buffer, int size, int player) {
  TString text = GetString(key, kNotFound, player);
  if (text == kNotFound) return -1;
  std::vector<unsigned char> decoded(static_cast<size_t>(Base64DecodedSize(text.Length())));
  int length = Base64Decode(decoded.data(), text.c_str(), text.Length());
  // Ten decoded bytes with size 8 give 10 and copy nothing; with size 16 they are copied and 0 is
  // returned.
  if (!buffer || size < length) return length;
  std::copy(decoded.begin(), decoded.begin() + length, static_cast<unsigned char*>(buffer));
  return 0;
}

void TPrefs::SetBinary(const TString& key, const void* bytes, int length, int player, bool save) {
  std::string text(static_cast<size_t>(Base64EncodedSize(length)), '\0');
  Base64Encode(text.data(), bytes, length);
  SetString(key, text.c_str(), player, save);
}

int TPrefs::GetUserCount() const {
  int count = 0;
  TString name;
  TXmlNode* child = nullptr;
  mBranch->ResetChildIterator();
  while (mBranch->GetNextChild(&name, &child)) count += name == "user";
  return count;
}

void TPrefs::DeleteUser(int player) {
  // Checked against this copy's tree now; the change itself finds the player by id on whatever
  // tree it runs on.
  if (player < 0 || player >= GetUserCount()) return;
  ChangePlayer(
      player, [](TPrefs& prefs, int slot) { prefs.mBranch->RemoveChild(prefs.User(slot)); }, false);
}
