// The numbers by which room objects and the level talk: object-type codes that clickable
// objects carry, the kinds of request item, the click codes of characters and the codes of
// planner problem events.
#pragma once

// Object-type codes the level's loader gives its clickable objects; -1 until given.
inline constexpr int kObjectNone = -1;
inline constexpr int kObjectGuestTable = 1301;
inline constexpr int kObjectMusicTable = 1302;
inline constexpr int kObjectHeadTable = 1303;
inline constexpr int kObjectChefStation = 1304;
inline constexpr int kObjectHeroine = 1306;
inline constexpr int kObjectDishBin = 1307;
// The one object that may be clicked again while it is already a server's last target.
inline constexpr int kObjectWineTable = 1308;
// The love potion icon the heroine hands out.
inline constexpr int kObjectLovePotion = 1850;

// Kinds of request item: the three foods (also the serving table's kinds), the gift, the song
// list and the drink.
inline constexpr int kItemAppetizer = 1;
inline constexpr int kItemDinner = 2;
inline constexpr int kItemCake = 3;
inline constexpr int kItemGift = 4;
inline constexpr int kItemSong = 6;
inline constexpr int kItemDrink = 7;

// Click codes of characters.
inline constexpr int kClickGuest = 1500;
inline constexpr int kClickGuestBusy = 1501;
inline constexpr int kClickCharacter = 1900;
// The level's own: the guest in the player's hand was let go.
inline constexpr int kClickDrop = 1502;

// Codes of planner problem events, handled where the object-type codes are.
inline constexpr int kEventCakeTipped = 1002;
inline constexpr int kEventSpeaker = 1003;
inline constexpr int kEventHeadTable = 1004;
inline constexpr int kEventTissue = 1005;
inline constexpr int kEventCoffee = 1006;
