// The tutorial controller of a level. The level script may define the global table
// `TutorialSteps`: named steps, each with an `action` (a function run when the step is
// entered) and `triggers` ({condition, parameter, next} tables, in order). The level posts
// its gameplay events here by name with an integer value ("REQUEST_DESIRE", "GUEST_CLICKED",
// "ITEM_DELIVERED", ...); the first trigger of the current step whose condition equals the
// event's and whose parameter matches the value (TutorialMatch.h) enters its next step. A
// step that is missing or has no triggers ends the tutorial; a level without `TutorialSteps`
// has a controller that never reacts.
//
// A step that waits for a guest's request also hears a request that is already showing when
// the step begins: the player may have been slower than the guest, and the request is not
// asked again. Each request moves the lesson once.
//
// A hint ends with what it names: an arrow placed at a guest for the request it shows (or at a
// guest of the lovesick pair) takes the step's arrows and text box away once that request has
// ended unanswered (it ran out, or the guest left) or the pair has parted; so does the request
// that brought the step, whatever its arrows point at (a station the request is answered from).
// The step itself goes on, so the next request of the kind shows the hint again; until then
// the arrows follow their guests (FollowNamedGuests). A new text box is read before it is
// acted on: for its first kReadingMs, the request and the lovesick pair it names wait
// (GivesReadingTime).
//
// The steps' actions act on the level only through the 25 script functions the controller
// binds while it lives (TutorialBind.cpp): the text box, the arrows, the pause and unpause
// pairs of guest requests, seating, the servers, the cook and the dish bin, the chair and
// pick-up restrictions and the bridesmaids' fight. The level's rules ask the flags below
// before they act; they persist across steps until a script function changes them.
//
// The text box and the arrows stand in the level's room on their own layers (RoomLayers.h),
// so that the room's draw order puts them among its bubbles.
//
// The file split: TTutorial.cpp (flags, text box, arrows and the tick), TTutorialBox.cpp (the
// text box's place), TutorialSteps.cpp (entering steps and posting events), TutorialBind.cpp
// (the script functions). One per level, a member of the level window. UI thread only.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "game/level/LevelTables.h"
#include "tvlib/core/TPoint.h"
#include "tvlib/core/TRect.h"
#include "tvlib/core/TString.h"
#include "tvlib/script/TLuaBindings.h"

class TFestraAnimSprite;
class TFestraGuest;
class TFestraSprite;
class THintBox;
class TLuaTable;
class TReceptionRoom;

// What the tutorial asks of the level it teaches in: the room (its boxes and arrows join the
// scene, its steps follow the guests), the request a guest shows, where the heroine's talk
// bubble stands while she speaks (the box keeps clear of it), and the bridesmaids' fight a
// lesson may start.
class TLessonHost {
 public:
  virtual const TReceptionRoom& GetRoom() const = 0;
  virtual int ShownRequest(const TFestraGuest& guest) const = 0;
  virtual std::optional<TRect> ShownTalkBubble() const = 0;
  virtual void StartBridesMaids() = 0;

 protected:
  ~TLessonHost() = default;
};

class TTutorial {
 public:
  // No chair restriction; any kind may be picked up.
  static constexpr int kNone = -1;
  // Where the lessons ask for their text box (its card is 340 x 226): at the bottom of the
  // room, over the dance floor, clear of the waiting line, the servers, the serving table and
  // the heroine's corner; the box stands elsewhere where that hides less (TextBox). The scripts
  // read it as kHintX and kHintY.
  static constexpr int kHintX = 230, kHintY = 374;
  // How long the slowest reader takes over a new text box before she acts on it.
  static constexpr int kReadingMs = 8000;

  using TTrigger = TTutorialTrigger;

  TTutorial();
  ~TTutorial();
  TTutorial(const TTutorial&) = delete;
  TTutorial& operator=(const TTutorial&) = delete;

  // Keeps the level, builds the text box and binds the script functions.
  void Init(TLessonHost* level);
  // Enters the step "start" (the level loader calls it once the level script has run).
  void Start();
  // Enters the step: clears the triggers, runs the step's action (errors go to the script's
  // _ALERT and the controller goes on), then loads the step's triggers; a request a guest
  // already shows that a trigger waits for then moves on at once.
  void GoToStep(const TString& name);

  // A gameplay event; the first matching trigger of the current step wins.
  void PostEvent(const TString& condition, int value);
  // The same, keeping the guest (and the item) the event is about, for PlaceArrowEntity.
  void PostEventWithValue(const TString& condition, int value,
                          const std::shared_ptr<TFestraGuest>& guest);
  void PostEventAboutItem(const TString& condition, int value,
                          const std::shared_ptr<TFestraSprite>& item);
  void PostEventAboutItemAndGuest(const TString& condition, int value,
                                  const std::shared_ptr<TFestraSprite>& item,
                                  const std::shared_ptr<TFestraGuest>& guest);
  // The objects the arrows can point at. The lovesick pair is stored as man (types 4 to 7)
  // and woman (0 to 3) in either order; any other pair clears both.
  void SetPlanner(const std::shared_ptr<TFestraAnimSprite>& heroine);
  void SetLovesickPair(const std::shared_ptr<TFestraGuest>& first,
                       const std::shared_ptr<TFestraGuest>& second);

  // Once per level tick: the text box's display time and the delayed seating pause.
  void Update(int elapsedMs);
  // After the guests' update of each tick: keeps each arrow at the guest it names, where the
  // guest now stands or sits, and takes the step's arrows and text box away once such a guest,
  // or the guest whose request brought the step, no longer shows what the hint names it for
  // (its request ended, it left the room or went out of sight, its lovesick pair parted).
  void FollowNamedGuests();

  // --- What the level's rules ask ------------------------------------------------------
  bool IsRequestsPaused() const { return mRequestsPaused; }
  bool IsSeatingPaused() const { return mSeatingPaused; }
  bool IsCookPaused() const { return mCookPaused; }
  bool IsWaitressPaused() const { return mWaitressPaused; }
  bool IsDishBinPaused() const { return mDishBinPaused; }
  // True without a chair restriction or for the one chair allowed.
  bool IsChairAllowed(int chair) const;
  // The one seat number seating is restricted to; kNone without a restriction.
  int GetAllowedChair() const { return mAllowedChair; }
  // False while pick-up is paused; else any kind, or only the kind it is restricted to.
  bool CanServerPickUp(int kind) const;
  // Whether the lesson keeps the servers from items of the kind: now (the servers held, or
  // pick-up paused or restricted to another kind), or at any time since it last left play
  // free. A guest who wants one waits without losing patience meanwhile: the lesson told the
  // player to leave her, and its later steps' boxes speak of other things.
  bool KeepsFromServers(int kind) const;
  // Whether the current step waits for a lovesick pair (a request trigger on "WANT_MATCH"): the
  // pair it teaches with must have room to be matched, and comes when the room has it.
  bool AwaitsLovesickPair() const;
  // Whether the guest is what the text box, shown less than kReadingMs ago, is about: the guest
  // whose request brought the step, or one its arrows name (for her request or for her being
  // lovesick). Her request, and her pair, wait for the reader meanwhile: a player who reads the
  // box before she acts would otherwise find a short request (a song, a drink, a tissue) or a
  // pair's time half gone, and a lesson with one such request in its evening left undone.
  bool GivesReadingTime(const TFestraGuest& guest) const;
  // Whether the lesson holds any part of play back (a pause, a delayed pause armed, or a
  // restriction): the level then charges no penalty, since the player may not be able to
  // put right what costs it.
  bool HoldsPlay() const;

  // --- Script functions ------------------------------------------------------------------
  // Shows the string table's text of `key` in the text box for `ms` (0: until HideTextBox;
  // negative: until the next tick), at (x, y) unless another place hides less: the box never
  // stands over what the step names (its arrows and what they point at, the guests they and
  // its request stand for, the heroine's talk bubble) where another place leaves them in
  // sight, and of those places it takes the one that hides least of the room (TTutorialBox.cpp).
  void TextBox(int x, int y, TString key, int ms);
  void HideTextBox();
  void PlaceArrow(int x, int y);
  // "VELKA", "LOVESICK_MAN", "LOVESICK_WOMAN", "GUEST", "ITEM", "MUSIC" or "GIFT": an arrow
  // at that object; nothing for another name or an object not known (or gone).
  void PlaceArrowEntity(TString name);
  void HideArrows();
  void PauseRequests() { mRequestsPaused = true; }
  void UnpauseRequests() { mRequestsPaused = false; }
  void PauseSeating() { mSeatingPaused = true; }
  void UnpauseSeating() { mSeatingPaused = false; }
  void PauseSeatingAfterDelay(int ms);
  void PauseWaitress() { mWaitressPaused = true; }
  void UnpauseWaitress() { mWaitressPaused = false; }
  void PauseCook() { mCookPaused = true; }
  void UnpauseCook() { mCookPaused = false; }
  void PauseDishBin() { mDishBinPaused = true; }
  void UnpauseDishBin() { mDishBinPaused = false; }
  void RestrictSeatingToSpecificChairNumber(int chair) { mAllowedChair = chair; }
  void TurnOffRestrictedSeating() { mAllowedChair = kNone; }
  void RestrictServerPickUpToGiftsOnly() { RestrictPickUp(4); }
  void RestrictServerPickUpToAppetizersOnly() { RestrictPickUp(1); }
  void RestrictServerPickUpToDinnersOnly() { RestrictPickUp(2); }
  void RestrictServerPickUpToCakeOnly() { RestrictPickUp(3); }
  void PauseServerPickup() { mPickUpPaused = true; }
  void ServerCanPickUpAnything() { mPickUpKind = kNone; }
  void StartBridesMaids();

  // What tests read.
  const TString& GetStepName() const { return mStepName; }
  const std::vector<TTrigger>& GetTriggers() const { return mTriggers; }
  const std::shared_ptr<THintBox>& GetTextBox() const { return mTextBox; }
  const std::vector<std::shared_ptr<TFestraSprite>>& GetArrows() const { return mArrows; }

 private:
  // The script functions' registration (TutorialBind.cpp).
  void BindScriptFunctions();
  void RestrictPickUp(int kind) {
    mPickUpKind = kind;
    mPickUpPaused = false;
  }
  // Enters the step without looking for requests already shown.
  void EnterStep(const TString& name);
  // Enters the next step of the first trigger matching the event; whether one matched.
  bool Dispatch(const TString& condition, int value, const std::shared_ptr<TFestraGuest>& guest);
  // Enters one step on a request a guest already shows that no step has heard of yet;
  // whether one was found.
  bool CatchUpShownRequest();
  bool WasHeard(const TFestraGuest* guest, int desire) const;

  TLessonHost* mLevel = nullptr;
  // The step entered last ("start" until the first trigger fires).
  TString mStepName = "start";
  std::vector<TTrigger> mTriggers;

  bool mRequestsPaused = false;
  bool mSeatingPaused = false;
  bool mSeatingPauseArmed = false;
  int mSeatingPauseDelay = 0;
  bool mCookPaused = false;
  bool mWaitressPaused = false;
  bool mDishBinPaused = false;
  bool mPickUpPaused = false;
  int mAllowedChair = kNone;
  int mPickUpKind = kNone;
  // The item kinds (bit 1 << kind) the lesson has kept from the servers since it last left
  // play free; kept up on each tick.
  unsigned mKeptKinds = 0;

  // Places the text box at the asked place or where it hides less (TextBox).
  void PlaceTextBox();

  std::shared_ptr<THintBox> mTextBox;
  int mTextTimer = 0;
  int mTextTime = 0;
  // What is left of the reading time of the text box shown last (GivesReadingTime).
  int mReadingLeft = 0;
  std::vector<std::shared_ptr<TFestraSprite>> mArrows;
  // Where the step asked for the text box, and what the box keeps clear of (in the frame's
  // co-ordinates): the arrows and the objects they were placed at.
  TPoint mTextBoxAt;
  std::vector<TRect> mPointedAt;

  std::weak_ptr<TFestraAnimSprite> mPlanner;
  std::weak_ptr<TFestraGuest> mLovesickMan;
  std::weak_ptr<TFestraGuest> mLovesickWoman;
  std::weak_ptr<TFestraGuest> mSubjectGuest;
  std::weak_ptr<TFestraSprite> mSubjectItem;
  // The guests the arrows stand at and what the hint names them for: the desire they showed,
  // or their being lovesick; with the arrow that stands at each.
  struct TNamedGuest {
    std::weak_ptr<TFestraGuest> guest;
    int desire;
    bool lovesick;
    std::shared_ptr<TFestraSprite> arrow;
  };
  // How far above a guest's place its arrow stands: lower over a guest busy in its seat.
  static int ArrowHeight(TFestraGuest& guest, bool lovesick);
  // The guest still in the room, in sight and showing what the hint names it for.
  bool StillShows(const TNamedGuest& named) const;
  std::vector<TNamedGuest> mNamed;
  // The request that brought the current step; none when another event did.
  std::optional<TNamedGuest> mCause;
  // The guests' requests that have moved the lesson, so that a request moves it only once.
  struct THeardRequest {
    std::weak_ptr<TFestraGuest> guest;
    int desire;
  };
  std::vector<THeardRequest> mHeard;

  TLuaBindings mBindings;
};
