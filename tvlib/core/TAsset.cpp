// Assets and the asset manager's cache of live ones.
#include "tvlib/core/TAsset.h"

#include <vector>

namespace {

TAssetManager* gCurrentManager = nullptr;

}  // namespace

// Managers stack: each one remembers the manager that was current before it.
TAssetManager::TAssetManager() : mPrevious(gCurrentManager) {
  gCurrentManager = this;
}

TAssetManager::~TAssetManager() {
  // The previous manager is put back only while this one is still current.
  if (gCurrentManager == this) gCurrentManager = mPrevious;
}

TAssetManager* GetAssetManager() {
  return gCurrentManager;
}

std::shared_ptr<TAsset> TAssetManager::Find(const TString& key) {
  // operator[] adds an absent key with an empty reference, and lock gives null for an absent or
  // dead asset.
  return mAssets[key].lock();
}

void TAssetManager::Insert(const TString& key, const std::shared_ptr<TAsset>& asset) {
  mAssets[key] = asset;
}

void TAssetManager::Remove(const TString& key) {
  auto found = mAssets.find(key);
  // An expired reference proves that no newer live asset was registered under the key since.
  if (found != mAssets.end() && found->second.expired()) mAssets.erase(found);
}

int TAssetManager::GetLiveCount() const {
  int live = 0;
  for (const auto& entry : mAssets) live += entry.second.expired() ? 0 : 1;
  return live;
}

void TAssetManager::ReleaseAll() {
  // The live assets are gathered first: a Release may register or drop other assets.
  std::vector<std::shared_ptr<TAsset>> live;
  for (auto entry = mAssets.begin(); entry != mAssets.end();) {
    if (auto asset = entry->second.lock()) {
      live.push_back(std::move(asset));
      ++entry;
    } else {
      // erase returns the next entry, which keeps the walk valid.
      entry = mAssets.erase(entry);
    }
  }
  // The strong pointers keep every asset alive through the calls, and the walk no longer touches
  // the map.
  for (const auto& asset : live) asset->Release();
}

std::vector<std::shared_ptr<TAsset>> TAssetManager::LiveAssets() const {
  std::vector<std::shared_ptr<TAsset>> live;
  for (const auto& entry : mAssets)
    if (auto asset = entry.second.lock()) live.push_back(std::move(asset));
  return live;
}

void TAssetManager::RestoreAll() {
  // LiveAssets copies strong pointers first, so Restore calls cannot disturb the iteration.
  for (const auto& asset : LiveAssets()) asset->Restore();
}
