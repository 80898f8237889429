// Servers and the planner: looks and the action map, the click queue, approach spots,
// walking along the pathfinder's path, facing, carried items, ambients and the balloon.
#include "game/room/TFestraWaitress.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "game/room/RoomArt.h"
#include "game/room/RoomCodes.h"
#include "game/room/RoomLayers.h"
#include "game/room/TFestraGuest.h"
#include "game/room/TFestraObject.h"
#include "game/room/TFestraTable.h"
#include "game/room/TMovingParticle.h"
#include "game/room/TRequestItem.h"
#include "game/room/TRoomLevel.h"
#include "game/room/TWaitressPathfinding.h"
#include "tvlib/core/DebugLog.h"
#include "tvlib/core/TRandom.h"
#include "tvlib/media/TSound.h"
#include "tvlib/media/TSoundManager.h"
#include "tvlib/render/TTexture.h"

namespace {

// The planner problem events, which count their clicks like the stations.
constexpr int kPlannerEventFirst = 1000;
// Inclusive bound: IsCountedObject counts the seven event types 1000 through 1006.
constexpr int kPlannerEventLast = 1006;
// ResetIdleTimer takes TvRand() % kIdleSpread + kIdleLeast, so for a non-negative draw the idle
// wait is 500 to 5000 ms.
constexpr int kIdleSpread = 4501;
constexpr int kIdleLeast = 500;

// Indexed by look 0..2; each state file is the prefix, a suffix and ".xml".
const char* const kLookPrefixes[] = {
    "assets/images/character/Red/waitress_red_",
    "assets/images/character/Blue/waitress_blue_",
    "assets/images/character/zia/zia_",
};
// Fifteen suffixes in state order: three idle variants at 0..2, then three per direction at 3, 6,
// 9 and 12, the values of kActionWest..kActionEast, so an action plus the carried count (0..2)
// picks a variant.
const char* const kLookSuffixes[] = {"idle",   "idle1",  "idle2",  "west0",  "west1",
                                     "west2",  "south0", "south1", "south2", "north0",
                                     "north1", "north2", "east0",  "east1",  "east2"};
// Appended after the fifteen, these become states 15..17, the values of
// kActionAmbient..kActionAmbient3, for 18 states per look.
const char* const kLookAmbients[][3] = {
    {"amb1", "1amb1", "2amb1"},
    {"ambient", "ambient1", "ambient2"},
    {"idle", "idle1", "idle2"},
};

// Hand offsets by facing: one item, then the first and second of two.
struct THandOffsets {
  TPoint one, first, second;
};
// Rows are indexed by mFacing, so their order must follow TFacing from kWest to kStanding; offsets
// are in the character's co-ordinates for items anchored at their bottom centre.
constexpr THandOffsets kHands[] = {
    {{10, -50}, {8, -44}, {-26, -44}},    // west
    {{23, -45}, {23, -39}, {-24, -39}},   // south
    {{-15, -45}, {-23, -47}, {24, -49}},  // north
    {{15, -51}, {15, -45}, {-20, -45}},   // east
    {{15, -51}, {15, -51}, {-18, -50}},   // standing
};

bool SamePoint(TPoint a, TPoint b) {
  return a.x == b.x && a.y == b.y;
}

// Edges count as inside: a point on r.right or r.bottom is inside, so StartPath pushes it below.
bool Inside(TPoint p, const TRect& r) {
  return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

// Adds 0.5 before truncating, so non-negative values round half up: 3.5 gives 4, 3.49 gives 3.
int RoundToInt(float v) {
  return TruncateToInt(v + 0.5f);
}

// Objects whose clicks add to their mark count in QueueObject; the chef station is tested before
// this.
bool IsCountedObject(int type) {
  return (type >= kPlannerEventFirst && type <= kPlannerEventLast) ||
         (type >= kObjectGuestTable && type <= kObjectHeadTable) ||
         (type >= kObjectHeroine && type <= kObjectWineTable);
}

// The counted types without the planner events; ClearQueue takes back one mark from these.
bool IsStationObject(int type) {
  return (type >= kObjectGuestTable && type <= kObjectHeadTable) ||
         (type >= kObjectHeroine && type <= kObjectWineTable);
}

}  // namespace

// The marker is made here but joins the character as a child only in SetMarkerImage.
TFestraWaitress::TFestraWaitress(int layer)
    : TFestraStateAnim(layer),
      mMarker(TFestraSprite::Create(0)),
      mPathfinder(std::make_unique<TWaitressPathfinding>()) {}

TFestraWaitress::~TFestraWaitress() = default;

void TFestraWaitress::Draw(const TDrawSpec& parent, int depth) {
  // Set on every draw, so any other scale given to the character is replaced before it is drawn.
  SetScale(kDrawScale);
  TFestraStateAnim::Draw(parent, depth);
}

bool TFestraWaitress::OnClick(TPoint /*point*/) {
  if (!GetOwner()) return false;
  GetOwner()->OnObjectClicked(this, kClickCharacter);
  return true;
}

// Empty so outside calls do nothing; PlayAction and PlayActionLooped reach the base class versions
// by qualified name.
void TFestraWaitress::LoopState(int /*state*/) {}

void TFestraWaitress::PlayState(int /*state*/, int /*times*/) {}

void TFestraWaitress::SetLook(int look) {
  if (look < 0 || look > 2) {
    DebugLog("TFestraWaitress::SetLook: no look %d", look);
    return;
  }
  // States are added in LookStates order, so state indexes match the action values and their
  // variants.
  for (const TString& state : LookStates(look)) AddState(state);
}

std::vector<TString> TFestraWaitress::LookStates(int look) {
  std::vector<TString> states;
  if (look < 0 || look > 2) return states;
  for (const char* suffix : kLookSuffixes)
    states.push_back(TString::Format("%s%s.xml", kLookPrefixes[look], suffix));
  for (const char* ambient : kLookAmbients[look])
    states.push_back(TString::Format("%s%s.xml", kLookPrefixes[look], ambient));
  return states;
}

// A server maps its first eight actions to themselves (kActionEast to state 12), and has none for
// kActionFix or kActionHappy, which MapAction then logs as unmapped. A planner maps all ten to
// 0..9 in array order, kActionFix to 8 and kActionHappy to 9.
void TFestraWaitress::SetRole(int role) {
  mRole = role;
  mStateMap.clear();
  const int actions[] = {kActionIdle, kActionWest,    kActionSouth,    kActionNorth,
                         kActionEast, kActionAmbient, kActionAmbient2, kActionAmbient3,
                         kActionFix,  kActionHappy};
  const int mapped = role == kPlanner ? 10 : 8;
  for (int i = 0; i < mapped; ++i) {
    mStateMap[actions[i]] = role == kPlanner ? i : actions[i];
  }
  if (role == kPlanner) {
    mPlannerSound = TSound::Get(kPlannerSound, true, TSoundManager::kGroupEffects);
  }
}

// Target and precise position start here too, so Advance walks from this point.
void TFestraWaitress::SetStartPosition(int x, int y) {
  mStart = TPoint{x, y};
  mTarget = mStart;
  mPrecise = TVec2(static_cast<float>(x), static_cast<float>(y));
  PlaceAt(x, y, kStoredAnchor);
}

void TFestraWaitress::SetObstacles(const TRect& room, const std::vector<TRect>& obstacles) {
  mRoom = room;
  mObstacles = obstacles;
  // StartPath scans the stored copy of the rectangles; the pathfinder gets a grid of 20 px cells.
  mPathfinder->BuildGrid(room.left, room.top, room.right, room.bottom, mObstacles, kCellSize);
}

void TFestraWaitress::SetMarkerImage(const TString& name) {
  mMarker->SetVisible(false);
  mMarker->SetTexture(GetRoomTexture(name));
  mMarker->SetAnchor(kAnchorBottomCentre);
  // The parent check keeps repeated calls from adding the marker twice.
  if (mMarker->GetParent() != this) AddChild(mMarker);
  mMarker->PlaceAt(GetWidth() / 2, 0, kStoredAnchor);
}

void TFestraWaitress::SetRestPoint(int x, int y) {
  mRestPoint = TPoint{x, y};
  mRestPending = true;
}

void TFestraWaitress::SetRestPointBesideTable(const TFestraGuest& guest) {
  const std::shared_ptr<TFestraTable> table = guest.GetTable();
  if (!table) return;
  // X is 15 px past the table's right edge; y is taken from the character's own position, not the
  // table's.
  SetRestPoint(table->GetPosition().x + table->GetWidth() + 15, GetPosition().y + 5);
}

// ---- The click queue ----

bool TFestraWaitress::IsLastTarget(const TTask& task, const TFestraObject* object,
                                   const TFestraGuest* guest) const {
  // A task with an object is compared by object alone, otherwise by guest.
  if (object) return task.object.lock().get() == object;
  return task.guest.lock().get() == guest;
}

void TFestraWaitress::QueueGuest(const std::shared_ptr<TFestraGuest>& guest) {
  if (!guest) return;
  if (mRole == kServer && GetOwner() && GetOwner()->IsWaitressPaused()) return;
  // A second click on the guest already last queued, or, with an empty queue, being walked to, is
  // dropped.
  if (!mQueue.empty() && IsLastTarget(mQueue.back(), nullptr, guest.get())) return;
  if (mQueue.empty() && mCurrent && IsLastTarget(*mCurrent, nullptr, guest.get())) return;
  // Cleared before the limit check, so even a rejected click cancels staying.
  mStay = false;
  // With the default limit of 100, a queue of 99 rejects the click.
  if (GetQueueCount() >= mQueueLimit - 1) return;
  TTask task;
  task.guest = guest;
  // Taken back by ClearQueue for targets still queued.
  guest->SetMarkCount(guest->GetMarkCount() + 1);
  mQueue.push_back(task);
  if (GetOwner()) GetOwner()->PlayClickSound();
  if (!mCurrent) StartNextTask();
}

void TFestraWaitress::QueueObject(const std::shared_ptr<TFestraObject>& object) {
  if (!object) return;
  if (mRole == kServer && GetOwner() && GetOwner()->IsWaitressPaused()) return;
  const bool repeated =
      (!mQueue.empty() && IsLastTarget(mQueue.back(), object.get(), nullptr)) ||
      (mQueue.empty() && mCurrent && IsLastTarget(*mCurrent, object.get(), nullptr));
  // The wine table alone may be queued again right after itself.
  if (repeated && object->GetObjectType() != kObjectWineTable) return;
  mStay = false;
  if (GetQueueCount() < mQueueLimit - 1) {
    TTask task;
    task.object = object;
    mQueue.push_back(task);
    if (GetOwner()) GetOwner()->PlayClickSound();
    const int type = object->GetObjectType();
    if (type == kObjectChefStation) {
      object->MarkClickedItem();
    } else if (IsCountedObject(type)) {
      object->SetMarkCount(object->GetMarkCount() + 1);
    } else {
      object->SetMarkCount(1);
    }
  }
  // A server that is busy waits; a planner starts even while busy.
  if (!mCurrent && (mRole == kPlanner || !mBusy)) StartNextTask();
}

// Undoes each queued target's mark: guests and stations lose one, the chef station its first
// marked item, a request item its marked flag. Targets that have left are skipped, and the current
// target is not touched.
void TFestraWaitress::ClearQueue() {
  for (const TTask& task : mQueue) {
    if (const std::shared_ptr<TFestraGuest> guest = task.guest.lock()) {
      guest->SetMarkCount(guest->GetMarkCount() - 1);
      continue;
    }
    const std::shared_ptr<TFestraObject> object = task.object.lock();
    if (!object) continue;
    if (IsStationObject(object->GetObjectType())) {
      object->SetMarkCount(object->GetMarkCount() - 1);
    } else if (object->GetObjectType() == kObjectChefStation) {
      object->UnmarkFirstItem();
    } else if (object->IsKindOf(TRequestItem::GetClassId())) {
      static_cast<TRequestItem&>(*object).SetMarked(false);
    }
  }
  mQueue.clear();
}

void TFestraWaitress::StartNextTask() {
  while (!mQueue.empty() && mQueue.front().IsExpired()) mQueue.pop_front();
  if (mQueue.empty()) {
    if (!mCurrent) return;
    const bool carrying = mFirstItem || mSecondItem;
    // A planner with nothing to do walks back to her start; a busy character not carrying anything
    // keeps its animation.
    if (!carrying && !mBusy) {
      if (mRole == kPlanner) {
        WalkTo(mStart.x, mStart.y);
      } else {
        mFacing = kStanding;
        PlayAction(kActionIdle, 1);
      }
    } else if (carrying) {
      mFacing = kStanding;
      PlayAction(kActionIdle, 1);
    }
    // Cleared after the walk is started, so WalkTo's path stays but no arrival is reported.
    mCurrent.reset();
    return;
  }
  // Copied before the pop; WalkToGuest or WalkToObject makes it the current task.
  const TTask task = mQueue.front();
  mQueue.pop_front();
  if (const std::shared_ptr<TFestraGuest> guest = task.guest.lock()) {
    const TPoint spot = GuestSpot(*guest);
    WalkToGuest(guest, spot.x, spot.y);
  } else if (const std::shared_ptr<TFestraObject> object = task.object.lock()) {
    const TPoint spot = ObjectSpot(*object);
    WalkToObject(object, spot.x, spot.y);
  }
}

std::shared_ptr<TFestraGuest> TFestraWaitress::GetCurrentGuest() const {
  return mCurrent ? mCurrent->guest.lock() : nullptr;
}

std::shared_ptr<TFestraObject> TFestraWaitress::GetCurrentObject() const {
  return mCurrent ? mCurrent->object.lock() : nullptr;
}

// A target's bounds in the co-ordinates the character walks in, those of its own parent (the
// room): moved by the positions of the target's parents below the room, as for an item on the
// serving table. (Bounds moved by the room's own offset would send every walk to the room's
// top-left corner.)
TRect TFestraWaitress::InRoom(const TSprite& target, TRect bounds) const {
  // Stops below the character's own parent, or at the top of the chain when the target is outside
  // it. An item at local (10, 0) on a table placed at (300, 200) in the room ends up moved by
  // (300, 200).
  for (const TSprite* sprite = &target; sprite->GetParent() && sprite->GetParent() != GetParent();
       sprite = sprite->GetParent()) {
    const TPoint offset = ParentOffset(*sprite);
    bounds = TRect{bounds.left + offset.x, bounds.top + offset.y, bounds.right + offset.x,
                   bounds.bottom + offset.y};
  }
  return bounds;
}

TPoint TFestraWaitress::GuestSpot(TFestraGuest& guest) const {
  // A frozen guest is approached where the character already stands.
  if (guest.GetSpecialState() == kSpecialFrozen) return RoundedPosition();
  const TRect b = InRoom(guest, guest.GetLocalBounds(0));
  // Bounds from 100 to 140 with bottom 300 give (120, 305).
  return TPoint{b.left + (b.right - b.left) / 2, b.bottom + 5};
}

TPoint TFestraWaitress::ObjectSpot(TFestraObject& object) const {
  const TRect b = InRoom(object, object.GetLocalBounds(0));
  const int w = b.right - b.left;
  const int h = b.bottom - b.top;
  switch (object.GetObjectType()) {
    case kObjectGuestTable:
    case kObjectHeadTable:
      return TPoint{b.left + w / 2, b.bottom + 5};
    case kObjectMusicTable:
      // A 60 px tall table gives its bottom less 20, inside the table; StartPath then pushes it
      // below any obstacle it falls in.
      return TPoint{b.left + w / 2, b.bottom + 10 - h / 2};
    case kObjectChefStation:
      // Uses the character's own size, not the station's, to set the spot right of and below its
      // left bottom corner.
      return TPoint{b.left + GetWidth() / 2, b.bottom + GetHeight() / 2};
    case kObjectHeroine:
      return TPoint{b.left + w / 2, b.bottom + 5 + h / 4};
    case kObjectDishBin:
    case kObjectWineTable:
      return TPoint{b.left + 5, b.bottom + 5};
    default: {
      // Other objects are approached at the middle of the bottom edge of their bounds for depth
      // -1.
      const TRect outer = InRoom(object, object.GetLocalBounds(-1));
      return TPoint{(outer.left + outer.right) / 2, outer.bottom};
    }
  }
}

// ---- Walking ----

void TFestraWaitress::WalkTo(int x, int y) {
  // Without a current task, Update never reports this walk as an arrival.
  mCurrent.reset();
  StartPath(x, y);
}

void TFestraWaitress::WalkToObject(const std::shared_ptr<TFestraObject>& object, int x, int y) {
  TTask task;
  task.object = object;
  mCurrent = task;
  StartPath(x, y);
}

void TFestraWaitress::WalkToGuest(const std::shared_ptr<TFestraGuest>& guest, int x, int y) {
  TTask task;
  task.guest = guest;
  mCurrent = task;
  StartPath(x, y);
}

void TFestraWaitress::StartPath(int x, int y) {
  TPoint target{x, y};
  // A spot inside a rectangle moves to one below its bottom; the scan restarts because the new
  // spot may fall in an earlier rectangle. For (100, 100, 200, 150) the spot (150, 120) moves to
  // (150, 151).
  for (size_t i = 0; i < mObstacles.size(); ++i) {
    if (Inside(target, mObstacles[i])) {
      target.y = mObstacles[i].bottom + 1;
      i = static_cast<size_t>(-1);  // scan again from the first rectangle
    }
  }
  // A spot pushed past the room's edge, or beside it, is kept on the walking grid.
  target.x = std::max(mRoom.left, std::min(target.x, mRoom.right - 1));
  target.y = std::max(mRoom.top, std::min(target.y, mRoom.bottom - 1));
  mTarget = target;
  // Paths start from the rounded precise position, the same point Advance places the character at.
  const std::vector<TPoint> path = mPathfinder->FindPath(RoundedPosition(), mTarget);
  mPath.assign(path.begin(), path.end());
}

void TFestraWaitress::DropExpiredTask() {
  // Clearing the path stops the walk at once; StartNextTask then takes the next target or idles.
  mPath.clear();
  StartNextTask();
}

bool TFestraWaitress::Update(int dt) {
  if (mCurrent && mCurrent->IsExpired()) DropExpiredTask();
  const float seconds = static_cast<float>(dt) / 1000.0f;
  // While the pathfinder reports the path does not end at the target, the tick is spent on a
  // budgeted search and the character neither moves nor animates.
  if (!mPath.empty() && !mPathfinder->PathEndsAt(mTarget, {mPath.back()})) {
    const std::vector<TPoint> path = mPathfinder->Search(TWaitressPathfinding::kSearchBudgetMs);
    mPath.assign(path.begin(), path.end());
    return false;
  }
  if (!mBusy) Advance(seconds);
  UpdateAnimation(dt, false);
  // The fixing action has finished: the planner is free again and walks back to her start unless
  // she has a path.
  if (mBusy && mAction == kActionFix && !IsPlaying(0)) {
    mBusy = false;
    if (mPath.empty()) WalkTo(mStart.x, mStart.y);
  }
  PlaceBalloon();
  // Reported on every tick the character stands at its target; the planner also becomes busy,
  // which stops her moving.
  if (mPath.empty() && mCurrent) {
    if (mRole == kPlanner) mBusy = true;
    PlaceCarriedItems();
    return true;
  }
  PlaceCarriedItems();
  return false;
}

// Spends the tick's time along the path, passing as many waypoints as it reaches. At 50 px/s a 100
// ms tick gives 5 px: a waypoint 3 px away is reached with 0.04 s left, spent on the next one.
void TFestraWaitress::Advance(float seconds) {
  if (mSpeed <= 0.0f) return;
  float left = seconds;
  bool first = true;
  while (left > 0.0f && !mPath.empty()) {
    // Any movement restarts the wait before the return walk.
    mRestTimer = 0;
    const TPoint front = mPath.front();
    const TPoint from = first ? GetPosition() : RoundedPosition();
    first = false;
    const TVec2 d(static_cast<float>(front.x - from.x), static_cast<float>(front.y - from.y));
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    const float m = std::min(mSpeed * left, length);
    if (length > 0.0f) {
      mPrecise.x += d.x / length * m;
      mPrecise.y += d.y / length * m;
    }
    left -= m / mSpeed;
    const TPoint rounded = RoundedPosition();
    PlaceAt(rounded.x, rounded.y, kStoredAnchor);
    if (SamePoint(rounded, front)) {
      mPath.pop_front();
    } else if (m <= 0.0f) {
      break;  // no progress is possible this tick
    }
  }
}

void TFestraWaitress::UpdateReturnTimer(int dt) {
  // Only a server that has not been told to stay and has a rest point set waits; the walk starts
  // once over 500 ms pass without movement, and the point is used only once.
  if (mRole != kServer || mStay || !mRestPending) return;
  mRestTimer += dt;
  if (mRestTimer > kRestDelayMs) {
    WalkTo(mRestPoint.x, mRestPoint.y);
    mRestPending = false;
  }
}

TPoint TFestraWaitress::RoundedPosition() const {
  return TPoint{RoundToInt(mPrecise.x), RoundToInt(mPrecise.y)};
}

// ---- Animation ----

void TFestraWaitress::ResetIdleTimer() {
  mIdleTimer = static_cast<int>(TvRand() % kIdleSpread) + kIdleLeast;
}

// For a planner, busy means the fixing action, started once with its sound; while standing she
// keeps a resting action that is still playing.
void TFestraWaitress::UpdateAnimation(int dt, bool force) {
  mFacing = kStanding;
  int chosen = kActionAmbient;
  if (mRole == kPlanner) {
    chosen = kActionIdle;
    if (mBusy) {
      chosen = kActionFix;
      if (mAction == kActionFix) return;
      if (mPlannerSound) mPlannerSound->Play(false);
    } else if (mPath.empty()) {
      const bool resting = mAction == kActionIdle || mAction == kActionHappy ||
                           (mAction >= kActionAmbient && mAction <= kActionAmbient3);
      if (resting && IsPlaying(0)) return;
    }
  }
  if (mPath.empty()) {
    if (mWalking) {
      mFacing = kStanding;
      PlayAction(kActionIdle, 1);
      ResetIdleTimer();
      mWalking = false;
    }
  } else if (!mBusy) {
    const TPoint at = RoundedPosition();
    const int dx = mPath.front().x - at.x;
    const int dy = mPath.front().y - at.y;
    // Direction comes from the next waypoint: any step right is east, left is west, and with no
    // horizontal step dy below 1, including zero, is north, else south.
    if (dx >= 1) {
      chosen = kActionEast;
      mFacing = kEast;
    } else if (dx < 0) {
      chosen = kActionWest;
      mFacing = kWest;
    } else if (dy < 1) {
      chosen = kActionNorth;
      mFacing = kNorth;
    } else {
      chosen = kActionSouth;
      mFacing = kSouth;
    }
    mWalking = true;
  }
  // A server standing still plays an ambient when the idle timer is below 1 and none is playing,
  // and never a loop from the code below.
  if (mRole == kServer && !mWalking) {
    mIdleTimer -= dt;
    if (!IsPlayingAmbient() && mIdleTimer < 1) {
      mFacing = kStanding;
      PlayAction(kActionAmbient, 1);
      ResetIdleTimer();
    }
    return;
  }
  // Only kActionFix and kActionHappy lie above kActionAmbient3; they play once instead of looping.
  if (chosen > kActionAmbient3) {
    PlayAction(chosen, 1);
    mWalking = true;
    return;
  }
  // Without force, an action already chosen keeps its loop running rather than restarting it.
  if (!force && chosen == mAction) return;
  PlayActionLooped(chosen);
  mWalking = true;
}

int TFestraWaitress::CarriedCount() const {
  return (mFirstItem ? 1 : 0) + (mSecondItem ? 1 : 0);
}

int TFestraWaitress::MapAction(int action, bool carried) const {
  const auto found = mStateMap.find(action);
  if (found == mStateMap.end()) {
    DebugLog("TFestraWaitress::MapAction: no state for action %d", action);
    return -1;
  }
  // A server's state is raised by the items carried: kActionSouth with two items gives state 8,
  // the last south variant. A planner's is never raised.
  return found->second + (mRole == kServer && carried ? CarriedCount() : 0);
}

bool TFestraWaitress::IsStateRunning(int state) const {
  // IsPlaying is not const, so the const method casts to call it.
  return GetState() == state && const_cast<TFestraWaitress*>(this)->IsPlaying(0);
}

void TFestraWaitress::PlayActionLooped(int action) {
  // An idle loop ignores carried items; PlayAction always counts them, so a single idle with one
  // item plays state 1.
  const int state = MapAction(action, action != kActionIdle);
  if (state < 0) return;
  if (!IsStateRunning(state)) TFestraStateAnim::LoopState(state);
  mAction = action;
  // An item left only in the second hand moves to the first, since PlaceCarriedItems places
  // nothing without a first item.
  if (!mFirstItem && mSecondItem) std::swap(mFirstItem, mSecondItem);
  PlaceCarriedItems();
}

void TFestraWaitress::PlayAction(int action, int times) {
  const int state = MapAction(action, true);
  if (state < 0) return;
  if (!IsStateRunning(state)) TFestraStateAnim::PlayState(state, times);
  mAction = action;
  if (!mFirstItem && mSecondItem) std::swap(mFirstItem, mSecondItem);
  PlaceCarriedItems();
}

void TFestraWaitress::PickIdleAnimation() {
  if (mRole != kPlanner || mAction != kActionIdle) return;
  // When TvRand() % 3 is 0 the planner plays the second ambient, otherwise idle again.
  PlayAction(TvRand() % 3 != 0 ? kActionIdle : kActionAmbient2, 1);
}

void TFestraWaitress::PlayCheer() {
  if (mRole == kPlanner && mPath.empty()) PlayAction(kActionHappy, 1);
}

bool TFestraWaitress::IsPlayingAmbient() const {
  // Matches the running state against the mapped ambient states, without the carried raise.
  if (!const_cast<TFestraWaitress*>(this)->IsPlaying(0)) return false;
  for (int action : {kActionAmbient, kActionAmbient2, kActionAmbient3}) {
    const auto found = mStateMap.find(action);
    if (found != mStateMap.end() && found->second == GetState()) return true;
  }
  return false;
}

// ---- Carried items and the balloon ----

void TFestraWaitress::ClearFirstItem() {
  // An item already handed to another parent is left where it is; only the reference is dropped.
  if (mFirstItem && mFirstItem->GetParent() == this) RemoveChild(mFirstItem.get());
  mFirstItem.reset();
}

void TFestraWaitress::ClearSecondItem() {
  if (mSecondItem && mSecondItem->GetParent() == this) RemoveChild(mSecondItem.get());
  mSecondItem.reset();
}

void TFestraWaitress::SetFirstItem(const std::shared_ptr<TFestraSprite>& item) {
  ClearFirstItem();
  Hold(mFirstItem, item);
}

void TFestraWaitress::SetSecondItem(const std::shared_ptr<TFestraSprite>& item) {
  ClearSecondItem();
  Hold(mSecondItem, item);
}

void TFestraWaitress::Hold(std::shared_ptr<TFestraSprite>& hand,
                           const std::shared_ptr<TFestraSprite>& item) {
  // A null item empties the hand but still stops the character and plays the ambient action.
  hand = item;
  if (item) {
    item->SetScale(1.0f);
    AddChild(item);
    item->SetAnchor(kAnchorBottomCentre);
  }
  mFacing = kStanding;
  PlayAction(kActionAmbient, 1);
}

void TFestraWaitress::PlaceCarriedItems() {
  // Nothing is placed until a facing is set, as mFacing starts unset at -1.
  if (!mFirstItem || mFacing < kWest || mFacing > kStanding) return;
  const THandOffsets& hands = kHands[mFacing];
  if (mSecondItem) {
    mFirstItem->PlaceAt(hands.first.x, hands.first.y, kStoredAnchor);
    mSecondItem->PlaceAt(hands.second.x, hands.second.y, kStoredAnchor);
  } else {
    mFirstItem->PlaceAt(hands.one.x, hands.one.y, kStoredAnchor);
  }
}

void TFestraWaitress::RemoveBalloon() {
  // Removed from whichever parent holds it, as the level may attach the balloon outside the
  // character.
  if (mBalloon && mBalloon->GetParent()) mBalloon->GetParent()->RemoveChild(mBalloon.get());
  mBalloon.reset();
}

void TFestraWaitress::PlaceBalloon() {
  if (!mBalloon) return;
  const TPoint at = GetPosition();
  // The balloon is centred on the character's x and raised 165 px above its position; its layer is
  // set again each tick.
  const int x = at.x - mBalloon->GetWidth() / 2;
  const int y = at.y - kBalloonRise;
  mBalloon->SetBounce(x, y, INT_MAX);
  mBalloon->PlaceAt(x, y);
  mBalloon->SetLayer(kBubbleLayer);
}
