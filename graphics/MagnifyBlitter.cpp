#include "graphics/MagnifyBlitter.h"

CMagnifyBlitter::~CMagnifyBlitter() = default;
