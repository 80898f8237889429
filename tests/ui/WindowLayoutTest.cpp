// Layout scripts building window trees: coordinate codes, parents growing to hold their
// children, styles through "parent" chains, localised labels, buttons with their looks and
// commands, window types by name and windows their parents refuse.
#include <gtest/gtest.h>

#include <string>

#include "tests/ui/WindowScriptFixture.h"
#include "tvlib/core/TStringTable.h"
#include "tvlib/ui/TButton.h"
#include "tvlib/ui/TText.h"
#include "tvlib/ui/TTextBlock.h"
#include "tvlib/ui/TTextEdit.h"
#include "tvlib/ui/WindowPlacement.h"

namespace {

// One axis of a placement: the alignment, the coded position and size, and the values they should
// resolve to.
struct AxisCase {
  const char* what;
  int align, position, size;
  int wantPosition, wantSize;
};

TEST(WindowPlacement, CoordinateCodesOfOneAxis) {
  const int extent = 800;
  // Going by the case names, 80000 codes the centre and 160000 the far edge or full extent, each
  // with an offset added. Traced against the 800 extent: a centred size of 200 starts at (800 -
  // 200) / 2 = 300. Position 160000 - 30 gives 770, and -10 gives 790. Size 160000 - 20 gives 780.
  // Filling from 100 leaves 700, and a size of -100 at 500 starts at 400. For kPlaceCentre the box
  // is centred on 400, giving 350; for kPlaceFar it ends there, giving 300.
  const AxisCase cases[] = {
      {"plain", kPlaceNear, 10, 50, 10, 50},
      {"centred", kPlaceNear, 80000, 200, 300, 200},
      {"centred plus offset", kPlaceNear, 80000 + 15, 200, 315, 200},
      {"centred minus offset", kPlaceNear, 80000 - 15, 200, 285, 200},
      {"from the far edge", kPlaceNear, 160000 - 30, 20, 770, 20},
      {"negative position", kPlaceNear, -10, 5, 790, 5},
      {"fill less a margin", kPlaceNear, 0, 160000 - 20, 0, 780},
      {"fill from a position", kPlaceNear, 100, 160000, 100, 700},
      {"fill from a negative position", kPlaceNear, -100, 160000, 700, 100},
      {"backward size", kPlaceNear, 500, -100, 400, 100},
      {"backward from the far edge", kPlaceNear, 160000, -100, 700, 100},
      {"centred fill, margin inside", kPlaceNear, 80000 + 10, 160000 - 40, 20, 740},
      {"centred fill, margin outside", kPlaceNear, 80000 - 10, 160000 - 40, 0, 740},
      {"aligned on its centre", kPlaceCentre, 400, 100, 350, 100},
      {"aligned on its far edge", kPlaceFar, 400, 100, 300, 100},
      {"very negative size fills", kPlaceNear, 10, -(160000 - 20), 10, 770},
  };
  // ResolveAxis rewrites position and size through their pointers, so each case works on copies of
  // its codes.
  for (const AxisCase& c : cases) {
    int position = c.position;
    int size = c.size;
    ResolveAxis(c.align, &extent, &position, &size);
    EXPECT_EQ(position, c.wantPosition) << c.what;
    EXPECT_EQ(size, c.wantSize) << c.what;
  }
  // Without an extent the codes are left as written.
  int position = 80000;
  int size = 100;
  ResolveAxis(kPlaceNear, nullptr, &position, &size);  // no parent: nothing to resolve against
  EXPECT_EQ(position, 80000);
}

class WindowLayoutTest : public WindowScriptFixture {};

TEST_F(WindowLayoutTest, TablesBuildNestedWindowsPlacedByTheirCodes) {
  // The panel, 200 x 100, is centred in the 800 x 600 root at 300, 250. Inside it, "right" sits at
  // x = -10, giving 190..200, with a height of kMax - 20 = 80. "low" sits at y = kMax - 10, giving
  // 90..100. The noted dialog size ends as 3x4, the sibling's.
  Run("MakeDialog{ Window{ name = 'panel', x = kCenter, y = kCenter, w = 200, h = 100,"
      "  Window{ name = 'right', x = -10, y = 0, w = 10, h = kMax - 20 },"
      "  Window{ name = 'low', x = 0, y = kMax - 10, w = 20, h = 10 } },"
      "  Window{ name = 'sibling', x = 1, y = 2, w = 3, h = 4 } }"
      "Note(gDialogWidth .. 'x' .. gDialogHeight)");
  TWindow* panel = Find("panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetParent(), mRoot);
  EXPECT_TRUE(SameRect(panel->GetRect(), TRect{300, 250, 500, 350}));
  EXPECT_TRUE(SameRect(Find("right")->GetRect(), TRect{190, 0, 200, 80}));
  EXPECT_TRUE(SameRect(Find("low")->GetRect(), TRect{0, 90, 20, 100}));
  EXPECT_EQ(Find("right")->GetParent(), panel);
  EXPECT_EQ(Find("sibling")->GetParent(), mRoot);  // the panel was popped after its children
  EXPECT_EQ(Notes(), "3x4;");
  // After the dialog, the script's parent stack is back to the root alone.
  EXPECT_EQ(mScript->GetParents(), std::vector<TWindow*>{mRoot});
}

TEST_F(WindowLayoutTest, ALayoutFileRunsInsideTheGivenParent) {
  WriteAsset("scripts/part.lua",
             "MakeDialog{ Window{ name = 'part', x = -20, y = 0, w = 20, h = 5 } }");
  auto* holder = new TWindow;
  holder->SetSize(100, 100);
  mRoot->AddChild(holder, false);
  // The holder becomes the parent for the file's run, so x = -20 in its width of 100 gives
  // 80..100.
  EXPECT_TRUE(Manager().RunWindowScript(holder, "assets/scripts/part.lua"));
  EXPECT_EQ(Find("part")->GetParent(), holder);
  EXPECT_TRUE(SameRect(Find("part")->GetRect(), TRect{80, 0, 100, 5}));
  EXPECT_EQ(mScript->GetParents(), std::vector<TWindow*>{mRoot});
  // A missing file returns false and logs, and it leaves the parent stack as it was.
  EXPECT_FALSE(Manager().RunWindowScript(holder, "assets/scripts/none.lua"));
  EXPECT_EQ(mScript->GetParents(), std::vector<TWindow*>{mRoot});
  EXPECT_NE(Log().find("no layout script 'assets/scripts/none.lua'"), std::string::npos) << Log();
}

TEST_F(WindowLayoutTest, ParentsGrowToHoldTheirChildren) {
  // "box" has no size and takes 10 + 300 = 310 by 20 from its child. In "small", a child at 40, 45
  // of size 30 reaches 70, 75, so the 50 x 50 parent grows to that.
  Run("MakeDialog{ Window{ name = 'box', x = 5, y = 5, Window{ x = 10, y = 0, w = 300, h = 20 } },"
      "  Window{ name = 'small', x = 0, y = 0, w = 50, h = 50,"
      "    Window{ x = 40, y = 45, w = 30, h = 30 } } }");
  // A parent without a size is widened to x + w of its first child.
  EXPECT_EQ(Find("box")->GetWidth(), 310);
  EXPECT_EQ(Find("box")->GetHeight(), 20);
  // A child reaching past the edge grows its parent.
  EXPECT_TRUE(SameRect(Find("small")->GetRect(), TRect{0, 0, 70, 75}));
}

TEST_F(WindowLayoutTest, StylesFollowTheParentChainAndEndWithTheirGroup) {
  // The dialog style gives h 30 and w 40, and the group appends w 7 for "inner" only. The first
  // note shows the dialog's style gone once it ends. GetTag then finds "font" through the parent
  // chain, while a table's own tag wins over it.
  Run("local base = { h = 30 }"
      "MakeDialog{ SetStyle(base), AppendStyle{ w = 40 },"
      "  Window{ name = 'styled', x = 0, y = 0 },"
      "  Group{ AppendStyle{ w = 7 }, Window{ name = 'inner', x = 0, y = 0 } },"
      "  Window{ name = 'after', x = 0, y = 0 } }"
      "Note(tostring(gCurrentDefaultStyle.h))"
      "gCurrentDefaultStyle = { parent = { font = 'F' } }"
      "Note(GetTag({}, 'font'))"
      "Note(tostring(GetTag({ font = 'own' }, 'font')))");
  EXPECT_TRUE(SameRect(Find("styled")->GetRect(), TRect{0, 0, 40, 30}));
  EXPECT_TRUE(SameRect(Find("inner")->GetRect(), TRect{0, 0, 7, 30}));
  EXPECT_TRUE(SameRect(Find("after")->GetRect(), TRect{0, 0, 40, 30}));  // the group's style ended
  EXPECT_EQ(Notes(), "nil;F;own;");  // and the dialog's styles ended with it
}

TEST_F(WindowLayoutTest, LabelsAreLocalisedThroughTheStringTable) {
  // The table maps the key play_label to "Let us play".
  mData.stringTable = std::make_unique<TStringTable>();
  const std::string workbook =
      "<Workbook><Table><Row><Cell><Data>play_label</Data></Cell>"
      "<Cell><Data>Let us play</Data></Cell></Row></Table></Workbook>";
  mData.stringTable->LoadBuffer(workbook.data(), workbook.size());
  struct Case {
    const char* label;
    const char* shown;
  };
  const Case cases[] = {{"#Play", "Play"}, {"3.5", "3.5"}, {"play_label", "Let us play"}};
  // Without localising, labels show as written. With it, a leading "#" is dropped and the rest
  // shown as is, "3.5" stays, and play_label is looked up.
  for (bool localize : {false, true}) {
    Manager().SetLocalizeLabels(localize);
    for (const Case& c : cases) {
      Run(("MakeDialog{ Text{ name = 't', label = '" + std::string(c.label) +
           "', font = { 'round', 10, { 1, 1, 1, 1 } }, x = 0, y = 0, w = 100, h = 20 } }"
           "Note(GetLabel('t')) DestroyWindow('t')")
              .c_str());
      // The tick carries out DestroyWindow('t'), so the next run can make a fresh "t".
      Tick();
    }
  }
  EXPECT_EQ(Notes(), "#Play;3.5;play_label;Play;3.5;Let us play;");
}

TEST_F(WindowLayoutTest, TextErrorsAndEmptyTextWindows) {
  // A font with an empty name, or a height of 0, is logged and no window is made.
  Run("MakeDialog{ Text{ name = 'nameless', font = { '', 10 }, w = 10, h = 10 } }");
  EXPECT_NE(Log().find("Font error: Font has no name!"), std::string::npos);
  Run("MakeDialog{ Text{ name = 'flat', font = { 'round', 0 }, w = 10, h = 10 } }");
  EXPECT_NE(Log().find("Font error: Font has zero height!"), std::string::npos);
  EXPECT_EQ(Find("nameless"), nullptr);
  EXPECT_EQ(Find("flat"), nullptr);
  // The zero-sized text window is logged with its name and label and is noted with an empty label.
  // GetLabel names a plain window and a missing one in its reply.
  Run("MakeDialog{ Window{ name = 'zero', x = 0, y = 0, w = 0, h = 0,"
      "  Text{ name = 'empty', label = 'hi', font = { 'round', 10 }, w = 0, h = 0 } } }"
      "Note(GetLabel('empty')) Note(GetLabel('zero')) Note(GetLabel('none'))");
  EXPECT_NE(Log().find("ERROR: Attempting to create text window of size(0,0): named 'empty', "
                       "label 'hi'"),
            std::string::npos);
  EXPECT_EQ(Notes(), ";zero_is_not_a_TText_window_or_TButton;none_is_not_found;");
}

// A window that refuses to be added (its Init fails); counts its deletions.
int gRefusedDeleted = 0;
class TRefusingWindow : public TWindow {
 public:
  ~TRefusingWindow() override { ++gRefusedDeleted; }
  static TWindow* Create() { return new TRefusingWindow; }
  bool Init() override { return false; }
};

// Only the two refusing windows, "bad" and "again", are counted. "child" is never found, and
// "after" still lands in "outer", so the refusal left the parent stack intact. Calling the made
// table returns false.
TEST_F(WindowLayoutTest, ARefusedWindowIsDeletedWithoutChildrenAndKeepsItsParent) {
  gRefusedDeleted = 0;
  Manager().AddWindowType("Refuser", &TRefusingWindow::Create);
  Run("MakeDialog{ Window{ name = 'outer', x = 0, y = 0, w = 100, h = 100,"
      "  Refuser{ name = 'bad', Window{ name = 'child', w = 5, h = 5 } },"
      "  Window{ name = 'after', w = 5, h = 5 } },"
      "  Window{ name = 'top', w = 5, h = 5 } }"
      "Note(tostring(Refuser{ name = 'again' }()))");
  EXPECT_EQ(gRefusedDeleted, 2);
  EXPECT_EQ(Find("bad"), nullptr);
  EXPECT_EQ(Find("child"), nullptr);
  EXPECT_EQ(Find("after")->GetParent(), Find("outer"));
  EXPECT_EQ(Find("top")->GetParent(), mRoot);
  EXPECT_EQ(Notes(), "false;");
}

// A window of a registered type that notes when it is told it was created and focused.
class TNotingWindow : public TWindow {
 public:
  static TWindow* Create() { return new TNotingWindow; }
  void OnCreated() override {
    // Notes name and size, so the note shows whether the table's values were applied before
    // OnCreated.
    NoteFromScript(TString::Format("created %s %dx%d", GetName().c_str(), GetWidth(), GetHeight()));
  }
  void OnFocus(TWindow* /*previous*/) override { NoteFromScript(TString("focus ") + GetName()); }
};

TEST_F(WindowLayoutTest, WindowTypesByNameAndFactories) {
  // The type name "Panel" now builds TNotingWindow. An unknown factory, "nothing", still yields a
  // window, and XSellWindow is accepted by name.
  Manager().AddWindowType("Panel", &TNotingWindow::Create);
  Run("MakeDialog{ Panel{ name = 'typed', x = 0, y = 0, w = 9, h = 9,"
      "  Window{ name = 'inside', w = 1, h = 1 } },"
      "  Window{ name = 'fallback', factory = 'nothing', w = 2, h = 2 },"
      "  XSellWindow{ name = 'xsell', w = 3, h = 3 } }"
      "RealSetFocus('typed')");
  // Told once it is set up from its table, and once it has the focus.
  EXPECT_EQ(Notes(), "created typed 9x9;focus typed;");
  EXPECT_EQ(Manager().GetFocus(), Find("typed"));
  EXPECT_EQ(Find("inside")->GetParent(), Find("typed"));
  EXPECT_NE(Find("fallback"), nullptr);
  EXPECT_NE(Find("xsell"), nullptr);
  // Factories exist under "_button", "_text" and "_textedit", but "_window" has none.
  EXPECT_NE(Manager().GetFactory("_button"), nullptr);
  EXPECT_NE(Manager().GetFactory("_text"), nullptr);
  EXPECT_NE(Manager().GetFactory("_textedit"), nullptr);
  EXPECT_EQ(Manager().GetFactory("_window"), nullptr);
}

TEST_F(WindowLayoutTest, ButtonsTakeTheirKindOptionsLabelAndLooks) {
  // BeginGroup marks the radio button as the first of its group. The options close, default and
  // sendToParent are expected as the three flags kButtonReturnValue, kButtonDefault and
  // kButtonToScreen.
  Run("MakeDialog{ BeginGroup(), Button{ name = 'radio', type = kRadio, on = true,"
      "    x = 0, y = 0, w = 60, h = 20, label = 'Pick', font = { 'round', 10, { 1, 1, 1, 1 } } },"
      "  Button{ name = 'pics', graphics = { 'a.png', 'b.png', 'c.png' }, close = true,"
      "    default = true, sendToParent = true, x = 0, y = 30, w = 10, h = 10 } }"
      "Note(GetLabel('radio')) SetLabel('radio', 'ignored') Note(GetLabel('radio'))");
  TButton* radio = TButton::CastToButton(Find("radio"));
  ASSERT_NE(radio, nullptr);
  EXPECT_EQ(radio->GetType(), kButtonRadio);
  EXPECT_TRUE(radio->IsChecked());
  EXPECT_TRUE(radio->GetFlags() & kWindowRadioStart);
  EXPECT_STREQ(radio->GetLabelText().c_str(), "Pick");
  // The label joined every look: it stays visible whatever layer the state shows.
  TWindow* label = radio->FindChild("label", -1);
  ASSERT_NE(label, nullptr);
  for (int state : {kButtonIdle, kButtonHover, kButtonPressed}) {
    radio->SetState(state);
    EXPECT_TRUE(label->IsVisible()) << state;
  }
  TButton* pics = TButton::CastToButton(Find("pics"));
  ASSERT_NE(pics, nullptr);
  EXPECT_EQ(pics->GetOptions(), kButtonReturnValue | kButtonDefault | kButtonToScreen);
  // Each of the three graphics becomes the only child of its layer, named image1 to image3.
  for (int layer = 0; layer < 3; ++layer) {
    ASSERT_EQ(pics->GetLayerChildren(layer).size(), 1u);
    EXPECT_STREQ(pics->GetLayerChildren(layer)[0]->GetName().c_str(),
                 TString::Format("image%d", layer + 1).c_str());
  }
  // The button starts on layer 0, where only image1 is visible.
  EXPECT_EQ(pics->GetLayer(), 0);
  EXPECT_TRUE(pics->FindChild("image1", 1)->IsVisible());
  EXPECT_FALSE(pics->FindChild("image2", 1)->IsVisible());
  // SetLabel leaves a button's label unchanged, so both notes read "Pick".
  EXPECT_EQ(Notes(), "Pick;Pick;");  // a button's label is not a text window's
}

TEST_F(WindowLayoutTest, TextEditsTakeTheirLimitsAndPasswordMode) {
  // The length limits the text to 4 characters, password mode shows stars, and "z" is in the
  // ignore set.
  Run("MakeDialog{ TextEdit{ name = 'entry', label = 'abc', length = 4, password = true,"
      "  ignore = 'z', font = { 'round', 10, { 1, 1, 1, 1 } }, x = 0, y = 0, w = 100, h = 20 } }");
  auto* edit = static_cast<TTextEdit*>(Find("entry"));
  ASSERT_TRUE(edit && edit->IsKindOf(TTextEdit::GetClassId()));
  EXPECT_EQ(edit->GetMaxLength(), 4);
  EXPECT_STREQ(edit->GetText().c_str(), "abc");
  EXPECT_STREQ(edit->GetBlock()->GetText().c_str(), "***");  // shown as stars
  // "z" is dropped and "d" fills the fourth place, so "e" no longer fits.
  edit->OnChar('z');
  edit->OnChar('d');
  edit->OnChar('e');
  EXPECT_STREQ(edit->GetText().c_str(), "abcd");
}

TEST_F(WindowLayoutTest, WindowFunctionsActOnNamedWindows) {
  // SetPosition with kCenter gives (800 - 50) / 2 = 375, and -60 from the bottom of 600 gives 540.
  Run("MakeDialog{ Window{ name = 'a', x = 0, y = 0, w = 50, h = 50 },"
      "  Button{ name = 'b', x = 0, y = 60, w = 10, h = 10 } }"
      "SetPosition('a', kCenter, -60) RealSetFocus('b')"
      "SetCommand('b', function() Note('command') end)"
      "Note(tostring(StringToClipboard('copied')) .. ' ' .. GetTimer())"
      "Note(tostring(ImageLoaded('a'))) DestroyWindow('a')");
  EXPECT_TRUE(SameRect(Find("a")->GetRect(), TRect{375, 540, 425, 590}));
  EXPECT_EQ(Manager().GetFocus(), Find("b"));
  EXPECT_EQ(Platform().GetClipboardText(), TString("copied"));
  // GetTimer reads the fixture's clock, so it matches TPlatform::GetTime. ImageLoaded is false for
  // a plain window.
  EXPECT_EQ(Notes(), "true " + std::to_string(TPlatform::GetTime()) + ";false;");
  Tick();
  // DestroyWindow takes effect only at the tick.
  EXPECT_EQ(Find("a"), nullptr);
  TButton::CastToButton(Find("b"))->Fire();
  Run("return function() WaitForMessage(nil, true) end");  // a queued command runs after a wait
  Tick();                                                  // the click wakes it
  EXPECT_EQ(Notes(), "true " + std::to_string(TPlatform::GetTime()) + ";false;command;");
}

}  // namespace
