/*
 * Holds the body measurements, coat and walking speed of each species in one constant table and
 * looks them up by species or by name. The numeric value of a species is its row in the table, so
 * the rows must keep the order of the enum. Each row is filled by position, so a field added or
 * moved in the shape struct shifts the numbers after it. The name lookup searches the same table,
 * so a species' name is written in one place.
 */
#include "content/art/AnimalKinds.h"

#include <cctype>

namespace Quorvane::Art {

namespace {

using P = CoatPattern;

// name, body length, leg height, body side/up, chest rise, neck length/pitch/radius, head length, snout, head
// radius, ear length/width, tail length/radius/droop, leg radius, hind scale, hooves, antlers, tusks, coat, walk.
const SpeciesShape kShapes[kSpeciesCount] = {
    {"Wolf",
     0.95f,
     0.62f,
     0.20f,
     0.24f,
     0.04f,
     0.28f,
     35,
     0.11f,
     0.24f,
     0.17f,
     0.12f,
     0.13f,
     0.07f,
     0.48f,
     0.065f,
     40,
     0.055f,
     1.0f,
     false,
     false,
     false,
     {P::Gradient, {0.50f, 0.50f, 0.52f, 1}, {0.86f, 0.84f, 0.80f, 1}},
     1.6f},
    {"Fox",
     0.60f,
     0.36f,
     0.13f,
     0.15f,
     0.02f,
     0.18f,
     35,
     0.07f,
     0.17f,
     0.14f,
     0.085f,
     0.14f,
     0.08f,
     0.46f,
     0.085f,
     25,
     0.035f,
     1.0f,
     false,
     false,
     false,
     {P::Gradient, {0.86f, 0.42f, 0.14f, 1}, {0.96f, 0.93f, 0.88f, 1}},
     1.3f},
    {"Deer",
     1.00f,
     0.92f,
     0.19f,
     0.25f,
     0.06f,
     0.48f,
     55,
     0.08f,
     0.25f,
     0.16f,
     0.10f,
     0.15f,
     0.06f,
     0.12f,
     0.05f,
     30,
     0.045f,
     1.0f,
     true,
     true,
     false,
     {P::Spotted, {0.68f, 0.47f, 0.29f, 1}, {0.95f, 0.90f, 0.80f, 1}},
     1.7f},
    {"Boar",
     0.95f,
     0.42f,
     0.26f,
     0.30f,
     0.06f,
     0.12f,
     10,
     0.17f,
     0.30f,
     0.20f,
     0.15f,
     0.09f,
     0.06f,
     0.16f,
     0.025f,
     60,
     0.06f,
     1.0f,
     true,
     false,
     true,
     {P::Plain, {0.34f, 0.25f, 0.19f, 1}, {0.34f, 0.25f, 0.19f, 1}},
     1.3f},
    {"Bear",
     1.20f,
     0.66f,
     0.36f,
     0.40f,
     0.10f,
     0.20f,
     20,
     0.20f,
     0.30f,
     0.14f,
     0.19f,
     0.08f,
     0.07f,
     0.09f,
     0.06f,
     50,
     0.12f,
     1.0f,
     false,
     false,
     false,
     {P::Plain, {0.40f, 0.27f, 0.16f, 1}, {0.40f, 0.27f, 0.16f, 1}},
     1.4f},
    {"Hare",
     0.34f,
     0.22f,
     0.10f,
     0.13f,
     -0.02f,
     0.08f,
     40,
     0.05f,
     0.13f,
     0.06f,
     0.07f,
     0.24f,
     0.075f,
     0.05f,
     0.045f,
     -20,
     0.022f,
     1.5f,
     false,
     false,
     false,
     {P::Gradient, {0.62f, 0.52f, 0.40f, 1}, {0.94f, 0.92f, 0.88f, 1}},
     1.0f},
};

}  // namespace

const SpeciesShape& ShapeOf(Species species) {
  int i = static_cast<int>(species);
  // A value outside the table gives the wolf's row, so callers get a valid reference. It refers to
  // static data and may be kept, as the mesh builder does.
  return kShapes[i >= 0 && i < kSpeciesCount ? i : 0];
}

std::string_view SpeciesName(Species species) { return ShapeOf(species).name; }

// Compares whole names without regard to case: "HARE" matches, "Har" does not. On failure `out`
// keeps its old value.
bool SpeciesFromName(std::string_view name, Species& out) {
  for (int i = 0; i < kSpeciesCount; ++i) {
    std::string_view n = kShapes[i].name;
    // Equal lengths also keep name[k] below within bounds.
    if (n.size() != name.size()) continue;
    bool same = true;
    for (size_t k = 0; k < n.size() && same; ++k)
      same = std::tolower(static_cast<unsigned char>(n[k])) == std::tolower(static_cast<unsigned char>(name[k]));
    if (same) {
      out = static_cast<Species>(i);
      return true;
    }
  }
  return false;
}

}  // namespace Quorvane::Art
