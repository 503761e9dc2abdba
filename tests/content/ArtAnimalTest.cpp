/*
 * Checks the generated animal art: body meshes with their shapes, the bone chain, coats, hats and
 * signs. Mesh and texture tests work straight from lookups by species, index or name, while the
 * tests that create game objects first make a local engine and then build or attach a model. The
 * chain and shape lists below hold the expected names in order. Sizes, contrast and coverage are
 * held to bounds, so the art can be retuned within them; names, counts and repeated builds are
 * compared exactly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/art/AnimalModel.h"
#include "content/art/AnimalRig.h"
#include "content/art/CoatTextures.h"
#include "content/art/Wearables.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/content/ArtMeshChecks.h"

using namespace Quorvane::Art;

namespace {

const Species kAll[] = {Species::Wolf, Species::Fox, Species::Deer, Species::Boar, Species::Bear, Species::Hare};

// The rig names of the spine chain and the body shapes, as the game's props and customization use them.
const std::vector<std::string> kChain = {"CG", "Pelvis", "Spine", "Spine1", "Spine2", "Neck", "Head", "Jaw", "Tongue"};
// The position in this list is the blend shape's index in the mesh. The tests below use 5
// (bellyThin) and 6 (bellyFat) as bare numbers, so a reordering must change those too.
const std::vector<std::string> kShapes = {"eyes",      "head1",     "head2",     "head3",    "ears",
                                          "bellyThin", "bellyFat",  "neckThick", "neckThin", "armsThick",
                                          "armsThin",  "legsThick", "legsThin",  "tail"};

}  // namespace

TEST(ArtAnimalTest, every_species_mesh_is_valid_skinned_and_the_same_each_build) {
  for (Species s : kAll) {
    // Names the species in a failure message, since the same checks run for each one.
    SCOPED_TRACE(std::string(SpeciesName(s)));
    auto mesh = BuildAnimalMesh(s);
    ArtTests::ExpectValidMesh(*mesh);
    ArtTests::ExpectWindingMatchesNormals(*mesh);
    // Skinning needs one bind pose for each bone of the rig, whatever the species.
    EXPECT_EQ(mesh->bindposes().size(), static_cast<size_t>(BoneCount));
    EXPECT_EQ(mesh->uv().size(), mesh->vertices().size());
    EXPECT_LT(mesh->vertexCount(), 6000) << "low poly";
    // A second build must match the first exactly, in rest positions and in the bellyFat shape, so
    // any unseeded randomness in the builder fails here.
    auto again = BuildAnimalMesh(s);
    EXPECT_EQ(mesh->vertices(), again->vertices());
    EXPECT_EQ(mesh->GetBlendShape(6).deltaVertices, again->GetBlendShape(6).deltaVertices);
    // The lowest point must lie within 0.02 of zero, so an animal placed at ground height neither
    // floats nor sinks.
    EXPECT_NEAR(mesh->bounds().min().y, 0.f, 0.02f) << "feet on the ground";
  }
}

// Compares the sides of the bounding boxes: x for width, y for height and z for length. The
// factors state how clear a difference must be, not exact sizes.
TEST(ArtAnimalTest, species_differ_in_size_and_proportions) {
  auto size = [](Species s) { return AnimalMesh(s)->bounds().size(); };
  EXPECT_GT(size(Species::Bear).x, 2.f * size(Species::Hare).x);
  EXPECT_GT(size(Species::Deer).y, size(Species::Boar).y * 1.4f) << "antlers and long legs";
  EXPECT_GT(size(Species::Wolf).z, size(Species::Fox).z);
  EXPECT_GT(ShapeOf(Species::Hare).earLength, ShapeOf(Species::Bear).earLength * 2);
  Species s;
  // The lookup reports success and writes the species through its second argument. The assertion
  // ends the test on failure, before the unset variable is read.
  ASSERT_TRUE(SpeciesFromName("boar", s));
  EXPECT_EQ(s, Species::Boar);
  EXPECT_FALSE(SpeciesFromName("dragon", s));
}

TEST(ArtAnimalTest, the_body_shapes_are_the_fourteen_in_order_and_each_changes_part_of_the_body) {
  auto mesh = AnimalMesh(PlayerLook(0).species);
  // An assertion rather than an expectation, because the loop below reads shapes by index up to
  // 13.
  ASSERT_EQ(mesh->blendShapeCount(), 14);
  for (int i = 0; i < 14; ++i) {
    SCOPED_TRACE(kShapes[static_cast<size_t>(i)]);
    EXPECT_EQ(mesh->GetBlendShapeName(i), kShapes[static_cast<size_t>(i)]);
    int moved = 0;
    // Counts the vertices a shape really moves; shifts of 1e-4 or less are taken as rounding
    // noise.
    for (const auto& d : mesh->GetBlendShape(i).deltaVertices) moved += glm::length(d) > 1e-4f;
    EXPECT_GT(moved, 0);
    EXPECT_LT(moved, mesh->vertexCount() / 2) << "a shape changes one part, not the whole animal";
  }
  // Thick and thin pull in opposite directions.
  const auto& fat = mesh->GetBlendShape(6).deltaVertices;
  const auto& thin = mesh->GetBlendShape(5).deltaVertices;
  int opposite = 0, both = 0;
  // Only vertices moved by both shapes can be compared. A negative dot product means the two
  // shifts point more than 90 degrees apart.
  for (size_t v = 0; v < fat.size(); ++v)
    if (glm::length(fat[v]) > 1e-4f && glm::length(thin[v]) > 1e-4f) ++both, opposite += glm::dot(fat[v], thin[v]) < 0;
  // Without shared vertices the comparison below would say nothing about direction, so that case
  // stops here.
  ASSERT_GT(both, 0);
  // More than nine tenths must oppose each other: of 100 shared vertices, at least 91. A few at
  // the edge of the belly may differ.
  EXPECT_GT(opposite, both * 9 / 10);
}

TEST(ArtAnimalTest, the_model_carries_the_bone_chain_and_draws_in_its_bind_pose) {
  engine::Engine engine;
  engine::GameObject* player = engine::GameObject::Create("Player");
  // The player stands away from the origin and turned by 90 degrees, so a deform that ignored the
  // parent's transform would miss the expected positions at the end of this test.
  player->transform()->SetPosition({10, 2, -4});
  player->transform()->SetEulerAngles({0, 90, 0});
  engine::GameObject* model = BuildAnimalModel(PlayerLook(3), player->transform());
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->transform()->parent(), player->transform());

  // Walk the chain one name at a time, each a direct child of the one before.
  engine::Transform* at = model->transform();
  for (const std::string& name : kChain) {
    engine::Transform* next = nullptr;
    for (engine::Transform* c : at->children())
      if (c->name() == name) next = c;
    // Stops at the first missing link, because the next round would otherwise walk on from null.
    ASSERT_NE(next, nullptr) << name << " under " << at->name();
    at = next;
  }
  // The search may start at the player, one level above the model, as well as at the model itself.
  EXPECT_EQ(FindChainBone(player->transform(), "Spine2")->name(), "Spine2");
  EXPECT_EQ(FindChainBone(model->transform(), "Tongue"), at);
  EXPECT_EQ(FindChainBone(model->transform(), "Tail"), nullptr) << "only the chain is walked";

  auto* renderer = model->GetComponent<engine::SkinnedMeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  // Bones and bind poses are paired by index, so their counts must agree before any deforming
  // means something.
  ASSERT_EQ(renderer->bones().size(), renderer->sharedMesh()->bindposes().size());
  for (const std::string& name : kChain) EXPECT_NE(renderer->FindBone(name), nullptr) << name;
  EXPECT_EQ(renderer->sharedMaterial()->mainTexture(), PlayerCoatTexture(3));

  // Untouched bones draw the mesh exactly where the model's transform puts it: bind poses match the bones.
  std::vector<engine::Vector3> positions, normals;
  renderer->Deform(positions, normals);
  const auto& rest = renderer->sharedMesh()->vertices();
  ASSERT_EQ(positions.size(), rest.size());
  // Every seventh vertex is enough to show a bone out of place and keeps the check short.
  for (size_t i = 0; i < rest.size(); i += 7)
    ASSERT_NEAR(glm::length(positions[i] - model->transform()->TransformPoint(rest[i])), 0.f, 1e-4f) << i;
}

TEST(ArtAnimalTest, the_rig_can_go_on_the_players_own_object) {
  engine::Engine engine;
  engine::GameObject* player = engine::GameObject::Create("Player");
  auto* renderer = AttachAnimalModel(PlayerLook(0), player);
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->gameObject(), player);
  // The path starts at the player itself, with no model object in between, and finds the whole
  // chain by one slash-separated name.
  ASSERT_NE(player->transform()->Find("CG/Pelvis/Spine/Spine1/Spine2/Neck/Head/Jaw/Tongue"), nullptr);
  // With no object to attach to, the call returns null.
  EXPECT_EQ(AttachAnimalModel(PlayerLook(0), nullptr), nullptr);
}

// A fresh sign is inactive and has no material. Wearing one takes both steps shown here: set the
// material, then activate the object.
TEST(ArtWearableTest, the_sign_object_rides_the_head_hidden_until_a_sign_is_worn) {
  engine::Engine engine;
  engine::GameObject* model = BuildAnimalModel(PlayerLook(0), nullptr);
  engine::SkinnedMeshRenderer* sign = AddMagicSign(model, Species::Wolf);
  ASSERT_NE(sign, nullptr);
  EXPECT_EQ(sign->transform()->parent(), FindChainBone(model->transform(), "Head"));
  EXPECT_FALSE(sign->gameObject()->activeSelf());
  EXPECT_EQ(sign->sharedMaterial(), nullptr);
  sign->SetSharedMaterial(SignMaterial(2));
  sign->gameObject()->SetActive(true);
  // The panel faces forward from above the head.
  std::vector<engine::Vector3> positions, normals;
  sign->Deform(positions, normals);
  // The panel is a single quad, so four corners are all there is to check.
  ASSERT_EQ(positions.size(), 4u);
  engine::Vector3 head = FindChainBone(model->transform(), "Head")->position();
  // Measured from the head bone: each corner must clear the bone by more than the head's radius,
  // or the sign would cut into the skull.
  for (const auto& p : positions) EXPECT_GT(p.y, head.y + ShapeOf(Species::Wolf).headRadius);
  // For a unit normal, 0.99 along z allows a tilt of about 8 degrees from straight ahead.
  EXPECT_GT(normals[0].z, 0.99f);
  EXPECT_EQ(AddMagicSign(nullptr, Species::Wolf), nullptr);
}

TEST(ArtCoatTest, coats_follow_the_catalogue_and_show_their_patterns) {
  const char* names[] = {"coat_fawn", "coat_grey_wolf", "coat_snow", "coat_tiger_stripes", "coat_night_spots"};
  ASSERT_EQ(PlayerCoatCount(), 5);
  for (int i = 0; i < 5; ++i) {
    auto coat = PlayerCoatTexture(i);
    ASSERT_NE(coat, nullptr);
    EXPECT_EQ(coat->name(), names[i]);
    // Lookup by name must give the very texture that lookup by index gives, not an equal copy.
    EXPECT_EQ(CoatTextureByName(names[i]), coat);
    EXPECT_EQ(CoatTextureByName(std::string(names[i]) + "_icon"), PlayerCoatIcon(i));
    // The corner that eyes and hooves sample is white, so they keep their own colours.
    EXPECT_EQ(coat->GetPixelBilinear(kPlainCornerUV, kPlainCornerUV).r, 1.f);
  }
  // Valid indices run from 0 to 4, so 5 is the first one past the end and gives null.
  EXPECT_EQ(PlayerCoatTexture(5), nullptr);
  EXPECT_EQ(CoatTextureByName("coat_unknown"), nullptr);

  // Contrast along the body (stripes), from belly to back (gradient), in patches (spots), none (plain).
  auto spread = [](const engine::Texture& t, bool alongU) {
    // Both start values lie outside the brightness range of 0 to 1, so the first sample replaces
    // them.
    float lo = 2, hi = -1;
    // Samples one line of pixels, row 32 along the body or column 20 across it, and returns the
    // gap between its brightest and darkest pixel.
    for (int k = 2; k < 60; ++k) {
      engine::Color c = alongU ? t.GetPixel(k, 32) : t.GetPixel(20, k);
      float l = (c.r + c.g + c.b) / 3;
      lo = std::min(lo, l), hi = std::max(hi, l);
    }
    return hi - lo;
  };
  // Coat 0 is plain and must stay nearly even both ways; coat 3 must vary along the body, and coat
  // 1 from belly to back.
  EXPECT_LT(spread(*PlayerCoatTexture(0), true), 0.15f);
  EXPECT_LT(spread(*PlayerCoatTexture(0), false), 0.15f);
  EXPECT_GT(spread(*PlayerCoatTexture(3), true), 0.4f);
  EXPECT_GT(spread(*PlayerCoatTexture(1), false), 0.3f);
  CoatStyle spotted{CoatPattern::Spotted, engine::Color::Black(), engine::Color::White()};
  // The same style and number must give the same pixels again, and another number a different
  // layout of spots.
  auto a = BuildCoatTexture(spotted, 4), b = BuildCoatTexture(spotted, 4), c = BuildCoatTexture(spotted, 5);
  EXPECT_EQ(a->data(), b->data());
  EXPECT_NE(a->data(), c->data());
}

TEST(ArtWearableTest, hats_and_signs_follow_the_catalogue_with_nothing_at_index_zero) {
  const char* hats[] = {"hat_straw", "hat_crown", "hat_flower_wreath"};
  const char* signs[] = {"sign_moon", "sign_flame", "sign_leaf"};
  EXPECT_EQ(HatMesh(0), nullptr);
  EXPECT_EQ(SignMesh(0), nullptr);
  EXPECT_EQ(SignMaterial(0), nullptr);
  // Items count from 1 because 0 means nothing is worn, so item i has its name at i - 1 in the
  // arrays.
  for (int i = 1; i <= 3; ++i) {
    auto hat = HatMesh(i), sign = SignMesh(i);
    ASSERT_NE(hat, nullptr);
    ASSERT_NE(sign, nullptr);
    ArtTests::ExpectValidMesh(*hat);
    ArtTests::ExpectValidMesh(*sign);
    ArtTests::ExpectWindingMatchesNormals(*sign);
    EXPECT_EQ(HatName(i), hats[i - 1]);
    EXPECT_EQ(HatMeshByName(hats[i - 1]), hat);
    EXPECT_EQ(SignMeshByName(signs[i - 1]), sign);
    EXPECT_EQ(SignMaterialByName(signs[i - 1])->name(), signs[i - 1]);
    EXPECT_LT(hat->bounds().size().x, 0.5f) << "sized for a head";
    EXPECT_LT(sign->bounds().size().z, 0.03f) << "a flat badge";
  }
  for (int i = 1; i <= 3; ++i) {
    // The worn sign is a picture: the symbol opaque in the middle, clear at the corners.
    auto tex = SignTexture(i);
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(SignMaterial(i)->mainTexture(), tex);
    EXPECT_EQ(SignMaterial(i)->GetFloat("_Mode"), 1.f);
    EXPECT_EQ(tex->GetPixel32(0, 0).a, 0);
    // Counts fully opaque pixels. Over 200 shows there is a symbol, and under 2048, half of 64 x
    // 64, shows it does not fill the picture.
    int opaque = 0;
    for (const auto& p : tex->GetPixels32()) opaque += p.a == 255;
    EXPECT_GT(opaque, 200) << signs[i - 1];
    EXPECT_LT(opaque, 64 * 64 / 2) << signs[i - 1];
  }
  // Guards against two signs sharing one picture under different names.
  EXPECT_NE(SignTexture(1)->GetPixels32(), SignTexture(2)->GetPixels32());
  // Three hats exist, so 4 is just past the end; like an unknown name, it gives null.
  EXPECT_EQ(HatMesh(4), nullptr);
  EXPECT_EQ(HatMeshByName(""), nullptr);
  EXPECT_EQ(SignMeshByName("sign_unknown"), nullptr);
  EXPECT_GT(HatOffset(Species::Bear).y, HatOffset(Species::Hare).y);
}
