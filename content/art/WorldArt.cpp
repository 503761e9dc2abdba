/*
 * Turns a prepared ArtSet into scene objects, and registers the game's coat, sign and hat assets
 * for later lookup. BuildWorldArt creates one root with terrain, water and a group of props
 * beneath it, with Drawn making each visible object. RegisterArtAssets is independent of that: it
 * fills the texture library and adds one template per hat.
 */
#include "content/art/WorldArt.h"

#include <string>

#include "content/art/CoatTextures.h"
#include "content/art/Wearables.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextureLibrary.h"

namespace Quorvane::Art {

namespace {

engine::GameObject* Drawn(const std::string& name, engine::Transform* parent, std::shared_ptr<engine::Mesh> mesh,
                          std::shared_ptr<engine::Material> material, int layer) {
  engine::GameObject* o = engine::GameObject::Create(name, parent);
  o->SetLayer(layer);
  auto* r = o->AddComponent<engine::MeshRenderer>();
  r->SetSharedMesh(std::move(mesh));
  r->SetSharedMaterial(std::move(material));
  return o;
}

const char* PropName(PropKind kind) {
  switch (kind) {
    case PropKind::Conifer:
      return "Conifer";
    case PropKind::Broadleaf:
      return "Broadleaf";
    case PropKind::Bush:
      return "Bush";
    case PropKind::Rock:
      return "Rock";
  }
  // Reached only by a value outside the enum, since each named kind returns above.
  return "Prop";
}

}  // namespace

engine::GameObject* BuildWorldArt(const ArtSet& art, engine::Transform* parent, const WorldArtOptions& options) {
  engine::GameObject* root = engine::GameObject::Create("WorldArt", parent);
  engine::GameObject* terrain =
      Drawn("Terrain", root->transform(), art.terrainMesh, art.terrainMaterial, options.groundLayer);
  // The collider is made from the same height data that the placements refer to, and is added only
  // on request.
  if (options.terrainCollider)
    terrain->AddComponent<engine::TerrainCollider>()->SetHeightField(art.heights.ToCollider());
  Drawn("Water", root->transform(), art.waterMesh, art.waterMaterial, options.waterLayer);
  engine::GameObject* props = engine::GameObject::Create("Props", root->transform());
  if (art.props)
    for (const PropPlacement& p : art.placements) {
      // Placements are in the height field's space and the Props group has no offset set here, so
      // positions are used directly as local ones. Props share the library's meshes and single
      // material, and take the ground layer.
      engine::GameObject* o = Drawn(PropName(p.kind), props->transform(), art.props->Mesh(p.kind, p.variant),
                                    art.props->material(), options.groundLayer);
      o->transform()->SetLocalPosition(p.position);
      o->transform()->SetLocalEulerAngles({0, p.yaw, 0});
      o->transform()->SetLocalScale(engine::Vector3(p.scale));
    }
  return root;
}

void RegisterArtAssets() {
  for (int i = 0; i < PlayerCoatCount(); ++i) {
    engine::TextureLibrary::Register(PlayerCoatTexture(i));
    engine::TextureLibrary::Register(PlayerCoatIcon(i));
  }
  // Entry 0 of signs and hats is the empty choice with no texture or mesh, so both loops start at
  // 1.
  for (int i = 1; i < SignCount(); ++i) engine::TextureLibrary::Register(SignTexture(i));
  auto material = MakeWearableMaterial();
  for (int i = 1; i < HatCount(); ++i) {
    std::shared_ptr<engine::Mesh> mesh = HatMesh(i);
    // The function runs later, when the template is used, so it captures shared pointers by value;
    // these keep the mesh and the one material common to all hats alive.
    engine::Templates::Register(std::string(HatName(i)), [mesh, material](engine::GameObject& root) {
      auto* r = root.AddComponent<engine::MeshRenderer>();
      r->SetSharedMesh(mesh);
      r->SetSharedMaterial(material);
    });
  }
}

}  // namespace Quorvane::Art
