// The reception room's fixed props: the tables and stations the player and the servers use,
// the band and the chef, the panels, the dance floor and the love potion, each made and placed
// by the room's building steps (RoomBuild.cpp) and let go by the room (TReceptionRoom).
#pragma once

#include <array>
#include <memory>

class TCakeTable;
class TDishBin;
class TFestraAnimSprite;
class TFestraSprite;
class TFestraStateAnim;
class TGuestBook;
class TItemTable;
class TScoreTable;
class TSimpleIcon;
class TSMenu;
class TSpeaker;
class TStatusWidget;

struct TRoomProps {
  // The chef's animation states, in the order the loader adds them.
  static constexpr int kChefIdle = 0, kChefSpin = 1, kChefServe = 2;

  std::shared_ptr<TFestraSprite> danceFloor;
  std::shared_ptr<TFestraSprite> lovePotion;
  std::shared_ptr<TFestraSprite> hintPointer;
  std::array<std::shared_ptr<TFestraSprite>, 2> chairIcons;
  std::shared_ptr<TSimpleIcon> lovePotionIcon;
  std::shared_ptr<TScoreTable> headTable;
  std::shared_ptr<TDishBin> musicTable;
  std::shared_ptr<TItemTable> servingTable;
  std::shared_ptr<TSMenu> menu;
  std::shared_ptr<TGuestBook> guestBook;
  std::shared_ptr<TStatusWidget> statusWidget;
  std::array<std::shared_ptr<TFestraStateAnim>, 2> heartBursts;
  std::shared_ptr<TCakeTable> cakeTable;
  std::shared_ptr<TFestraStateAnim> chef;
  std::shared_ptr<TDishBin> dishBin;
  std::shared_ptr<TDishBin> wineTable;
  std::shared_ptr<TDishBin> champagneTable;
  std::shared_ptr<TSpeaker> speaker;
  std::shared_ptr<TFestraStateAnim> speakerWire;
  std::shared_ptr<TFestraStateAnim> band;
  std::shared_ptr<TFestraAnimSprite> boostMeter;
};
