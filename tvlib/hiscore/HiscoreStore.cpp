// Writing and reading the enciphered local hiscore file.
#include "tvlib/hiscore/HiscoreStore.h"

#include <cstring>
#include <vector>

#include "tvlib/core/DebugLog.h"
#include "tvlib/core/FileIndex.h"
#include "tvlib/core/SafeSave.h"
#include "tvlib/core/TCipher.h"
#include "tvlib/core/TFile.h"
#include "tvlib/core/TFileData.h"
#include "tvlib/core/TXmlNode.h"

namespace {

constexpr char kDeclaration[] = "<?xml version=\"1.0\"?>\n";
// The size of the enciphered checksum: its 4 bytes are padded by Encipher to 8, as the formula
// there gives for n = 4.
constexpr int kChecksumBlock = 8;
// Five hundred entries in each of four tables stay far below this.
constexpr int kMaxStoreFile = 16 << 20;

// An empty value writes no attribute at all, so the row carries only what is set.
void SetIfNotEmpty(TXmlNode* node, const char* name, const TString& value) {
  if (value.Length()) node->SetAttribute(name, value);
}

// One pass of the cipher: the size follows from its padding (1 to 8 bytes).
std::string Encipher(const TCipher& cipher, const void* bytes, int n) {
  // The output is rounded up past the next multiple of 8, always by at least one byte. For
  // example, n = 13 gives 16, n = 16 gives 24 and n = 4 gives 8.
  std::string out(static_cast<size_t>(n + 8 - n % 8), '\0');
  cipher.Encrypt(bytes, n, out.data(), static_cast<int>(out.size()), false);
  return out;
}

std::string Decipher(const TCipher& cipher, const void* bytes, int n) {
  // The first call only measures the plain size. An empty result is what ParseHiscoreStore takes
  // as padding none of the cipher's.
  int size = cipher.Decrypt(bytes, n, nullptr, 0, false);
  std::string out(static_cast<size_t>(size), '\0');
  if (size > 0) cipher.Decrypt(bytes, n, out.data(), size, false);
  return out;
}

THiscoreEntry ReadRow(const TXmlNode& row) {
  THiscoreEntry entry;
  entry.rank = row.GetAttribute("rank").ToInt();
  entry.score = row.GetAttribute("score").ToInt();
  // Any stored submit value of 1 or more counts as submitted.
  entry.submitted = row.GetAttribute("submit").ToInt() >= 1;
  entry.guid = row.GetAttribute("guid");
  entry.name = row.GetAttribute("name");
  entry.gameData = row.GetAttribute("gameData");
  entry.serverData = row.GetAttribute("serverData");
  entry.version = row.GetAttribute("version");
  // Rows read from the file are always marked anonymous, since no row attribute holds that field.
  entry.anonymous = true;
  return entry;
}

void ReadTable(TXmlNode* score, THiscoreTables* tables) {
  auto table = std::make_unique<THiscoreTable>();
  table->name = score->GetAttribute("name");
  TString name;
  TXmlNode* row = nullptr;
  score->ResetChildIterator();
  // Only "row" children become entries, in file order, with their stored ranks kept as written.
  while (score->GetNextChild(&name, &row))
    if (name == "row") table->entries.push_back(ReadRow(*row));
  // A table with no rows is not added, and a table already held under that name is left as it is.
  if (table->entries.empty()) return;
  // The name is copied into its own key before the pointer is moved into the map, so the key does
  // not depend on the moved object.
  TString key = table->name;
  (*tables)[key] = std::move(table);
}

void ReportMismatch() {
  DebugLog("HiScores: Checksum did not match! Ignoring saved score data.\n");
}

// This line is logged both for a file over the cap and for one that could not be read at all.
void ReportTooLarge() {
  DebugLog("HiScores: %s is larger than %d bytes or cannot be read; ignoring saved score data.",
           kHiscoreFileName, kMaxStoreFile);
}

// An empty or relative result means there is no per-user folder; load and save both test for a
// leading '/'.
std::string StorePath() {
  return ResolvePath(kHiscoreFileName).c_str();
}

}  // namespace

uint32_t HiscoreStoreChecksum(const uint8_t* bytes, size_t size) {
  uint8_t sum[4] = {};
  // Byte i is XORed into lane i mod 4, and the lanes are packed little-endian. Bytes 01 02 03 04
  // 05 give lanes 04 02 03 04, which is 0x04030204.
  for (size_t i = 0; i < size; ++i) sum[i % 4] ^= bytes[i];
  return static_cast<uint32_t>(sum[0]) | static_cast<uint32_t>(sum[1]) << 8 |
         static_cast<uint32_t>(sum[2]) << 16 | static_cast<uint32_t>(sum[3]) << 24;
}

std::string BuildHiscoreStore(const TCipher& cipher, const THiscoreTables& tables,
                              const THiscoreLogins& logins) {
  // With no valid cipher nothing is built. HiscoreStoreSave checks the cipher before building, so
  // it never writes this empty result.
  if (!cipher.IsValid()) return {};
  std::string text = kDeclaration;
  // Logins come first, then tables, each in map order. Every element is written on its own and
  // appended to the text.
  for (const auto& [player, login] : logins) {
    TXmlNode user("user");
    user.SetAttribute("player", login.player);
    user.SetAttribute("name", login.account);
    user.SetAttribute("pass", login.password);
    text += user.ToString().c_str();
  }
  for (const auto& [name, table] : tables) {
    TXmlNode score("score");
    score.SetAttribute("name", table->name);
    for (const THiscoreEntry& entry : table->entries) {
      TXmlNode* row = score.AddChild("row");
      row->SetAttributeInt("rank", entry.rank);
      row->SetAttributeInt("score", entry.score);
      row->SetAttributeInt("submit", entry.submitted ? 1 : 0);
      SetIfNotEmpty(row, "guid", entry.guid);
      SetIfNotEmpty(row, "name", entry.name);
      SetIfNotEmpty(row, "gameData", entry.gameData);
      SetIfNotEmpty(row, "serverData", entry.serverData);
      SetIfNotEmpty(row, "version", entry.version);
    }
    text += score.ToString().c_str();
  }
  // The size plus one takes the string's NUL into the enciphered bytes. That NUL is what lets the
  // reader cut the deciphered text at strlen.
  std::string file = Encipher(cipher, text.c_str(), static_cast<int>(text.size()) + 1);
  // The checksum covers the enciphered text, so a reader can check it before deciphering anything.
  uint32_t sum = HiscoreStoreChecksum(reinterpret_cast<const uint8_t*>(file.data()), file.size());
  const uint8_t word[4] = {static_cast<uint8_t>(sum), static_cast<uint8_t>(sum >> 8),
                           static_cast<uint8_t>(sum >> 16), static_cast<uint8_t>(sum >> 24)};
  // The 4-byte little-endian word is enciphered on its own and becomes the file's final 8 bytes.
  file += Encipher(cipher, word, 4);
  return file;
}

bool ParseHiscoreStore(const uint8_t* bytes, size_t size, const TCipher& cipher,
                       THiscoreTables* tables, THiscoreLogins* logins) {
  // The cap is checked first, so nothing in an oversized file is deciphered.
  if (size > static_cast<size_t>(kMaxStoreFile)) {
    ReportTooLarge();
    return false;
  }
  // Eight bytes or less hold no text besides the checksum block, so they read as an empty store
  // and succeed. ReadStoreFile rejects such files before they reach this point.
  if (size <= static_cast<size_t>(kChecksumBlock)) return true;
  size_t textSize = size - kChecksumBlock;
  // The last 8 bytes are the checksum block. Fewer than 4 deciphered bytes cannot hold the word.
  std::string block = Decipher(cipher, bytes + textSize, kChecksumBlock);
  if (block.size() < 4) {
    ReportMismatch();
    return false;
  }
  uint32_t stored = static_cast<uint32_t>(static_cast<uint8_t>(block[0])) |
                    static_cast<uint32_t>(static_cast<uint8_t>(block[1])) << 8 |
                    static_cast<uint32_t>(static_cast<uint8_t>(block[2])) << 16 |
                    static_cast<uint32_t>(static_cast<uint8_t>(block[3])) << 24;
  if (stored != HiscoreStoreChecksum(bytes, textSize)) {
    ReportMismatch();
    return false;
  }
  std::string text = Decipher(cipher, bytes, static_cast<int>(textSize));
  if (text.empty()) {  // a padding that is none of the cipher's
    ReportMismatch();
    return false;
  }
  // Bytes after the first NUL, padding included, are dropped before parsing.
  text.resize(std::strlen(text.c_str()));  // only the text before its NUL
  TXmlNode document;
  document.LoadBuffer(text.data(), text.size());
  TString name;
  TXmlNode* child = nullptr;
  document.ResetChildIterator();
  // Only top-level "user" and "score" children are read. A later user with the same player
  // replaces an earlier one, and a table replaces any held under the same name.
  while (document.GetNextChild(&name, &child)) {
    if (name == "user") {
      THiscoreLogin login{child->GetAttribute("player"), child->GetAttribute("name"),
                          child->GetAttribute("pass")};
      TString player = login.player;
      (*logins)[player] = login;
    } else if (name == "score") {
      ReadTable(child, tables);
    }
  }
  return true;
}

namespace {

// Reads the file at `path` into `tables` and `logins` (emptied first); false when rejected.
bool ReadStoreFile(const std::string& path, const TCipher& cipher, THiscoreTables* tables,
                   THiscoreLogins* logins) {
  // Every false return, here or in ParseHiscoreStore, comes before anything is filled, so a
  // rejected read leaves both maps empty.
  tables->clear();
  logins->clear();
  std::string bytes;
  if (!FileReadAll(("::" + path).c_str(), kFileReadBinary, kMaxStoreFile, &bytes)) {
    ReportTooLarge();
    return false;
  }
  // Every file a save writes holds at least the declaration and the checksum block: a shorter
  // one was cut, and its last good copy is worth more than the nothing it reads as.
  if (bytes.size() <= static_cast<size_t>(kChecksumBlock)) return false;
  return ParseHiscoreStore(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), cipher,
                           tables, logins);
}

// The file as it is now, or its last good copy (SafeSave.h).
TSavedFileRead ReadStore(const std::string& path, const TCipher& cipher, THiscoreTables* tables,
                         THiscoreLogins* logins) {
  // The reader fills the caller's maps. The result says whether the main file, the last good copy,
  // or neither was taken.
  return ReadSavedFile(path, "hiscores", [&](const std::string& file) {
    return ReadStoreFile(file, cipher, tables, logins);
  });
}

}  // namespace

bool HiscoreStoreLoad(const TCipher& cipher, THiscoreTables* tables, THiscoreLogins* logins) {
  const std::string path = StorePath();
  if (path.empty() || path[0] != '/') return true;  // no per-user folder: nothing stored
  // Leftovers of interrupted saves are removed before anything is read.
  RemoveStaleSaveFiles(path);
  // The read goes into local maps, so the caller's tables and logins stay untouched when both
  // copies are rejected.
  THiscoreTables read;
  THiscoreLogins readLogins;
  if (ReadStore(path, cipher, &read, &readLogins) == TSavedFileRead::kRejected) {
    DebugLog("HiScores: %s cannot be read, nor its last good copy; starting with no saved scores",
             path.c_str());
    return false;
  }
  // What was read is merged over what the caller already holds. A name present in both takes the
  // file's value, and the caller's other entries stay.
  for (auto& [name, table] : read) (*tables)[name] = std::move(table);
  for (auto& [player, login] : readLogins) (*logins)[player] = login;
  return true;
}

bool HiscoreStoreSave(const TCipher& cipher, const std::vector<THiscoreChange>& changes,
                      THiscoreTables* tables, THiscoreLogins* logins) {
  const std::string path = StorePath();
  bool saved = false;
  // Nothing is written without a valid cipher and an absolute path; saved stays false and the line
  // below is logged.
  if (cipher.IsValid() && !path.empty() && path[0] == '/') {
    // The lock is held across read, merge and write, so the file read here is the one that gets
    // replaced.
    TFolderLock lock(path);
    THiscoreTables onDisk;
    THiscoreLogins diskLogins;
    const TSavedFileRead found = ReadStore(path, cipher, &onDisk, &diskLogins);
    // For any other result the changes are not replayed: the in-memory maps already hold them and
    // are written as they are.
    if (found == TSavedFileRead::kMain || found == TSavedFileRead::kLastGood) {
      // What other copies saved since, with this copy's changes over it.
      for (const THiscoreChange& change : changes) change(&onDisk, &diskLogins);
      *tables = std::move(onDisk);
      *logins = std::move(diskLogins);
    }
    // The bytes come from whichever maps won above, and found is handed on to the replacement
    // together with the lock.
    const std::string bytes = BuildHiscoreStore(cipher, *tables, *logins);
    saved = ReplaceSavedFile(path, bytes.data(), bytes.size(), kPrivateFileMode, lock, found,
                             "hiscores");
  }
  if (!saved)
    DebugLog("HiScores: could not write %s; the next change tries again", kHiscoreFileName);
  return saved;
}
