// The hiscore service's online half: starting requests, polling them, submitting scores and
// finding the player's online entry.
#include <cstring>
#include <utility>

#include "tvlib/hiscore/HiscoreProtocol.h"
#include "tvlib/hiscore/THiscoreState.h"
#include "tvlib/hiscore/TTvHiscores.h"

namespace {

constexpr char kNoConnection[] = "Unable to connect to server. Please try again later.";
constexpr char kBadMode[] = "Score request failed because game mode is not valid";
constexpr char kNoCategories[] =
    "Score request failed because no category information has been received yet";

// Turns an empty account into null for the stub call, rather than passing "".
const char* OrNull(const TString& text) {
  return text.Length() ? text.c_str() : nullptr;
}

// The text the player sees for a failure.
TString FailureText(const THiscoreState& s) {
  // The server's message comes first, then the "hiscore.xml" default, then the built-in text. When
  // a failed transfer has cleared the message and no default is set, the player sees
  // kNoConnection.
  if (s.message.Length()) return s.message;
  if (s.defaultError.Length()) return s.defaultError;
  return kNoConnection;
}

THiscoreQuery QueryOf(const THiscoreState& s) {
  return {s.serverAddress, s.language, s.gameId};
}

}  // namespace

void TTvHiscores::StartRequest(THiscoreRequestKind kind) {
  THiscoreState& s = *mState;
  s.requestKind = kind;
  // Dropping the previous reading means a reply read for an abandoned request is never used. With
  // the stub loaded, the caller has already passed the request to the stub, so nothing is sent
  // over HTTP.
  s.reading.reset();
  if (s.stub.IsLoaded()) return;
  // The worker reads the reply, so that a large one never holds up the game.
  auto reading = std::make_shared<THiscoreReading>();
  s.reading = reading;
  s.http.SetReplyReader([reading, kind](const std::string& reply) {
    *reading = ReadHiscoreReply(kind, reply.data(), reply.size());
  });
  // The reader is set before Send because it applies only to requests sent after it. Send also
  // abandons any request still in flight.
  s.http.Send(0);
}

void TTvHiscores::RequestCategoryInformation() {
  THiscoreState& s = *mState;
  // The HTTP request is prepared even when the stub answers; only StartRequest decides whether it
  // is sent.
  PrepareTablesRequest(&s.http, QueryOf(s));
  if (s.stub.IsLoaded()) s.stub.Calls().RequestCategoryInformation(s.localServer, s.gameId.c_str());
  StartRequest(THiscoreRequestKind::kTables);
}

int TTvHiscores::GetCategoryCount() const {
  return static_cast<int>(mState->categories.size());
}

bool TTvHiscores::GetCategoryName(int index, char* buffer, int size) const {
  const THiscoreState& s = *mState;
  if (!buffer || index < 0 || index >= static_cast<int>(s.categories.size())) return false;
  return CopyHiscoreText(s.categories[static_cast<size_t>(index)].displayName, buffer, size);
}

void TTvHiscores::RequestScores(int categoryIndex) {
  THiscoreState& s = *mState;
  const char* tableId = nullptr;
  // An index out of range, such as -1, leaves tableId null, and the request then names only the
  // current mode.
  if (categoryIndex >= 0 && categoryIndex < static_cast<int>(s.categories.size()))
    tableId = s.categories[static_cast<size_t>(categoryIndex)].tableId.c_str();
  PrepareScoresRequest(&s.http, QueryOf(s), s.modeId, tableId, s.account);
  if (s.stub.IsLoaded())
    s.stub.Calls().RequestScores(s.localServer, s.gameId.c_str(), s.modeId.c_str(), tableId,
                                 OrNull(s.account));
  StartRequest(THiscoreRequestKind::kScores);
}

bool TTvHiscores::SubmitScore(const char* accountName, const char* password, bool remember) {
  THiscoreState& s = *mState;
  THiscoreTable* table = s.FindLocalTable(s.modeId);
  const THiscoreEntry* entry = nullptr;
  if (table) {
    // Takes the first entry, in table order, that has the player's name and is unsubmitted.
    // GetPlayerScore with source 0 makes the same choice.
    for (const THiscoreEntry& candidate : table->entries) {
      if (candidate.name == s.player && !candidate.submitted) {
        entry = &candidate;
        break;
      }
    }
  }
  if (!entry) return false;
  // The table name is kept so that PollRequest marks entries in the table that was submitted, even
  // if the mode changes meanwhile.
  s.submitTable = table->name;
  PrepareSubmitRequest(
      &s.http, QueryOf(s),
      BuildScoreDocument(s.cipher, *entry, accountName, password, s.modeId, s.gameId));
  if (s.stub.IsLoaded())
    s.stub.Calls().SubmitScore(s.localServer, s.gameId.c_str(), s.modeId.c_str(), accountName,
                               password, entry->guid.c_str(), entry->version.c_str(),
                               entry->gameData.c_str(), entry->score, s.keyText.c_str());
  StartRequest(THiscoreRequestKind::kSubmit);
  bool hasPassword = password && *password;
  // The account is kept for later score requests only when a password was given; otherwise it is
  // cleared.
  s.account = hasPassword && accountName ? accountName : "";
  const THiscoreLogin login{s.player, accountName ? accountName : "", password ? password : ""};
  // The login is stored or forgotten at once in memory and reaches the file at the next Save.
  Change([login, remember](THiscoreTables*, THiscoreLogins* logins) {
    if (remember)
      (*logins)[login.player] = login;
    else
      logins->erase(login.player);
  });
  return true;
}

int TTvHiscores::PollRequest(char* errorBuffer, int errorSize, bool* outHasScore) {
  THiscoreState& s = *mState;
  // The stub and HTTP both use 0 for pending and 1 for complete. Any other status, including
  // HTTP's 2 and 3, counts as a failure.
  int status = s.stub.IsLoaded() ? s.stub.Calls().GetStatus(s.localServer) : s.http.GetStatus();
  if (status == 0) return 1;
  if (status != 1) {
    // The previous reply's message is cleared so that FailureText falls back to the default or the
    // connection text.
    s.message = TString();
    CopyHiscoreText(FailureText(s), errorBuffer, errorSize);
    return 2;
  }
  THiscoreReading reading;
  // A stub reply is read here on the UI thread. An HTTP reply was already read by the worker
  // before it published status 1.
  if (s.stub.IsLoaded()) {
    const char* text = s.stub.Calls().GetContents(s.localServer);
    reading = ReadHiscoreReply(s.requestKind, text, text ? std::strlen(text) : 0);
  } else if (s.reading) {
    // Read by the worker before it said complete; taken, not copied.
    reading = std::move(*s.reading);
    s.reading.reset();
  }
  s.message = reading.reply.message;
  switch (s.requestKind) {
    case THiscoreRequestKind::kTables:
      // Categories are replaced even on failure, with whatever the reply held.
      s.categories = std::move(reading.categories);
      if (reading.reply.ok) return 0;
      CopyHiscoreText(FailureText(s), errorBuffer, errorSize);
      return 2;
    case THiscoreRequestKind::kScores:
      s.onlineTable = std::move(reading.table);
      s.ownIndex = reading.ownIndex;
      if (reading.reply.ok) return 0;
      // These texts replace the server's message. A missing type wins over an empty category list.
      if (reading.missingType)
        s.message = kBadMode;
      else if (s.categories.empty())
        s.message = kNoCategories;
      CopyHiscoreText(FailureText(s), errorBuffer, errorSize);
      return 2;
    case THiscoreRequestKind::kSubmit:
      if (!reading.reply.ok) {
        CopyHiscoreText(FailureText(s), errorBuffer, errorSize);
        // The rejected login is forgotten in memory only, because no Save follows on this path.
        if (reading.badLogin)
          Change([player = s.player](THiscoreTables*, THiscoreLogins* logins) {
            logins->erase(player);
          });
        return 2;
      }
      if (!reading.reply.hasMedals) {
        // Marks every entry of the player in the submitted table, not only the entry that was
        // sent.
        Change([table = s.submitTable, player = s.player](THiscoreTables* tables, THiscoreLogins*) {
          auto found = tables->find(table);
          if (found == tables->end()) return;
          for (THiscoreEntry& entry : found->second->entries)
            if (entry.name == player) entry.submitted = true;
        });
        Save();
        if (outHasScore) *outHasScore = reading.reply.hasScore;
      }
      return 0;
  }
  return 0;
}

bool TTvHiscores::GetPlayerScore(int source, int* outScore, int* outRank, char* dataBuffer,
                                 int dataSize) const {
  const THiscoreState& s = *mState;
  const THiscoreEntry* found = nullptr;
  if (source == 0) {
    if (const THiscoreTable* table = s.FindLocalTable(s.modeId)) {
      for (const THiscoreEntry& entry : table->entries) {
        if (entry.name == s.player && !entry.submitted) {
          found = &entry;
          break;
        }
      }
    }
  } else if (source == 1) {
    const std::vector<THiscoreEntry>& online = s.onlineTable.entries;
    // The server's own-entry index is used when it is in range. Otherwise the entry is looked up
    // by account name and GUID.
    if (s.ownIndex >= 0 && s.ownIndex < static_cast<int>(online.size())) {
      found = &online[static_cast<size_t>(s.ownIndex)];
    } else {
      // The account name comes from the stored login first, then from the last submit, and
      // otherwise is the player's name.
      TString account = s.player;
      if (const THiscoreLogin* login = s.FindLogin(s.player))
        account = login->account;
      else if (s.account.Length())
        account = s.account;
      const THiscoreTable* local = s.FindLocalTable(s.modeId);
      // Scans the online entries that have that name, looking for a local entry with the same
      // GUID.
      for (size_t i = 0; local && !found && i < online.size(); ++i) {
        if (online[i].name != account) continue;
        for (const THiscoreEntry& mine : local->entries) {
          if (mine.guid == online[i].guid) {
            found = &online[i];
            break;
          }
          // The GUID is checked before the score, so against online 500 the local scores 900, 700
          // and 400 are all compared before the walk stops at 400.
          if (mine.score < online[i].score) break;
        }
      }
    }
  }
  // An unknown source, or no match, gives false and leaves every out-parameter untouched.
  if (!found) return false;
  if (outScore) *outScore = found->score;
  if (outRank) *outRank = found->rank;
  CopyHiscoreText(found->gameData, dataBuffer, dataSize);
  return true;
}
