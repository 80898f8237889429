// The online protocol: the requests' parameters, the score document, and the reply checks.
#include "tvlib/hiscore/HiscoreProtocol.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/support/TempDir.h"
#include "tvlib/core/DebugLog.h"
#include "tvlib/core/TCipher.h"
#include "tvlib/hiscore/TSimpleHttp.h"

namespace {

// The query every request test builds from: the base URL, then the language and game, which show
// up in each URL as lang= and game=.
const THiscoreQuery kQuery{"http://h/go/hiscore", "en", "festravask"};

// Reads a NUL-terminated reply; the length passed leaves out the terminator, so "" is read as a
// reply of zero bytes.
THiscoreReply Submit(const char* text) {
  return ReadSubmitReply(text, std::strlen(text));
}

class HiscoreProtocol : public ::testing::Test {
 protected:
  // The log goes to the test's own folder, so Log() reads only the lines written by this test.
  void SetUp() override { SetLogDirectory(dir.Path().c_str()); }
  std::string Log() { return ReadWholeFile(dir / "logfile.txt"); }
  TTempDir dir;
};

}  // namespace

// Parameters follow the base URL in a fixed order, with a space sent as "%20" and "@" as "%40"; a
// null table and an empty username drop their parameters, while numScores=500 appears in both
// scores URLs.
TEST(HiscoreRequests, SendTheirParametersInOrder) {
  TSimpleHttp http;
  PrepareTablesRequest(&http, kQuery);
  EXPECT_EQ(http.GetUrl(), "http://h/go/hiscore?lang=en&ver=1.0&action=tables&game=festravask");
  PrepareScoresRequest(&http, kQuery, "festravask_career", "all time", "velka@web");
  EXPECT_EQ(http.GetUrl(),
            "http://h/go/hiscore?lang=en&ver=1.0&action=get&game=festravask"
            "&type=festravask_career&table=all%20time&numScores=500&username=velka%40web");
  PrepareScoresRequest(&http, kQuery, "festravask_career", nullptr, "");
  EXPECT_EQ(http.GetUrl(),
            "http://h/go/hiscore?lang=en&ver=1.0&action=get&game=festravask"
            "&type=festravask_career&numScores=500");
  // Submit puts game before action, unlike the other two requests, and escapes the cipher text's
  // "+", "/" and "=", so "ab+/=" becomes "ab%2B%2F%3D".
  PrepareSubmitRequest(&http, kQuery, "ab+/=");
  EXPECT_EQ(http.GetUrl(),
            "http://h/go/hiscore?lang=en&ver=1.0&game=festravask&action=submit&score=ab%2B%2F%3D");
}

TEST(HiscoreRequests, TheScoreDocumentAndItsCipherText) {
  THiscoreEntry entry;
  entry.guid = "g1";
  entry.score = 1234;
  entry.gameData = "a<b";
  entry.version = "1.0.0.48";
  // Each attribute sits on its own line, indented four spaces, in a fixed order, and the "<" in
  // gameData is written as "&lt;".
  std::string plain =
      BuildPlainScoreDocument(entry, "velka", "pw", "festravask_career", "festravask").c_str();
  EXPECT_EQ(plain,
            "<?xml version=\"1.0\"?>\n<score\n    guid=\"g1\"\n    name=\"velka\"\n"
            "    password=\"pw\"\n    type=\"festravask_career\"\n    game=\"festravask\"\n"
            "    score=\"1234\"\n    data=\"a&lt;b\"\n    ver=\"1.0.0.48\">\n</score>\n");
  // With empty gameData and version, a null name and empty password and game, those attributes are
  // left out; serverData is written as it stands between the tags, and this document ends without
  // a newline.
  entry.gameData = "";
  entry.version = "";
  entry.serverData = "<extra/>";
  EXPECT_EQ(std::string(BuildPlainScoreDocument(entry, nullptr, "", "m", "").c_str()),
            "<?xml version=\"1.0\"?>\n<score\n    guid=\"g1\"\n    type=\"m\"\n"
            "    score=\"1234\">\n<extra/></score>");
  // The cipher text deciphers to the document, without a NUL.
  TCipher cipher("Hw7pKd2RtXbQ");
  // Decrypt is called first with a null buffer and zero size to learn the plain length, and then
  // again to fill a string of that length; the result must match the plain document built from the
  // same arguments.
  TString sent = BuildScoreDocument(cipher, entry, "velka", nullptr, "m", "festravask");
  std::string back(
      static_cast<size_t>(cipher.Decrypt(sent.c_str(), sent.Length(), nullptr, 0, true)), '\0');
  cipher.Decrypt(sent.c_str(), sent.Length(), back.data(), static_cast<int>(back.size()), true);
  EXPECT_EQ(back, BuildPlainScoreDocument(entry, "velka", nullptr, "m", "festravask").c_str());
}

// A case with a null log skips the log check, and message is the text the reply hands on for
// display.
TEST_F(HiscoreProtocol, ChecksEveryReplyTheSameWay) {
  struct Case {
    const char* reply;
    bool ok;
    const char* message;
    const char* log;
  };
  // Both an XML declaration and a self-closing root are accepted; an empty or non-hiscore reply
  // fails as a parse error; a message is passed on even when the reply fails; a protocolError
  // alone fails with no message.
  const Case cases[] = {
      {"<?xml version=\"1.0\"?>\n<hiscore></hiscore>", true, "", nullptr},
      {"<hiscore/>", true, "", nullptr},
      {"", false, "", "HiScore XML parsing error!"},
      {"<html><body>500</body></html>", false, "", "HiScore XML parsing error!"},
      {"<hiscore><message>Try later</message><protocolError>x</protocolError></hiscore>", false,
       "Try later", "HiScore User Message: Try later"},
      {"<hiscore><protocolError>bad ver</protocolError></hiscore>", false, "",
       "HiScore Protocol Error: bad ver"},
      // The server's text reaches the log as text, its escape sequences written out.
      {"<hiscore><message>\x1b[31mred&#10;x</message></hiscore>", false, "\x1b[31mred\nx",
       "HiScore User Message: \\x1b[31mred\\x0ax\n"},
  };
  // The log grows across the cases, so each find only shows that the line was written by this case
  // or an earlier one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    THiscoreReply reply = Submit(c.reply);
    EXPECT_EQ(reply.ok, c.ok);
    EXPECT_EQ(std::string(reply.message.c_str()), c.message);
    if (c.log) {
      EXPECT_NE(Log().find(c.log), std::string::npos);
    }
  }
  // The medals and score elements each set their own flag, and a bare reply sets neither.
  THiscoreReply medals = Submit("<hiscore><medals/><score rank=\"3\"/></hiscore>");
  EXPECT_TRUE(medals.ok && medals.hasMedals && medals.hasScore);
  THiscoreReply plain = Submit("<hiscore/>");
  EXPECT_FALSE(plain.hasMedals || plain.hasScore);
}

TEST_F(HiscoreProtocol, ReadsTables) {
  // The list starts with a stale entry; after the read it holds only the reply's two tables ("w",
  // then "a"), with "<other/>" skipped and "&amp;" decoded.
  std::vector<THiscoreCategory> categories{{"old", "Old"}};
  const char* reply =
      "<hiscore><tables><table table=\"w\" name=\"Week\"/><other/>"
      "<table table=\"a\" name=\"All &amp; ever\"/></tables></hiscore>";
  ASSERT_TRUE(ReadTablesReply(reply, std::strlen(reply), &categories).ok);
  ASSERT_EQ(categories.size(), 2u);
  EXPECT_EQ(std::string(categories[1].tableId.c_str()), "a");
  EXPECT_EQ(std::string(categories[1].displayName.c_str()), "All & ever");
  // An empty tables element succeeds and empties the list, but a reply with no tables element
  // fails.
  const char* none = "<hiscore><tables/></hiscore>";
  EXPECT_TRUE(ReadTablesReply(none, std::strlen(none), &categories).ok);
  EXPECT_TRUE(categories.empty());
  const char* missing = "<hiscore/>";
  EXPECT_FALSE(ReadTablesReply(missing, std::strlen(missing), &categories).ok);
}

TEST_F(HiscoreProtocol, ReadsScoresAndTheAccountsOwnEntry) {
  THiscoreTable table;
  // own starts at 5 so the test can show that the reader overwrites it: it becomes the index of
  // the first account="true" entry, which is 1 rather than 2, or -1 when no entry is the
  // account's.
  int own = 5;
  const char* reply =
      "<hiscore><scores>"
      "<score name=\"x\" data=\"d\" serverData=\"s\" ver=\"v\" guid=\"g\" anonymous=\"true\" "
      "score=\"90\" rank=\"1\" account=\"false\"/>"
      "<score name=\"me\" score=\"80\" rank=\"2\" account=\"true\"/>"
      "<score name=\"me\" score=\"70\" rank=\"3\" account=\"true\"/>"
      "</scores></hiscore>";
  ASSERT_TRUE(ReadScoresReply(reply, std::strlen(reply), &table, &own).ok);
  ASSERT_EQ(table.entries.size(), 3u);
  EXPECT_EQ(own, 1);
  const THiscoreEntry& first = table.entries[0];
  EXPECT_EQ(std::string(first.serverData.c_str()), "s");
  EXPECT_EQ(std::string(first.version.c_str()), "v");
  EXPECT_TRUE(first.anonymous);
  EXPECT_FALSE(table.entries[1].anonymous);
  EXPECT_EQ(table.entries[2].rank, 3);
  const char* nobody = "<hiscore><scores><score name=\"x\"/></scores></hiscore>";
  ASSERT_TRUE(ReadScoresReply(nobody, std::strlen(nobody), &table, &own).ok);
  EXPECT_EQ(own, -1);
  // A reply of far more entries than asked for keeps the 500 asked for, and the account's own
  // entry after them.
  std::string many = "<hiscore><scores>";
  // Ranks run from 1 to 2000, with account entries at ranks 1500 and 1600. The reader keeps
  // indices 0 to 499 (ranks 1 to 500), adds the first account entry (rank 1500) at index 500 and
  // sets own to 500, giving 501 entries; rank 1600 is not kept.
  for (int rank = 1; rank <= 2000; ++rank)
    many += "<score rank=\"" + std::to_string(rank) + "\"" +
            (rank == 1500 || rank == 1600 ? " account=\"true\"" : "") + "/>";
  many += "</scores></hiscore>";
  ASSERT_TRUE(ReadScoresReply(many.data(), many.size(), &table, &own).ok);
  ASSERT_EQ(table.entries.size(), 501u);
  EXPECT_EQ(table.entries[499].rank, 500);
  EXPECT_EQ(own, 500);
  EXPECT_EQ(table.entries[500].rank, 1500);
  // A reply without a scores element fails, leaves the table empty and writes a log line.
  const char* missing = "<hiscore><tables/></hiscore>";
  EXPECT_FALSE(ReadScoresReply(missing, std::strlen(missing), &table, &own).ok);
  EXPECT_TRUE(table.entries.empty());
  EXPECT_NE(Log().find("HiScores parsed incorrectly"), std::string::npos);
}
