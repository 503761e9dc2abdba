#pragma once

namespace Quorvane::Data::Levels {

// Registers the quest levels' templates with engine::Templates: the objects each level places in the
// world while its quest runs. Registering again replaces them.
void RegisterQuestTemplates();

}  // namespace Quorvane::Data::Levels
