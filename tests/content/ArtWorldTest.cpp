/*
 * Turns generated art into scene objects and named assets, then checks that what is found in the
 * scene and the libraries is the same data. Collider, terrain mesh and props are all compared with
 * one ArtSet. The audio and texture libraries are shared, so each test clears the one it looked in
 * when it ends.
 */
#include <gtest/gtest.h>

#include "content/art/Wearables.h"
#include "content/art/WorldArt.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextureLibrary.h"

using namespace Quorvane::Art;

TEST(ArtWorldTest, the_scenery_objects_stand_on_the_same_ground_the_collider_holds) {
  engine::Engine engine;
  ArtSet art = GenerateArt(3, 160);
  engine::GameObject* root = BuildWorldArt(art, nullptr);
  engine::Transform* terrain = root->transform()->Find("Terrain");
  ASSERT_NE(terrain, nullptr);
  auto* collider = terrain->gameObject()->GetComponent<engine::TerrainCollider>();
  ASSERT_NE(collider, nullptr);
  EXPECT_EQ(collider->heightField().heights, art.heights.heights);
  EXPECT_EQ(terrain->gameObject()->GetComponent<engine::MeshRenderer>()->sharedMesh(), art.terrainMesh);
  EXPECT_EQ(root->transform()->Find("Water")->gameObject()->layer(), 4);
  engine::Transform* props = root->transform()->Find("Props");
  ASSERT_EQ(props->childCount(), static_cast<int>(art.placements.size()));
  for (int i = 0; i < props->childCount(); ++i) {
    // World x and z are used directly as coordinates of the height field, so the root has to stay
    // at the origin for this to hold.
    engine::Vector3 p = props->GetChild(i)->position();
    ASSERT_FLOAT_EQ(p.y, art.heights.HeightAt(p.x, p.z));
  }
  EXPECT_NE(engine::AudioClipLibrary::Find("win"), nullptr);
  engine::AudioClipLibrary::Clear();
}

TEST(ArtWorldTest, coats_are_found_by_name_and_hats_are_templates) {
  engine::Engine engine;
  RegisterArtAssets();
  // Each name is tied to a fixed index, so reordering the coats, signs or hats breaks these pairs.
  EXPECT_EQ(engine::TextureLibrary::Find("coat_night_spots"), PlayerCoatTexture(4));
  EXPECT_EQ(engine::TextureLibrary::Find("coat_fawn_icon"), PlayerCoatIcon(0));
  EXPECT_EQ(engine::TextureLibrary::Find("sign_leaf"), SignTexture(3));
  engine::GameObject* hat = engine::Templates::Instantiate("hat_crown");
  ASSERT_NE(hat->GetComponent<engine::MeshRenderer>(), nullptr);
  EXPECT_EQ(hat->GetComponent<engine::MeshRenderer>()->sharedMesh(), HatMesh(2));
  EXPECT_FALSE(engine::Templates::Has("hat_none"));
  engine::TextureLibrary::Clear();
}
