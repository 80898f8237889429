// The resolution of asset names written by level scripts, and the loaders over it.
#include "game/level/LevelAssets.h"

#include <strings.h>

#include <array>
#include <cstring>
#include <set>
#include <span>
#include <string>

#include "game/room/RoomArt.h"
#include "tvlib/core/DebugLog.h"
#include "tvlib/core/FileIndex.h"
#include "tvlib/media/TSound.h"

namespace {

constexpr std::array<const char*, 2> kPictureExtensions = {".png", ".jpg"};
constexpr std::array<const char*, 2> kAnimationExtensions = {".xml", ".anm"};
constexpr std::array<const char*, 1> kSoundExtensions = {".ogg"};
constexpr std::array<const char*, 1> kFontExtensions = {".mvec"};
constexpr std::array<const char*, 1> kScriptExtensions = {".lua"};

// Maps a kind to its extensions in probing order; the empty span after the switch is reached only
// for a value outside the enumerators.
std::span<const char* const> ExtensionsOf(TAssetKind kind) {
  switch (kind) {
    case TAssetKind::kPicture:
      return kPictureExtensions;
    case TAssetKind::kAnimation:
      return kAnimationExtensions;
    case TAssetKind::kSound:
      return kSoundExtensions;
    case TAssetKind::kFont:
      return kFontExtensions;
    case TAssetKind::kScript:
      return kScriptExtensions;
  }
  return {};
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Lower case, '/' separators, no "assets/" prefix.
std::string Canonical(const TString& name) {
  std::string text = name.c_str();
  for (char& c : text) {
    if (c == '\\') c = '/';
    // Only ASCII capitals are lowered, by hand, so the result does not depend on the locale.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  constexpr const char kPrefix[] = "assets/";
  // The prefix is checked after lowering and separator conversion, so "Assets\images\x" becomes
  // "images/x"; only one leading prefix is removed.
  if (text.compare(0, std::strlen(kPrefix), kPrefix) == 0) text.erase(0, std::strlen(kPrefix));
  return text;
}

// Drops a known extension that follows itself, as often as it does.
void DropDoubledExtensions(std::string& text, std::span<const char* const> extensions) {
  // Repeats until a full pass drops nothing: "arial.mvec.mvec.mvec" loses one ".mvec" per pass,
  // ending as "arial.mvec".
  for (bool dropped = true; dropped;) {
    dropped = false;
    for (const char* extension : extensions) {
      const std::string twice = std::string(extension) + extension;
      if (EndsWith(text, twice)) {
        text.resize(text.size() - std::strlen(extension));
        dropped = true;
      }
    }
  }
}

void ReportMissing(const char* loader, const TString& name) {
  // The static set remembers every name already reported, whichever loader reported it, so each
  // missing name is logged once for the program's life.
  static std::set<std::string> reported;
  if (reported.insert(name.c_str()).second) DebugLog("%s: %s is missing", loader, name.c_str());
}

}  // namespace

TString ResolveAssetName(const TString& name, TAssetKind kind) {
  std::string text = Canonical(name);
  const std::span<const char* const> extensions = ExtensionsOf(kind);
  DropDoubledExtensions(text, extensions);
  // An empty name, or one that exists as written, returns at once; otherwise each extension is
  // tried in order and the first existing file wins, so with both x.png and x.jpg present
  // "images/x" resolves to x.png.
  if (text.empty() || FileExists(TString(text.c_str()))) return TString(text.c_str());
  for (const char* extension : extensions) {
    const std::string probed = text + extension;
    if (FileExists(TString(probed.c_str()))) return TString(probed.c_str());
  }
  // No file found: the canonical name comes back without an extension added.
  return TString(text.c_str());
}

TString AnimationPicture(const TString& animation) {
  std::string text = Canonical(animation);
  for (const char* extension : ExtensionsOf(TAssetKind::kAnimation)) {
    const size_t length = std::strlen(extension);
    // At most one animation extension is stripped, and only when something precedes it;
    // "Guests/Bride.xml" then resolves as the picture guests/bride, probing .png before .jpg.
    if (text.size() > length && text.compare(text.size() - length, length, extension) == 0) {
      text.resize(text.size() - length);
      break;
    }
  }
  return ResolveAssetName(TString(text.c_str()), TAssetKind::kPicture);
}

std::shared_ptr<TTexture> GetLevelTexture(const TString& name) {
  return GetRoomTexture(ResolveAssetName(name, TAssetKind::kPicture));
}

std::shared_ptr<TAnimatedTexture> GetLevelAnimation(const TString& name) {
  return GetRoomAnimation(ResolveAssetName(name, TAssetKind::kAnimation));
}

std::shared_ptr<TSound> GetLevelSound(const TString& name, bool inMemory, int group) {
  const TString file = ResolveAssetName(name, TAssetKind::kSound);
  std::shared_ptr<TSound> sound = TSound::Get(file.c_str(), inMemory, group);
  // The miss is logged under the resolved name, so different spellings of one missing sound log
  // only once.
  if (!sound) ReportMissing("GetLevelSound", file);
  return sound;
}
