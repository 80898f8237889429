// The local hiscore file and the score insertion: building and reading the enciphered file
// for four full tables, the whole save and load through the disk, and a score entering a
// full table. And hostile replies of 2 MB from the online service: read on the HTTP worker,
// each must still take well under a second, and the text of one must grow in linear time;
// and what the screen's thread pays for the largest reply there is, against the earlier
// hand-over that copied every entry.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/support/Interleaved.h"
#include "tests/hiscore/FakeHiscoreServer.h"
#include "tests/support/TempDir.h"
#include "tvlib/core/FileIndex.h"
#include "tvlib/core/TCipher.h"
#include "tvlib/core/TSettings.h"
#include "tvlib/hiscore/HiscoreProtocol.h"
#include "tvlib/hiscore/HiscoreStore.h"
#include "tvlib/hiscore/THiscoreTable.h"
#include "tvlib/hiscore/THttpRequest.h"
#include "tvlib/hiscore/TTvHiscores.h"

namespace {

THiscoreEntry Entry(int score) {
  THiscoreEntry entry;
  entry.score = score;
  entry.name = TString::Format("Player %d", score % 17);
  entry.gameData = "12.3";
  entry.version = "1.0.0.48";
  entry.guid = "0123456789abcdef0123456789abcdef";
  return entry;
}

// `tables` tables of `entries` entries each.
THiscoreTables Tables(int tables, int entries) {
  THiscoreTables out;
  for (int t = 0; t < tables; ++t) {
    auto table = std::make_unique<THiscoreTable>();
    table->name = TString::Format("mode_%d", t);
    for (int i = 0; i < entries; ++i) InsertHiscoreEntry(table.get(), Entry(i * 7 % 1000), false);
    out[table->name] = std::move(table);
  }
  return out;
}

const TCipher& Cipher() {
  static const TCipher cipher("Hw7pKd2RtXbQ");
  return cipher;
}

void BM_BuildStore(benchmark::State& state) {
  THiscoreTables tables = Tables(4, static_cast<int>(state.range(0)));
  size_t bytes = 0;
  for (auto _ : state) {
    std::string file = BuildHiscoreStore(Cipher(), tables, {});
    bytes = file.size();
    benchmark::DoNotOptimize(file);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_BuildStore)->Arg(10)->Arg(500);

void BM_ParseStore(benchmark::State& state) {
  std::string file = BuildHiscoreStore(Cipher(), Tables(4, static_cast<int>(state.range(0))), {});
  for (auto _ : state) {
    THiscoreTables tables;
    THiscoreLogins logins;
    ParseHiscoreStore(reinterpret_cast<const uint8_t*>(file.data()), file.size(), Cipher(), &tables,
                      &logins);
    benchmark::DoNotOptimize(tables);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_ParseStore)->Arg(10)->Arg(500);

// The whole save (under the lock: the file read back and merged, a temporary file, flushed to
// the disk and renamed) and load of four full tables.
void BM_SaveAndLoadFile(benchmark::State& state) {
  TTempDir dir;
  std::filesystem::create_directories(dir / "user");
  SetDataFolders((dir / "user").c_str(), (dir / "user").c_str());
  ClearFileIndex();
  THiscoreTables tables = Tables(4, 500);
  THiscoreLogins savedLogins;
  for (auto _ : state) {
    HiscoreStoreSave(Cipher(), {}, &tables, &savedLogins);
    THiscoreTables loaded;
    THiscoreLogins logins;
    HiscoreStoreLoad(Cipher(), &loaded, &logins);
    benchmark::DoNotOptimize(loaded);
  }
}
BENCHMARK(BM_SaveAndLoadFile)->Unit(benchmark::kMillisecond);

// A score entering the top of a full table (the worst case: every rank moves).
void BM_InsertIntoFullTable(benchmark::State& state) {
  THiscoreTables tables = Tables(1, kHiscoreMaxEntries);
  THiscoreTable table = std::move(*tables.begin()->second);
  for (auto _ : state) {
    THiscoreTable copy = table;
    InsertHiscoreEntry(&copy, Entry(5000), state.range(0) != 0);
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(BM_InsertIntoFullTable)->Arg(0)->Arg(1);

// The copy the insertion benchmark makes, to subtract from it.
void BM_CopyFullTable(benchmark::State& state) {
  THiscoreTables tables = Tables(1, kHiscoreMaxEntries);
  for (auto _ : state) {
    THiscoreTable copy = *tables.begin()->second;
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(BM_CopyFullTable);

// Hostile replies of about 2 MB: a scores table of as many rows as fit, and a message of a
// million words, each a piece of text appended to the one before.
std::string ScoresReply(size_t bytes) {
  std::string reply = "<hiscore><scores>";
  for (int i = 0; reply.size() < bytes; ++i)
    reply += "<score name=\"Player " + std::to_string(i) +
             "\" data=\"12.3\" ver=\"1.0\" guid=\"0123456789abcdef0123456789abcdef\" score=\"" +
             std::to_string(100000 - i) + "\" rank=\"" + std::to_string(i + 1) + "\"/>";
  return reply + "</scores></hiscore>";
}

std::string WordsReply(size_t bytes) {
  std::string reply = "<hiscore><message>";
  while (reply.size() < bytes) reply += "a ";
  return reply + "</message></hiscore>";
}

// Range 0 picks the reply: 0 a scores table, 1 a message of words; range 1 its size.
void BM_ReadReply(benchmark::State& state) {
  const size_t bytes = static_cast<size_t>(state.range(1));
  const bool scores = state.range(0) == 0;
  const std::string reply = scores ? ScoresReply(bytes) : WordsReply(bytes);
  const THiscoreRequestKind kind =
      scores ? THiscoreRequestKind::kScores : THiscoreRequestKind::kTables;
  for (auto _ : state) {
    THiscoreReading reading = ReadHiscoreReply(kind, reply.data(), reply.size());
    benchmark::DoNotOptimize(reading);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * reply.size()));
}
BENCHMARK(BM_ReadReply)
    ->Args({0, 2 << 20})
    ->Args({1, 2 << 20})
    ->Args({1, 4 << 20})
    ->Unit(benchmark::kMillisecond);

// What the screen's thread pays for the largest scores reply there is: bare entries just
// under the size limit of a reply (about 520,000 of them), served by the test server. Each
// round asks for the scores and waits (the worker's reading is on its own thread, so the
// rounds' CPU time leaves it out), then takes the reply. The engine takes it as the game does,
// through the service's poll: the worker's reading moved, 500 entries kept. The reference is
// the earlier hand-over on the same reply and request: the worker's reading held every entry
// and the poll copied it whole, then moved its table over the one shown before. (The earlier
// code also freed the previous reading at the next request on this thread; the reference
// leaves that out, so it costs the earlier code less than it did.)
void BM_TakeLargestScoresReply(benchmark::State& state) {
  TTempDir dir;
  std::filesystem::create_directories(dir / "program");
  std::filesystem::create_directories(dir / "user");
  SetProgramFolder((dir / "program").c_str());
  SetDataFolders((dir / "user").c_str(), (dir / "user").c_str());
  TFakeHiscoreServer server("Hw7pKd2RtXbQ");
  if (!server.Start()) {
    state.SkipWithError("no test server");
    return;
  }
  const std::string head = "<hiscore><scores>", entry = "<score/>", tail = "</scores></hiscore>";
  std::string reply = head;
  size_t entries = 0;
  for (; reply.size() + entry.size() + tail.size() < kHttpMaxReply; ++entries) reply += entry;
  reply += tail;
  server.SetCannedReply(reply);
  WriteWholeFile(dir / "program/hiscoreserver.txt", server.Url() + "\r\n");
  ClearFileIndex();
  MountFileSystem();
  TSettings settings;
  settings.SetSetting("encryptionkey", "Hw7pKd2RtXbQ");
  TTvHiscores service(settings, "festravask", "1.0.0.48", false);
  service.SetQueryField(TTvHiscores::kFieldMode, "festravask_career");
  // The wait blocks without spending this thread's time, as the frames between do in the game.
  auto requestAndWait = [&] {
    service.RequestScores(-1);
    WaitForHttpWorkers(10000);
  };

  // The earlier worker's reading of the reply: every entry, each as the reader makes it.
  const std::string one = head + entry + tail;
  THiscoreReading everyEntry =
      ReadHiscoreReply(THiscoreRequestKind::kScores, one.data(), one.size());
  everyEntry.table.entries.assign(entries, everyEntry.table.entries.at(0));
  THiscoreTable shown;

  char error[256];
  CompareInterleaved(
      state,
      [&] {
        requestAndWait();
        benchmark::DoNotOptimize(service.PollRequest(error, sizeof error, nullptr));
      },
      [&] {
        requestAndWait();
        THiscoreReading reading = everyEntry;
        shown = std::move(reading.table);
        benchmark::DoNotOptimize(shown);
      });
  state.counters["reply_entries"] = static_cast<double>(entries);
  state.counters["entries_kept"] = service.GetScoreCount(false);
  state.counters["reference_entries_kept"] = static_cast<double>(shown.entries.size());
}
BENCHMARK(BM_TakeLargestScoresReply)->Unit(benchmark::kMillisecond)->Iterations(8);

}  // namespace
