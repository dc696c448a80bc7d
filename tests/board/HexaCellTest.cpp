// HexaCell: what each kind creates and starts with, the stripes of tints, the highlight, picking up,
// and the table of questions the board asks a cell.

#include "game/model/HexaCell.h"

#include <gtest/gtest.h>

#include "BoardTestSupport.h"

namespace velvoria::testing {
namespace {

// Builds single cells and items straight under the root of a BoardWorld, with no level and no
// running board, and checks how they answer. SetUp fills templates_, from which the cells come,
// and registers the pools, from which the items come, so it must run before any cell or item is
// made. CellWith joins the two by setting the cell's link to a new item. Everything a test makes
// stays in the same world, so one test can compare many cells.
class BoardHexaCellTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    SetUpBoardTemplates(templates_);
    RegisterBoardPools(pool_);
  }

  // A cell of the game's template, of `type`, `open` for an OPEN_CLOSE cell.
  HexaCell& MakeCell(CellType type, bool open = true) {
    HexaCell& cell = templates_.Cell(w_.Root());
    cell.SetType(type);
    // Has to follow SetType, which creates the iris; on a cell without one the call has no effect.
    if (type == CellType::OPEN_CLOSE) cell.SetIsOpen(open);
    return cell;
  }
  Item& MakeItem(int number, ItemType type = ItemType::SIMPLE) {
    // Items come from the pool and not from a plain allocation, so that DestroyItem can give them
    // back to it.
    Item& item = *pool_.Take<Item>(Item::kPoolName, {0, 0}, &w_.Root());
    item.SetNumber(number);
    item.SetType(type);
    return item;
  }
  HexaCell& CellWith(CellType type, int number, ItemType itemType = ItemType::SIMPLE, bool open = true) {
    HexaCell& cell = MakeCell(type, open);
    // The link is set without asking CanHoldItem, so even a block can be given an item. The table
    // of questions needs this to ask about every kind both with and without one.
    cell.Item = &MakeItem(number, itemType);
    return cell;
  }

  // Must be declared before pool_, which is created under this world's root while the members are
  // initialised.
  BoardWorld w_;
  engine::ObjectPool& pool_ = w_.Root().AddChild<engine::ObjectPool>();
  GameBoard templates_;
};

TEST_F(BoardHexaCellTest, EachKindCreatesItsBlockerWithItsStartState) {
  // EMPTY and GENERATOR cells exist on the board but draw no face of their own.
  EXPECT_FALSE(MakeCell(CellType::EMPTY).SprRenderer->enabled);
  EXPECT_FALSE(MakeCell(CellType::GENERATOR).SprRenderer->enabled);

  HexaCell& simple = MakeCell(CellType::SIMPLE);
  EXPECT_TRUE(simple.SprRenderer->enabled);
  EXPECT_EQ(simple.SprRenderer->sprite, simple.SimpleCell);

  HexaCell& block = MakeCell(CellType::DETSROYABLE_BLOCK);
  ASSERT_NE(block.DestroyableBlock, nullptr);
  EXPECT_EQ(block.DestroyableBlock->Health(), 3);
  EXPECT_EQ(block.DestroyableBlock->SprRenderer->sprite, "block_hp3");

  HexaCell& chain = MakeCell(CellType::CHAIN);
  ASSERT_NE(chain.Chain, nullptr);
  EXPECT_EQ(chain.Chain->Health(), 3);

  HexaCell& bee = MakeCell(CellType::BLOCKED_BEE);
  ASSERT_NE(bee.BeeBlocker, nullptr);
  ASSERT_NE(bee.CatchedBee, nullptr);
  EXPECT_EQ(bee.BeeBlocker->Health(), 3);

  HexaCell& substrate = MakeCell(CellType::SUBSTRATE);
  ASSERT_NE(substrate.Substrate, nullptr);
  // A substrate starts at 2, while the block, the chain and the bee cage start at 3.
  EXPECT_EQ(substrate.Substrate->Health(), 2);
  EXPECT_EQ(substrate.Substrate->SprRenderer->sprite, "substrate_hp2");

  HexaCell& iris = MakeCell(CellType::OPEN_CLOSE);
  ASSERT_NE(iris.OpenCloseCell, nullptr);
  // MakeCell opens the iris itself by default, so this shows that the open state was taken over.
  EXPECT_TRUE(iris.IsOpen());
  EXPECT_EQ(iris.OpenCloseCell->sprRenderer->sprite, "open_close_open");

  EXPECT_NE(MakeCell(CellType::GLASS).GlassCell, nullptr);
  EXPECT_NE(MakeCell(CellType::NOT_DETSROYABLE_BLOCK).Block, nullptr);

  HexaCell& target = MakeCell(CellType::DRAG_TARGET);
  EXPECT_TRUE(target.SprRenderer->sprite.empty());
  EXPECT_NE(target.Find("DragTarget"), nullptr);
}

TEST_F(BoardHexaCellTest, ABrokenBlockerIsGoneFromItsCell) {
  // Each health blocker broken by a hit of 0 health: the cell's link reads null at once and after the
  // frame frees the blocker, so nothing reaches a blocker that is gone.
  HexaCell& block = MakeCell(CellType::DETSROYABLE_BLOCK);
  HexaCell& chain = MakeCell(CellType::CHAIN);
  HexaCell& bee = MakeCell(CellType::BLOCKED_BEE);
  block.DestroyableBlock->SetHealth(0);
  chain.Chain->SetHealth(0);
  bee.BeeBlocker->SetHealth(0);
  EXPECT_EQ(block.DestroyableBlock, nullptr);
  EXPECT_EQ(chain.Chain, nullptr);
  EXPECT_EQ(bee.BeeBlocker, nullptr);
  w_.Frames(1);
  EXPECT_EQ(block.DestroyableBlock.Get(), nullptr);
  EXPECT_EQ(chain.Chain.Get(), nullptr);
  EXPECT_NE(bee.CatchedBee, nullptr);  // the bee stays until it is set free
}

TEST_F(BoardHexaCellTest, BecomingSimpleRemovesNothing) {
  HexaCell& cell = MakeCell(CellType::CHAIN);
  // Kept from before the change of type, to show that the cell still links to the very same chain
  // and not to a new one.
  Chain* chain = cell.Chain.Get();
  cell.SetType(CellType::SIMPLE);
  EXPECT_EQ(cell.Type(), CellType::SIMPLE);
  EXPECT_EQ(cell.Chain, chain);
  EXPECT_FALSE(chain->IsDestroyed());
}

TEST_F(BoardHexaCellTest, IsOpenReadsFalseWithoutIrisAndWritesThroughToIt) {
  HexaCell& plain = MakeCell(CellType::SIMPLE);
  EXPECT_FALSE(plain.IsOpen());
  // The write is dropped without an error, as there is no iris to store it.
  plain.SetIsOpen(true);
  EXPECT_FALSE(plain.IsOpen());

  HexaCell& iris = MakeCell(CellType::OPEN_CLOSE);
  iris.SetIsOpen(false);
  EXPECT_FALSE(iris.IsOpen());
  // The state changes at once, but the picture is checked only after half a second, when the iris
  // has had time to close.
  w_.Seconds(0.5);
  EXPECT_EQ(iris.OpenCloseCell->sprRenderer->sprite, "open_close_closed");
}

TEST_F(BoardHexaCellTest, TintsRunInSlantedStripes) {
  HexaCell& cell = MakeCell(CellType::SIMPLE);
  cell.color1 = engine::Color::Rgb(0x111111);
  cell.color2 = engine::Color::Rgb(0x222222);
  cell.color3 = engine::Color::Rgb(0x333333);
  struct Case {
    int x, y;
    engine::Color expected;
  };
  // The expected tints fit one rule: the colours repeat every three rows, and odd columns are
  // shifted by two. Counting from 0, the index is y % 3 in even columns and (y + 2) % 3 in odd
  // ones. So (2,3) gives 0, which is color1, and (3,5) gives 7 % 3 = 1, which is color2.
  const Case cases[] = {{0, 0, cell.color1}, {0, 1, cell.color2}, {0, 2, cell.color3}, {2, 3, cell.color1},
                        {1, 0, cell.color3}, {1, 1, cell.color1}, {1, 2, cell.color2}, {3, 5, cell.color2}};
  for (const Case& c : cases) {
    // One cell can stand in for all positions, because SetupCellColor works from the X and Y it
    // finds at the time of the call.
    cell.X = c.x;
    cell.Y = c.y;
    cell.SetupCellColor();
    EXPECT_EQ(cell.SprRenderer->color, c.expected) << "cell " << c.x << "," << c.y;
  }
}

TEST_F(BoardHexaCellTest, HighlightTakesTheColourOfTheHeldNumber) {
  HexaCell& eight = CellWith(CellType::SIMPLE, 8);
  eight.SetIsHighlighted(true);
  EXPECT_TRUE(eight.IsHighlighted());
  EXPECT_TRUE(eight.highlight->ActiveSelf());
  // Compared with the highlight's own field, so a new shade for 8 does not break the test.
  EXPECT_EQ(eight.highlight->sprRnd->color, eight.highlight->color8);

  HexaCell& empty = MakeCell(CellType::SIMPLE);
  empty.SetIsHighlighted(true);
  // Without an item there is no number to pick a colour by, so the default colour is used.
  EXPECT_EQ(empty.highlight->sprRnd->color, empty.highlight->colorDefault);

  eight.SetIsHighlighted(false);
  EXPECT_FALSE(eight.highlight->ActiveSelf());
}

TEST_F(BoardHexaCellTest, PickingUpLetsTouchesThroughAndRaisesTheItem) {
  HexaCell& cell = CellWith(CellType::SIMPLE, 4);
  cell.StartDragHexagone();
  EXPECT_FALSE(cell.Collider->enabled);
  EXPECT_TRUE(cell.Item->IsRaised());
  EXPECT_FLOAT_EQ(cell.Item->LocalScale().x, 1.1f);
  // Has to undo all that picking up did: a collider left off would keep the cell from being
  // touched again, and the item would stay raised and enlarged.
  cell.StopDragHexagone();
  EXPECT_TRUE(cell.Collider->enabled);
  EXPECT_FALSE(cell.Item->IsRaised());
  EXPECT_FLOAT_EQ(cell.Item->LocalScale().x, 1.0f);
}

TEST_F(BoardHexaCellTest, DestroyItemForgetsTheItemAtOnce) {
  HexaCell& cell = CellWith(CellType::SIMPLE, 2);
  // Kept because DestroyItem clears the cell's link. It can still be read afterwards, as the item
  // is returned to the pool and not freed.
  Item* item = cell.Item;
  cell.DestroyItem();
  EXPECT_EQ(cell.Item, nullptr);
  // The item is hidden in the same call, though it becomes inactive only in the frames that
  // follow.
  EXPECT_FALSE(item->sprRenderer->enabled);
  w_.Frames(2);
  EXPECT_FALSE(item->ActiveSelf());  // back in the pool
}

TEST_F(BoardHexaCellTest, CanMergeComparesNumbersButNotTypes) {
  struct Case {
    const char* what;
    ItemType a, b;
    int numberA, numberB;
    bool closedA;
    bool expected;
  };
  // The numbers are equal in every row but the third, so each other refusal must come from the
  // kind of item or from the closed cell. A bomb or a line destroyer merges like a stone of its
  // number; a colour bomb and a mission item do not.
  const Case cases[] = {
      {"stone 4 and bomb 4", ItemType::SIMPLE, ItemType::BOMB, 4, 4, false, true},
      {"stone 4 and line 4", ItemType::SIMPLE, ItemType::LINE_DESTROYER, 4, 4, false, true},
      {"stone 4 and stone 8", ItemType::SIMPLE, ItemType::SIMPLE, 4, 8, false, false},
      {"stone 4 and colour bomb", ItemType::SIMPLE, ItemType::COLOR_BOMB, 4, 4, false, false},
      {"colour bomb and stone 4", ItemType::COLOR_BOMB, ItemType::SIMPLE, 4, 4, false, false},
      {"mission item and stone 0", ItemType::COLLECTABLE_2, ItemType::SIMPLE, 0, 0, false, false},
      {"two 4s, one closed in", ItemType::SIMPLE, ItemType::SIMPLE, 4, 4, true, false},
  };
  for (const Case& c : cases) {
    HexaCell& a = CellWith(c.closedA ? CellType::OPEN_CLOSE : CellType::SIMPLE, c.numberA, c.a, !c.closedA);
    HexaCell& b = CellWith(CellType::SIMPLE, c.numberB, c.b);
    EXPECT_EQ(a.CanMerge(b), c.expected) << c.what;
    // The answer must not depend on which cell is asked, so a rule that looks at one side only
    // would fail here.
    EXPECT_EQ(b.CanMerge(a), c.expected) << c.what << " (other way round)";
  }
  HexaCell& empty = MakeCell(CellType::SIMPLE);
  EXPECT_FALSE(empty.CanMerge(CellWith(CellType::SIMPLE, 4)));
}

TEST_F(BoardHexaCellTest, CanMergeAnotherNumberComparesOnlyThisCellsNumber) {
  HexaCell& eight = CellWith(CellType::SIMPLE, 8);
  HexaCell& two = CellWith(CellType::SIMPLE, 2);
  // The other cell holds a 2, yet the answer is yes: only this cell's 8 is compared with the
  // number asked for.
  EXPECT_TRUE(eight.CanMergeAnotherNumber(two, 8));
  EXPECT_FALSE(eight.CanMergeAnotherNumber(two, 2));
  EXPECT_FALSE(eight.CanMergeAnotherNumber(CellWith(CellType::SIMPLE, 0, ItemType::COLOR_BOMB), 8));
  // The number fits here, so the refusal comes from the closed iris alone.
  EXPECT_FALSE(CellWith(CellType::OPEN_CLOSE, 8, ItemType::SIMPLE, false).CanMergeAnotherNumber(two, 8));
}

// One row per kind of cell and state: may it hold an item, take a falling one when empty, let its
// item fall on, and let the player drag it.
TEST_F(BoardHexaCellTest, QuestionsTable) {
  struct Case {
    const char* what;
    CellType type;
    bool open;
    bool hold, dropWhenEmpty, fallWithItem, interactWithStone;
  };
  // Holding an item and letting it fall are separate answers. EMPTY and DRAG_TARGET hold nothing
  // but let an item pass, while CHAIN and a closed OPEN_CLOSE hold one and keep it in place. GLASS
  // lets its item fall but not be dragged.
  const Case cases[] = {
      {"EMPTY", CellType::EMPTY, true, false, false, true, false},
      {"SIMPLE", CellType::SIMPLE, true, true, true, true, true},
      {"NOT_DETSROYABLE_BLOCK", CellType::NOT_DETSROYABLE_BLOCK, true, false, false, false, false},
      {"GENERATOR", CellType::GENERATOR, true, false, false, false, false},
      {"GLASS", CellType::GLASS, true, true, true, true, false},
      {"DETSROYABLE_BLOCK", CellType::DETSROYABLE_BLOCK, true, false, false, false, false},
      {"OPEN_CLOSE open", CellType::OPEN_CLOSE, true, true, true, true, true},
      {"OPEN_CLOSE closed", CellType::OPEN_CLOSE, false, true, false, false, false},
      {"SUBSTRATE", CellType::SUBSTRATE, true, true, true, true, true},
      {"BLOCKED_BEE", CellType::BLOCKED_BEE, true, false, false, false, false},
      {"DRAG_TARGET", CellType::DRAG_TARGET, true, false, false, true, false},
      {"CHAIN", CellType::CHAIN, true, true, false, false, false},
  };
  for (const Case& c : cases) {
    // Asked without an item first: whatever the kind, there is nothing to move or drag.
    HexaCell& empty = MakeCell(c.type, c.open);
    EXPECT_EQ(empty.CanHoldItem(), c.hold) << c.what;
    EXPECT_EQ(empty.CanDropItemToCell(), c.dropWhenEmpty) << c.what;
    EXPECT_FALSE(empty.CanMoveDownItemFromCell()) << c.what << " without item";
    EXPECT_FALSE(empty.IsItemInteractable()) << c.what << " without item";

    HexaCell& full = CellWith(c.type, 4, ItemType::SIMPLE, c.open);
    // An occupied cell refuses a falling item even if its kind takes one when empty.
    EXPECT_FALSE(full.CanDropItemToCell()) << c.what << " with item";
    EXPECT_EQ(full.CanMoveDownItemFromCell(), c.fallWithItem) << c.what;
    EXPECT_EQ(full.IsItemInteractable(), c.interactWithStone) << c.what;
    // Set last, because it turns the answer about falling to no for every kind, which would spoil
    // the checks above.
    full.Affected = true;
    EXPECT_FALSE(full.CanMoveDownItemFromCell()) << c.what << " affected";
  }
}

TEST_F(BoardHexaCellTest, MissionItemsAreNeverInteractable) {
  // A SIMPLE cell lets a stone be dragged, so it is the item that makes the difference here.
  EXPECT_FALSE(CellWith(CellType::SIMPLE, 0, ItemType::COLLECTABLE_2).IsItemInteractable());
  EXPECT_TRUE(CellWith(CellType::SUBSTRATE, 2).IsItemInteractable());
  EXPECT_FALSE(CellWith(CellType::GLASS, 2).IsItemInteractable());
  // The colour bomb also has number 0 and can still be dragged, so the number is not what rules
  // out a mission item.
  EXPECT_TRUE(CellWith(CellType::SIMPLE, 0, ItemType::COLOR_BOMB).IsItemInteractable());
}

}  // namespace
}  // namespace velvoria::testing
