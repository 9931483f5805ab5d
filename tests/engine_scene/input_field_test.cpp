// Input fields: caret, selection and deletion over multi-byte text, the
// input method's composition, the length limit, pasting, taps and drags,
// lines, and the caret images. Text is measured by the headless estimate:
// at size 20 an ASCII character is 10 units wide, any other 20, a line 24.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/components.h"
#include "engine/core/frame.h"
#include "engine/core/pointer.h"
#include "engine/core/scene.h"

using namespace engine;

namespace {

// A 1080x1920 screen whose canvas units are screen pixels, with a field at
// the canvas centre inside a holder; the text fills the field, upper left.
struct FieldScreen {
  // Declared before the pointer input, which is built on it; members are destroyed in reverse
  // order, so the scene outlives the input.
  Scene scene;
  PointerInput input{scene};
  GameObject* holder = nullptr;
  InputField* field = nullptr;
  Text* text = nullptr;
  // Filled by the listeners below, one list per event. The order between different events is
  // therefore not recorded.
  std::vector<std::string> changes, ends, submits;

  explicit FieldScreen(InputField::LineType type = InputField::LineType::SingleLine, Vector2 size = {400, 48}) {
    Scene::SetCurrent(&scene);
    scene.Create("Main Camera")->AddComponent<Camera>()->screenSize = {1080, 1920};
    GameObject* canvas = scene.Create("CanvasRoot");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    holder = canvas->AddChild("Holder");
    holder->rect().SetSizeDelta({600, 300});
    GameObject* f = holder->AddChild("Field");
    f->rect().SetSizeDelta(size);
    // The image gives the field a surface that taps can hit; the text on top of it takes none, see
    // raycastTarget below.
    f->AddComponent<Image>();
    field = f->AddComponent<InputField>();
    GameObject* t = f->AddChild("Text");
    // Anchors at the two corners and a zero size delta stretch the text over the whole field, so a
    // field 400 wide has its text starting at x -200.
    t->rect().SetAnchorMin({0, 0});
    t->rect().SetAnchorMax({1, 1});
    t->rect().SetSizeDelta({0, 0});
    text = t->AddComponent<Text>();
    text->fontSize = 20;
    text->alignment = TextAnchor::UpperLeft;
    text->raycastTarget = false;
    field->textComponent = text;
    field->lineType = type;
    // The listeners keep a pointer to this object, so it must stay where it was built and not be
    // copied or moved.
    field->onValueChanged.AddListener([this](std::string s) { changes.push_back(s); });
    field->onEndEdit.AddListener([this](std::string s) { ends.push_back(s); });
    field->onSubmit.AddListener([this](std::string s) { submits.push_back(s); });
  }
  ~FieldScreen() {
    // Ending the edit can still call the listeners. It happens in the destructor's body, while the
    // lists and the scene exist.
    field->DeactivateInputField();
    Scene::SetCurrent(nullptr);
  }

  // Screen point of a point of the text's rectangle (x from its left, y down from its top).
  Vector2 OnText(float x, float y) const {
    // The rectangle's y grows upwards, so y is taken off its top. In a field of 400 by 48, the
    // point (21, 12) becomes (-179, 12) in the text's own space.
    const Rect r = text->transform().rect();
    return WorldToScreen(text->transform().TransformPoint({r.x + x, r.yMax() - y, 0}));
  }
  void Edit(const std::string& s) {
    field->SetText(s);
    field->ActivateInputField();
    // Clears what setting the start text may have reported, so a test sees just the changes made
    // by its own edits.
    changes.clear();
  }
  // The caret images are not children of the text but lie in an object beside it, under the field.
  // Gives null while the named image does not exist.
  GameObject* Visual(const std::string& name) const { return text->gameObject()->parent()->Find("InputCaret/" + name); }
};

// Offsets in code points. The anchor stays where the selection began and the caret moves, so a
// selection made leftwards has the caret below the anchor, as in {3, 2}; equal numbers mean no
// selection.
struct Selection {
  int anchor, caret;
  bool operator==(const Selection&) const = default;
};
// Lets a failed comparison print the two offsets instead of raw bytes.
std::ostream& operator<<(std::ostream& o, const Selection& s) { return o << "[" << s.anchor << "," << s.caret << "]"; }
Selection Sel(const InputField& f) { return {f.selectionAnchor(), f.caretPosition()}; }

// The start text has 9 code points in 16 bytes: a 0, ñ 1, 金 2, the emoji 3, e 4, its mark 5, the
// space 6, z 7 and 8. A caret at 5 would split the letter from its mark, so moving left from 6
// lands on 4. The literal is broken after \x80 because a hex escape takes in any hex digit that
// follows, and e is one.
TEST(InputField, CaretSelectionAndDeletionOverMultiByteText) {
  // a ñ 金 😀 é (e + combining acute: one character of two code points) space z z
  const std::string start = "a\xC3\xB1\xE9\x87\x91\xF0\x9F\x98\x80" "e\xCC\x81 zz";
  const std::string e_ = "e\xCC\x81";
  struct Step {
    const char* what;
    EditKey key;
    bool shift, word;
    std::string text;
    Selection sel;
  };
  // Each step starts from the text and caret left by the one before, so one wrong step can fail
  // those after it. The first failure is the one to read.
  const std::vector<Step> steps = {
      {"left over one letter", EditKey::Left, false, false, start, {8, 8}},
      {"word left to the word's start", EditKey::Left, false, true, start, {7, 7}},
      {"left over the space", EditKey::Left, false, false, start, {6, 6}},
      {"left over a letter with its mark", EditKey::Left, false, false, start, {4, 4}},
      {"backspace takes the four-byte emoji", EditKey::Backspace, false, false,
       "a\xC3\xB1\xE9\x87\x91" + e_ + " zz", {3, 3}},
      {"shift+left selects 金", EditKey::Left, true, false, "a\xC3\xB1\xE9\x87\x91" + e_ + " zz", {3, 2}},
      {"and ñ", EditKey::Left, true, false, "a\xC3\xB1\xE9\x87\x91" + e_ + " zz", {3, 1}},
      {"delete takes the selection", EditKey::Delete, false, false, "a" + e_ + " zz", {1, 1}},
      {"delete takes the letter and its mark", EditKey::Delete, false, false, "a zz", {1, 1}},
      {"end", EditKey::End, false, false, "a zz", {4, 4}},
      {"ctrl+backspace takes the word", EditKey::Backspace, false, true, "a ", {2, 2}},
      {"home", EditKey::Home, false, false, "a ", {0, 0}},
      {"shift+end selects to the end", EditKey::End, true, false, "a ", {0, 2}},
      {"right without shift drops the selection at its end", EditKey::Right, false, false, "a ", {2, 2}},
      {"select all", EditKey::SelectAll, false, false, "a ", {0, 2}},
      {"backspace clears it", EditKey::Backspace, false, false, "", {0, 0}},
      {"backspace at the start does nothing", EditKey::Backspace, false, false, "", {0, 0}},
  };
  FieldScreen s;
  s.Edit(start);
  ASSERT_EQ(Sel(*s.field), (Selection{9, 9})) << "editing starts with the caret at the end";
  std::vector<std::string> expectedChanges;
  std::string before = start;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    s.field->KeyDown(step.key, step.shift, step.word);
    EXPECT_EQ(s.field->text(), step.text);
    EXPECT_EQ(s.text->text, step.text) << "the text shows the value";
    EXPECT_EQ(Sel(*s.field), step.sel);
    // Builds the expected reports from the table: a step counts only if its text differs from the
    // previous one. Five of the seventeen steps do; moves, selections and the backspace at the
    // start must stay silent.
    if (step.text != before) expectedChanges.push_back(step.text);
    before = step.text;
  }
  EXPECT_EQ(s.changes, expectedChanges) << "one change per edit, none for moves";
  EXPECT_TRUE(s.field->isFocused());
}

TEST(InputField, CompositionShowsAtTheCaretAndCountsOnlyWhenCommitted) {
  FieldScreen s;
  // Three letters and two composed characters make exactly five, so the first commit just fits and
  // the next one finds the field full.
  s.field->characterLimit = 5;
  s.Edit("abc");
  s.field->SetComposition("ni", 2);
  EXPECT_EQ(s.field->text(), "abc") << "a composition is not text yet";
  EXPECT_EQ(s.field->composition(), "ni");
  EXPECT_EQ(s.text->text, "abcni");
  // While a composition is open the key belongs to the input method, so the field must not delete
  // its c.
  s.field->KeyDown(EditKey::Backspace);  // the input method's own key while it composes
  EXPECT_EQ(s.field->text(), "abc");
  s.field->SetComposition("\xE4\xBD\xA0\xE5\xA5\xBD", 2);  // 你好
  EXPECT_EQ(s.text->text, "abc\xE4\xBD\xA0\xE5\xA5\xBD");
  EXPECT_TRUE(s.changes.empty());
  // A commit is an ordinary insertion that also ends the composition. The caret goes from 3 to 3 +
  // 2 = 5, and this is the first change reported.
  s.field->InsertText("\xE4\xBD\xA0\xE5\xA5\xBD");  // committed
  EXPECT_EQ(s.field->text(), "abc\xE4\xBD\xA0\xE5\xA5\xBD");
  EXPECT_EQ(s.field->composition(), "");
  EXPECT_EQ(s.field->caretPosition(), 5);
  EXPECT_EQ(s.changes, std::vector<std::string>{"abc\xE4\xBD\xA0\xE5\xA5\xBD"});

  // Full (five code points): a composition still shows, its commit is cut away.
  s.field->KeyDown(EditKey::Left);
  // Two steps left bring the caret from 5 to 3, between the letters and the Chinese text, where
  // the next composition must appear.
  s.field->KeyDown(EditKey::Left);
  s.field->SetComposition("shi", 3);
  EXPECT_EQ(s.text->text, "abcshi\xE4\xBD\xA0\xE5\xA5\xBD") << "shown at the caret, not at the end";
  // The field already holds five code points, so nothing of the commit fits. The composition still
  // has to go, and no change is reported for text that stayed the same.
  s.field->InsertText("\xE6\x98\xAF");  // 是
  EXPECT_EQ(s.field->text(), "abc\xE4\xBD\xA0\xE5\xA5\xBD");
  EXPECT_EQ(s.text->text, "abc\xE4\xBD\xA0\xE5\xA5\xBD") << "the composition is gone";
  EXPECT_EQ(s.changes.size(), 1u);

  // Composing over a selection replaces it; the commit fits again.
  s.field->KeyDown(EditKey::SelectAll);
  // The selected text leaves the value as soon as composing begins, not at the commit. That
  // empties the field, so the character committed next has room.
  s.field->SetComposition("xiao", 4);
  EXPECT_EQ(s.field->text(), "");
  EXPECT_EQ(s.text->text, "xiao");
  s.field->InsertText("\xE5\xB0\x8F");  // 小
  EXPECT_EQ(s.field->text(), "\xE5\xB0\x8F");

  // Ending the edit drops an unfinished composition.
  s.field->SetComposition("da", 2);
  s.field->DeactivateInputField();
  EXPECT_EQ(s.text->text, "\xE5\xB0\x8F");
  EXPECT_EQ(s.field->composition(), "");
  // The end of the edit reports the committed value alone, without the composed letters.
  EXPECT_EQ(s.ends, std::vector<std::string>{"\xE5\xB0\x8F"});
  s.field->SetComposition("da", 2);  // not editing: ignored
  EXPECT_EQ(s.text->text, "\xE5\xB0\x8F");
}

TEST(InputField, PastedTextIsCleanedAndLimitedInCodePoints) {
  using LT = InputField::LineType;
  struct Case {
    const char* what;
    LT type;
    // A limit of 0 means no limit.
    int limit;
    std::string start;
    Selection sel;
    std::string paste;
    std::string text;
    int caret;
  };
  // Two cases worth following: "abcdef" with 1 to 3 selected keeps four characters, so the limit
  // of 6 leaves room for X and Y and the caret stands at 3. "abc" with a limit of 4 has room for
  // one code point, but e and its mark need two; the insertion stops there, and the x after them
  // is not taken although it would fit.
  const std::vector<Case> cases = {
      {"single line drops breaks and controls, tab is a space", LT::SingleLine, 0, "ab", {2, 2},
       "x\ny\r\nz\tw\x01\x7F", "abxyz w", 7},
      {"a submitting multi-line field drops breaks too", LT::MultiLineSubmit, 0, "", {0, 0}, "l1\nl2", "l1l2", 4},
      {"a new-line field keeps them, CR LF and CR as one", LT::MultiLineNewline, 0, "ab", {2, 2}, "x\r\ny\rz",
       "abx\ny\nz", 7},
      {"cut at the limit in code points, not bytes", LT::SingleLine, 6, "abcd", {4, 4},
       "\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xB8\x96\xE7\x95\x8C", "abcd\xE4\xBD\xA0\xE5\xA5\xBD", 6},
      {"a replaced selection makes room", LT::SingleLine, 6, "abcdef", {1, 3}, "XYZ", "aXYdef", 3},
      {"a letter is not cut from its mark", LT::SingleLine, 4, "abc", {3, 3}, "e\xCC\x81x", "abc", 3},
      {"nothing fits: nothing changes", LT::SingleLine, 3, "abc", {1, 1}, "d", "abc", 1},
      {"broken bytes become replacement characters", LT::SingleLine, 0, "", {0, 0}, "a\xFF" "b",
       "a\xEF\xBF\xBD" "b", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FieldScreen s(c.type);
    s.field->characterLimit = c.limit;
    s.Edit(c.start);
    // Set after Edit, because starting an edit moves the caret to the end.
    s.field->SetSelection(c.sel.anchor, c.sel.caret);
    s.field->InsertText(c.paste);
    EXPECT_EQ(s.field->text(), c.text);
    EXPECT_EQ(s.field->caretPosition(), c.caret);
    // An insertion that leaves the text as it was must not be reported as a change.
    EXPECT_EQ(s.changes.size(), c.text == c.start ? 0u : 1u);
  }
}

TEST(InputField, EnterEndsASingleLineAndBreaksANewLineField) {
  FieldScreen single;
  single.Edit("Anna");
  // On a single line Enter both submits and ends the edit, so both lists receive the text.
  single.field->KeyDown(EditKey::Enter);
  EXPECT_FALSE(single.field->isFocused());
  EXPECT_EQ(single.submits, std::vector<std::string>{"Anna"});
  EXPECT_EQ(single.ends, std::vector<std::string>{"Anna"});

  FieldScreen multi(InputField::LineType::MultiLineNewline, {50, 200});
  multi.Edit("ab");
  multi.field->KeyDown(EditKey::Enter);
  EXPECT_TRUE(multi.field->isFocused());
  // In a new-line field Enter is plain input: the edit goes on and nothing is submitted.
  EXPECT_EQ(multi.field->text(), "ab\n");
  EXPECT_TRUE(multi.submits.empty());
}

TEST(InputField, UpDownHomeAndEndFollowWrappedLines) {
  // 50 wide: "aaaa bbbb" wraps after its space; "cc" is its own paragraph.
  FieldScreen s(InputField::LineType::MultiLineNewline, {50, 200});
  // The lines begin at offsets 0, 5 and 10: "aaaa " is five characters of 10 units and fills the
  // width of 50, and the line break has offset 9. The caret starts at 12, after "cc".
  s.Edit("aaaa bbbb\ncc");
  struct Step {
    EditKey key;
    int caret;
  };
  // Up and Down keep the x, not the offset. From 12, at x 20, Up lands two letters into "bbbb", 5
  // + 2 = 7. Down on the last line jumps to the end, and the following Up uses that new x of 20,
  // not the 0 from before, so it gives 7 again.
  const std::vector<Step> steps = {
      {EditKey::Up, 7},     // from the end of "cc" (x 20) into "bb|bb"
      {EditKey::End, 9},    // the end of "bbbb", before the line break
      {EditKey::Home, 5},   // the start of the wrapped line
      {EditKey::Up, 0},     // x 0 on "aaaa"
      {EditKey::Down, 5},   // x 0 on "bbbb"
      {EditKey::Down, 10},  // x 0 on "cc"
      {EditKey::Down, 12},  // the last line: to the end
      {EditKey::Up, 7},
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(i);
    s.field->KeyDown(steps[i].key);
    EXPECT_EQ(s.field->caretPosition(), steps[i].caret);
  }
  // The input method's window goes where the caret is: a line lower, lower on the screen.
  const Rect onSecond = s.field->caretScreenRect();
  s.field->KeyDown(EditKey::Down);
  const Rect onThird = s.field->caretScreenRect();
  EXPECT_GT(onSecond.height, 0);
  // Screen y grows upwards, so the lower line has the smaller y and the difference is one line
  // height of 24.
  EXPECT_NEAR(onSecond.y - onThird.y, 24, 0.5f);
}

// Records what the field passes on to the object holding it.
class Holder final : public ComponentT<Holder>,
                     public IPointerDownHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
 public:
  std::vector<std::string> events;
  // Sum of the drag deltas, which shows whether the whole distance was passed on and not just the
  // fact of a drag.
  Vector2 moved;
  void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
  void OnBeginDrag(PointerEventData&) override { events.push_back("begin"); }
  void OnDrag(PointerEventData& e) override {
    // Joins a run of drag events into one entry, so a test does not depend on how many moves a
    // drag is split into. Reading the last entry needs a non-empty list; the press and the begin
    // come before any drag.
    if (events.back() != "drag") events.push_back("drag");
    moved = moved + e.delta;
  }
  void OnEndDrag(PointerEventData&) override { events.push_back("end"); }
};

TEST(InputField, TapPlacesTheCaretAndADragSelects) {
  FieldScreen s;
  s.field->SetText("abcd");
  s.input.Click(s.OnText(21, 12));
  ASSERT_TRUE(s.field->isFocused()) << "a tap starts editing";
  EXPECT_EQ(s.field->caretPosition(), 2) << "at the tap, between b and c";
  s.input.Click(s.OnText(38, 12));
  EXPECT_EQ(Sel(*s.field), (Selection{4, 4}));
  // The press at 4 rounds to offset 0 and the release at 28 to offset 3, so the anchor is 0 and
  // the caret 3.
  s.input.Drag(s.OnText(4, 12), s.OnText(28, 12), 6);
  EXPECT_EQ(Sel(*s.field), (Selection{0, 3})) << "from the press to the release";
  EXPECT_EQ(s.field->SelectedText(), "abc");
  s.input.Click(s.OnText(300, 12));
  EXPECT_EQ(Sel(*s.field), (Selection{4, 4})) << "past the end: the end";
}

TEST(InputField, WhileNotEditedPressesAndDragsGoToItsHolder) {
  FieldScreen s;
  auto* holder = s.holder->AddComponent<Holder>();
  s.field->SetText("hello");
  s.input.Drag(s.OnText(20, 12), s.OnText(140, 12), 6);
  EXPECT_FALSE(s.field->isFocused()) << "a drag does not open the field";
  EXPECT_EQ(holder->events, (std::vector<std::string>{"down", "begin", "drag", "end"}));
  // From 20 to 140 is 120 units, and canvas units equal screen pixels here, so the holder must
  // receive the full distance.
  EXPECT_NEAR(holder->moved.x, 120, 0.01f);
  holder->events.clear();
  s.input.Click(s.OnText(20, 12));
  EXPECT_TRUE(s.field->isFocused()) << "a tap does";
  // The tap's press still reaches the holder, because the field is not yet being edited when it
  // arrives.
  EXPECT_EQ(holder->events, std::vector<std::string>{"down"});
  // Being edited, the field keeps its drags: they select.
  holder->events.clear();
  // Five letters of 10 units end at x 50, so the drag covers the whole word. The holder gets
  // nothing this time, not even the press.
  s.input.Drag(s.OnText(0, 12), s.OnText(50, 12), 6);
  EXPECT_TRUE(holder->events.empty());
  EXPECT_EQ(s.field->SelectedText(), "hello");
}

TEST(InputField, CaretBlinksAndSelectionAndUnderlineAreDrawnWhereTheTextIs) {
  FieldScreen s;
  s.Edit("abcd");
  GameObject* caret = s.Visual("Caret");
  ASSERT_NE(caret, nullptr);
  EXPECT_TRUE(caret->activeInHierarchy());
  // x of the caret's centre in the text's space: the text starts at -200.
  auto centreX = [](GameObject* g) { return g->rect().anchoredPosition().x + g->rect().sizeDelta().x / 2 - 200; };
  EXPECT_NEAR(centreX(caret), -200 + 40, 0.01f);
  EXPECT_FALSE(caret->GetComponent<Image>()->raycastTarget) << "the caret never takes a tap";

  std::vector<bool> shown;
  for (int i = 0; i < 7; ++i) {
    // The steps end at 0.15, 0.30 and 0.45 with the caret on, at 0.60, 0.75 and 0.90 with it off,
    // and at 1.05 with it on again. None falls on a switching time, where rounding could decide.
    Frame::Step(&s.scene, 0.15);
    shown.push_back(caret->activeSelf());
  }
  EXPECT_EQ(shown, (std::vector<bool>{true, true, true, false, false, false, true})) << "on half a second, off half";
  s.field->KeyDown(EditKey::Left);
  EXPECT_TRUE(caret->activeSelf()) << "the caret shows at once after a move";

  s.field->SetSelection(1, 3);
  GameObject* sel = s.Visual("Selection0");
  ASSERT_NE(sel, nullptr);
  EXPECT_TRUE(sel->activeSelf());
  // Letters 1 and 2 are selected: the box starts after one letter, at 10, and is two letters wide,
  // 20.
  EXPECT_NEAR(sel->rect().anchoredPosition().x, 10, 0.01f);
  EXPECT_NEAR(sel->rect().sizeDelta().x, 20, 0.01f);
  // Without shift, Right drops the selection at its end, so the caret is at offset 3 for the
  // composition that follows.
  s.field->KeyDown(EditKey::Right);
  EXPECT_FALSE(sel->activeSelf());

  s.field->SetComposition("xy", 1);
  GameObject* underline = s.Visual("Underline0");
  ASSERT_NE(underline, nullptr);
  EXPECT_NEAR(underline->rect().anchoredPosition().x, 30, 0.01f) << "under the composition at the caret";
  EXPECT_NEAR(underline->rect().sizeDelta().x, 20, 0.01f);
  // Three letters put the composition at 30, and its cursor after one composed letter adds 10,
  // which gives 40.
  EXPECT_NEAR(centreX(caret), -200 + 40, 0.01f) << "the caret sits inside the composition, at its cursor";

  s.field->DeactivateInputField();
  GameObject* overlay = s.text->gameObject()->parent()->Find("InputCaret");
  EXPECT_FALSE(overlay->activeSelf());
  // The overlay is the sibling right before the text, so the selection is drawn behind the letters
  // and does not cover them.
  EXPECT_EQ(overlay->GetSiblingIndex() + 1, s.text->gameObject()->GetSiblingIndex()) << "drawn just before the text";
}

}  // namespace
