// The game's report of a room read back (RoomView.h).
#include "tests/game/level/bot/RoomView.h"

#include <charconv>
#include <string_view>

namespace {

// The blank-separated words of the line, read one at a time.
class TWords {
 public:
  // mEnd only bounds from_chars; the scans for blanks and word ends stop at the NUL that c_str()
  // places after the last character.
  explicit TWords(const std::string& line) : mAt(line.c_str()), mEnd(mAt + line.size()) {}
  // The next word; empty at the end of the line.
  std::string_view Word() {
    SkipBlanks();
    const char* start = mAt;
    while (!AtWordEnd(mAt)) ++mAt;
    // The view points into the line itself, so it is valid only while that string lives. Blanks or
    // the line's end give an empty view.
    return {start, static_cast<size_t>(mAt - start)};
  }
  // This returns false for an empty word, so a missing name makes its record fail.
  bool Word(std::string* word) {
    word->assign(Word());
    return !word->empty();
  }
  // Read in place, in one pass: the bot reads the room every few ticks.
  bool Int(int* value) {
    SkipBlanks();
    // from_chars takes an optional minus sign and digits. For "12x" it reads 12, but the value is
    // refused because x is not a word end. On any failure mAt stays where it was.
    const auto [end, error] = std::from_chars(mAt, mEnd, *value);
    if (error != std::errc{} || !AtWordEnd(end)) return false;
    mAt = end;
    return true;
  }
  bool Flag(bool* value) {
    int n = 0;
    // Any nonzero number reads as true, so "2" sets the flag.
    if (!Int(&n)) return false;
    *value = n != 0;
    return true;
  }
  // The fields come in left, top, right, bottom order. The && chain stops at the first bad field
  // and leaves the earlier fields written.
  bool Rect(TRect* r) { return Int(&r->left) && Int(&r->top) && Int(&r->right) && Int(&r->bottom); }

 private:
  void SkipBlanks() {
    while (*mAt == ' ') ++mAt;
  }
  // The line's end is its terminating NUL.
  static bool AtWordEnd(const char* at) { return *at == ' ' || *at == '\n' || *at == '\0'; }
  const char* mAt;
  const char* mEnd;
};

bool ReadGuest(TWords& in, TRoomView::TGuest* g) {
  // The eleven fields must come in exactly this order. One missing field makes the guest record
  // fail.
  return in.Int(&g->number) && in.Flag(&g->visible) && in.Rect(&g->bounds) && in.Int(&g->anim) &&
         in.Int(&g->desire) && in.Int(&g->table) && in.Int(&g->seat) && in.Flag(&g->waiting) &&
         in.Int(&g->preference) && in.Int(&g->type) && in.Int(&g->mood);
}

bool ReadTable(TWords& in, TRoomView::TTable* t) {
  int chairs = 0;
  // The chair count is kept within 0..64 before resize, so a corrupt count never asks for a
  // negative or huge vector.
  if (!in.Int(&t->colour) || !in.Int(&chairs) || chairs < 0 || chairs > 64) return false;
  t->chairs.resize(chairs);
  for (TRoomView::TChair& chair : t->chairs)
    if (!in.Flag(&chair.occupied) || !in.Rect(&chair.seat)) return false;
  return true;
}

bool ReadStaff(TWords& in, TRoomView::TStaff* s) {
  int queued = 0;
  if (!in.Int(&s->role) || !in.Int(&s->pending) || !in.Rect(&s->bounds) || !in.Int(&s->walksTo) ||
      !in.Int(&s->firstItem) || !in.Int(&s->secondItem) || !in.Int(&queued) || queued < 0 ||
      queued > 64)
    return false;
  // queued was bounded to 0..64 above, in the same way as the table's chairs.
  s->queued.resize(queued);
  for (int& guest : s->queued)
    if (!in.Int(&guest)) return false;
  return true;
}

}  // namespace

// This is a linear scan that returns the first guest with the number, in report order.
const TRoomView::TGuest* TRoomView::Guest(int number) const {
  for (const TGuest& guest : guests)
    if (guest.number == number) return &guest;
  return nullptr;
}

const TRoomView::TGuest* TRoomView::GuestAt(int table, int seat) const {
  // Standing guests carry -1 for both table and seat. Without this check, GuestAt(-1, -1) would
  // return a standing guest.
  if (table < 0 || seat < 0) return nullptr;
  for (const TGuest& guest : guests)
    if (guest.table == table && guest.seat == seat) return &guest;
  return nullptr;
}

// This returns the first object of the type in report order. Visibility is not checked here.
const TRoomView::TObject* TRoomView::Object(int type) const {
  for (const TObject& object : objects)
    if (object.type == type) return &object;
  return nullptr;
}

const TRoomView::TProp* TRoomView::Prop(const char* name) const {
  for (const TProp& prop : props)
    if (prop.name == name) return &prop;
  return nullptr;
}

bool ParseRoomView(const std::string& line, TRoomView* view) {
  // rfind at position 0 works as a prefix test, so "fps: 60" or "xroom ..." is refused before the
  // view is touched.
  if (line.rfind("room ", 0) != 0) return false;
  *view = TRoomView{};
  TWords in(line);
  in.Word();  // "room"
  // The header holds eight numbers in fixed order. "room 1 2" fails at the third, because
  // from_chars finds no digits at the line's end.
  if (!in.Int(&view->playTime) || !in.Int(&view->state) || !in.Int(&view->held) ||
      !in.Int(&view->server) || !in.Int(&view->allowedChair) || !in.Int(&view->pickUp) ||
      !in.Int(&view->lovesickMan) || !in.Int(&view->lovesickWoman))
    return false;
  // Records are read until Word returns empty at the line's end.
  for (std::string_view record = in.Word(); !record.empty(); record = in.Word()) {
    // ok stays false for an unknown tag, so one unrecognised record refuses the whole line.
    bool ok = false;
    if (record == "guest") {
      // Each record is appended before it is read. A failed read leaves a partial entry, but the
      // parse then returns false.
      ok = ReadGuest(in, &view->guests.emplace_back());
    } else if (record == "table") {
      ok = ReadTable(in, &view->tables.emplace_back());
    } else if (record == "staff") {
      ok = ReadStaff(in, &view->staff.emplace_back());
    } else if (record == "slot") {
      TRoomView::TSlot& slot = view->slots.emplace_back();
      ok = in.Rect(&slot.bounds) && in.Int(&slot.kind) && in.Int(&slot.marks);
    } else if (record == "object") {
      TRoomView::TObject& object = view->objects.emplace_back();
      ok = in.Int(&object.type) && in.Rect(&object.bounds);
    } else if (record == "prop") {
      TRoomView::TProp& prop = view->props.emplace_back();
      ok = in.Word(&prop.name) && in.Rect(&prop.bounds);
    } else if (record == "event") {
      TRoomView::TEvent& event = view->events.emplace_back();
      ok = in.Int(&event.code) && in.Flag(&event.reachable) && in.Flag(&event.dynamic) &&
           in.Rect(&event.balloon);
    } else if (record == "boosts") {
      // If the boosts record appears more than once, the later values overwrite the earlier ones.
      ok =
          in.Int(&view->moodBoosts) && in.Flag(&view->boostMeterFull) && in.Rect(&view->boostMeter);
    }
    // For example, with a trailing "guest 1 x" the number 1 is read, then the flag "x" fails and
    // the line is refused.
    if (!ok) return false;
  }
  return true;
}
