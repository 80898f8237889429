// The room's draw order in one place: the layer of every kind of sprite in a reception, from
// the floor up. Among the children of one parent a higher layer is drawn later, over a lower
// one. The room's standing and walking things (tables, guests, servers, the heroine, the
// speaker and band, the boost meter) are sorted by depth and spread from kFirstDepthLayer up,
// kDepthLayerStep apart; everything a player must read over them (bubbles, balloons, points,
// the lesson's arrows and text) lies above the highest of those.
#pragma once

// Children of a guest, against the guest: the hover glow under the figure, the request icon
// and the check marks over it.
inline constexpr int kGuestHighlightLayer = -1;
inline constexpr int kGuestIconLayer = 1;
inline constexpr int kGuestCheckMarkLayer = 2;
// The bride and the groom on their head table.
inline constexpr int kCoupleLayer = 1;

// Furniture that never moves, under everything that does.
inline constexpr int kChefLayer = 3;
inline constexpr int kDishBinLayer = 4;
inline constexpr int kCakeTableLayer = 5;
inline constexpr int kChampagneTableLayer = 7;
inline constexpr int kGlassLayer = 8;
// A problem's hidden walk target: the heroine's goal, never drawn.
inline constexpr int kProblemTargetLayer = 4;
// The status panel, under the room's first sorted object.
inline constexpr int kStatusPanelLayer = 507;

// The depth-sorted objects. Sorting gives them kFirstDepthLayer + i * kDepthLayerStep; the
// room's guests, tables and servers count far fewer than the 200 that stay under the bubbles.
inline constexpr int kFirstDepthLayer = 508;
inline constexpr int kDepthLayerStep = 50;
// Sorted objects wait on these layers from their making to the first sort: guests, tables and
// servers at the bottom of the order, the heroine and the music corner over it.
inline constexpr int kGuestLayer = kFirstDepthLayer;
inline constexpr int kTableLayer = kFirstDepthLayer;
inline constexpr int kServerLayer = kFirstDepthLayer;
inline constexpr int kPlannerLayer = 10509;
inline constexpr int kSpeakerWireLayer = 10510;
inline constexpr int kSpeakerLayer = 10511;
inline constexpr int kBandLayer = 10513;
inline constexpr int kBoostMeterLayer = 10513;

// Over every sorted object: the guests' request bubbles and the heroine's thought balloon,
// so that no neighbour standing or sitting in front hides one.
inline constexpr int kBubbleLayer = 10505;
// The couple's dance and the hearts that burst when a lovesick pair meets.
inline constexpr int kCoupleDanceLayer = 10508;
inline constexpr int kHeartBurstLayer = 10508;
// Points, problem alerts (each event's alerts on this layer plus its key) and the lovesick
// pair's balloon and hearts while they are made.
inline constexpr int kPopupLayer = 10514;
inline constexpr int kProblemBalloonLayer = 10514;
inline constexpr int kLovesickBalloonLayer = 10514;
// The lesson's arrows, then its text box and the marker of the chair under a held guest.
inline constexpr int kLessonArrowLayer = 10514;
inline constexpr int kLessonTextBoxLayer = 10515;
inline constexpr int kSeatMarkerLayer = 10515;
// A guest being dragged or the love potion carried, and the heroine's talk bubble: on top of
// everything, the lesson's box included, since the bubble speaks first and closes at the next
// press.
inline constexpr int kHeldGuestLayer = 10516;
inline constexpr int kHeldPotionLayer = 10516;
inline constexpr int kTalkBubbleLayer = 10517;
