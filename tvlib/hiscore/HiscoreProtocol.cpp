// Requests to the online hiscore service and the reading of its replies.
#include "tvlib/hiscore/HiscoreProtocol.h"

#include <cstring>
#include <string_view>

#include "tvlib/core/DebugLog.h"
#include "tvlib/core/TCipher.h"
#include "tvlib/core/TXmlNode.h"
#include "tvlib/hiscore/TSimpleHttp.h"

namespace {

// Sent as "ver" with every request.
constexpr char kProtocolVersion[] = "1.0";
// The entries a scores request asks for, and the most a reply's table keeps.
constexpr size_t kRequestedScores = 500;

// A null pointer and an empty string both count as not given.
bool IsGiven(const char* text) {
  return text && *text;
}

// Each request begins with Init on the server address, then "lang" and "ver". The prepare
// functions add their own parameters after these, so a tables request goes out as lang, ver,
// action, game.
void StartRequest(TSimpleHttp* http, const THiscoreQuery& query) {
  http->Init(query.serverAddress.c_str(), false, nullptr);
  http->AddParameter("lang", query.language.c_str());
  http->AddParameter("ver", kProtocolVersion);
}

// Parses the reply and applies the common check; the "hiscore" element, or null on failure.
TXmlNode* CheckReply(TXmlNode* document, const char* bytes, size_t size, THiscoreReply* reply) {
  // The message is cleared before parsing, so a reply that fails for any reason other than a
  // "message" child leaves it empty.
  reply->message = TString();
  // Null bytes load nothing, so the document has no "hiscore" child and the reply fails as a
  // parsing error.
  if (bytes) document->LoadBuffer(bytes, size);
  TXmlNode* root = document->FindChild("hiscore");
  if (!root) {
    DebugLog("HiScore XML parsing error!\n");
    return nullptr;
  }
  // The "message" child is checked before "protocolError", so a reply holding both reports only
  // the message, and it fails even when the rest holds data.
  if (TXmlNode* message = root->FindChild("message")) {
    reply->message = message->GetText();
    DebugLog("HiScore User Message: %s\n", reply->message.c_str());
    return nullptr;
  }
  if (TXmlNode* error = root->FindChild("protocolError")) {
    DebugLog("HiScore Protocol Error: %s\n", error->GetText().c_str());
    return nullptr;
  }
  return root;
}

}  // namespace

void PrepareTablesRequest(TSimpleHttp* http, const THiscoreQuery& query) {
  StartRequest(http, query);
  http->AddParameter("action", "tables");
  http->AddParameter("game", query.gameId.c_str());
}

void PrepareScoresRequest(TSimpleHttp* http, const THiscoreQuery& query, const TString& modeId,
                          const char* tableId, const TString& account) {
  StartRequest(http, query);
  http->AddParameter("action", "get");
  http->AddParameter("game", query.gameId.c_str());
  http->AddParameter("type", modeId.c_str());
  if (IsGiven(tableId)) http->AddParameter("table", tableId);
  http->AddNumberParameter("numScores", static_cast<int>(kRequestedScores));
  if (account.Length()) http->AddParameter("username", account.c_str());
}

void PrepareSubmitRequest(TSimpleHttp* http, const THiscoreQuery& query,
                          const TString& scoreDocument) {
  StartRequest(http, query);
  http->AddParameter("game", query.gameId.c_str());
  // Unlike the tables and scores requests, "game" goes before "action" here.
  http->AddParameter("action", "submit");
  http->AddParameter("score", scoreDocument.c_str());
}

TString BuildPlainScoreDocument(const THiscoreEntry& entry, const char* account,
                                const char* password, const TString& modeId,
                                const TString& gameId) {
  // Guid, type and score are always written. Name is written whenever an account pointer is given,
  // even an empty one. Password is skipped when null or empty, and game, data and ver are skipped
  // when empty.
  TXmlNode score("score");
  score.SetAttribute("guid", entry.guid);
  if (account) score.SetAttribute("name", account);
  if (IsGiven(password)) score.SetAttribute("password", password);
  score.SetAttribute("type", modeId);
  if (gameId.Length()) score.SetAttribute("game", gameId);
  score.SetAttributeInt("score", entry.score);
  if (entry.gameData.Length()) score.SetAttribute("data", entry.gameData);
  if (entry.version.Length()) score.SetAttribute("ver", entry.version);
  TString element = score.ToString();
  // The server data is spliced in as raw text after the writer has run. It goes before the first
  // "</score>", and when the written element has no such tag the server data is left out.
  if (entry.serverData.Length()) {
    // The server data is the element's content, as it stands.
    int end = element.Find("</score>");
    if (end >= 0) element = element.Substr(0, end) + entry.serverData + "</score>";
  }
  return TString("<?xml version=\"1.0\"?>\n") + element;
}

TString BuildScoreDocument(const TCipher& cipher, const THiscoreEntry& entry, const char* account,
                           const char* password, const TString& modeId, const TString& gameId) {
  TString plain = BuildPlainScoreDocument(entry, account, password, modeId, gameId);
  // Two passes: the call with no buffer returns the size needed, then the second call fills a
  // buffer of exactly that size. A size of zero or less gives an empty document.
  int size = cipher.Encrypt(plain.c_str(), plain.Length(), nullptr, 0, true);
  if (size <= 0) return TString();
  std::string text(static_cast<size_t>(size), '\0');
  cipher.Encrypt(plain.c_str(), plain.Length(), text.data(), size, true);
  // Only the text up to the first NUL becomes the TString, so a terminator counted in size is
  // dropped.
  return TString(text.c_str());
}

THiscoreReply ReadSubmitReply(const char* bytes, size_t size) {
  THiscoreReply reply;
  TXmlNode document;
  // Root points into document, which lives in this frame, so every value is read from root before
  // returning.
  TXmlNode* root = CheckReply(&document, bytes, size, &reply);
  if (!root) return reply;
  reply.ok = true;
  // Ok is set only once the common check has passed. The two flags only record whether those
  // children exist; their content is not read.
  reply.hasMedals = root->FindChild("medals") != nullptr;
  reply.hasScore = root->FindChild("score") != nullptr;
  return reply;
}

THiscoreReply ReadTablesReply(const char* bytes, size_t size,
                              std::vector<THiscoreCategory>* categories) {
  categories->clear();
  THiscoreReply reply;
  TXmlNode document;
  TXmlNode* root = CheckReply(&document, bytes, size, &reply);
  if (!root) return reply;
  // With no "tables" element the reply keeps ok false and categories stays empty, even though the
  // common check passed.
  TXmlNode* tables = root->FindChild("tables");
  if (!tables) return reply;
  TString name;
  TXmlNode* child = nullptr;
  tables->ResetChildIterator();
  // Only children named "table" count. Each gives a category from its "table" and "name"
  // attributes, in document order.
  while (tables->GetNextChild(&name, &child))
    if (name == "table")
      categories->push_back({child->GetAttribute("table"), child->GetAttribute("name")});
  reply.ok = true;
  return reply;
}

THiscoreReply ReadScoresReply(const char* bytes, size_t size, THiscoreTable* table, int* ownIndex) {
  table->entries.clear();
  *ownIndex = -1;
  THiscoreReply reply;
  TXmlNode document;
  TXmlNode* root = CheckReply(&document, bytes, size, &reply);
  if (!root) return reply;
  TXmlNode* scores = root->FindChild("scores");
  if (!scores) {
    DebugLog("HiScores parsed incorrectly\n");
    return reply;
  }
  TString name;
  TXmlNode* child = nullptr;
  scores->ResetChildIterator();
  while (scores->GetNextChild(&name, &child)) {
    if (name != "score") continue;
    // Only the first child marked account="true" is treated as own. Later ones with the mark are
    // ordinary entries.
    const bool own = *ownIndex < 0 && child->GetAttribute("account") == "true";
    // Once 500 entries are held, further ones are dropped, except the own entry, which is still
    // appended. With 600 children and the own one at position 550, the table holds the first 500
    // plus that one, and ownIndex is 500.
    if (table->entries.size() >= kRequestedScores && !own) continue;
    THiscoreEntry entry;
    entry.name = child->GetAttribute("name");
    entry.gameData = child->GetAttribute("data");
    entry.serverData = child->GetAttribute("serverData");
    entry.version = child->GetAttribute("ver");
    entry.guid = child->GetAttribute("guid");
    entry.anonymous = child->GetAttribute("anonymous") == "true";
    entry.score = child->GetAttribute("score").ToInt();
    entry.rank = child->GetAttribute("rank").ToInt();
    // The index is taken before push_back, so it is the new entry's position.
    if (own) *ownIndex = static_cast<int>(table->entries.size());
    table->entries.push_back(std::move(entry));
  }
  reply.ok = true;
  return reply;
}

THiscoreReading ReadHiscoreReply(THiscoreRequestKind kind, const char* bytes, size_t size) {
  constexpr std::string_view kMissingType = "Missing required parameter: type";
  constexpr std::string_view kBadLogin = "hiscore.error.invalidUsernameOrPassword";
  // The reply is read as text: up to its first NUL.
  const std::string_view text(bytes ? bytes : "", bytes ? strnlen(bytes, size) : 0);
  // The readers get the shortened length, so bytes after an embedded NUL are never parsed.
  size = text.size();
  THiscoreReading reading;
  switch (kind) {
    case THiscoreRequestKind::kTables:
      reading.reply = ReadTablesReply(bytes, size, &reading.categories);
      break;
    case THiscoreRequestKind::kScores:
      reading.reply = ReadScoresReply(bytes, size, &reading.table, &reading.ownIndex);
      break;
    case THiscoreRequestKind::kSubmit:
      reading.reply = ReadSubmitReply(bytes, size);
      break;
  }
  // Both flags come from searching the whole text, whatever the parse gave. They can be set even
  // for a reply that failed the common check or is not XML at all.
  reading.missingType = text.find(kMissingType) != std::string_view::npos;
  reading.badLogin = text.find(kBadLogin) != std::string_view::npos;
  return reading;
}
