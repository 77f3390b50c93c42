#include "graphics/NormalScaleBlitter.h"

CNormalScaleBlitter::~CNormalScaleBlitter() = default;
