#pragma once
// A layer written and read back as a saved game holds it: the layer's record
// with references between its objects (targets, remembered parts, listeners)
// kept as references, in the text or the binary object form, then the
// references resolved and the after-load pass run over the read layer.

#include <string>

class CLayer;

namespace Kit
{
enum class ELayerForm { Text, Binary };

const char* NameOf(ELayerForm form);

// The layer's record in that form.
std::string SaveLayer(CLayer& layer, ELayerForm form);

// Reads a saved record into an empty layer and runs its after-load pass.
// False when the read failed (the layer then holds what could be read).
bool LoadLayer(CLayer& layer, const std::string& saved, ELayerForm form);

// Reads a saved record through the layer's own loading, as a layer file is
// read (way points loaded, terrain blended), then resolves its references.
// False when the read failed.
bool LoadLayerAsFile(CLayer& layer, const std::string& saved, ELayerForm form);
} // namespace Kit
