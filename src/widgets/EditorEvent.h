#pragma once

// The event word is shared with the engine, so it lives with the model.
#include "model/EditorEvent.h"
