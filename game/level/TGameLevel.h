// The level window (window type "GameWindow"): it plays one level. A level script builds it
// inside its dialog; the level then reads the script's globals in ten loading steps, one per
// 20 ms tick, into its room (TReceptionRoom: tables, guests, servers, the heroine, the head
// table, the serving table, props and panels), shows its introduction and runs the reception
// on its tick until the level is won or lost. The level hears from the room objects through
// TRoomLevel; the lesson and the heroine's problems reach it through TLessonHost and
// TProblemHost.
//
// States: 10 loading, 6 introduction, 17 waiting for the planning choice, 2 serving, 5
// closing (10 s, then won or lost), 3 won, 4 lost, 13 paused and 15 the endless upgrade
// choice. One tick's elapsed time is at most 200 ms: a longer gap, the first tick and a
// clock that stepped back count 0.
//
// Its state has owners besides the level: the room's cast and props, where things stand and
// how the guests look, built from the script's tables (TReceptionRoom), the player's hand
// while seating (TSeatingHand), the boost meter's charge (TBoostMeter), the goals
// (TLevelGoals), the tutorial (TTutorial), the heroine's events (TVelkaEventList), the points'
// popups (TPopupQueue), the level's pages (TLevelDialog), the endless reception
// (TEndlessReception), the lovesick pair (TLovesickPair), and the answers that tell a story
// level from an endless reception (TReceptionKind). The score is the head table's
// (TScoreTable); the status panel shows it. The level's own state is kept in records by how
// long it lives, at the end of the class: what the level is, where the evening stands, what
// the upgrades make of it and what the planning choice gave it.
//
// The files of the level's members, by concern:
//   TGameLevel.cpp              construction, teardown and the room's calls
//   GameLevelBind.cpp           the script functions
//   GameLevelLoad.cpp           the loading steps
//   GameLevelTables.cpp         the readers of the script's tables and the level's assets
//   GameLevelStates.cpp         the tick, the states and pause
//   GameLevelMessages.cpp       the messages of the level's dialogs
//   GameLevelKeys.cpp           the keys, the developer keys among them
//   GameLevelMouse.cpp          what a press in the room means
//   GameLevelDraw.cpp           drawing and the depth order
//   GameLevelGuests.cpp         the guest list, the guests' arrival and sweep
//   GameLevelSeating.cpp        seating a guest in the player's hand
//   GameLevelServing.cpp        the room's clicks reaching the characters
//   GameLevelDeliveries.cpp     what servers and the heroine hand over, and its score
//   GameLevelStations.cpp       the champagne, the wine glass and the other stations
//   GameLevelDance.cpp          the dance floor
//   GameLevelProblems.cpp       the heroine's problems
//   GameLevelLovesick.cpp       the lovesick pair
//   GameLevelAwards.cpp         the points of seating, problems and the match
//   GameLevelScoring.cpp        the scoring services and the goals on the panel
//   GameLevelPlanning.cpp       the planning set-up
//   GameLevelTutorial.cpp       the level's side of the tutorial
//   GameLevelTutorialGates.cpp  what the rules ask the tutorial
//   GameLevelNote.cpp           the heroine's talk bubble and the level's note
//   GameLevelUpgrades.cpp       the upgrades the level has
//   LevelUpgradeEffects.cpp     what one upgrade does
//   GameLevelEndless.cpp        the endless reception's steps on the level
//   GameLevelEnd.cpp            the end of a level: metrics, scores, what follows
//   GameLevelEndEffects.cpp     the closing fireworks
//   RoomReport.cpp              the level's report of its room
// UI thread only.
#pragma once

#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "game/fx/TSpecialEffectList.h"
#include "game/level/ArtAhead.h"
#include "game/level/LevelSettings.h"
#include "game/level/LevelTables.h"
#include "game/level/ParkedWindow.h"
#include "game/level/PlanningSetup.h"
#include "game/level/ProblemRules.h"
#include "game/level/ReceptionKind.h"
#include "game/level/TBoostMeter.h"
#include "game/level/TEndlessReception.h"
#include "game/level/TLevelDialog.h"
#include "game/level/TLevelGoals.h"
#include "game/level/TLovesickPair.h"
#include "game/level/TPopupQueue.h"
#include "game/level/TReceptionRoom.h"
#include "game/level/TSeatingHand.h"
#include "game/level/TTutorial.h"
#include "game/level/TVelkaEventList.h"
#include "game/level/UpgradeRules.h"
#include "game/level/WaitingLine.h"
#include "game/room/TFestraSprite.h"
#include "game/room/TRoomLevel.h"
#include "game/shell/TMetricsReporter.h"
#include "tvlib/core/TRandom.h"
#include "tvlib/core/TRect.h"
#include "tvlib/script/TLuaBindings.h"
#include "tvlib/ui/TWindow.h"

class TFestraChair;
class TFestraObject;
class TFestraSprite;
class TFestraTable;
class TFestraWaitress;
class THintBox;
class TItemTable;
class TLoadingBox;
class TLuaTable;
class TMovingParticle;
class TRequestItem;
class TScript;
class TSound;
class TSprite;
class TUpdateGameLevelTask;

class TGameLevel : public TWindow, public TProblemHost, public TLessonHost {
 public:
  // Level states.
  static constexpr int kServing = 2;
  static constexpr int kWon = 3;
  static constexpr int kLost = 4;
  static constexpr int kClosing = 5;
  static constexpr int kIntro = 6;
  static constexpr int kLoading = 10;
  static constexpr int kPaused = 13;
  static constexpr int kUpgradeChoice = 15;
  static constexpr int kPlanningChoice = 17;

  static constexpr int kTickMs = 20;
  static constexpr int kMaxTickMs = 200;
  static constexpr int kClosingMs = 10000;
  static constexpr int kLastLoadStep = 9;
  static constexpr int kCharRows = kCharacterRows;
  static constexpr int kCharNames = kCharacterNames;
  // Servers a level script may ask for ("numServers", the look-2 server counted): they start
  // side by side at the room's right, and a fifth would start outside the room.
  static constexpr int kMaxServers = 4;
  // The room report's period, in ms of play (RoomReport.h).
  static constexpr int kRoomReportMs = 100;

  // The setting that seeds the level's random generator; without it the clock does.
  static constexpr const char* kSeedSetting = "randseed";
  static constexpr const char* kPauseMenuScript = "assets/scripts/pausemenu.lua";
  static constexpr const char* kPauseButton = "pause";

  // The kinds of ShowPointsPopup.
  static constexpr int kPopupPoints = 2;
  static constexpr int kPopupSeat = 5;
  static constexpr int kPopupAppetizer = 6;
  static constexpr int kPopupDinner = 7;
  static constexpr int kPopupCake = 8;
  static constexpr int kPopupGift = 9;
  static constexpr int kPopupMusic = 10;
  static constexpr int kPopupDrink = 11;
  static constexpr int kPopupReseat = 13;
  static constexpr int kPopupCoffee = 14;
  static constexpr int kPopupTissue = 15;
  static constexpr int kPopupCombo = 18;
  static constexpr int kPopupBonus = 20;
  static constexpr int kRequestPenalty = -50;
  static constexpr int kRequestGraceMs = 8000;
  static constexpr int kSeatingComboCap = 10;
  // The desire of a guest whose visit is done: its last request was served.
  static constexpr int kDesireDone = 13;

  // The nine base points of the scoring; upgrades raise them.
  struct TPoints {
    int seating = 30, appetizer = 20, dinner = 20, cake = 20, gift = 10;
    int reseat = 100, song = 200, drink = 200, dance = 20;
  };
  // The level's sound effects, loaded in this order.
  struct TSounds {
    std::shared_ptr<TSound> bonus, deliver, seat, problem, dialogClick, gift, sob, endOfLevel,
        pickupFood, servePickup, pickupGuest, readyToSeat, refuse, buttonClick, lostPoints,
        planningBonus, gameClick, gameClick2;
  };
  // An order of the kitchen: the food code (2 appetizer, 3 dinner, 4 cake) and its delay.
  struct TKitchenOrder {
    int food = 0;
    int delay = 0;
  };
  // The endless reception's settings (EndlessGenerator.h).
  using TEndlessSettings = ::TEndlessSettings;

  TV_WINDOW_TYPE(TGameLevel, TWindow)
  TGameLevel();
  ~TGameLevel() override;

  // ---- The window's operations ----
  void PostCreate() override {}
  void Draw() override;
  bool OnMessage(TMessage* message) override;
  // Clicks in the room, in their order of priority (GameLevelMouse.cpp).
  bool OnMouseDown(TPoint* point) override;
  // Dragging a guest over the chairs (GameLevelSeating.cpp).
  bool OnMouseMove(TPoint* point) override;
  bool OnMouseUp(TPoint* point) override;
  // Opens the pause menu unless the level is paused already or waits for its endless upgrade
  // choice; always true.
  bool RequestPause() override;
  // p, P and Esc pause or resume.
  bool OnKeyDown(int key, uint32_t modifiers) override;

  // ---- What the room's objects call (TRoomLevel) ----
  int OnObjectClicked(TSprite* object, int code) override;
  int AddEvent(int code, int x, int y, int balloonX, int balloonY, int popupX,
               int popupY) override {
    return mVelkaEvents.AddEvent(code, x, y, balloonX, balloonY, popupX, popupY);
  }
  void RemoveEvent(int code) override { mVelkaEvents.RemoveEvent(code); }
  void RemoveMatchingEvent(int code, int key) override {
    mVelkaEvents.RemoveMatchingEvent(code, key);
  }
  void ShowDesireIcon(int desire, TFestraGuest* guest) override;
  // The level's reaction to a guest's new desire: nothing for 17, 18 and -1; the icon of a
  // tissue or coffee request (8, 9); a guest that wants to sit (0) is counted, shown and
  // queued for the waiting line; every other desire takes its desire step (ApplyGuestDesire).
  void HandleGuestDesire(int desire, TFestraGuest* guest) override;
  void AwardSeatingMatch(TFestraGuest* guest) override;
  void ResetSeatingCombo() override { mHand.ResetCombo(); }
  std::shared_ptr<TFestraGuest> FindChair(const TFestraTable* table, int seat) override {
    return mRoom.GuestAtSeat(table, seat);
  }
  int RateSeatingMatch(const TFestraGuest* guest, const TFestraGuest* other) override;
  bool AllowsSeatChanges() override { return mFlow.allowsSeatChanges; }
  void AddMetricsCount(const char* key, int value) override;
  int StartSobbing() override;
  void StopSobbing(int handle) override;
  // Loads the effect file into the front effect list at the point (or where it says).
  int StartEffect(const TString& file, const TVec2* at) override;
  bool CanServerPickUp(int itemType) override { return mTutorial.CanServerPickUp(itemType); }
  bool HoldsPatienceOf(const TFestraGuest& guest) override;
  bool IsLoading() const override { return mFlow.state == kLoading; }
  bool IsWaitressPaused() override { return mTutorial.IsWaitressPaused(); }
  void PlayClickSound() override;

  // ---- What the heroine's problems ask (TProblemHost, GameLevelProblems.cpp) ----
  TSprite* GetRoomLayer() const override { return mRoom.GetSceneRoot().get(); }
  void FadeEffect(int effectId, float seconds) override { mEffects.SetTimeout(effectId, seconds); }
  void PlayProblemSound() override;
  void ChargeProblemPenalty(const TVelkaEvent& event) override;
  int Random() override { return mRandom.Next(); }

  // ---- What the lesson asks (TLessonHost; the level's side in GameLevelTutorial.cpp) ----
  const TReceptionRoom& GetRoom() const override { return mRoom; }
  // The request the guest shows now and has not been given (its desire code), or
  // kGuestNothing: a guest in the room waiting on a wish, whose gift or song is not fetched
  // yet, who is not eating what it asked for, or who waits for a chair.
  int ShownRequest(const TFestraGuest& guest) const override;
  // Where the heroine's talk bubble stands while it shows; the lesson's box keeps clear of it.
  std::optional<TRect> ShownTalkBubble() const override;
  // The bridesmaids' fight: a problem event at the chef's table with its fire effect.
  void StartBridesMaids() override;

  // ---- The tick (run by the level's task every 20 ms) and the states ----
  void Tick();
  void LoadLevelStep();
  void TogglePause();
  void PauseAnims(bool pause);
  // Finds the window of the name anywhere under the level's parent and hides or shows it.
  void HideParentChild(const TString& name);
  void ShowParentChild(const TString& name);
  // Records the level with the metrics recorder: won (3), lost (4) or left (any other).
  void RecordLevelMetrics(int endState);
  // The room's depth order (TReceptionRoom::SortByDepth), the status panel under the room and
  // a held guest over it.
  void SortByDepth(bool force);

  // ---- The script functions (GameLevelBind.cpp) ----
  // The action of that code (game/shell/PauseActions.h); other codes do nothing.
  void PauseAction(int action);
  void DoPause() { TogglePause(); }
  void DumpMetricsData() { RecordLevelMetrics(0); }
  int CurrentVenue() { return mIdentity.venue; }
  int CurrentLevel() { return mIdentity.level; }
  void HidePlanningButtons();
  void RevealPlanningButtons();

  // ---- The loading steps' readers (GameLevelTables.cpp) ----
  void LoadVelkaEvents(const TLuaTable* gameObject);
  void LoadEndlessSettings();
  void LoadMusic();
  void ChooseCouple();
  void LoadSounds();
  void BuildIntroBubble();
  void OrderFromKitchen(int food);

  // ---- The room watched from outside (RoomReport.h) ----
  // Whether the level prints its room: with TV_DEBUG_OUTPUT set.
  static bool IsRoomWatched();
  // Once per kRoomReportMs of play while serving, closing, won or lost, when watched.
  void ReportRoom();

  // ---- The tutorial (TTutorial.h; the level's side in GameLevelTutorial.cpp) ----
  // The level's rules post their gameplay events to it and ask its pause and restriction
  // flags before they act.
  TTutorial& GetTutorial() { return mTutorial; }
  // The hint box that greets a tutorial level: its background and text style, in the room.
  void SetUpHintBox();
  // The greeting hint of a tutorial level gives way to the lesson: it goes once the tutorial
  // shows its own text box or the first guest is seated.
  void UpdateHintBox();

  // ---- The end of a level (GameLevelEnd.cpp) and the level's note (GameLevelNote.cpp) ----
  // The steps of the won and lost states; each does its work once: the metrics, the best
  // score and expert mark, the story's total and progress (a won story level only), the
  // local hiscore and the end page.
  void OnWon();
  void OnLost();
  // The story's total (StoryProgress.h); an endless reception's is its score.
  int GetTotalScore(bool includeCurrent);
  // The level's note in the heroine's talk bubble. The bubble closes after 12 s of play,
  // posting "CLOSE_VELKA_TALK_BUBBLE" to the tutorial.
  void ShowLevelNote();
  void ShowTalkBubble(const TString& text);
  void HideTalkBubble();
  void UpdateTalkBubble(int dt);
  // The venue's (or the story's last) fireworks: ten bursts and the full-screen effect, once
  // per level however often it is asked for (GameLevelEndEffects.cpp).
  void PlayEndEffects();

  // ---- Scoring: points, pop-ups, combos and goals (GameLevelScoring.cpp) ----
  // Points to the head table and the status panel alike; neither goes below 0.
  void AddScore(int points);
  // One pop-up at the room point: points (2, 20), a combo text (18) or a guest's request
  // bubble (the other kinds, with the guest). `label` names a string-table text or is empty.
  void ShowPointsPopup(int value, int x, int y, int kind, TFestraGuest* guest,
                       const TString& label);
  // A click a server would carry out, made while the heroine is the one chosen: the refusal
  // sound, and a note that tells the player to click a server first, rising whole on the
  // screen from the press (from `at`, a room point, when no press is being handled) and
  // standing there long enough to read. A new refusal takes an earlier note away.
  void RefuseWithoutAServer(TPoint at);
  // The explosion of a combo of `size`: small from 3, medium from 5, large from 7.
  void PlayPointExplosion(int size, int x, int y);
  // The award of a seating in a row: base points times the combo, the combo counting up to 10.
  void AwardSeatingCombo(int basePoints, TFestraGuest* guest);
  // The desire step of a guest's desire, with its penalty: a request left too long costs 50
  // once per 8 s of grace.
  void ApplyGuestDesire(TFestraGuest* guest, int desire, bool showIcon);
  // The goal and the expert goal, each reached once per level.
  void CheckGoals();
  // The point above the middle of the guest's bounds, where its pop-ups stand.
  TPoint GetGuestTopCentre(TFestraGuest* guest);
  // The middle of the top edge of a room object's bounds, in the room.
  template <class TRoomObject>
  static TPoint TopCentreOf(TRoomObject& object) {
    const TRect b = object.GetLocalBounds(-1);
    return TPoint{b.left + (b.right - b.left) / 2, b.top};
  }

  // ---- Deliveries, fixes and the kitchen (GameLevelDeliveries.cpp) ----
  void DeliverToGuest(TFestraWaitress* server, TFestraGuest* guest);
  void DeliverSongRequests(TFestraObject* musicTable, TFestraWaitress* server);
  void DeliverGifts(TFestraWaitress* character, TFestraObject* giftTable);
  void DumpFood(TFestraWaitress* character);
  void FixCakeTable();
  void FixSpeaker();
  void UpdateKitchen(int dt);
  void ToggleLovePotion();
  void ShowLovePotion(bool show);

  // ---- Clicks, servers and the planner (GameLevelServing.cpp) ----
  void QueueForServer(const std::shared_ptr<TFestraObject>& object);
  void OnGuestClicked(TFestraGuest* guest);
  void OnBusyGuestClicked(TFestraGuest* guest);
  void OnWaitressSelected(TFestraWaitress* waitress);
  void UpdateWaitresses(int dt);
  void UpdateFloating(int dt);
  void OnServerAtServingTable(TItemTable* table, TFestraWaitress* waitress);
  void OnServerAtItem(const std::shared_ptr<TRequestItem>& item, TFestraWaitress* waitress);
  // A new dish of the food desire (2 appetizer, 3 dinner, 4 cake) on the serving table.
  void AddFood(int food);

  // ---- Dance floor, boosts, wine and servers (GameLevelDance.cpp, GameLevelStations.cpp) ----
  void HandleDanceRequest(TFestraGuest* guest, TFestraGuest* partner);
  void ServeChampagne(TFestraWaitress* waitress);
  void BoostAllMoods();
  void ServeWineGlass(TFestraWaitress* waitress);

  // ---- Guests: the guest list, the guest sweep and reseating requests (GameLevelGuests.cpp)
  // Makes the level's guests from the script's guest list, the last entry first, in rows of
  // four above the waiting line.
  void LoadGuestList(const TLuaTable* list);
  // The per-tick guest sweep, the guests that leave, and the last guest's effect.
  void UpdateGuests(int dt);
  // Finds a chair whose neighbours are of neither type beside the guest; false when none.
  bool GenerateReseatRequest(TFestraGuest* guest);
  // Flags one seated guest of the type (-1 any) having its gift, appetizer or dinner to ask
  // for a new seat.
  void MarkRandomGuest(int type);
  // Endless: a guest that wants to sit waits in a free 40 px column of the front rank.
  void PlaceInWaitingColumn(TFestraGuest* guest);
  // Counts the guests seated at tables again.
  void RecountSeatedGuests();

  // ---- Seating: dragging a guest onto a chair and rating it (GameLevelSeating.cpp) ----
  // The player takes a standing, reseating or matching guest in hand; a seated one stands.
  void PickUpGuest(const std::shared_ptr<TFestraGuest>& guest);
  // The held guest onto the free chair under it; nothing without one.
  void DropHeldGuest();
  void SeatGuest(TFestraGuest* guest);
  void ReseatGuest(TFestraGuest* guest, bool neighbours);

  // ---- The heroine's problems and the boost meter (GameLevelProblems.cpp) ----
  // The heroine reached a dynamic problem's object: +200 and the problem goes.
  void FixDynamicVelkaEvent(int key);
  // The heroine reached a crying or drunk guest (desire 8 or 9): +200 and the guest goes on.
  void FixGuestProblem(TFestraGuest* guest, TFestraWaitress* heroine);
  void UseBoostMeter();
  bool IsBoostMeterFull() const { return mRoom.GetProps().boostMeter && mBoostMeter.IsFull(); }
  // The speaker's problem: once, after its delay, with the level's "speakerChance".
  void UpdateSpeakerProblem(int dt);

  // ---- The lovesick pair (GameLevelLovesick.cpp) ----
  // Picks a seated man and woman who are not neighbours and makes them lovesick.
  void StartLovesickPair();
  // The guest just seated beside its lovesick partner: +200 and the pair ends.
  bool CheckCoupleMatch(TFestraGuest* guest);
  // The heroine was clicked while a pair exists: both wait, with a heart, for the player to
  // seat one beside the other.
  void StartMatchmaking();
  // The match animations and the pair's timers; a partner who has left its chair (other
  // than for the player's hand) has left the pair.
  void UpdateLovesickPair(int dt);
  void SetLovesickTimes(int interval, int lifetime) { mLovesick.SetTimes(interval, lifetime); }

  // ---- Upgrades: the ones the level has (GameLevelUpgrades.cpp) and what one does
  // (LevelUpgradeEffects.cpp) ----
  // One owned upgrade's effect on the level's points, chairs, patience, serving table and
  // speeds.
  void ApplyUpgrade(int id);
  // The upgrades the level has: the story's chosen before this level, the endless
  // reception's taken so far.
  std::vector<int> LevelUpgrades() const;
  // Whether the level has the upgrade of that number (UpgradeRules.h).
  bool HasUpgrade(int id) const;
  // The questions the loading steps and the kitchen ask of the upgrades: the comfy chairs'
  // picture, the band instead of the disc jockey, the serving table's extra dishes and the
  // chef's quicker orders (each upgrade counted once, whichever slots hold it).
  bool HasComfyChairs() const;
  bool HasBand() const;
  int LargerChefTableUpgrades() const;
  int FasterChefUpgrades() const;

  // ---- The endless reception (GameLevelEndless.cpp) ----
  // Opens the upgrade choice (state 15) while an upgrade is waiting.
  void OpenArcadeUpgrade();

  // ---- What tests and the later parts of the level read and set ----
  TReceptionRoom& GetRoom() { return mRoom; }
  const TSeatingHand& GetHand() const { return mHand; }
  int GetState() const { return mFlow.state; }
  int GetSavedState() const { return mFlow.savedState; }
  int GetLoadStep() const { return mFlow.loadStep; }
  int GetPlayTime() const { return mFlow.playTime; }
  int GetLastDt() const { return mFlow.lastDt; }
  int GetClosingTimer() const { return mFlow.closingTimer; }
  int GetVenue() const { return mIdentity.venue; }
  int GetLevel() const { return mIdentity.level; }
  const TReceptionKind& GetKind() const { return mIdentity.kind; }
  uint32_t GetSeed() const { return mIdentity.seed; }
  const TLevelSettings& GetSettings() const { return mIdentity.settings; }
  const TBasicSettings& GetSpeeds() const { return mIdentity.speeds; }
  const TSounds& GetSounds() const { return mIdentity.sounds; }
  const TString& GetMusicName() const { return mIdentity.musicName; }
  const TEndlessSettings& GetEndlessSettings() const { return mReception.GetSettings(); }
  const std::deque<int>& GetReseatTimes() const { return mFlow.reseatTimes; }
  const std::vector<TKitchenOrder>& GetKitchenOrders() const { return mFlow.kitchenOrders; }
  const std::shared_ptr<TFestraWaitress>& GetCurrentServer() const { return mFlow.currentServer; }
  int GetGuestsTotal() const { return mFlow.guestsTotal; }
  void SetGuestsTotal(int total) { mFlow.guestsTotal = total; }
  int GetGuestsDone() const { return mFlow.guestsDone; }
  void SetGuestsDone(int done) { mFlow.guestsDone = done; }
  int GetGuestsSeated() const { return mFlow.guestsSeated; }
  int GetGuestsAtTables() const { return mFlow.guestsAtTables; }
  bool IsLastGuestShown() const { return mFlow.lastGuestShown; }
  void SetAllowsSeatChanges(bool allow) { mFlow.allowsSeatChanges = allow; }
  int GetNumMoodBoosts() const { return mFlow.numMoodBoosts; }
  int GetDeliveryCombo() const { return mFlow.deliveryCombo; }
  int GetLastDeliveredKind() const { return mFlow.lastDeliveredKind; }
  bool IsTalkBubbleShown() const { return mFlow.talkBubbleShown; }
  const TPoints& GetPoints() const { return mUpgraded.points; }
  const TUpgradeSlots& GetUpgradeFlags() const { return mUpgraded.flags; }
  int GetPatienceBonus() const { return mUpgraded.patienceBonus; }
  float GetCurrentServerSpeed() const { return mUpgraded.serverSpeed; }
  float GetCurrentPlannerSpeed() const { return mUpgraded.plannerSpeed; }
  const TString& GetChairImage() const { return mUpgraded.chairImage; }
  int GetGoalScore() const { return mGoals.GetPass(); }
  bool IsGoalReached() const { return mGoals.IsPassReached(); }
  bool IsExpertGoalReached() const { return mGoals.IsExpertReached(); }
  const TFoodImages& GetFoodImages() const { return mPlanning.foodImages; }
  const TPlanningRecord& GetPlanningRecord() const { return mPlanning.record; }
  int GetPlanningPoints() const { return mPlanning.points; }
  bool IsPlanningRewardPending() const { return mPlanning.rewardPending; }
  const std::vector<std::shared_ptr<TFestraSprite>>& GetPlanningFlowers() const {
    return mPlanning.flowers;
  }
  int GetEndlessUpgradesPending() const { return mReception.GetUpgradesPending(); }
  int GetEndlessUpgradesTaken() const { return mReception.GetUpgradesTaken(); }
  int GetEndlessGuestsMade() const { return mReception.GetGuestsMade(); }
  int GetAngryTime() const { return mReception.GetAngryTime(); }
  const TParkedWindow& GetUpgradeButton() const { return mUpgradeButton; }
  const std::shared_ptr<TLoadingBox>& GetLoadingBox() const { return mLoadingBox; }
  const std::shared_ptr<THintBox>& GetHintBox() const { return mHintBox; }
  const std::shared_ptr<THintBox>& GetIntroBubble() const { return mIntroBubble; }
  TLevelDialog& GetLevelDialog() { return mLevelDialog; }
  TSpecialEffectList& GetEffects() { return mEffects; }
  TSpecialEffectList& GetBackEffects() { return mBackEffects; }
  TVelkaEventList& GetVelkaEvents() { return mVelkaEvents; }
  TPopupQueue& GetPopups() { return mPopups; }
  const TSpeakerProblem& GetSpeakerProblem() const { return mSpeakerProblem; }
  TFestraGuest* GetLovesickMan() const { return mLovesick.GetMan(); }
  TFestraGuest* GetLovesickWoman() const { return mLovesick.GetWoman(); }

 private:
  friend class TUpdateGameLevelTask;

  // Construction and teardown (TGameLevel.cpp).
  void CreateRoom();
  void Start();
  void Teardown();
  void TakeFocus();
  // The script functions' registration (GameLevelBind.cpp).
  void BindScriptFunctions();

  // The states (GameLevelStates.cpp).
  void StepLoading();
  void ServingTick(int dt);
  void UpdateClosing(int dt);
  // The closing phase's step of a guest not dancing yet.
  void DanceWhenDone(TFestraGuest& guest, int dt);
  void UpdateIntro();
  void WaitForPlanning();
  void Resume();
  void OpenPlanning();
  int GetScore() const;

  // The loading steps (GameLevelLoad.cpp).
  void LoadStart();
  void LoadSpeeds(TScript* script);
  void LoadLevelNumbers(TScript* script);
  void LoadUpgrades();
  void LoadPanels();
  // The level in the status panel: its number, or the endless reception's goal step.
  void ShowLevelNumber();
  void BuildDialogTexts();
  void PlaceRoomProps();
  void LoadTablesAndGuests(TScript* script);
  void PlaceCharacters(TScript* script);
  void PlaceCharacterProps();
  // The later steps' art read ahead in the frame of loading step `step` (GameLevelArtAhead.cpp).
  void ReadArtAhead(int step);
  std::vector<TRoomArt> BackgroundOfLaterSteps(TScript* script);
  std::vector<TRoomArt> CharactersOfLaterSteps(TScript* script);

  // The end of a level (GameLevelEnd.cpp) and the level's messages (GameLevelMessages.cpp).
  bool BeginLevelEnd(int endCode);
  void ShowLevelEnd(const char* background, int mode);
  void ContinueAfterWin();
  // The developer keys of cheat mode (GameLevelKeys.cpp).
  void RunDeveloperKey(int c);

  // The goals on the status panel (GameLevelScoring.cpp).
  void ShowGoals();
  // Points of seating, reseating, problems and matches with their pop-up
  // (GameLevelAwards.cpp).
  void AwardPoints(int points, TPoint at, int kind, const char* label);
  void AwardSeatingPoints(int points, TFestraGuest* guest);

  // Clicks, servers and the heroine (GameLevelServing.cpp, GameLevelStations.cpp).
  bool HasActiveProblemOf(const TFestraGuest& guest) const;
  // Reports a serving object for a server; the heroine refuses it (RefuseWithoutAServer).
  void ReportForServer(const std::shared_ptr<TFestraObject>& object);
  void PlayRefuseSound();
  void AddServer(int look);
  // The heroine's next idle animation comes after 5 to 7 s of standing.
  void RestartPlannerIdleTimer();

  // What the tutorial is asked and told (GameLevelTutorialGates.cpp).
  bool TutorialPausesSeating();
  bool TutorialPausesRequests();
  bool TutorialPausesDishBin();
  bool TutorialAllowsChair(const TFestraChair& chair);
  void PostTutorialEvent(const char* name, int value, TFestraGuest* subject);

  // Seating's parts (GameLevelSeating.cpp).
  void SettleSeatedGuest(TFestraGuest* guest);
  void SettleNeighbour(TFestraGuest* neighbour, int view);
  void PutOnChair(TFestraGuest* guest, TFestraChair& chair, int shiftX);
  // The held guest back on the chair it was taken from, as it sat there; the hand is empty.
  void PutHeldGuestBack();
  std::shared_ptr<TFestraTable> TableOfChair(const TFestraChair& chair) const;

  // The lovesick pair is over, matched or not: each partner taken into the matchmaking goes
  // on from where it was (one in the player's hand first back on its chair), the other shows
  // its wish again (GameLevelLovesick.cpp).
  void EndLovesickPair(bool matched);

  // The mouse-down chain, from the talk bubble to the objects on the guest tables.
  void RoutePress(TPoint point);
  // Its steps (GameLevelMouse.cpp).
  bool ClickCakeTable(TPoint point);
  bool ClickSpeaker(TPoint point);
  bool ClickGuests(TPoint point);
  bool ClickCharacters(TPoint point);
  bool CharacterInFront(TPoint point) const;
  bool ClickServingObjects(TPoint point);
  bool ClickTableObjects(TPoint point);

  // The planning set-up and its reward (GameLevelPlanning.cpp).
  // Applies the stored planning record to the room, pays its points and starts serving.
  void SetUpPlanning();
  // The planning bonus, once, on the first serving tick after a set-up that paid points.
  void ShowPlanningReward();

  // Upgrades (GameLevelUpgrades.cpp).
  // Applies every upgrade the level has (at load: the story's stored ones).
  void ApplyUpgrades();
  // How many of the two the level has.
  int CountUpgrades(int first, int second) const;

  // The endless reception (GameLevelEndless.cpp).
  // The endless step of the serving tick: the angry couple, the groups, the goal.
  void UpdateEndless(int dt);
  void GenerateEndlessGroup(int dt);
  // Makes the guest the plan describes and lets it into the room.
  std::shared_ptr<TFestraGuest> CreateEndlessGuest(const TEndlessGuestPlan& plan);
  // A guest of the type with the level's looks, request timings and the patience given, not
  // yet in the room; the guest list and the endless generator dress it further
  // (GameLevelGuests.cpp).
  std::shared_ptr<TFestraGuest> MakeGuest(int type, int patience);
  void StepEndlessGoal();
  // State 15: waits for the upgrade dialog's choice and takes it.
  void UpdateUpgradeChoice();

  // ==== The level's state, by how long it lives ====

  // What the level is: set as it is made and by its loading steps, then read-only (but the
  // endless reception's level number, which its goal steps raise).
  struct TIdentity {
    TReceptionKind kind;  // story or endless: the answers that differ
    int venue = 0;
    int level = 1;
    uint32_t seed = 0;
    bool roomWatched = IsRoomWatched();
    TLevelSettings settings;
    TBasicSettings speeds;
    TSounds sounds;
    TString musicName;
    int numServers = 1;
    bool useWineTable = false;
    bool hasZiaWinText = false;
  };
  // Where the evening stands: set afresh as the level starts and loads, moved by every tick
  // until the level ends.
  struct TFlow {
    int state = 0;
    int savedState = 0;
    int endState = kLost;
    uint32_t lastTickTime = 0;
    int playTime = 0;
    int lastDt = 0;
    int nextRoomReport = 0;
    int loadStep = 0;
    int servingClock = 0;
    int closingTimer = 0;
    int plannerIdleTimer = 0;
    int serversMade = 0;
    int numMoodBoosts = 0;
    std::shared_ptr<TFestraWaitress> currentServer;
    int guestsTotal = 0;
    int guestsDone = 0;
    int guestsSeated = 0;
    int guestsAtTables = 0;
    bool lastGuestShown = false;
    bool allowsSeatChanges = false;
    std::deque<int> reseatTimes;
    std::vector<TKitchenOrder> kitchenOrders;
    int lastDeliveredKind = -1;
    int deliveryCombo = 0;
    bool readyToSeatSoundPlayed = false;
    bool bubbleHold = false;
    bool talkBubbleShown = false;
    int talkBubbleTimer = 0;
    bool endEffectsPlayed = false;
    bool levelEnded = false;
    // The point of the press being handled (none outside a press), and the refusal's note
    // while it shows.
    std::optional<TPoint> press;
    std::weak_ptr<TMovingParticle> refusalNote;
  };
  // What the upgrades make of the level: set at load from the story's stored upgrades, and
  // raised in play by the endless reception's as they are taken.
  struct TUpgraded {
    TUpgradeSlots flags{};
    TPoints points;
    float serverSpeed = 0;
    float plannerSpeed = 0;
    int patienceBonus = 0;  // the comfy chairs' patience for every new guest, in ms
    int servingTableUpgrade = 0;
    TString chairImage;
  };
  // What the planning choice gave the level: set when its record is applied, the reward
  // paid on the first serving tick after.
  struct TPlanning {
    TPlanningRecord record;
    TFoodImages foodImages;
    // The carried picture of each food (appetizer, dinner, cake).
    std::array<TString, 3> foodItemImages = {"assets/images/food/item_app1",
                                             "assets/images/food/item_dinner1",
                                             "assets/images/food/item_cake"};
    int points = 0;
    std::vector<std::shared_ptr<TFestraSprite>> flowers;
    bool rewardPending = false;
  };

  TIdentity mIdentity;
  TFlow mFlow;
  TUpgraded mUpgraded;
  // The goals, set once the settings are read; the score they judge is the head table's.
  TLevelGoals mGoals;
  TPlanning mPlanning;

  // The owners of the rest, each living as long as the level. Construction order matters:
  // the room reports to the level, and the bindings go last, before the members they reach.
  TRandom mRandom;
  TBoostMeter mBoostMeter;
  TVelkaEventList mVelkaEvents;
  TSpecialEffectList mEffects;
  TSpecialEffectList mBackEffects;
  TMetricsReporter mLevelMetrics;
  TLevelDialog mLevelDialog;
  TWindow* mPreviousFocus = nullptr;
  TReceptionRoom mRoom{*this};
  TUpdateGameLevelTask* mUpdateTask = nullptr;  // owned by the modal window's task list
  // The level's own sprites and sounds besides the room's: made as it is built and loads.
  std::shared_ptr<THintBox> mHintBox;
  std::shared_ptr<TLoadingBox> mLoadingBox;
  TArtAhead mBackgroundAhead;
  TArtAhead mCharactersAhead;
  std::shared_ptr<THintBox> mIntroBubble;
  std::shared_ptr<TFestraSprite> mIntroImage;
  std::shared_ptr<TSound> mLevelMusic;
  std::shared_ptr<TSound> mSobbingSound;
  // The tutorial controller (TTutorial.h); its script functions live as long as it does.
  TTutorial mTutorial;
  TPopupQueue mPopups;
  TSeatingHand mHand;
  TSpeakerProblem mSpeakerProblem;
  TLovesickPair mLovesick;
  TEndlessReception mReception;
  TParkedWindow mUpgradeButton;
  TLuaBindings mBindings;
};
