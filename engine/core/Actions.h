#pragma once

// Every action that works on any node.
#include "engine/core/actions/Appearance.h"
#include "engine/core/actions/Composite.h"
#include "engine/core/actions/Easing.h"
#include "engine/core/actions/Instant.h"
#include "engine/core/actions/Motion.h"
