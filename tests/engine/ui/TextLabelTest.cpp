// Text labels: where a UTF-8 character ends, so typing never shows half of one, and a label
// faded out to nothing is not shown.

#include "engine/core/Engine.h"
#include "engine/core/Utf8.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Color.h"
#include "engine/ui/Graphics.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

// One text and the offsets its walk must give. A bad sequence still has ends listed, since the
// walk has to get past it.
struct CharacterCase {
    const char* name;
    std::string text;
    /// Where each character ends, walking from the start.
    std::vector<std::size_t> ends;
};

// GoogleTest finds this by the argument's namespace, so it must stay beside the type. A failure
// then prints the case name, not raw bytes.
void PrintTo(const CharacterCase& c, std::ostream* os) {
    *os << c.name;
}

class NextCharacterEndTest : public testing::TestWithParam<CharacterCase> {};

TEST_P(NextCharacterEndTest, StepsOverWholeCharacters) {
    const CharacterCase& c = GetParam();
    std::vector<std::size_t> ends;
    // Each end is the next start: for "d\xC3\xA9n" offset 0 gives 1, 1 gives 3, and 3 gives 4, the
    // size, which stops the walk. An end equal to its own start would loop for ever.
    for (std::size_t at = 0; at < c.text.size(); at = engine::NextCharacterEnd(c.text, at))
        ends.push_back(engine::NextCharacterEnd(c.text, at));
    EXPECT_THAT(ends, testing::ElementsAreArray(c.ends));
    // At the end or past it the answer stays at the size, so the empty text gives 0 for both 0 and
    // 5.
    EXPECT_EQ(engine::NextCharacterEnd(c.text, c.text.size()), c.text.size());
    EXPECT_EQ(engine::NextCharacterEnd(c.text, c.text.size() + 5), c.text.size());
}

// Split literals keep the "a" out of the hex escape before it, which would otherwise take it as
// another digit.
INSTANTIATE_TEST_SUITE_P(
    Texts, NextCharacterEndTest,
    testing::Values(CharacterCase{"Ascii", "abc", {1, 2, 3}},
                    CharacterCase{"TwoBytes", "d\xC3\xA9n", {1, 3, 4}},    // "dén"
                    CharacterCase{"ThreeBytes", "\xE2\x97\x8F!", {3, 4}},  // "●!"
                    CharacterCase{"FourBytes", "\xF0\x9F\x90\xBA wolf", {4, 5, 6, 7, 8, 9}},
                    // A stray continuation byte, and a sequence cut short by a plain one.
                    CharacterCase{"StrayContinuation",
                                  "\x80"
                                  "a",
                                  {1, 2}},
                    CharacterCase{"CutShort",
                                  "\xE2\x97"
                                  "a",
                                  {2, 3}},
                    CharacterCase{"CutAtTheEnd", "a\xF0\x9F", {1, 3}},
                    CharacterCase{"Empty", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

using TextLabelTest = testsupport::EngineTest;

TEST_F(TextLabelTest, ALabelOfNoAlphaIsNotShown) {
    auto& label = engine::GameObject::Create("Label").AddComponent<engine::Text>();
    label.set_text("Hello");
    EXPECT_EQ(label.color, engine::Color{});  // opaque white
    EXPECT_TRUE(engine::IsShown(label));
    label.color.a = 0.01f;
    EXPECT_TRUE(engine::IsShown(label));
    label.color.a = 0;
    EXPECT_FALSE(engine::IsShown(label));
}

TEST_F(TextLabelTest, ALabelCanTakeAPieceOfItsOwnText) {
    auto& label = engine::GameObject::Create("Label").AddComponent<engine::Text>();
    label.set_text("Next prize in 05:59:59");
    // The view may point into the characters being replaced, so set_text must finish reading
    // before it overwrites or frees them. The 14 skipped characters are "Next prize in " with its
    // last space.
    label.set_text(std::string_view(label.text()).substr(14));
    EXPECT_EQ(label.text(), "05:59:59");
}

}  // namespace
