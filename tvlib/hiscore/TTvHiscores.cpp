// The hiscore service: construction, configuration and the local tables.
#include "tvlib/hiscore/TTvHiscores.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "tvlib/core/DebugLog.h"
#include "tvlib/core/FileIndex.h"
#include "tvlib/core/Guid.h"
#include "tvlib/core/TFile.h"
#include "tvlib/core/TFileData.h"
#include "tvlib/core/TSettings.h"
#include "tvlib/core/TXmlNode.h"
#include "tvlib/hiscore/HiscoreStore.h"
#include "tvlib/hiscore/THiscoreState.h"

namespace {

// A host under the reserved ".invalid" domain never resolves: until "hiscoreserver.txt"
// names a server, online requests fail at once.
constexpr char kDefaultServer[] = "http://hiscores.festravask.invalid/go/hiscore";
// The longest server address kept from the file's first line; any bytes past it are dropped
// without error.
constexpr int kMaxServerLine = 511;
// Passed to FileReadAll as its size limit; when that read fails, ReadServerAddress keeps the
// fallback address.
constexpr int kMaxConfigFile = 64 << 10;

// HiscoreModeId indexes this table, which is why that function accepts only 0 to 3.
const char* const kModeIds[] = {"festravask_career_web", "festravask_endlessreception_web",
                                "festravask_career", "festravask_endlessreception"};

// Both configuration files are opened through this path in the program's folder.
TString ConfigPath(const char* name) {
  return TString("::") + GetProgramFolder() + "/" + name;
}

// The fallback is returned only when the file can't be read; a readable file whose first line is
// empty gives an empty address.
TString ReadServerAddress(const TString& fallback) {
  std::string text;
  if (!FileReadAll(ConfigPath("hiscoreserver.txt").c_str(), kFileReadBinary, kMaxConfigFile, &text))
    return fallback;
  return HiscoreServerLine(text.data(), text.size());
}

}  // namespace

// A missing <hiscore>, <language> or <defaulterror> node leaves that default: an unfixed empty
// language or an empty error text. A <language> node fixes the language even when its text is
// empty.
THiscoreConfig ReadHiscoreConfig(const TXmlNode& document) {
  THiscoreConfig config;
  if (TXmlNode* hiscore = document.FindChild("hiscore")) {
    if (TXmlNode* language = hiscore->FindChild("language")) {
      config.language = language->GetText();
      config.languageFixed = true;
    }
    if (TXmlNode* error = hiscore->FindChild("defaulterror"))
      config.defaultError = error->GetText();
  }
  return config;
}

// Follows the same rules as ReadHiscoreConfig, but on bytes in memory rather than on the file.
THiscoreConfig ParseHiscoreConfig(const char* bytes, size_t size) {
  TXmlNode document;
  document.LoadBuffer(bytes, size);
  return ReadHiscoreConfig(document);
}

TString HiscoreServerLine(const char* bytes, size_t size) {
  std::string text(bytes, size);
  // The text is cut at the first '\n' and then to 511 bytes, so "a.com\r\nb" keeps "a.com\r". With
  // no '\n', find gives npos and the whole text is kept.
  text = text.substr(0, text.find('\n')).substr(0, kMaxServerLine);
  // Removes every '\r' in the kept line, not only a trailing one, so "a.com\r" becomes "a.com".
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  return TString(text.c_str());  // and nothing after a NUL
}

// Copies at most size - 1 bytes and always adds the NUL: "Alice" into a size of 4 gives "Ali". It
// returns true even when the text was cut, and false, writing nothing, for no buffer or a size of
// zero or less.
bool CopyHiscoreText(const TString& text, char* buffer, int size) {
  if (!buffer || size <= 0) return false;
  int n = std::min(text.Length(), size - 1);
  std::memcpy(buffer, text.c_str(), static_cast<size_t>(n));
  buffer[n] = '\0';
  return true;
}

const char* HiscoreModeId(int modeIndex) {
  return modeIndex >= 0 && modeIndex < 4 ? kModeIds[modeIndex] : nullptr;
}

TTvHiscores::TTvHiscores(const TSettings& settings, const char* gameId, const char* versionText,
                         bool saveEnabled) {
  TString key = settings.GetSetting("encryptionkey");
  // An empty key is only logged; construction carries on with it.
  if (key.Length() == 0) DebugLog("ERROR: No encryption key set before TTvHiscores construction!");
  mState = std::make_unique<THiscoreState>(key, saveEnabled);
  THiscoreState& s = *mState;
  // The built-in address is set first so that ReadServerAddress can fall back to it when the file
  // is absent.
  s.serverAddress = kDefaultServer;
  s.gameId = gameId ? gameId : "";
  if (versionText) s.version = versionText;
  HiscoreStoreLoad(s.cipher, &s.localTables, &s.logins);
  // A local server handle is made only when the stub loads; the destructor frees it under the same
  // condition.
  if (s.stub.Load(GetProgramFolder())) s.localServer = s.stub.Calls().CreateLocalServer();
  TXmlNode config;
  config.LoadFile(ConfigPath("hiscore.xml"));
  const THiscoreConfig read = ReadHiscoreConfig(config);
  // The language is taken over only when the file fixes it. defaultError is always copied and is
  // empty when the file gives none.
  if (read.languageFixed) {
    s.language = read.language;
    s.languageFixed = true;
  }
  s.defaultError = read.defaultError;
  s.serverAddress = ReadServerAddress(s.serverAddress);
}

TTvHiscores::~TTvHiscores() {
  THiscoreState& s = *mState;
  // The handle is freed only while the stub is loaded and a handle was made.
  if (s.stub.IsLoaded() && s.localServer) s.stub.Calls().FreeLocalServer(s.localServer);
}

void TTvHiscores::SetQueryField(int field, const char* text) {
  THiscoreState& s = *mState;
  TString value = text ? text : "";
  switch (field) {
    case kFieldLanguage:
      if (!s.languageFixed) s.language = value;
      break;
    case kFieldPlayer:
      s.player = value;
      // The account name is cleared so that later score requests and GetPlayerScore never use the
      // previous player's account.
      s.account = TString();
      break;
    case kFieldMode:
      s.modeId = value;
      break;
    default:
      break;
  }
}

void TTvHiscores::Change(const THiscoreChange& change) {
  THiscoreState& s = *mState;
  change(&s.localTables, &s.logins);
  // The change is applied at once. It is queued only when saving is enabled, and the queue is
  // handed to HiscoreStoreSave at the next save.
  if (s.saveEnabled) s.pendingChanges.push_back(change);
}

void TTvHiscores::Save() {
  THiscoreState& s = *mState;
  // Pending changes are cleared only when the store reports success, so a failed save passes them
  // on again at the next one.
  if (s.saveEnabled && HiscoreStoreSave(s.cipher, s.pendingChanges, &s.localTables, &s.logins))
    s.pendingChanges.clear();
}

void TTvHiscores::AddLocalScore(int score, bool bestOnly, const char* gameData,
                                const char* serverData) {
  THiscoreState& s = *mState;
  THiscoreEntry entry;
  entry.score = score;
  entry.name = s.player;
  entry.gameData = gameData ? gameData : "";
  entry.serverData = serverData ? serverData : "";
  entry.version = s.version;
  // New local entries start anonymous and unsubmitted. Each gets a fresh GUID, which
  // GetPlayerScore later matches against online entries.
  entry.anonymous = true;
  entry.guid = MakeGuidString();
  // The mode id and entry are captured by value, so the queued change still names the mode the
  // score was made in.
  Change([mode = s.modeId, entry = std::move(entry), bestOnly](THiscoreTables* tables,
                                                               THiscoreLogins*) {
    // operator[] creates an empty slot for a new mode, which is filled with a table named after
    // the mode.
    std::unique_ptr<THiscoreTable>& table = (*tables)[mode];
    if (!table) {
      table = std::make_unique<THiscoreTable>();
      table->name = mode;
    }
    InsertHiscoreEntry(table.get(), entry, bestOnly);
  });
  Save();
}

void TTvHiscores::DeleteLocalTable() {
  // Erasing a mode that has no table leaves the tables unchanged, but the change is still queued
  // and saved.
  Change([mode = mState->modeId](THiscoreTables* tables, THiscoreLogins*) { tables->erase(mode); });
  Save();
}

int TTvHiscores::GetScoreCount(bool local) const {
  const THiscoreState& s = *mState;
  if (!local) return static_cast<int>(s.onlineTable.entries.size());
  const THiscoreTable* table = s.FindLocalTable(s.modeId);
  return table ? static_cast<int>(table->entries.size()) : 0;
}

bool TTvHiscores::GetScoreEntry(bool local, int index, int* outRank, char* nameBuffer, int nameSize,
                                bool* outAnonymous, int* outScore, char* dataBuffer,
                                int dataSize) const {
  const THiscoreState& s = *mState;
  // The current mode may have no local table, which gives false. The online table always exists,
  // though it may be empty.
  const THiscoreTable* table = local ? s.FindLocalTable(s.modeId) : &s.onlineTable;
  if (!table || index < 0 || index >= static_cast<int>(table->entries.size())) return false;
  const THiscoreEntry& entry = table->entries[static_cast<size_t>(index)];
  if (outRank) *outRank = entry.rank;
  // CopyHiscoreText skips a null buffer and cuts text that is too long; the result is still true.
  CopyHiscoreText(entry.name, nameBuffer, nameSize);
  if (outAnonymous) *outAnonymous = entry.anonymous;
  if (outScore) *outScore = entry.score;
  CopyHiscoreText(entry.gameData, dataBuffer, dataSize);
  return true;
}

bool TTvHiscores::GetStoredLogin(char* nameBuffer, int nameSize, char* passwordBuffer,
                                 int passwordSize) const {
  // The login is looked up by the current player's name, not by the account name.
  const THiscoreLogin* login = mState->FindLogin(mState->player);
  if (!login) return false;
  CopyHiscoreText(login->account, nameBuffer, nameSize);
  CopyHiscoreText(login->password, passwordBuffer, passwordSize);
  return true;
}

TSimpleHttp* TTvHiscores::GetHttpClient() {
  return &mState->http;
}

bool TTvHiscores::UsesStubLibrary() const {
  return mState->stub.IsLoaded();
}
