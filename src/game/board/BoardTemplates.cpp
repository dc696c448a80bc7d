/*
 * Builds the board's visual objects in code, in two kinds of factory. The Make functions given to
 * the object pool return an owned node that keeps a pointer to that pool. The templates are
 * callables that add a child to the node they are handed and return a reference, so the parent
 * owns the result. RegisterBoardPools and SetUpBoardTemplates install the two kinds; the second
 * stores the templates, whose bodies run each time one is called. Several closures hold the pool
 * or the board by reference, so both must outlive them and stay at the same address.
 */
#include "game/board/BoardTemplates.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/board/Points.h"
#include "game/model/ItemExplosion.h"
#include "game/model/ItemTrail.h"
#include "game/model/LineDestroyer.h"
#include "game/model/MergChainEffect.h"
#include "game/model/blockers/FalllingPart.h"

namespace velvoria {

namespace {

using engine::Color;
using engine::SpriteRenderer;
using engine::Vec2;

// Layers drawn in this one box line up when they share a centre, which is why the cell, its stone
// and its blockers all take it.
constexpr Vec2 kCellBox{kCellWidth, kCellHeight};

// Drawing orders on the board, bottom to top. Stones are 1 (5 when lifted) and their decorations 2
// (6 when lifted); the item sets those itself.
constexpr int kCellOrder = -20;
constexpr int kBorderOrder = -15;
constexpr int kSubstrateOrder = -10;
constexpr int kDropArrowOrder = -9;
constexpr int kDragItemOrder = -5;
constexpr int kOverStoneOrder = 3;  // glass, chain, iris, blocks, drag item top, trails
constexpr int kCageOrder = 4;
// Order 4 lies above the blockers at 3 but below a lifted stone at 5, so a dragged stone passes in
// front of cages and highlights.
constexpr int kHighlightOrder = 4;
// Effects spread around this value, from 19 for the beam's halo to 22 for meteors and flying
// bonuses, which keeps them above a lifted stone's decorations at 6.
constexpr int kEffectOrder = 20;

// Cell tints: the lightest cell picture, darkened by these for the other two stripes.
constexpr const char* kCellSprite = "cell_3";
constexpr Color kCellTint1 = Color::Rgb(0xDBDDE3);
constexpr Color kCellTint2 = Color::Rgb(0xBEC0CB);
constexpr Color kCellTint3 = Color::White();

// Overwrites the sprite, size and order and leaves the rest of the renderer alone. A caller that
// wants another picture or size must set it after this call.
void CellSized(SpriteRenderer& renderer, std::string sprite, int order) {
  renderer.sprite = std::move(sprite);
  renderer.size = kCellBox;
  renderer.sortingOrder = order;
}

// A plain sprite child of `parent` filling the cell box.
SpriteRenderer& CellSprite(engine::Node& parent, const char* name, const char* sprite, int order) {
  auto& renderer = parent.AddChild<SpriteRenderer>(name);
  CellSized(renderer, sprite, order);
  return renderer;
}

// The table holds the addresses of fields in the local `s`, so the loop fills `s` in place. Column
// i stands for the number 1 << i: i = 5 writes "stone_32" into the fields ending in _32. A new row
// must therefore list its fields in rising powers of two.
ConstructorSprites StoneSprites() {
  ConstructorSprites s;
  std::string* groups[][8] = {
      {&s.Simple_1, &s.Simple_2, &s.Simple_4, &s.Simple_8, &s.Simple_16, &s.Simple_32, &s.Simple_64,
       &s.Simple_128},
      {&s.LineEmpty_1, &s.LineEmpty_2, &s.LineEmpty_4, &s.LineEmpty_8, &s.LineEmpty_16, &s.LineEmpty_32,
       &s.LineEmpty_64, &s.LineEmpty_128},
      {&s.Cross_1, &s.Cross_2, &s.Cross_4, &s.Cross_8, &s.Cross_16, &s.Cross_32, &s.Cross_64, &s.Cross_128},
      {&s.Bomb_1, &s.Bomb_2, &s.Bomb_4, &s.Bomb_8, &s.Bomb_16, &s.Bomb_32, &s.Bomb_64, &s.Bomb_128},
  };
  // Special items are the plain stone with their decoration drawn over it.
  for (auto& group : groups)
    for (int i = 0; i < 8; ++i) *group[i] = "stone_" + std::to_string(1 << i);
  s.Color = "color_bomb";
  s.COLLECTABLE_1 = "collectable_1";
  s.COLLECTABLE_2 = "collectable_2";
  s.COLLECTABLE_3 = "collectable_3";
  s.ColorBombBomb = "color_bomb_bomb";
  s.ColorBombLine = "color_bomb_line";
  return s;
}

// The closure keeps the two pointers, not copies of the text, so pass string literals or other
// strings that live as long as the template.
Prefab<SpriteRenderer> Decoration(const char* name, const char* sprite) {
  return
      [name, sprite](engine::Node& parent) -> SpriteRenderer& { return CellSprite(parent, name, sprite, 2); };
}

// Fills in a picture name for each number and sizes the two renderers, but chooses no picture
// here. The name depends on the stone's number, which this template is not told.
LineDestroyer& MakeLineDestroyer(engine::Node& parent) {
  auto& line = parent.AddChild<LineDestroyer>();
  // Both tables must keep the same order, because one index fills both: i = 3 writes
  // "line_arrow_8" and "line_glow_8".
  std::string* arrows[] = {&line.arrow_1,  &line.arrow_2,  &line.arrow_4,  &line.arrow_8,
                           &line.arrow_16, &line.arrow_32, &line.arrow_64, &line.arrow_128};
  std::string* glows[] = {&line.glow_1,  &line.glow_2,  &line.glow_4,  &line.glow_8,
                          &line.glow_16, &line.glow_32, &line.glow_64, &line.glow_128};
  for (int i = 0; i < 8; ++i) {
    *arrows[i] = "line_arrow_" + std::to_string(1 << i);
    *glows[i] = "line_glow_" + std::to_string(1 << i);
  }
  line.arrowsSprRnd->size = kCellBox;
  line.huricaneSprRnd->size = kCellBox;
  line.rotationSpeed = 240.0f;
  return line;
}

MergChainEffect& MakeMergChainEffect(engine::Node& parent) {
  auto& effect = parent.AddChild<MergChainEffect>();
  effect.SetColors(BoardNumberColors());
  effect.sprRnd->sprite = "trail";
  effect.sprRnd->size = {0.5f, 0.5f};
  effect.sprRnd->sortingOrder = kEffectOrder;
  effect.trail->time = 0.2f;
  effect.trail->width = 0.14f;
  effect.trail->startColor = Color::White().WithAlpha(0.8f);
  effect.trail->endColor = Color::Clear();
  effect.trail->sortingOrder = kEffectOrder;
  return effect;
}

// Stores the decorations as templates instead of building them, so this function adds no
// decoration nodes to a new stone. What a stone turns into can then be decided while it is in
// play.
std::unique_ptr<engine::Node> MakeItem(engine::ObjectPool& pool) {
  auto item = std::make_unique<Item>();
  item->gameBoardSprites = StoneSprites();
  item->sprRenderer->size = kCellBox;
  item->shadowRenderer->sprite = "stone_shadow";
  item->shadowRenderer->size = kCellBox;
  item->lineDestroyerPref = MakeLineDestroyer;
  item->bombPref = Decoration("Bomb", "bomb");
  item->crossPref = Decoration("Cross", "cross");
  item->colorPref = Decoration("Color", "");
  item->superLinePref = Decoration("SuperLine", "super_line");
  item->superBombPref = Decoration("SuperBomb", "super_bomb");
  item->superCrossPref = Decoration("SuperCross", "super_cross");
  item->megaBombPref = Decoration("MegaBomb", "mega_bomb");
  item->mergeChainPref = MakeMergChainEffect;
  // A plain pointer without ownership: the pool has to outlive the stones made for it.
  item->pool = &pool;
  return item;
}

std::unique_ptr<engine::Node> MakeTrail(engine::ObjectPool& pool) {
  auto trail = std::make_unique<ItemTrail>();
  trail->SetColors(BoardNumberColors());
  trail->trail->time = 0.3f;
  trail->trail->width = 0.22f;
  trail->trail->minVertexDistance = 0.03f;
  trail->trail->sortingOrder = kOverStoneOrder;
  trail->pool = &pool;
  return trail;
}

std::unique_ptr<engine::Node> MakeExplosion(engine::ObjectPool& pool) {
  auto explosion = std::make_unique<ItemExplosion>();
  explosion->sprRnd->sprite = "explosion";
  explosion->sprRnd->size = {1.6f, 1.6f};
  explosion->sprRnd->sortingOrder = kEffectOrder;
  explosion->activeTime = 0.3f;
  explosion->pool = &pool;
  return explosion;
}

std::unique_ptr<engine::Node> MakePoints(engine::ObjectPool& pool) {
  auto points = std::make_unique<Points>();
  points->SetColors(BoardNumberColors());
  // One step above the explosion made by MakeExplosion, so the digits stay readable when both
  // appear on the same cell.
  points->text->sortingOrder = kEffectOrder + 1;
  points->pool = &pool;
  return points;
}

// Works for any blocker type with a SprRenderer pointer. The picture is left to the blocker's own
// state or to the caller; the bee and the glass, which have a single picture, set it straight
// after this call.
template <class Blocker>
Blocker& WithSprite(engine::Node& parent, int order) {
  auto& blocker = parent.AddChild<Blocker>();
  CellSized(*blocker.SprRenderer, "", order);
  return blocker;
}

// The debris of a broken blocker: pieces of `sprites` that burst apart and fall, switched off until then.
engine::Node* MakeDebris(engine::Node& blocker, std::initializer_list<const char*> sprites) {
  auto& group = blocker.AddChild<DebrisGroup>();
  // Each piece flies off its own way: speeds in world units per frame, spins in degrees per second.
  constexpr Vec2 kSpeeds[] = {{-0.035f, 0.06f}, {0.03f, 0.07f}, {0.005f, 0.09f}, {-0.015f, 0.05f}};
  constexpr float kSpins[] = {-170.0f, 140.0f, 190.0f, -120.0f};
  int i = 0;
  for (const char* sprite : sprites) {
    auto& piece = group.AddChild<FalllingPart>();
    piece.SprRenderer->sprite = sprite;
    piece.SprRenderer->size = {0.45f, 0.45f};
    piece.SprRenderer->sortingOrder = kEffectOrder;
    // Each piece starts four frames along its own path, so the burst opens already spread out: the
    // first begins at (-0.14, 0.24). The index wraps at four, so a fifth piece would repeat the
    // first one's start, speed and spin.
    piece.SetLocalPosition(kSpeeds[i % 4] * 4.0f);
    piece.objectSpeed = kSpeeds[i % 4];
    piece.spinSpeed = kSpins[i % 4];
    piece.sizeFading = true;
    piece.sizeFadingSpeed = 0.6f;
    ++i;
  }
  group.SetActive(false);
  return &group;
}

// Adds the cell and dresses its background and highlight at once, while blockers are left as
// templates on the cell, called only for cells that need them. The substrate's template is the one
// that captures the board; the others depend on nothing but their parent.
HexaCell& MakeCell(engine::Node& parent, GameBoard& board) {
  auto& cell = parent.AddChild<HexaCell>();
  cell.SimpleCell = kCellSprite;
  CellSized(*cell.SprRenderer, kCellSprite, kCellOrder);
  cell.color1 = kCellTint1;
  cell.color2 = kCellTint2;
  cell.color3 = kCellTint3;
  // With a radius of 0.5 this is the circle inscribed in the hexagon. It reaches the middle of
  // each side but not the corners, which lie about 0.577 from the centre, so the touch areas of
  // adjoining cells meet without overlapping.
  cell.Collider->radius = kCellHeight * 0.5f;
  // The rim glows in a light shade of the number's colour, so it stands out from the stone it surrounds.
  NumberColors glow = BoardNumberColors();
  // Moves each channel 60% of the way to white, so a red of 63 becomes about 178. It changes a
  // local copy, leaving the palette of trails and points as it was. The default colour is left out
  // because it is white already.
  for (Color* c : {&glow.color1, &glow.color2, &glow.color4, &glow.color8, &glow.color16, &glow.color32})
    *c = Color::Lerp(*c, Color::White(), 0.6f);
  cell.highlight->SetColors(glow);
  CellSized(*cell.highlight->sprRnd, "highlight", kHighlightOrder);

  cell.DestroyableBlockPref = [](engine::Node& p) -> DestroyableBlock& {
    auto& block = WithSprite<DestroyableBlock>(p, kOverStoneOrder);
    block.DestroyableBlockSprite3 = "block_hp3";
    block.DestroyableBlockSprite2 = "block_hp2";
    block.DestroyableBlockSprite1 = "block_hp1";
    // The debris hangs under the block, so it can only be made once the block exists. The first
    // picture is used twice to get four pieces out of three sprites.
    block.BlockDestroy =
        MakeDebris(block, {"block_debris_1", "block_debris_2", "block_debris_3", "block_debris_1"});
    return block;
  };
  cell.ChainPref = [](engine::Node& p) -> Chain& {
    auto& chain = WithSprite<Chain>(p, kOverStoneOrder);
    chain.ChainSprite3 = "chain_hp3";
    chain.ChainSprite2 = "chain_hp2";
    chain.ChainSprite1 = "chain_hp1";
    chain.DestroyGO = MakeDebris(chain, {"chain_debris_1", "chain_debris_2", "chain_debris_1"});
    return chain;
  };
  cell.BeeBlockerPref = [](engine::Node& p) -> BeeBlocker& {
    // The cage is drawn at 4 and the bee at 3, so the bars stay in front of the bee whichever of
    // the two is added first.
    auto& cage = WithSprite<BeeBlocker>(p, kCageOrder);
    cage.BeeBlockerSprite3 = "bee_cage_hp3";
    cage.BeeBlockerSprite2 = "bee_cage_hp2";
    cage.BeeBlockerSprite1 = "bee_cage_hp1";
    cage.DestroyGO = MakeDebris(cage, {"cage_debris_1", "cage_debris_2", "cage_debris_1"});
    return cage;
  };
  cell.BeePref = [](engine::Node& p) -> CatchedBee& {
    auto& bee = WithSprite<CatchedBee>(p, kOverStoneOrder);
    bee.SprRenderer->sprite = "bee";
    engine::ParticleSystem& sparks = *bee.Particles;
    sparks.sprite = "bee_spark";
    sparks.rate = 30.0f;
    sparks.lifetime = 0.5f;
    sparks.speedRange = {0.2f, 0.8f};
    sparks.startSize = 0.18f;
    sparks.endSize = 0.04f;
    sparks.startColor = Color::Rgb(0xFFF3A6);
    // The same sparks end fully transparent, so they fade out instead of vanishing at the end of
    // their life.
    sparks.endColor = Color::Rgb(0xFFC933).WithAlpha(0.0f);
    return bee;
  };
  // Both callbacks reach the board through a captured reference, so a substrate must not call them
  // after the board is gone. The target is a function rather than a stored point, so it is worked
  // out when asked for and follows the mission's icon.
  cell.SubstrateCellPref = [&board](engine::Node& p) -> Substrate& {
    auto& substrate = WithSprite<Substrate>(p, kSubstrateOrder);
    substrate.Substrate2Sprite = "substrate_hp2";
    substrate.Substrate1Sprite = "substrate_hp1";
    substrate.Count2Sprite = "substrate_count_2";
    substrate.Count1Sprite = "substrate_count_1";
    substrate.FlyingSprite = "substrate_piece";
    // The count is drawn at 3, over the stone at 1, while the substrate itself lies at -10 beneath
    // it; in one layer the stone would cover the count.
    CellSized(*substrate.CountRenderer, "", kOverStoneOrder);
    substrate.onDestroyed = [&board] { board.OnSubstrateDestroyed(); };
    substrate.targetPosition = [&board] { return board.GetSingleTargetPosition(); };
    return substrate;
  };
  cell.GlassCellPref = [](engine::Node& p) -> GlassCell& {
    auto& glass = WithSprite<GlassCell>(p, kOverStoneOrder);
    glass.SprRenderer->sprite = "glass";
    return glass;
  };
  // The iris begins with the open picture. The closing list starts from that picture and the
  // opening list is the same frames reversed, so each animation begins where the other ends; a new
  // frame belongs in both.
  cell.OpenCloseCellPref = [](engine::Node& p) -> OpenCloseCell& {
    auto& iris = p.AddChild<OpenCloseCell>();
    CellSized(*iris.sprRenderer, "open_close_open", kOverStoneOrder);
    iris.openAnimationSprites = {"open_close_closed", "open_close_half", "open_close_open"};
    iris.closeAnimationSprites = {"open_close_open", "open_close_half", "open_close_closed"};
    return iris;
  };
  cell.DragTargetPref = [](engine::Node& p) -> engine::Node& {
    return CellSprite(p, "DragTarget", "drag_target", kCellOrder);
  };
  cell.BlockPref = [](engine::Node& p) -> engine::Node& {
    return CellSprite(p, "Block", "block_permanent", kOverStoneOrder);
  };
  cell.BlockHitPref = [](engine::Node& p) -> engine::Node& {
    auto& hit = p.AddChild<BlockHit>();
    hit.SprRenderer->sprite = "block_hit";
    hit.SprRenderer->size = {1.2f, 1.2f};
    hit.SprRenderer->sortingOrder = kEffectOrder;
    return hit;
  };
  return cell;
}

// ---- Special-item effects

void FourFrames(Explosion& explosion, const char* first) {
  explosion.Explosion1 = first;
  explosion.Explosion2 = "explosion_2";
  explosion.Explosion3 = "explosion_3";
  explosion.Explosion4 = "explosion_4";
  explosion.SprRenderer->size = {1.6f, 1.6f};
  explosion.SprRenderer->sortingOrder = kEffectOrder + 1;
}

// The number is captured by value and the sprite name is built on each call, so the templates made
// here are independent of each other.
Prefab<LineProjectile> Projectile(int number) {
  return [number](engine::Node& parent) -> LineProjectile& {
    auto& projectile = parent.AddChild<LineProjectile>();
    projectile.sprRenderer->sprite = "projectile_" + std::to_string(number);
    projectile.sprRenderer->size = {1.4f, 1.4f};
    projectile.sprRenderer->sortingOrder = kEffectOrder;
    return projectile;
  };
}

// Like Decoration, this keeps only a pointer to the sprite name, so the text must outlive the
// template.
Prefab<BlastEffect> Blast(const char* sprite, float size, float lifeTime) {
  return [sprite, size, lifeTime](engine::Node& parent) -> BlastEffect& {
    auto& blast = parent.AddChild<BlastEffect>();
    blast.blast->sprite = sprite;
    blast.blast->size = {size, size};
    blast.blast->sortingOrder = kEffectOrder;
    blast.lifeTime = lifeTime;
    FourFrames(*blast.flash, "explosion_1");
    return blast;
  };
}

void SetUpSpecialTemplates(SpecialItems::Templates& t) {
  // The argument has to match the number in the field's name. A mismatch would still compile and
  // would show the wrong number's projectile.
  t.LineProjectilePref1 = Projectile(1);
  t.LineProjectilePref2 = Projectile(2);
  t.LineProjectilePref4 = Projectile(4);
  t.LineProjectilePref8 = Projectile(8);
  t.LineProjectilePref16 = Projectile(16);
  t.LineProjectilePref32 = Projectile(32);
  t.ColorBeamPref = [](engine::Node& parent) -> ColorBombBeam& {
    auto& beam = parent.AddChild<ColorBombBeam>();
    beam.lRend->width = 0.09f;
    beam.lRend->startColor = beam.lRend->endColor = Color::White();
    beam.haloRend->width = 0.34f;
    beam.haloRend->startColor = Color::Rgb(0xF2B6DE).WithAlpha(0.55f);
    beam.haloRend->endColor = Color::Rgb(0xA9D8FA).WithAlpha(0.55f);
    // The halo is nearly four times as wide as the line, 0.34 against 0.09, so it goes one order
    // below the other effects to glow behind the line instead of covering it.
    beam.haloRend->sortingOrder = kEffectOrder - 1;
    for (SpriteRenderer* light : {beam.light1, beam.light2}) {
      light->sprite = "beam_glow";
      light->size = {0.9f, 0.9f};
      light->sortingOrder = kEffectOrder + 1;
    }
    return beam;
  };
  t.MegaExplosionPref = [](engine::Node& parent) -> MegaExplosion& {
    auto& mega = parent.AddChild<MegaExplosion>();
    mega.blackHall->sprite = "mega_core";
    mega.blackHall->size = {1.6f, 1.6f};
    mega.blackHall->sortingOrder = kEffectOrder;
    mega.explosion->sprite = "mega_blast";
    mega.explosion->size = {1.0f, 1.0f};
    mega.explosion->sortingOrder = kEffectOrder;
    return mega;
  };
  // With cells one unit high, the bomb's picture spans about three cells and the super bomb's
  // about five.
  t.BombExplosion = Blast("bomb_blast", 3.2f, 0.4f);
  t.SuperBombExplosion = Blast("super_bomb_blast", 5.2f, 0.5f);
  t.FlyBonusPref = [](engine::Node& parent) -> FlyBonus& {
    auto& bonus = parent.AddChild<FlyBonus>();
    bonus.sprRenderer->sprite = "fly_bonus";
    bonus.sprRenderer->size = {0.7f, 0.7f};
    // At 22 the bonus stays in front of its own burst, which FourFrames puts at 21.
    bonus.sprRenderer->sortingOrder = kEffectOrder + 2;
    FourFrames(*bonus.explosion, "fly_bonus_burst");
    return bonus;
  };
}

// The item is drawn in two layers around the stones: the base at -5 behind them and the top at 3
// in front, so a stone in the same cell appears to sit inside it.
velvoria::DragedItem& MakeDragedItem(engine::Node& parent) {
  auto& dragItem = parent.AddChild<velvoria::DragedItem>();
  CellSized(*dragItem.sprRnd, "drag_item", kDragItemOrder);
  CellSized(*dragItem.sprRndTop, "drag_item_top", kOverStoneOrder);
  dragItem.effect->sprite = "drag_effect";
  dragItem.effect->size = {0.3f, 0.3f};
  dragItem.effect->sortingOrder = kCageOrder;
  // Six points round the ring lying at the foot of the cell (an ellipse seen at a slant).
  engine::Vec2* points[] = {&dragItem.effectPoint1, &dragItem.effectPoint2, &dragItem.effectPoint3,
                            &dragItem.effectPoint4, &dragItem.effectPoint5, &dragItem.effectPoint6};
  // The points run counterclockwise in steps of 60 degrees from the right-hand end: i = 0 gives
  // (0.4, -0.23), i = 3 gives (-0.4, -0.23) and i = 5 gives about (0.2, -0.36).
  for (int i = 0; i < 6; ++i) {
    const float angle = engine::kPi / 3.0f * static_cast<float>(i);
    *points[i] = {0.4f * std::cos(angle), -0.23f + 0.15f * std::sin(angle)};
  }
  // Has to follow the loop, since the effect starts at the sixth point, which the loop computes.
  dragItem.effect->SetLocalPosition(dragItem.effectPoint6);
  dragItem.effectSpeed = 0.8f;
  return dragItem;
}

}  // namespace

// Returns a fresh copy on each call, so a caller may alter it freely, as MakeCell does for the
// highlight. The numbers 64 and 128 have no field here and fall to the default.
NumberColors BoardNumberColors() {
  NumberColors colors;
  colors.color1 = Color::Rgb(0x3FA9F5);
  colors.color2 = Color::Rgb(0x22AD72);
  colors.color4 = Color::Rgb(0xF9C22E);
  colors.color8 = Color::Rgb(0xF5842A);
  colors.color16 = Color::Rgb(0xE5403A);
  colors.color32 = Color::Rgb(0xE15CB5);
  colors.colorDefault = Color::White();
  return colors;
}

// The names registered here are the ones used to take objects out, as GameBoard::ShowItemExplosion
// does, so both sides must use the same constants. Each maker captures the pool it is stored in.
void RegisterBoardPools(engine::ObjectPool& pool) {
  pool.Register(Item::kPoolName, [&pool] { return MakeItem(pool); });
  pool.Register(ItemTrail::kPoolName, [&pool] { return MakeTrail(pool); });
  pool.Register(ItemExplosion::kPoolName, [&pool] { return MakeExplosion(pool); });
  pool.Register(Points::kPoolName, [&pool] { return MakePoints(pool); });
}

// Must run before the board's Start, which builds the field from these templates.
void SetUpBoardTemplates(GameBoard& board) {
  board.Cell = [&board](engine::Node& parent) -> HexaCell& { return MakeCell(parent, board); };
  board.DragedItem = MakeDragedItem;
  board.BorderPref = [](engine::Node& parent) -> engine::Node& {
    auto& border = parent.AddChild<SpriteRenderer>("Border", "border");
    // A hexagon's side is half its width, about 0.577, so a piece 0.7 long reaches some 0.06 past
    // each end and neighbouring pieces overlap at the corners without a gap.
    border.size = {0.7f, 0.165f};
    border.sortingOrder = kBorderOrder;
    return border;
  };
  board.DropArrowPref = [](engine::Node& parent) -> engine::Node& {
    return CellSprite(parent, "DropArrow", "drop_arrow", kDropArrowOrder);
  };
  // The same picture and box that MakeCell uses, so what the board knows of a cell's size agrees
  // with what is drawn. Change them together.
  board.baseCellSpr = {kCellSprite, kCellBox};
  SetUpSpecialTemplates(board.SpecialTemplates());
  Boosters::Templates& boosters = board.BoosterTemplates();
  boosters.LightningPref = [](engine::Node& parent) -> engine::Node& {
    // Blast returns a template, which is called at once. The effect it adds belongs to `parent`,
    // so the returned reference stays good after the temporary template is gone.
    return Blast("lightning", 1.6f, 0.45f)(parent);
  };
  boosters.MeteorPref = [](engine::Node& parent) -> Meteor& {
    auto& meteor = parent.AddChild<Meteor>();
    meteor.sprRenderer->sprite = "meteor";
    meteor.sprRenderer->size = {1.1f, 1.1f};
    meteor.sprRenderer->sortingOrder = kEffectOrder + 2;
    meteor.explosion->sprite = "meteor_impact";
    meteor.explosion->size = {1.6f, 1.6f};
    meteor.explosion->sortingOrder = kEffectOrder + 2;
    engine::ParticleSystem& tail = *meteor.tailParticles;
    tail.sprite = "meteor_spark";
    tail.rate = 40.0f;
    tail.lifetime = 0.4f;
    tail.speedRange = {0.1f, 0.5f};
    tail.startSize = 0.22f;
    tail.endSize = 0.05f;
    tail.startColor = Color::Rgb(0xFFE36B);
    tail.endColor = Color::Rgb(0xFF5A1F).WithAlpha(0.0f);
    // One below the meteor's 22, so the sparks trail behind its picture.
    tail.sortingOrder = kEffectOrder + 1;
    return meteor;
  };
  Missions::Templates& missions = board.MissionTemplates();
  // Pointers to the template fields in rising powers of two, so that index i matches the number 1
  // << i.
  Prefab<CollectStoneEffect>* stones[] = {
      &missions.CollectStoneEffectPref1,  &missions.CollectStoneEffectPref2,
      &missions.CollectStoneEffectPref4,  &missions.CollectStoneEffectPref8,
      &missions.CollectStoneEffectPref16, &missions.CollectStoneEffectPref32,
      &missions.CollectStoneEffectPref64, &missions.CollectStoneEffectPref128};
  // Each template keeps its own copy of the number, because `i` no longer exists when the template
  // is called: i = 6 gives "collect_stone_64".
  for (int i = 0; i < 8; ++i) {
    *stones[i] = [number = 1 << i](engine::Node& parent) -> CollectStoneEffect& {
      auto& stone = parent.AddChild<CollectStoneEffect>();
      stone.sprRenderer->sprite = "collect_stone_" + std::to_string(number);
      stone.sprRenderer->size = {0.5f, 0.5f};
      stone.sprRenderer->sortingOrder = kEffectOrder + 2;
      return stone;
    };
  }
}

}  // namespace velvoria
